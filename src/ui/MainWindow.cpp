/*
 * Builds the main window's menus, status bar and drawing-area wiring, and serves as the Host
 * through which the session asks for boxes, dialogs, drawing, printing and export. Menus come from
 * the MainMenu() tree, and every action and submenu is filed in actions_ under its control name,
 * which is how SetMenuEnabled, SetMenuChecked and RunMenuCommand reach it. Drawing-area and
 * status-panel signals go to session_ only after Start has set started_, so events before then are
 * dropped. beepPending_ links a Beep to the next ShowMessage, and dialogFolder_ carries the file
 * dialogs' starting folder between calls.
 */
#include "ui/MainWindow.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStringList>
#include <QTimer>

#include "session/OutputName.h"
#include "session/recovery/SettingsFolder.h"
#include "ui/AttributeDialogs.h"
#include "ui/BrowserLauncher.h"
#include "ui/DataFolders.h"
#include "ui/DrawingArea.h"
#include "ui/FigureExport.h"
#include "ui/FileDialogs.h"
#include "ui/ExpressionComposer.h"
#include "ui/FigurePrint.h"
#include "ui/BindingKindChooser.h"
#include "ui/NumberChoiceDialog.h"
#include "ui/ProgramDialog.h"
#include "ui/ReportViewer.h"

namespace vt {
namespace {

// The explicit length matters because a string_view need not end in a terminator; exactly
// text.size() bytes are read as UTF-8.
QString ToQ(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string FromQ(const QString& text) { return text.toUtf8().toStdString(); }

// The filter entries ("QX4形式 (*.qx4)") and the one selected.
QStringList FilterList(const FileDialogRequest& request) {
  // Entries keep the order of request.Filters, so an index chosen in the dialog is also an index
  // into the request.
  QStringList entries;
  for (const FileFilter& filter : request.Filters) entries << ToQ(filter.Description);
  return entries;
}

QString SelectedFilter(const FileDialogRequest& request) {
  // An index outside the list, such as -1, or 2 with two filters, gives an empty text, which the
  // dialog setup takes as no selection.
  if (request.SelectedFilter < 0 || request.SelectedFilter >= static_cast<int>(request.Filters.size())) return {};
  return ToQ(request.Filters[static_cast<std::size_t>(request.SelectedFilter)].Description);
}

// The status panels' minimum widths in pixels; the fourth takes the rest.
constexpr int kPanelWidths[4] = {150, 220, 48, 0};

}  // namespace

// Plain text, so that session text containing "<" is never read as rich text.
StatusPanel::StatusPanel(QWidget* parent, int preferredWidth) : QLabel(parent), preferredWidth_(preferredWidth) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setTextFormat(Qt::PlainText);
  setContentsMargins(4, 0, 4, 0);
}

// Example: a preferred width of 220 with text 300 wide asks for 300; with text 80 wide it asks for
// 220.
QSize StatusPanel::sizeHint() const {
  const QSize text = QLabel::sizeHint();
  return {std::max(preferredWidth_, text.width()), text.height()};
}

QSize StatusPanel::minimumSizeHint() const {
  const QMargins margins = contentsMargins();
  // The minimum is the width of "標準…" plus both margins and both frame edges, but never more than
  // sizeHint: with few = 40, margins 4+4 and frame 2 that gives 52, while panel 3 (48 preferred)
  // stays at 48.
  const int few = fontMetrics().horizontalAdvance(QStringLiteral("標準…"));
  return {std::min(sizeHint().width(), few + margins.left() + margins.right() + 2 * frameWidth()),
          QLabel::minimumSizeHint().height()};
}

// Only QFrame's painting runs, not QLabel's, so the text is drawn once, elided to the contents
// width instead of being clipped.
void StatusPanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);  // the sunken frame
  QPainter painter(this);
  const QRect room = contentsRect();
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
}

// The signal goes out first; the label's own handling still follows.
void StatusPanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit clicked();
  QLabel::mousePressEvent(event);
}

// area_ exists before CreateMenus and the connections use it; nothing is sent to the session until
// Start.
MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), area_(new DrawingArea(this)) {
  setObjectName(QStringLiteral("QXwin"));
  setCentralWidget(area_);
  CreateMenus();
  CreateStatusBar();
  ConnectDrawingArea();
  resize(960, 680);
}

MainWindow::~MainWindow() = default;

// The buffer takes the area's size and pixel ratio before the session starts, so the first picture
// fits the window; started_ is set only after session_.Start returns.
void MainWindow::Start(const QString& commandLine) {
  const QSize size = area_->size();
  area_->Buffer().Resize(size, area_->devicePixelRatioF());
  session_.Start(size.width(), size.height(), FromQ(commandLine));
  started_ = true;
  // The first showing of the window draws the figure, as a resize does.
  session_.Resize(size.width(), size.height(), false);
  area_->setFocus();
}

// --- Menus and status bar -------------------------------------------------------

void MainWindow::CreateMenus() {
  // A top-level menu is filed under its control name through its menuAction, so the session can
  // disable a whole menu by name.
  for (const MenuNode& top : MainMenu()) {
    QMenu* menu = menuBar()->addMenu(ToQ(top.Caption));
    menu->setObjectName(ToQ(top.Control));
    menu->menuAction()->setObjectName(ToQ(top.Control));
    actions_.emplace(std::string(top.Control), menu->menuAction());
    AddMenuItems(menu, top.Children);
  }
}

// Recurses into submenus; emplace keeps the first action when two nodes share a control name.
void MainWindow::AddMenuItems(QMenu* menu, std::span<const MenuNode> nodes) {
  for (const MenuNode& node : nodes) {
    if (node.IsSubmenu()) {
      QMenu* sub = menu->addMenu(ToQ(node.Caption));
      sub->setObjectName(ToQ(node.Control));
      sub->menuAction()->setObjectName(ToQ(node.Control));
      actions_.emplace(std::string(node.Control), sub->menuAction());
      AddMenuItems(sub, node.Children);
      continue;
    }
    QAction* action = menu->addAction(ToQ(node.Caption));
    action->setObjectName(ToQ(node.Control));
    // PortableText makes a shortcut text such as "Ctrl+F" parse the same on every platform.
    if (!node.Shortcut.empty()) action->setShortcut(QKeySequence(ToQ(node.Shortcut), QKeySequence::PortableText));
    action->setCheckable(node.Checkable);
    const std::string_view control = node.Control;
    // The lambda captures a view of the node's control name, not a copy of it.
    connect(action, &QAction::triggered, this, [this, control] { RunMenuCommand(control); });
    actions_.emplace(std::string(node.Control), action);
  }
}

// Qt has already flipped a checkable action before triggered fires, so afterwards the mark is
// reset to what the session last set through SetMenuChecked, or unchecked if it never set one.
// Example: clicking an unchecked item checks it; if the session does not confirm it with
// SetMenuChecked(true), it goes back to unchecked.
void MainWindow::RunMenuCommand(std::string_view control) {
  session_.MenuCommand(control);
  // The window may be gone (Exit) only after the event loop returns, so the
  // action is still there to be put right.
  const auto mark = checked_.find(control);
  if (QAction* action = Action(control); action != nullptr && action->isCheckable())
    action->setChecked(mark != checked_.end() && mark->second);
}

void MainWindow::CreateStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("QXStatus1"));
  bar->setSizeGripEnabled(true);
  // Panel 4 gets stretch 1 and takes the remaining width; the click lambdas pass numbers 1 to 4,
  // the same numbering Panel() uses.
  for (int i = 0; i < 4; ++i) {
    auto* panel = new StatusPanel(bar, kPanelWidths[i]);
    panel->setObjectName(QStringLiteral("panel%1").arg(i + 1));
    bar->addWidget(panel, i == 3 ? 1 : 0);
    panels_[i] = panel;
    const int number = i + 1;
    connect(panel, &StatusPanel::clicked, this, [this, number] {
      if (started_) session_.StatusPanelClick(number);
    });
  }
  // After panel 4, at the right; shown only while a command waits.
  hint_ = new StatusPanel(bar);
  hint_->setObjectName(QStringLiteral("inputHint"));
  hint_->setContentsMargins(6, 0, 6, 0);
  hint_->hide();
  bar->addPermanentWidget(hint_);
}

void MainWindow::ConnectDrawingArea() {
  // Pointer positions are turned into world coordinates by session_.ToWorld before each mouse
  // call; zoom and pan below pass window coordinates unchanged.
  connect(area_, &DrawingArea::mousePressed, this, [this](int button, int shift, QPointF p) {
    if (started_) session_.MouseDown(button, shift, session_.ToWorld(p.x(), p.y()));
  });
  connect(area_, &DrawingArea::mouseMoved, this, [this](int buttons, int shift, QPointF p) {
    if (started_) session_.MouseMove(buttons, shift, session_.ToWorld(p.x(), p.y()));
  });
  connect(area_, &DrawingArea::mouseReleased, this, [this](int button, int shift, QPointF p) {
    if (started_) session_.MouseUp(button, shift, session_.ToWorld(p.x(), p.y()));
  });
  connect(area_, &DrawingArea::pointerLeft, this, [this] {
    if (started_) session_.MouseLeave();
  });
  connect(area_, &DrawingArea::keyPressed, this, [this](int key, int shift) {
    if (started_) session_.KeyDown(key, shift);
  });
  connect(area_, &DrawingArea::resized, this, [this](QSize size) {
    // isMinimized lets the session tell a minimizing resize from a real one.
    if (started_) session_.Resize(size.width(), size.height(), isMinimized());
  });
  connect(area_, &DrawingArea::pictureLost, this, [this] {
    if (started_) session_.Repaint();
  });
  connect(area_, &DrawingArea::wheelZoomed, this, [this](QPointF p, double factor) {
    if (started_) session_.ZoomAt(p.x(), p.y(), factor);
  });
  connect(area_, &DrawingArea::panned, this, [this](double dx, double dy) {
    if (started_) session_.Pan(dx, dy);
  });
}

QAction* MainWindow::Action(std::string_view control) const {
  // The transparent comparator lets a string_view look up the map without building a std::string.
  const auto it = actions_.find(control);
  return it == actions_.end() ? nullptr : it->second;
}

// Panels are numbered from 1; any other number gives nullptr, which SetStatusPanel then ignores.
StatusPanel* MainWindow::Panel(int panel) const { return panel >= 1 && panel <= 4 ? panels_[panel - 1] : nullptr; }

// --- Host: boxes and dialogs -----------------------------------------------------

// A message that comes with a beep tells of something refused or failed.
void MainWindow::ShowMessage(std::string_view text) {
  // The flag is read and cleared, so only the first message after a Beep gets the warning icon.
  const bool warning = beepPending_;
  beepPending_ = false;
  QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::Information, ToQ(kAppTitle), ToQ(text),
                  QMessageBox::Ok, this);
  box.exec();
}

std::optional<bool> MainWindow::AskYesNo(std::string_view text, std::string_view caption) {
  QMessageBox box(QMessageBox::Question, ToQ(caption), ToQ(text), QMessageBox::NoButton, this);
  // "いいえ" throws work away, so it is no escape button: Esc and the close
  // button leave the question unanswered.
  QPushButton* yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("いいえ"), QMessageBox::ActionRole);
  box.setDefaultButton(yes);
  box.exec();
  // Yes gives true, no gives false, and Esc or closing the box (no button clicked) gives nullopt;
  // はい is the default, so Enter answers yes.
  if (box.clickedButton() == yes) return true;
  if (box.clickedButton() == no) return false;
  return std::nullopt;
}

// This and the next three wrappers build their dialog on the stack and run it modally, and the
// dialog is destroyed once the answer returns.
NumberDialogAnswer MainWindow::ChooseNumber(const NumberDialogModel& model) {
  NumberChoiceDialog dialog(model, this);
  return dialog.Ask();
}

std::optional<int> MainWindow::ChooseBindingKind(const BindingKindDialogModel& model) {
  BindingKindChooser dialog(model, this);
  return dialog.Ask();
}

bool MainWindow::ComposeExpression(ExpressionBuilder& builder) {
  ExpressionComposer dialog(builder, this);
  return dialog.Compose();
}

bool MainWindow::EditAttributes(AttributeDialog& dialog) {
  AttributeDialogView view(dialog, this);
  return view.Edit();
}

std::optional<std::string> MainWindow::InputBox(std::string_view prompt, std::string_view title,
                                                std::string_view defaultAnswer) {
  bool ok = false;
  const QString answer =
      QInputDialog::getText(this, ToQ(title), ToQ(prompt), QLineEdit::Normal, ToQ(defaultAnswer), &ok);
  // A cancel gives nullopt, while an accepted empty text gives an empty string, so the two stay
  // distinct.
  if (!ok) return std::nullopt;
  return FromQ(answer);
}

// The folder of the figure file once it changes (a successful open or save);
// a save that failed leaves the figure's file, and so the folder, as it was.
QString MainWindow::DialogFolder() {
  // The folder is updated only when the figure path changes and is absolute. Example:
  // "/home/u/a.qx4" gives "/home/u". A relative or empty path keeps the old folder. ExportPicture
  // also moves dialogFolder_.
  const QString current = ToQ(session_.FigurePath());
  if (current != dialogFigurePath_) {
    dialogFigurePath_ = current;
    const QFileInfo info(current);
    if (info.isAbsolute()) dialogFolder_ = info.absolutePath();
  }
  // Before any figure file was opened, the dialog starts among the examples.
  return dialogFolder_.isEmpty() ? ExamplesFolder() : dialogFolder_;
}

// Saves go next to the current figure, but never into the examples, which
// are read-only once installed: then, and before any figure file, into the
// user's documents folder (the home folder where there is none).
QString MainWindow::SaveDialogFolder() {
  const QString folder = DialogFolder();
  const QString examples = ExamplesFolder();
  // cleanPath makes "/x/examples/" and "/x/examples" compare equal; with no examples folder, any
  // non-empty folder is used.
  if (!folder.isEmpty() && (examples.isEmpty() || QDir::cleanPath(folder) != QDir::cleanPath(examples))) return folder;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The documents folder is used only if it exists as a folder; otherwise the home folder is used.
  return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

std::optional<std::string> MainWindow::OpenFileDialog(const FileDialogRequest& request) {
  const QString path = AskForFile(this, {.title = ToQ(request.Title),
                                         .folder = DialogFolder(),
                                         .filters = FilterList(request),
                                         .selectedFilter = SelectedFilter(request),
                                         .save = false,
                                         .mustExist = request.MustExist});
  if (path.isEmpty()) return std::nullopt;
  return FromQ(path);
}

std::optional<std::string> MainWindow::SaveFileDialog(const FileDialogRequest& request) {
  // AskForFile may leave the index at -1; then the request's own SelectedFilter is recorded.
  // lastSaveFilter_ is updated even when the dialog is cancelled.
  int chosenFilter = -1;
  const QString path = AskForFile(this,
                                  {.title = ToQ(request.Title),
                                   .folder = SaveDialogFolder(),
                                   .fileName = ToQ(request.SuggestedName),
                                   .filters = FilterList(request),
                                   .selectedFilter = SelectedFilter(request),
                                   .save = true,
                                   .confirmOverwrite = request.ConfirmOverwrite},
                                  &chosenFilter);
  lastSaveFilter_ = chosenFilter >= 0 ? chosenFilter : request.SelectedFilter;
  if (path.isEmpty()) return std::nullopt;
  return FromQ(path);
}

std::optional<SaveChoice> MainWindow::SaveFileDialogWithFilter(const FileDialogRequest& request) {
  // It relies on SaveFileDialog having just stored lastSaveFilter_ for this same request.
  std::optional<std::string> path = SaveFileDialog(request);
  if (!path) return std::nullopt;
  return SaveChoice{std::move(*path), lastSaveFilter_};
}

std::optional<Rgb> MainWindow::ChooseColor(Rgb initial) {
  const QColor chosen = QColorDialog::getColor(QColor(initial.R, initial.G, initial.B), this);
  // QColorDialog returns an invalid colour when cancelled.
  if (!chosen.isValid()) return std::nullopt;
  return Rgb{static_cast<std::uint8_t>(chosen.red()), static_cast<std::uint8_t>(chosen.green()),
             static_cast<std::uint8_t>(chosen.blue())};
}

// When a refused action beeps and then calls ShowMessage in the same handler, the box gets the
// warning icon; the zero-delay timer clears the flag once control returns to the event loop, so a
// message in a later event is informational.
void MainWindow::Beep() {
  QApplication::beep();
  // A message given in the same event goes with the beep.
  beepPending_ = true;
  QTimer::singleShot(0, this, [this] { beepPending_ = false; });
}

void MainWindow::ShowBrowser(std::string_view page) {
  // The launcher is made on first use and kept for later pages.
  if (!browser_) browser_ = std::make_unique<BrowserLauncher>(*this, *this, session_);
  browser_->Show(page);
}

QWidget* MainWindow::browserWindow() const { return browser_ ? browser_->Window() : nullptr; }

void MainWindow::SetCaption(std::string_view caption) { setWindowTitle(ToQ(caption)); }

void MainWindow::SetStatusPanel(int panel, std::string_view text) {
  if (StatusPanel* label = Panel(panel)) label->setText(ToQ(text));
}

void MainWindow::SetHint(std::string_view text) {
  hint_->setText(ToQ(text));
  // An empty hint is hidden, so it takes no room in the status bar.
  hint_->setVisible(!text.empty());
}

void MainWindow::SetMenuEnabled(std::string_view control, bool enabled) {
  if (QAction* action = Action(control)) action->setEnabled(enabled);
}

void MainWindow::SetMenuChecked(std::string_view control, bool checked) {
  // The mark is recorded even for a control that has no action; RunMenuCommand restores actions
  // from this map.
  checked_[std::string(control)] = checked;
  if (QAction* action = Action(control)) action->setChecked(checked);
}

void MainWindow::ShowDialog(const DialogModel& model) {
  // One ProgramDialog is made per dialog name and reused; as a child of the window it is deleted
  // with the window. Its controls report through session_.DialogCommand with the dialog's name.
  auto it = dialogs_.find(model.Name);
  if (it == dialogs_.end()) {
    const std::string_view name = model.Name;
    auto* dialog = new ProgramDialog(
        model, [this, name](std::string_view control) { session_.DialogCommand(name, control); }, this);
    it = dialogs_.emplace(std::string(model.Name), dialog).first;
  }
  it->second->ShowWithFocus();
}

void MainWindow::HideDialog(std::string_view name) {
  if (const auto it = dialogs_.find(name); it != dialogs_.end()) it->second->hide();
}

void MainWindow::ShowReport(std::string_view text) { ShowTitledReport({}, text); }

void MainWindow::ShowTitledReport(std::string_view title, std::string_view text) {
  // The viewer is made on first use and is a child of the window.
  if (report_ == nullptr) report_ = new ReportViewer(this);
  report_->ShowText(ToQ(title), ToQ(text));
}

void MainWindow::ShowAbout(std::string_view title, std::string_view version) {
  // The program has no icon of its own for about(): the information icon.
  QMessageBox box(QMessageBox::Information, QStringLiteral("バージョン情報"),
                  QStringLiteral("%1\nバージョン %2\n\n図形を作図し,動かして調べるためのプログラムです。")
                      .arg(ToQ(title), ToQ(version)),
                  QMessageBox::Ok, this);
  box.exec();
}

// --- Host: drawing, printing, files ---------------------------------------------------

void MainWindow::Draw(const std::function<void(Canvas&)>& draw) {
  area_->Draw(draw);
  // An empty figure says how to begin; the first object takes the line away.
  const Figure& fig = session_.figure();
  // The figure counts as empty only when it has no steps and every object count is zero or less;
  // the start hint is then shown, and otherwise cleared.
  const bool empty = fig.StepCount <= 0 && std::all_of(fig.ObjCount.begin(), fig.ObjCount.end(), [](i16 n) { return n <= 0; });
  area_->SetStartHint(empty ? QStringLiteral("Ctrl+F で点を置く(クリックで置き,Esc で終わる) → 「作図(継続)」で線や円を作る → "
                                             "点をドラッグして動かす    F1: マニュアル")
                            : QString());
}

void MainWindow::ShowNotice(std::string_view text) { area_->ShowNotice(ToQ(text), 8000); }

PrintOutcome MainWindow::Print(PixelSize size, const std::function<void(Canvas&)>& draw) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(windowTitle());
  // Example: an 800×600 picture prints in landscape, a square one in portrait.
  if (size.Width > size.Height) printer.setPageOrientation(QPageLayout::Landscape);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return PrintOutcome::Cancelled;
  // A cancel in the print dialog is Cancelled; otherwise PrintPicture's result picks Printed or
  // Failed.
  return PrintPicture(printer, QSize(size.Width, size.Height), draw) ? PrintOutcome::Printed : PrintOutcome::Failed;
}

std::optional<std::string> MainWindow::ExportPicture(const std::string& path, PixelSize size,
                                                     const std::function<void(Canvas&)>& draw) {
  // Success returns nullopt and moves dialogFolder_ to the exported file's folder, where it stays
  // until the figure path changes; failure returns the error text.
  const ExportResult result = vt::ExportPicture(ToQ(path), QSize(size.Width, size.Height), draw);
  if (result.ok) {
    dialogFolder_ = QFileInfo(ToQ(path)).absolutePath();
    return std::nullopt;
  }
  return FromQ(result.error);
}

void MainWindow::CopyFigureToClipboard(const ScenePicture& picture) {
  QGuiApplication::clipboard()->setMimeData(FigureMimeData(picture, devicePixelRatioF()));
}

std::optional<std::string> MainWindow::ExportFigure(const std::string& path, const ScenePicture& picture) {
  const QString file = ToQ(path);
  // The suffix is lowercased, so "A.PNG" counts as known; an unknown suffix skips the options
  // dialog and exports with the choice as it stands.
  const QString suffix = QFileInfo(file).suffix().toLower();
  const bool known = suffix == QLatin1String("png") || suffix == QLatin1String("svg") ||
                     suffix == QLatin1String("pdf") || suffix == QLatin1String("tex");
  const bool tex = suffix == QLatin1String("tex");
  const bool pdf = suffix == QLatin1String("pdf");
  // White background and the number list are kept with the settings; PDF
  // has a white background of its own.
  Settings kept = session_.settings();
  // A reference into kept: PDF files use PdfWhite and other formats use ImageWhite, and the write
  // on accept lands in kept.
  i16& white = pdf ? kept.PdfWhite : kept.ImageWhite;
  PictureChoice choice = exportChoice_;
  // TikZ starts fitted to the A4 text; its scale switch leaves the other formats' alone.
  if (tex) choice.fixedScale = false;
  choice.whiteBackground = white != 0;
  choice.numberList = kept.PictureList != 0;
  if (known) {
    ExportOptionsDialog dialog(choice, tex ? PictureOutput::Tikz : PictureOutput::Image, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    choice = dialog.Choice();
    // TikZ's scale switch is given back to exportChoice_ as it was, and TikZ writes no white
    // setting.
    const bool keepFixed = exportChoice_.fixedScale;
    exportChoice_ = choice;
    if (tex) exportChoice_.fixedScale = keepFixed;
    if (!tex) white = choice.whiteBackground ? kTrue : kFalse;
    kept.PictureList = choice.numberList ? kTrue : kFalse;
    // Settings are stored only when the options dialog was accepted.
    session_.SetPictureSettings(kept);
  }
  // Exports with the choice as it stands: after the options dialog if one ran, otherwise the
  // stored choice with the saved white and list settings.
  const ExportResult result = ExportScene(file, WithLook(picture, choice.Look()), choice.Settings());
  if (result.ok) return std::nullopt;
  return FromQ(result.error);
}

PrintOutcome MainWindow::PrintFigure(const ScenePicture& picture) {
  QPrinter printer(QPrinter::HighResolution);
  // Printing to a file proposes the figure's own name with ".pdf", in its
  // folder; the window's caption would make a name with "/" in it.
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The document name and PDF path come from the figure path, with the documents folder, or home
  // where there is none, as fallback.
  const FigureDocument document =
      PrintDocumentOf(session_.FigurePath(), FromQ(documents.isEmpty() ? QDir::homePath() : documents));
  printer.setDocName(ToQ(document.Name));
  printer.setOutputFileName(QFileInfo(ToQ(document.PdfPath)).absoluteFilePath());
  // The proposed name alone does not choose printing to a file over a printer.
  printer.setOutputFormat(QPrinter::NativeFormat);
  if (picture.view.ClientWidth > picture.view.ClientHeight) printer.setPageOrientation(QPageLayout::Landscape);
  QPrintDialog dialog(&printer, this);
  Settings kept = session_.settings();
  printChoice_.whiteBackground = kept.PrintWhite != 0;
  printChoice_.numberList = kept.PictureList != 0;
  // The panel belongs to the print dialog and is read before the dialog leaves scope; the choice
  // and settings change only on accept.
  auto* options = new PictureOptionsPanel(printChoice_, PictureOutput::Print, &dialog);
  dialog.setOptionTabs({options});
  if (dialog.exec() != QDialog::Accepted) return PrintOutcome::Cancelled;
  printChoice_ = options->Choice();
  kept.PrintWhite = printChoice_.whiteBackground ? kTrue : kFalse;
  kept.PictureList = printChoice_.numberList ? kTrue : kFalse;
  session_.SetPictureSettings(kept);
  const ExportSettings settings = printChoice_.Settings();
  // The fit and cm-per-unit from the chosen settings go to PrintScene.
  return PrintScene(printer, WithLook(picture, printChoice_.Look()), settings.fit, settings.cmPerUnit)
             ? PrintOutcome::Printed
             : PrintOutcome::Failed;
}

// Leaves the event loop with code 0; the window is not closed here.
void MainWindow::Quit() { QCoreApplication::exit(0); }

// Both settings locations are derived from the executable's folder.
std::string MainWindow::SettingsFolder() {
  return ChooseSettingsFolder(FromQ(QCoreApplication::applicationDirPath()));
}

std::vector<std::string> MainWindow::SettingsSaveFolders() {
  return vt::SettingsSaveFolders(FromQ(QCoreApplication::applicationDirPath()));
}

std::string MainWindow::ProgramName() { return FromQ(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()); }

Rgb MainWindow::ButtonFaceColor() {
  // The palette's button colour is converted to 8-bit channels.
  const QColor face = palette().color(QPalette::Button);
  return Rgb{static_cast<std::uint8_t>(face.red()), static_cast<std::uint8_t>(face.green()),
             static_cast<std::uint8_t>(face.blue())};
}

}  // namespace vt
