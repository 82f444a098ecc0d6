// The option menu of the session: the deformation and number steps, names,
// axes and their colour, line width, font size, decimals, background colour,
// colour strength, and the settings file.
#include "session/RenderSettings.h"
#include "session/Session.h"

namespace vt {

void Session::SetDelta(i16 value) {
  settings_.delta = value;
  MenuCheckSet();
}

void Session::SetDeltaVar(double value) {
  settings_.DeltaVar = value;
  MenuCheckSet();
}

void Session::AskSetting(SettingInput which) {
  // Cancel counts as an empty answer, which the corrections turn into a
  // value in range like any other answer.
  const std::optional<std::string> answer =
      host_.InputBox(InputPrompt(which), InputTitle(which), InputDefaultAnswer(settings_, which));
  ApplyInputAnswer(settings_, which, answer.value_or(std::string()));
  if (which == SettingInput::Delta || which == SettingInput::DeltaVar)
    MenuCheckSet();
  else
    RedrawAll();
}

void Session::ToggleNames() {
  settings_.NotChrDisp = static_cast<i16>(~settings_.NotChrDisp);
  UpdateStatus();
}

void Session::ToggleCopyWhite() {
  settings_.CopyWhite = settings_.CopyWhite != 0 ? kFalse : kTrue;
  UpdateStatus();
}

void Session::SetPictureSettings(const Settings& from) {
  settings_.PrintWhite = from.PrintWhite;
  settings_.PdfWhite = from.PdfWhite;
  settings_.ImageWhite = from.ImageWhite;
  settings_.CopyWhite = from.CopyWhite;
  settings_.PictureList = from.PictureList;
  UpdateStatus();
}

// The grid and axes change over the present picture without recomputing
// the figure (a drag may be in progress). The picture is drawn again from
// the tables, which is the same as painting the axes on or off without
// leaving half-erased objects behind.
void Session::ToggleAxes() {
  settings_.axissw = static_cast<i16>(~settings_.axissw);
  Repaint();
  UpdateStatus();
}

void Session::SetAxisColor(ColorValue color) {
  settings_.AxisColor = color;
  Repaint();
}

void Session::ChooseAxisColor() {
  const std::optional<Rgb> chosen = host_.ChooseColor(dialogColor_);
  if (!chosen) return;
  dialogColor_ = *chosen;
  SetAxisColor(ColorValueOf(*chosen));
}

void Session::SetBackColor(ColorValue color) {
  settings_.BackColor = color;
  RedrawAll();
}

void Session::ChooseBackColor() {
  const std::optional<Rgb> chosen = host_.ChooseColor(dialogColor_);
  if (!chosen) return;
  dialogColor_ = *chosen;
  SetBackColor(ColorValueOf(*chosen));
}

void Session::SaveSettings() {
  const SettingsWriteResult written =
      WriteSettingsFile(host_.SettingsSaveFolders(), settings_, ProgramInfo{host_.ProgramName(), kVersionMajor, kVersionMinor});
  if (!written.ok) {
    host_.Beep();
    host_.ShowMessage(written.message);
  }
}

// Neither the picture nor the check marks follow until the next status
// update and redraw.
void Session::LoadSettings() { ShowSettingsProblems(ReadSettingsFile(host_.SettingsFolder(), settings_)); }

void Session::ShowSettingsProblems(const SettingsReadResult& result) {
  if (result.problems.empty()) return;
  std::string text;
  for (const SettingsProblem& problem : result.problems) {
    if (!text.empty()) text += "\n";
    text += problem.message;
  }
  host_.ShowMessage(text);
}

}  // namespace vt
