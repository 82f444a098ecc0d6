// The built-in code page 932 table against the C library's own CP932
// converter, which the program used before and whose files are out there:
// every single byte, every byte pair and every Unicode character, in both
// directions, and the same refusals for text that does not convert.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "io/ShiftJis.h"

namespace vt {
namespace {

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (Ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // The whole text converted, or nullopt when iconv stops early.
  std::optional<std::string> operator()(std::string_view in) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string out(in.size() * 4 + 16, '\0');
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1)) return std::nullopt;
    out.resize(out.size() - dstLeft);
    return out;
  }

 private:
  iconv_t cd_;
};

std::string Hex(std::string_view s) {
  std::string out;
  char buf[4];
  for (unsigned char c : s) {
    std::snprintf(buf, sizeof buf, "%02X", c);
    out += buf;
  }
  return out;
}

std::string Show(const std::optional<std::string>& s) { return s ? Hex(*s) : "refused"; }

std::string Utf8Of(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

class Cp932Table : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!toUtf8_.Ok() || !toCp932_.Ok()) GTEST_SKIP() << "this C library has no CP932 converter";
  }
  Iconv toUtf8_{"UTF-8", "CP932"};
  Iconv toCp932_{"CP932", "UTF-8"};
};

TEST_F(Cp932Table, ReadsEverySingleByteAndBytePairAsIconvDoes) {
  int differences = 0;
  for (unsigned first = 0; first < 256; ++first) {
    const std::string one(1, static_cast<char>(first));
    EXPECT_EQ(Show(Cp932ToUtf8(one)), Show(toUtf8_(one))) << "byte " << Hex(one);
    for (unsigned second = 0; second < 256 && differences < 20; ++second) {
      const std::string two{static_cast<char>(first), static_cast<char>(second)};
      const auto ours = Cp932ToUtf8(two);
      const auto theirs = toUtf8_(two);
      if (ours != theirs) {
        ++differences;
        ADD_FAILURE() << "bytes " << Hex(two) << ": " << Show(ours) << " instead of " << Show(theirs);
      }
    }
  }
}

TEST_F(Cp932Table, WritesEveryCharacterAsIconvDoes) {
  int differences = 0;
  for (char32_t cp = 0; cp <= 0x10FFFF && differences < 20; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const std::string text = Utf8Of(cp);
    const auto ours = Utf8ToCp932(text);
    const auto theirs = toCp932_(text);
    if (ours != theirs) {
      ++differences;
      ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(cp) << ": " << Show(ours) << " instead of "
                    << Show(theirs);
    }
  }
}

// Malformed UTF-8 and cut-off or stray code page bytes, inside text and at its end.
TEST_F(Cp932Table, RefusesWhatIconvRefuses) {
  const char* const kUtf8[] = {
      "\x80", "a\xBF", "\xC0\xAF", "\xC1\xBF", "\xC2", "\xC2\x41", "\xE0\x80\x80", "\xE0\x9F\xBF",
      "\xED\xA0\x80", "\xED\xBF\xBF", "\xEF\xBF", "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80",
      "\xF8\x88\x80\x80\x80", "\xFC\x84\x80\x80\x80\x80", "\xFE", "\xFF", "\xE3\x81", "x\xE3\x81y",
      "\xF3\xA0\x80\x81", "a\xF3\xA0\x81\xBFz", "\xEF\xBB\xBF\xE2\x91\xA0"};
  for (const char* text : kUtf8) EXPECT_EQ(Show(Utf8ToCp932(text)), Show(toCp932_(text))) << Hex(text);
  const char* const kCp932[] = {"\x81", "ab\x87", "\x81\x7F", "\x85\x40", "\xFD", "\xA0", "\x80",
                                "\x82\xA0\x82", "\xF0\x40", "\xEF\xFC\x41"};
  for (const char* bytes : kCp932) EXPECT_EQ(Show(Cp932ToUtf8(bytes)), Show(toUtf8_(bytes))) << Hex(bytes);
}

// Random strings in both directions, drawn mostly from bytes that start or
// continue multi-byte sequences so that most of them are near-misses.
TEST_F(Cp932Table, AgreesOnRandomText) {
  std::mt19937 rng(932);
  const unsigned char kInteresting[] = {0x00, 0x41, 0x5C, 0x7E, 0x7F, 0x80, 0x81, 0x87, 0x9F, 0xA0,
                                        0xA1, 0xBF, 0xC2, 0xDF, 0xE0, 0xE3, 0xED, 0xEF, 0xF0, 0xF3,
                                        0xF4, 0xF5, 0xFC, 0xFD, 0xFF, 0x40, 0x60, 0x9E};
  std::uniform_int_distribution<int> length(1, 9);
  std::uniform_int_distribution<int> pick(0, sizeof kInteresting - 1);
  std::uniform_int_distribution<int> anyByte(0, 255);
  std::uniform_int_distribution<int> coin(0, 2);
  int differences = 0;
  for (int round = 0; round < 200000 && differences < 20; ++round) {
    std::string s(static_cast<std::size_t>(length(rng)), '\0');
    for (char& c : s) c = static_cast<char>(coin(rng) ? kInteresting[pick(rng)] : anyByte(rng));
    const auto read = Cp932ToUtf8(s);
    const auto written = Utf8ToCp932(s);
    if (read != toUtf8_(s) || written != toCp932_(s)) {
      ++differences;
      ADD_FAILURE() << Hex(s) << ": reads " << Show(read) << " (iconv " << Show(toUtf8_(s)) << "), writes "
                    << Show(written) << " (iconv " << Show(toCp932_(s)) << ")";
    }
  }
}

// The characters a Japanese classroom types, which a plain Shift-JIS table
// gets wrong: these hold in every build, with or without a CP932 iconv.
TEST(Cp932, KnowsTheWindowsCharacters) {
  struct Case {
    const char* Utf8;
    const char* Cp932;
  };
  const Case kBoth[] = {{"～", "\x81\x60"}, {"①", "\x87\x40"}, {"⑳", "\x87\x53"}, {"－", "\x81\x7C"},
                        {"￢", "\x81\xCA"}, {"∥", "\x81\x61"}, {"ｱ", "\xB1"},     {"\\", "\\"},
                        {"髙", "\xFB\xFC"}, {"円1", "\x89\x7E" "1"}};
  for (const Case& c : kBoth) {
    EXPECT_EQ(Utf8ToCp932(c.Utf8), std::string(c.Cp932)) << c.Utf8;
    EXPECT_EQ(Cp932ToUtf8(c.Cp932), std::string(c.Utf8)) << c.Utf8;
  }
  EXPECT_EQ(Utf8ToCp932("〜"), std::string("\x81\x60"));  // the wave dash is written as the tilde's code
  EXPECT_EQ(Cp932ToUtf8("\xEE\xF9"), std::string("￢"));  // an IBM extension's second code reads the same
}

}  // namespace
}  // namespace vt
