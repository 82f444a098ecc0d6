#pragma once
// The ten option settings, their standard values, and the conversion of an
// input-box answer into a setting. The menus and dialogs that show them are
// the window's; everything here is plain data and pure functions.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/Figure.h"

namespace vt {

// A colour as the platform stores it: red + 256 * green + 65536 * blue, or a
// system colour marked by the top bit (0x80000000 | the system colour index).
using ColorValue = std::int32_t;

constexpr ColorValue RgbColor(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

// The system's button-face colour (0x8000000F), the standard background.
inline constexpr ColorValue kButtonFaceColor = static_cast<ColorValue>(0x8000000Fu);
inline constexpr ColorValue kWhiteColor = RgbColor(255, 255, 255);

// The three axis colours the option menu offers.
inline constexpr ColorValue kAxisColorLight = RgbColor(170, 170, 170);
inline constexpr ColorValue kAxisColorMedium = RgbColor(128, 128, 128);
inline constexpr ColorValue kAxisColorDark = RgbColor(10, 10, 10);

// True for an RGB value and for the button-face system colour: the colours
// the option commands can set and the drawing code knows how to show.
bool IsDrawableColor(ColorValue color);

// Default member values are the standard values ("標準値に戻す").
// The first ten are the option settings; after them come the picture
// choices of the outputs.
struct Settings {
  i16 delta = 10;                       // keyboard step of a deformation, in dots
  double DeltaVar = 0.5;                // step of a number change
  i16 ColorStrength = 255;              // intensity of the drawing colours
  i16 NotChrDisp = kFalse;              // true: point names are not shown
  i16 axissw = kFalse;                  // true: axes and grid are shown
  ColorValue AxisColor = kAxisColorLight;
  i16 DrawWidth = 1;                    // pen width of the drawing area, pixels
  float FontSize = 9;                   // text size of the drawing area, points
  i16 KetaDecimal = 2;                  // decimals shown for measured values
  ColorValue BackColor = kButtonFaceColor;

  // The pictures that leave the program (print, export, copy): true draws
  // them on white with black names instead of the screen's background, and
  // true puts the list of numbers into them (beside the figure when the
  // whole figure is framed). Kept with the settings under keys of their own.
  i16 PrintWhite = kTrue;   // print, including printing to a PDF file
  i16 PdfWhite = kTrue;     // PDF export
  i16 ImageWhite = kFalse;  // PNG, SVG and TikZ export
  i16 CopyWhite = kFalse;   // the picture put on the clipboard
  i16 PictureList = kTrue;

  friend bool operator==(const Settings&, const Settings&) = default;
};

// mnuOFileInit.
inline void SetStandardSettings(Settings& settings) { settings = Settings{}; }

// The values before the settings file has been read at start-up: the globals
// are 0 (delta 0 is used as 10 and ColorStrength 0 as 255 where they are
// read), the drawing surface's own properties have the window's initial
// values. A key missing from the settings file leaves these in place.
Settings StartUpSettings();

// --- Input boxes ------------------------------------------------------------

// The settings that are typed into an input box.
enum class SettingInput { Delta, DeltaVar, DrawWidth, FontSize, KetaDecimal, ColorStrength };

std::string_view InputPrompt(SettingInput which);
std::string_view InputTitle(SettingInput which);
// The current value as the box's default answer ("10", "0.5", "9").
std::string InputDefaultAnswer(const Settings& settings, SettingInput which);

// Conversions of an answer: its leading number (0 when there is none, so an
// empty answer or Cancel counts as 0), then the fixed corrections in their
// order. The whole part is the floor (-0.5 gives -1).
i16 CorrectDeltaInput(std::string_view answer);          // 1..60, below 1 -> 10
double CorrectDeltaVarInput(std::string_view answer);    // (0, 100], 0 or below -> 0.5
i16 CorrectDrawWidthInput(std::string_view answer);      // 1..10
float CorrectFontSizeInput(std::string_view answer);     // 6..100, then the whole part
i16 CorrectKetaDecimalInput(std::string_view answer);    // 0..20
i16 CorrectColorStrengthInput(std::string_view answer);  // outside 1..255 -> 255

// Stores the corrected answer in its setting.
void ApplyInputAnswer(Settings& settings, SettingInput which, std::string_view answer);

// --- Check marks ------------------------------------------------------------

enum class StepMenuItem { Narrow, Standard, Wide, Manual };

// The deformation-step item that carries the check mark: 1, 10, 20 or manual.
StepMenuItem DeformStepItem(i16 delta);
// The number-step item: exactly 0.1, 0.5, 1 or manual.
StepMenuItem NumberStepItem(double deltaVar);
// mnuOchrDisp is checked unless NotChrDisp has all bits set.
inline bool NamesShownChecked(i16 notChrDisp) { return notChrDisp != -1; }

}  // namespace vt
