/*
 * Supplies the prompt, title and default answer of each settings input box and turns a typed
 * answer into a stored value. Each Correct function takes the answer's leading number and applies
 * fixed limits in a set order. ApplyInputAnswer picks the function for the box and writes the
 * field. The check-mark helpers map the current step settings to a menu item by exact value.
 */
#include "model/Settings.h"

#include <cmath>

#include "model/NumberText.h"

namespace vt {
namespace {

struct InputBoxText {
  std::string_view prompt;
  std::string_view title;
};

InputBoxText TextOf(SettingInput which) {
  switch (which) {
    case SettingInput::Delta: return {"1から60までの数を入力してください", "変形の幅の設定"};
    case SettingInput::DeltaVar: return {"0より大きく100以下の数を入力してください", "数値の変化の幅の設定"};
    case SettingInput::DrawWidth: return {"1から10までの数値を入力してください", "線の太さの設定"};
    case SettingInput::FontSize: return {"フォントの大きさを入力してください", "フォントサイズの設定"};
    case SettingInput::KetaDecimal:
      return {"測定値の小数点以下の表示桁数を入力してください", "表示桁数の設定"};
    case SettingInput::ColorStrength: return {"1から255までの数を入力してください", "色の濃さ"};
  }
  // Reached only for a value outside the enumeration; both texts are then empty.
  return {};
}

// Every correction ends inside the 16-bit range, so the cast is exact.
i16 ToI16(double value) { return static_cast<i16>(value); }

}  // namespace

bool IsDrawableColor(ColorValue color) {
  // Anything above white is refused, as is every negative value other than the button-face colour,
  // which means the other system colours.
  return (color >= 0 && color <= RgbColor(255, 255, 255)) || color == kButtonFaceColor;
}

Settings StartUpSettings() {
  Settings s;
  s.delta = 0;
  s.DeltaVar = 0;
  s.ColorStrength = 0;
  s.NotChrDisp = kFalse;
  s.axissw = kFalse;
  s.AxisColor = 0;
  s.KetaDecimal = 0;
  // DrawWidth, FontSize and BackColor keep the drawing surface's initial
  // values, which are the standard ones.
  return s;
}

std::string_view InputPrompt(SettingInput which) { return TextOf(which).prompt; }
std::string_view InputTitle(SettingInput which) { return TextOf(which).title; }

std::string InputDefaultAnswer(const Settings& settings, SettingInput which) {
  switch (which) {
    case SettingInput::Delta: return PlainNumber(settings.delta);
    case SettingInput::DeltaVar: return PlainNumber(settings.DeltaVar);
    case SettingInput::DrawWidth: return PlainNumber(settings.DrawWidth);
    // The float is widened to double; at 7 significant digits a value such as 10.3f shows as
    // "10.3" rather than with the float's rounding digits.
    case SettingInput::FontSize: return PlainNumber(settings.FontSize, 7);
    case SettingInput::KetaDecimal: return PlainNumber(settings.KetaDecimal);
    case SettingInput::ColorStrength: return PlainNumber(settings.ColorStrength);
  }
  return {};
}

i16 CorrectDeltaInput(std::string_view answer) {
  double v = std::floor(LeadingNumber(answer));
  if (v > 60) v = 60;
  // The floor comes first, so "0.5" becomes 0 and then 10, while "75" becomes 60.
  if (v < 1) v = 10;
  return ToI16(v);
}

double CorrectDeltaVarInput(std::string_view answer) {
  double v = LeadingNumber(answer);
  if (v > 100) v = 100;
  // There is no floor here: "0.25" stays 0.25 and "-3" becomes 0.5.
  if (v <= 0) v = 0.5;
  return v;
}

i16 CorrectDrawWidthInput(std::string_view answer) {
  double v = std::floor(LeadingNumber(answer));
  if (v > 10) v = 10;
  if (v < 1) v = 1;
  return ToI16(v);
}

float CorrectFontSizeInput(std::string_view answer) {
  double v = LeadingNumber(answer);
  // The limits come before the floor: "5.5" becomes 6 and "9.7" becomes 9.
  if (v < 6) v = 6;
  if (v > 100) v = 100;
  return static_cast<float>(std::floor(v));
}

i16 CorrectKetaDecimalInput(std::string_view answer) {
  double v = std::floor(LeadingNumber(answer));
  // "-0.5" floors to -1 and is raised to 0.
  if (v < 0) v = 0;
  if (v > 20) v = 20;
  return ToI16(v);
}

i16 CorrectColorStrengthInput(std::string_view answer) {
  double v = std::floor(LeadingNumber(answer));
  // Both sides of the range go to 255, so "0" and "300" give full strength.
  if (v < 1 || v > 255) v = 255;
  return ToI16(v);
}

void ApplyInputAnswer(Settings& settings, SettingInput which, std::string_view answer) {
  switch (which) {
    case SettingInput::Delta: settings.delta = CorrectDeltaInput(answer); break;
    case SettingInput::DeltaVar: settings.DeltaVar = CorrectDeltaVarInput(answer); break;
    case SettingInput::DrawWidth: settings.DrawWidth = CorrectDrawWidthInput(answer); break;
    case SettingInput::FontSize: settings.FontSize = CorrectFontSizeInput(answer); break;
    case SettingInput::KetaDecimal: settings.KetaDecimal = CorrectKetaDecimalInput(answer); break;
    case SettingInput::ColorStrength: settings.ColorStrength = CorrectColorStrengthInput(answer); break;
  }
}

StepMenuItem DeformStepItem(i16 delta) {
  switch (delta) {
    case 1: return StepMenuItem::Narrow;
    case 10: return StepMenuItem::Standard;
    case 20: return StepMenuItem::Wide;
    default: return StepMenuItem::Manual;
  }
}

StepMenuItem NumberStepItem(double deltaVar) {
  // Only exact equality counts; any other value, however close, is Manual.
  if (deltaVar == 0.1) return StepMenuItem::Narrow;
  if (deltaVar == 0.5) return StepMenuItem::Standard;
  if (deltaVar == 1) return StepMenuItem::Wide;
  return StepMenuItem::Manual;
}

}  // namespace vt
