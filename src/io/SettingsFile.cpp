#include "io/SettingsFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <system_error>
#include <type_traits>
#include <variant>

#include "io/FileBytes.h"
#include "io/ShiftJis.h"
#include "model/NumberText.h"
#include "model/TextHelpers.h"
#include "model/Utf8.h"

namespace vt {
namespace {

using Member = std::variant<i16 Settings::*, double Settings::*, float Settings::*, ColorValue Settings::*>;

// One setting of the file. Values outside [min, max] (for colours: anything
// the drawing code cannot show) are refused when read: the option commands
// never set them, and some would break the drawing. The lower bounds of
// delta, DeltaVar and ColorStrength admit the 0 a setting has at start-up
// when its key is missing, so that a file saved from that state reads back.
struct SettingField {
  std::string_view writtenKey;
  std::string_view readKey;
  Member member;
  double min = 0;
  double max = 0;
  int printDigits = 15;
};

constexpr double kI16Min = std::numeric_limits<i16>::min();
constexpr double kI16Max = std::numeric_limits<i16>::max();

const SettingField kFields[] = {
    {"delta =", "delta", &Settings::delta, 0, 60},
    {"deltavar =", "DeltaVar", &Settings::DeltaVar, 0, 100},
    {"ColorStrength =", "ColorStrength", &Settings::ColorStrength, 0, 255},
    {"NotChrDisp =", "NotChrDisp", &Settings::NotChrDisp, kI16Min, kI16Max},
    {"axissw =", "axissw", &Settings::axissw, kI16Min, kI16Max},
    {"AxisColor =", "AxisColor", &Settings::AxisColor},
    {"QXwin.DrawWidth =", "QXwin.DrawWidth", &Settings::DrawWidth, 1, 10},
    {"QXwin.FontSize =", "QXwin.FontSize", &Settings::FontSize, 6, 100, 7},
    {"KetaDecimal =", "KetaDecimal", &Settings::KetaDecimal, 0, 20},
    {"QXwin.BackColor =", "QXwin.BackColor", &Settings::BackColor},
    // Keys added after the ten: a program that does not know them skips them.
    {"Picture.PrintWhite =", "Picture.PrintWhite", &Settings::PrintWhite, kI16Min, kI16Max},
    {"Picture.PdfWhite =", "Picture.PdfWhite", &Settings::PdfWhite, kI16Min, kI16Max},
    {"Picture.ImageWhite =", "Picture.ImageWhite", &Settings::ImageWhite, kI16Min, kI16Max},
    {"Picture.CopyWhite =", "Picture.CopyWhite", &Settings::CopyWhite, kI16Min, kI16Max},
    {"Picture.NumberList =", "Picture.NumberList", &Settings::PictureList, kI16Min, kI16Max},
};

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The value as written: the print form and one trailing blank.
std::string ValueText(const Settings& settings, const SettingField& field) {
  const double value = std::visit([&](auto member) { return static_cast<double>(settings.*member); }, field.member);
  return PrintNumber(value, field.printDigits) + " ";
}

enum class StoreResult { Stored, NotANumber, OutOfRange };

StoreResult Store(Settings& settings, const SettingField& field, std::string_view valueText) {
  const std::optional<double> parsed = ParseNumber(valueText);
  if (!parsed) return StoreResult::NotANumber;
  return std::visit(
      [&](auto member) {
        using T = std::remove_reference_t<decltype(settings.*member)>;
        if constexpr (std::is_floating_point_v<T>) {
          if (*parsed < field.min || *parsed > field.max) return StoreResult::OutOfRange;
          settings.*member = static_cast<T>(*parsed);
        } else {
          const double whole = std::nearbyint(*parsed);  // to the nearest, ties to even
          if constexpr (std::is_same_v<T, ColorValue>) {
            if (whole < std::numeric_limits<ColorValue>::min() || whole > std::numeric_limits<ColorValue>::max() ||
                !IsDrawableColor(static_cast<ColorValue>(whole)))
              return StoreResult::OutOfRange;
          } else if (whole < field.min || whole > field.max) {
            return StoreResult::OutOfRange;
          }
          settings.*member = static_cast<T>(whole);
        }
        return StoreResult::Stored;
      },
      field.member);
}

// Messages quote at most this many characters of what the file holds.
constexpr std::size_t kQuotedChars = 40;

std::string Quote(std::string_view text) {
  std::string out(LeftChars(text, kQuotedChars));
  if (out.size() < text.size()) out += "…";
  return "「" + out + "」";
}

std::string LineLabel(int line) { return "設定ファイルの " + std::to_string(line) + " 行目: "; }

void ReadLine(std::string_view utf8Line, int lineNumber, Settings& settings, SettingsReadResult& result) {
  const std::string keyField = GetField(utf8Line, "=", 1);
  const std::string_view key = TrimBlanks(keyField);
  for (const SettingField& field : kFields) {
    if (!EqualsIgnoringAsciiCase(key, field.readKey)) continue;
    const std::string value = GetField(utf8Line, "=", 2);
    const StoreResult stored = Store(settings, field, value);
    if (stored != StoreResult::Stored) {
      const char* why = stored == StoreResult::NotANumber ? "は数値として読めない" : "は設定できる範囲の外な";
      result.problems.push_back({lineNumber, LineLabel(lineNumber) + std::string(field.readKey) + " の値" +
                                                 Quote(TrimBlanks(value)) + why + "ので,この行を無視しました。"});
    }
    return;
  }
}

}  // namespace

std::string SettingsFilePath(std::string_view folder) {
  return (std::filesystem::path(std::string(folder)) / std::string(kSettingsFileName)).string();
}

std::string SettingsFileText(const Settings& settings, const ProgramInfo& program) {
  // The program's name is only information, but a line end inside it would
  // start a line of its own.
  std::string name;
  for (char c : program.Name)
    if (c != '\r' && c != '\n') name += c;

  std::string text = "App =" + name + "\r\n";
  text += "AppMajor =" + PrintNumber(program.Major) + " \r\n";
  text += "AppMinor =" + PrintNumber(program.Minor) + " \r\n";
  for (const SettingField& field : kFields) text += std::string(field.writtenKey) + ValueText(settings, field) + "\r\n";
  return text;
}

SettingsReadResult ReadSettingsText(std::string_view cp932Bytes, Settings& settings) {
  SettingsReadResult result;
  if (cp932Bytes.empty()) {
    result.problems.push_back({0, "設定ファイルが空なので,設定は変わっていません。"});
    return result;
  }
  // CR and LF never occur inside a double-byte character of code page 932
  // or of UTF-8, so lines can be cut before or after the conversion alike.
  // The whole text is converted at once; only when that fails is it done
  // line by line, to find the lines that cannot be read.
  if (const std::optional<std::string> utf8 = Cp932ToUtf8(cp932Bytes)) {
    int lineNumber = 0;
    for (std::string_view line : SplitLines(*utf8)) ReadLine(line, ++lineNumber, settings, result);
    return result;
  }
  int lineNumber = 0;
  for (std::string_view raw : SplitLines(cp932Bytes)) {
    ++lineNumber;
    const std::optional<std::string> line = Cp932ToUtf8(raw);
    if (!line) {
      result.problems.push_back(
          {lineNumber, LineLabel(lineNumber) + "読めない文字があるので,この行を無視しました。"});
      continue;
    }
    ReadLine(*line, lineNumber, settings, result);
  }
  return result;
}

SettingsReadResult ReadSettingsFile(std::string_view folder, Settings& settings) {
  const std::string path = SettingsFilePath(folder);
  std::string bytes;
  const FileStatus status = ReadFileBytes(path, bytes);
  if (status.fault == FileFault::NotFound) {
    SetStandardSettings(settings);
    return {SettingsReadResult::Outcome::Missing, {}};
  }
  if (!status.ok())
    return {SettingsReadResult::Outcome::Unreadable, {{0, status.message + "設定は変わっていません。"}}};
  return ReadSettingsText(bytes, settings);
}

SettingsWriteResult WriteSettingsFile(std::string_view folder, const Settings& settings, const ProgramInfo& program) {
  const std::string folders[] = {std::string(folder)};
  return WriteSettingsFile(folders, settings, program);
}

SettingsWriteResult WriteSettingsFile(std::span<const std::string> folders, const Settings& settings,
                                      const ProgramInfo& program) {
  const std::optional<std::string> bytes = Utf8ToCp932(SettingsFileText(settings, program));
  if (!bytes)
    return {false, "設定ファイル「" + std::string(kSettingsFileName) +
                       "」を保存できません。プログラム名にシフトJISで書けない文字があります。"};
  std::vector<std::string> tried;
  std::string reasons;
  for (const std::string& folder : folders) {
    if (std::find(tried.begin(), tried.end(), folder) != tried.end()) continue;
    tried.push_back(folder);
    const FileStatus written = ReplaceFileAtomically(SettingsFilePath(folder), *bytes);
    if (written.ok()) return {};
    reasons += "\nフォルダ「" + folder + "」: " + written.reason;
  }
  if (tried.empty()) return {false, "設定ファイルを保存するフォルダがありません。"};
  return {false, "設定ファイル「" + std::string(kSettingsFileName) + "」を保存できませんでした。" + reasons};
}

}  // namespace vt
