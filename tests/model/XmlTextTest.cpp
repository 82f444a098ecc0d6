// Names on their way into an XML document: what XML 1.0 forbids is left
// out, bad UTF-8 becomes U+FFFD, fit text stays as it is.
#include <gtest/gtest.h>

#include <string>

#include "model/XmlText.h"

namespace vt {
namespace {

TEST(XmlText, LeavesOutWhatXmlForbidsAndKeepsTheRest) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    std::string in, out;
  };
  const Case cases[] = {
      {"plain and Japanese text", "点A ∠ABC = 90°", "点A ∠ABC = 90°"},
      {"tab, line feed and return are allowed", "a\tb\nc\rd", "a\tb\nc\rd"},
      {"U+0001 and the other controls", "A\x01" "B\x1f" "C", "ABC"},
      {"NUL", "A\0B"s, "AB"},
      {"U+FFFE and U+FFFF", "x\xef\xbf\xbe" "y\xef\xbf\xbf" "z", "xyz"},
      {"a lone continuation byte", "a\x80" "b", "a\xef\xbf\xbd" "b"},
      {"an overlong slash", "a\xc0\xaf" "b", "a\xef\xbf\xbd\xef\xbf\xbd" "b"},
      {"an encoded surrogate", "\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
      {"a cut-off sequence at the end", "ab\xe3\x81", "ab\xef\xbf\xbd\xef\xbf\xbd"},
      {"a character beyond the BMP", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string out = XmlSafeText(c.in);
    EXPECT_EQ(out, c.out);
    EXPECT_TRUE(IsXmlSafeText(out));
    EXPECT_EQ(IsXmlSafeText(c.in), c.in == c.out);
  }
}

}  // namespace
}  // namespace vt
