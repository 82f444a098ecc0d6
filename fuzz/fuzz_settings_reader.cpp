// Feeds arbitrary bytes to the settings reader as the content of the
// settings file. Beyond "no crash", it checks that whatever the reader
// accepts is a state the writer writes and the reader takes back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "io/SettingsFile.h"
#include "io/ShiftJis.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vt;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  Settings settings = StartUpSettings();
  const SettingsReadResult result = ReadSettingsText(bytes, settings);
  Require(result.outcome == SettingsReadResult::Outcome::Read);
  for (const SettingsProblem& problem : result.problems) Require(!problem.message.empty());

  Require(settings.delta >= 0 && settings.delta <= 60);
  Require(settings.DeltaVar >= 0 && settings.DeltaVar <= 100);
  Require(settings.ColorStrength >= 0 && settings.ColorStrength <= 255);
  Require(settings.DrawWidth >= 1 && settings.DrawWidth <= 10);
  Require(settings.FontSize >= 6 && settings.FontSize <= 100);
  Require(settings.KetaDecimal >= 0 && settings.KetaDecimal <= 20);
  Require(IsDrawableColor(settings.AxisColor) && IsDrawableColor(settings.BackColor));

  const ProgramInfo program{"veltragon", 1, 0};
  const std::string text = SettingsFileText(settings, program);
  const auto written = Utf8ToCp932(text);
  Require(written.has_value());
  Settings again = StartUpSettings();
  Require(ReadSettingsText(*written, again).problems.empty());
  Require(SettingsFileText(again, program) == text);
  return 0;
}
