// Figures at true scale on paper and in files: a 5-unit segment measured in
// the PDF, the SVG's physical size, TikZ files, and the scale checks.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>

#include "ui/FigureExport.h"
#include "ui/FigurePrint.h"
#include "ui/PictureOptions.h"

namespace vt {
namespace {

// Pages are rendered at 254 dpi: 100 pixels to the centimetre.
constexpr int kRenderDpi = 254;
// 254 dots per inch over 2.54 cm per inch gives 100 pixels per centimetre, so measured runs read
// directly in hundredths of a centimetre.
constexpr double kPixelsPerCm = 100;

struct Measured {
  // The length is measured along a row and the thickness down the column at that run's middle.
  int length = 0;     // the longest horizontal run of dark pixels
  int thickness = 0;  // the vertical run of dark pixels through its middle
};

// Dark means a gray level below 128, the middle of 0 to 255, so anti-aliased edge pixels count
// only when mostly dark.
bool Dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// Scans every row for the longest unbroken dark run and remembers its row and middle column. It
// then walks up and down that column to measure the stroke's thickness. Only a strictly longer run
// replaces the best, so ties keep the topmost one.
Measured LongestDarkRun(const QImage& image) {
  Measured best;
  int bestRow = 0, bestMiddle = 0;
  for (int y = 0; y < image.height(); ++y) {
    int run = 0;
    // The loop runs one column past the right edge so that a run touching the edge is still closed
    // and compared.
    for (int x = 0; x <= image.width(); ++x) {
      if (x < image.width() && Dark(image, x, y)) {
        ++run;
        continue;
      }
      // A run ending before column x covers x-run to x-1, so its middle is x - run/2 - 1. For
      // example, a run of 5 ending before 20 covers 15 to 19 and has its middle at 17.
      if (run > best.length) best.length = run, bestRow = y, bestMiddle = x - run / 2 - 1;
      run = 0;
    }
  }
  // A page with no dark pixel returns zeros and skips the column walk.
  if (best.length == 0) return best;
  int top = bestRow, bottom = bestRow;
  while (top > 0 && Dark(image, bestMiddle, top - 1)) --top;
  while (bottom + 1 < image.height() && Dark(image, bestMiddle, bottom + 1)) ++bottom;
  // Both ends are inclusive, so a stroke spanning rows 10 to 12 is 3 pixels thick.
  best.thickness = bottom - top + 1;
  return best;
}

class FigureScaleTest : public ::testing::Test {
 protected:
  FigureScaleTest() {
    InitFigure(fig, 30);
    SetScreen(view, 601, 401);
    options.BackColor = {255, 255, 255};
    // A black segment of 5 units, off centre.
    LineObj& l = fig.Lines[1];
    l.X1 = -1, l.Y1 = 2, l.X2 = 4, l.Y2 = 2, l.DX = 1, l.chk = kChkExists, l.LineKind = LineSegment, l.Color = 7;
    // The row is written directly, so the line count is set to one by hand.
    fig.ObjCount[KindLine] = 1;
  }

  // The picture holds pointers to the fixture's figure and notifier, so they must outlive it.
  ScenePicture Picture() { return ScenePicture{&fig, view, options, &notify, {}}; }
  QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

  static QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // Page 1 of the PDF as an image, through poppler's renderer.
  QImage RenderPdf(const QString& pdf) const {
    const QString base = pdf + QStringLiteral("-page");
    QProcess process;
    // pdftoppm renders page 1 in gray as a PNG at kRenderDpi; -singlefile writes base.png with no
    // page-number suffix, which is the name read below.
    process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kRenderDpi),
                                               QStringLiteral("-gray"), QStringLiteral("-png"),
                                               QStringLiteral("-singlefile"), pdf, base});
    // A run past 60 seconds or a non-zero exit gives a null image, which the test rejects with
    // isNull.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return QImage(base + QStringLiteral(".png"));
  }

  QTemporaryDir dir;
  Figure fig;
  ViewState view;
  RenderOptions options;
  SilentNotifier notify;
};

TEST_F(FigureScaleTest, FiveUnitSegmentMeasuresFiveCentimetresPerUnitScale) {
  // A missing renderer skips the test rather than failing it.
  if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
    GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  struct Case {
    const char* what;
    bool print;
    PictureFit fit;
    double cmPerUnit;
  };
  const Case cases[] = {
      {"export, whole figure, 1 cm", false, PictureFit::Figure, 1},
      {"export, view, half a centimetre", false, PictureFit::View, 0.5},
      {"print, whole figure, 1 cm", true, PictureFit::Figure, 1},
      {"print, view, 1.5 cm", true, PictureFit::View, 1.5},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case writes its own file, scaled1.pdf to scaled4.pdf, so a failed render can never
    // measure an earlier case's page.
    const QString path = Path("scaled") + QString::number(++n) + QStringLiteral(".pdf");
    if (c.print) {
      // Print cases go through a PDF printer on landscape A4. Export cases pass the fit and scale
      // to ExportScene as settings.
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(path);
      printer.setPageSize(QPageSize(QPageSize::A4));
      printer.setPageOrientation(QPageLayout::Landscape);
      ASSERT_TRUE(PrintScene(printer, Picture(), c.fit, c.cmPerUnit));
    } else {
      const ExportResult result = ExportScene(path, Picture(), {c.fit, c.cmPerUnit});
      ASSERT_TRUE(result.ok) << result.error.toStdString();
    }
    const QImage page = RenderPdf(path);
    ASSERT_FALSE(page.isNull());
    const Measured m = LongestDarkRun(page);
    // For example, half a centimetre per unit gives 5 × 0.5 × 100 = 250 pixels.
    const double expected = 5 * c.cmPerUnit * kPixelsPerCm;
    // Round or square caps may add half the stroke at each end.
    EXPECT_NEAR(m.length, expected, m.thickness + 2) << "thickness " << m.thickness;
    // The stroke must stay thinner than a tenth of a unit plus 3 pixels: 13 pixels at 1 cm per
    // unit and 18 at 1.5.
    EXPECT_LT(m.thickness, 0.1 * kPixelsPerCm * c.cmPerUnit + 3);
  }
}

TEST_F(FigureScaleTest, FixedScaleSvgHasItsSizeInMillimetres) {
  const QString path = Path("scaled.svg");
  ASSERT_TRUE(ExportScene(path, Picture(), {PictureFit::View, 1}).ok);
  const QString svg = QString::fromUtf8(Contents(path));
  // The pattern captures the number before "mm" in a width attribute; on failure the message shows
  // the first 400 characters of the SVG.
  const QRegularExpressionMatch width = QRegularExpression(QStringLiteral("width=\"([0-9.]+)mm\"")).match(svg);
  ASSERT_TRUE(width.hasMatch()) << svg.left(400).toStdString();
  // The view is 601 pixels wide at 0.05 units each: 30 units, 30 cm.
  EXPECT_NEAR(width.captured(1).toDouble(), 10 * 601 / view.PixelsPerUnitX, 0.2);
}

TEST_F(FigureScaleTest, TikzFileIsWrittenAndBadScalesLoseNothing) {
  const QString tex = Path("fig.tex");
  ASSERT_TRUE(ExportScene(tex, Picture(), {PictureFit::Figure, 2}).ok);
  const QByteArray code = Contents(tex);
  // The scale becomes TikZ's unit lengths, so coordinates stay in figure units, as the segment's
  // "(-1,2) -- (4,2)" shows.
  EXPECT_TRUE(code.contains("\\begin{tikzpicture}[x=2cm, y=2cm"));
  EXPECT_TRUE(code.contains("(-1,2) -- (4,2);"));
  EXPECT_TRUE(code.trimmed().endsWith("\\end{tikzpicture}"));

  // Each bad scale, whether negative, NaN or twice the maximum, is tried against both a .tex and a
  // .pdf target. Each attempt must fail with the error text checked below.
  for (const double bad : {-1.0, std::nan(""), kMaxCmPerUnit * 2}) {
    SCOPED_TRACE(bad);
    for (const char* name : {"fig.tex", "keep.pdf"}) {
      const ExportResult result = ExportScene(Path(name), Picture(), {PictureFit::View, bad});
      EXPECT_FALSE(result.ok);
      EXPECT_TRUE(result.error.contains(QStringLiteral("縮尺")));
    }
    // The fig.tex written above keeps its exact bytes after every refused write, and keep.pdf is
    // never made.
    EXPECT_EQ(Contents(tex), code);
    EXPECT_FALSE(QFile::exists(Path("keep.pdf")));
  }
}

TEST_F(FigureScaleTest, FixedScalePngRecordsItsPixelDensity) {
  const QString path = Path("scaled.png");
  ASSERT_TRUE(ExportScene(path, Picture(), {PictureFit::View, 1}).ok);
  const QImage image(path);
  // 20 pixels to the unit at 1 cm per unit: 2000 pixels to the metre.
  EXPECT_NEAR(image.dotsPerMeterX(), 100 * view.PixelsPerUnitX, 1);
}

// When the fixed scale is off, the panel's settings carry cmPerUnit 0 whatever scale it started
// with, as the first case shows: 1.5 becomes 0. When the fixed scale is on, the chosen scale comes
// through unchanged.
TEST(PictureOptions, PanelGivesTheChosenFrameAndScale) {
  struct Case {
    const char* what;
    PictureChoice start;
    PictureOutput output;
    ExportSettings expected;
  };
  const Case cases[] = {
      {"screen size, view", {PictureFit::View, false, 1.5}, PictureOutput::Image, {PictureFit::View, 0}},
      {"fixed scale, whole figure", {PictureFit::Figure, true, 2}, PictureOutput::Print, {PictureFit::Figure, 2}},
      {"TikZ without a scale fits the A4 text", {PictureFit::View, false, 1.5}, PictureOutput::Tikz, {PictureFit::View, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The panel is never shown. isVisibleTo below asks about visibility relative to the panel
    // itself, which still answers for an unshown widget.
    PictureOptionsPanel panel(c.start, c.output);
    const ExportSettings settings = panel.Choice().Settings();
    EXPECT_EQ(settings.fit, c.expected.fit);
    EXPECT_DOUBLE_EQ(settings.cmPerUnit, c.expected.cmPerUnit);
    // TikZ has no background of its own to make white.
    EXPECT_EQ(panel.findChild<QCheckBox*>(QStringLiteral("whiteBackground"))->isVisibleTo(&panel),
              c.output != PictureOutput::Tikz);
  }
  // White background and the number list come through as they are set.
  for (const bool on : {true, false}) {
    PictureChoice start;
    // Each pass starts the two boxes opposite to each other, so a mix-up between them would fail.
    start.whiteBackground = on, start.numberList = !on;
    PictureOptionsPanel panel(start, PictureOutput::Print);
    EXPECT_EQ(panel.Choice().Look().whiteBackground, on);
    EXPECT_EQ(panel.Choice().Look().numberList, !on);
    // Toggling the boxes must change Look() on the same panel, with no rebuild.
    panel.findChild<QCheckBox*>(QStringLiteral("whiteBackground"))->setChecked(!on);
    panel.findChild<QCheckBox*>(QStringLiteral("numberList"))->setChecked(on);
    EXPECT_EQ(panel.Choice().Look().whiteBackground, !on);
    EXPECT_EQ(panel.Choice().Look().numberList, on);
  }
  // Switching the scale on and choosing the whole figure reaches the choice.
  PictureOptionsPanel panel({}, PictureOutput::Image);
  // Index 1 of the fit list is the whole figure, as the assertion on settings.fit confirms.
  panel.findChild<QComboBox*>(QStringLiteral("fit"))->setCurrentIndex(1);
  panel.findChild<QCheckBox*>(QStringLiteral("fixedScale"))->setChecked(true);
  panel.findChild<QDoubleSpinBox*>(QStringLiteral("cmPerUnit"))->setValue(0.75);
  const ExportSettings settings = panel.Choice().Settings();
  EXPECT_EQ(settings.fit, PictureFit::Figure);
  EXPECT_DOUBLE_EQ(settings.cmPerUnit, 0.75);
}

}  // namespace
}  // namespace vt
