// Web pages of figures: the figure's bytes come back from the page exactly,
// nothing in a figure or a script can end up as markup or code, and the
// shared player is written once beside the pages that load it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "io/FigureCompare.h"
#include "io/FigurePage.h"
#include "io/FigureReader.h"
#include "model/FigureEdit.h"
#include "numbers/Labels.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string.
std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Returns the text after the first `open`, up to the next `close` after it. If `open` is absent it
// returns empty. If `close` is missing, npos minus `from` is larger than what is left, so substr
// takes everything to the end.
std::string Between(const std::string& text, std::string_view open, std::string_view close) {
  const std::size_t start = text.find(open);
  if (start == std::string::npos) return {};
  const std::size_t from = start + open.size();
  return text.substr(from, text.find(close, from) - from);
}

// Decodes base64 loosely, for these tests only. Any character outside the 64-letter alphabet is
// skipped, padding '=' and line breaks included, and leftover bits short of a byte are dropped.
// For "TQ==": T is 19 and Q is 16, so value is 19<<6|16 = 1232 with 12 bits. That yields one byte,
// 1232>>4 = 77 ('M'), and the last 4 bits are dropped.
std::string DecodeBase64(std::string_view text) {
  std::string out;
  unsigned value = 0;
  int bits = 0;
  for (char c : text) {
    int digit = -1;
    if (c >= 'A' && c <= 'Z') digit = c - 'A';
    else if (c >= 'a' && c <= 'z') digit = c - 'a' + 26;
    else if (c >= '0' && c <= '9') digit = c - '0' + 52;
    else if (c == '+') digit = 62;
    else if (c == '/') digit = 63;
    if (digit < 0) continue;
    // value may wrap as unsigned. That is harmless, since at most its lowest 13 bits are ever
    // read.
    value = (value << 6) | static_cast<unsigned>(digit);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((value >> bits) & 0xFF);
    }
  }
  return out;
}

// Recovers the figure from a page by decoding the base64 text between the veltragon-figure
// element's opening tag and the next closing script tag.
std::string FigureOf(const std::string& html) {
  return DecodeBase64(Between(html, "id=\"veltragon-figure\">", "</script>"));
}

// Counts overlapping matches as well, because each search restarts one character past the previous
// hit.
std::size_t Count(const std::string& text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(FigurePageHtml, CarriesTheBytesAndKeepsMarkupAndScriptApart) {
  FigurePage page;
  // All 256 byte values followed by a closing script tag. Decoding checks that the data is
  // binary-exact and that it cannot end its own element early.
  for (int i = 0; i < 256; ++i) page.figureBytes += static_cast<char>(i);
  page.figureBytes += "</script><script>alert(1)</script>";
  // Markup, both quote kinds, an ampersand and non-ASCII characters. The page must show them
  // entity-escaped inside the title.
  page.title = "<b>\"三角形\" & 'x'</b>";
  // The player code holds a closing script tag and a comment opener. The tag and comment counts
  // below show that both are changed in the page.
  page.playerScript = "var a = '</script><script>alert(2)</script>'; var b = '<!--';";
  const std::string html = FigurePageHtml(page);

  EXPECT_EQ(FigureOf(html), page.figureBytes);
  EXPECT_NE(html.find("<title>&lt;b&gt;&quot;三角形&quot; &amp; &#39;x&#39;&lt;/b&gt;</title>"), std::string::npos);
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  // One data element and one script element, each closed once.
  EXPECT_EQ(Count(html, "<script"), 2u);
  EXPECT_EQ(Count(html, "</script>"), 2u);
  // alert(1) appears only in the figure bytes, so finding it would mean those bytes reached the
  // page unencoded.
  EXPECT_EQ(html.find("alert(1)"), std::string::npos);
  EXPECT_EQ(html.find("<!--"), std::string::npos);
  // No connection of any kind, the player's own code and WebAssembly only.
  EXPECT_NE(html.find("default-src 'none'; script-src 'unsafe-inline' 'wasm-unsafe-eval'"), std::string::npos);
}

// Gives each test a fresh folder and a small figure: two named points and the line through them.
class FigurePageFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps concurrent test processes apart. remove_all first clears any folder
    // left by an earlier run that had the same id.
    dir_ = fs::temp_directory_path() / ("vt-figure-page-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    InitFigure(fig_, 30);
    AppendStep(fig_, "PNEW", {}, {KindPoint});
    AppendStep(fig_, "PNEW", {}, {KindPoint});
    // The line step takes point rows 1 and 2 as inputs and gives one line as output.
    AppendStep(fig_, "L1", {{KindPoint, 1}, {KindPoint, 2}}, {KindLine});
    // A non-ASCII point name, to check that text survives the page.
    fig_.Points[1] = {.X = 1.25, .Y = -3, .chk = -1, .Shape = 2, .Independent = -1, .Name = "頂点①"};
    fig_.Points[2] = {.X = 4, .Y = 0.1, .chk = -1, .Shape = 2, .Independent = -1, .Name = "B"};
  }
  void TearDown() override {
    std::error_code ec;
    // Uses the error_code overload, so a failed cleanup cannot throw out of TearDown.
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
  Figure fig_;
};

TEST_F(FigurePageFiles, InlinedPageHoldsTheFigureAsSaved) {
  const fs::path page = dir_ / "三角形.html";
  // No player folder is given, so the player text is inlined into the page.
  ASSERT_TRUE(WriteFigurePage(fig_, page.string(), "/* player */").ok());
  const std::string html = Contents(page);
  EXPECT_NE(html.find("<script>\n/* player */\n</script>"), std::string::npos);
  // The recorded figure name is the page's name with .qx4 in place of .html.
  EXPECT_NE(html.find("data-veltragon-name=\"三角形.qx4\""), std::string::npos);
  const FigureReadResult read = ReadFigureBytes(FigureOf(html), 30);
  ASSERT_TRUE(read.ok) << read.error;
  // The figure read back is compared with a labelled copy, not with fig_ itself.
  Figure labelled = fig_;
  BuildLabels(labelled);
  EXPECT_EQ(PersistedDifference(read.figure, labelled, RealMatch::AsWritten), "");
}

TEST_F(FigurePageFiles, SharedPlayerIsWrittenOnceAndLoadedByRelativeAddress) {
  const fs::path pages = dir_ / "pages";
  // The folder name has non-ASCII characters, a space and '#'. The page's src must percent-encode
  // all of them.
  const fs::path player = dir_ / "共有 #1";
  fs::create_directories(pages);
  ASSERT_TRUE(WriteFigurePage(fig_, (pages / "a.html").string(), "/* v1 */", player.string()).ok());
  const std::string html = Contents(pages / "a.html");
  // The address is relative, from pages/ up to the sibling player folder.
  EXPECT_NE(html.find("<script src=\"../%E5%85%B1%E6%9C%89%20%231/veltragon-player.js\"></script>"), std::string::npos)
      << html;
  EXPECT_EQ(html.find("/* v1 */"), std::string::npos);
  EXPECT_EQ(Contents(player / "veltragon-player.js"), "/* v1 */");

  // The same player is left alone; a new one replaces it.
  const auto before = fs::last_write_time(player / "veltragon-player.js");
  ASSERT_TRUE(WriteFigurePage(fig_, (pages / "b.html").string(), "/* v1 */", player.string()).ok());
  EXPECT_EQ(fs::last_write_time(player / "veltragon-player.js"), before);
  ASSERT_TRUE(WriteFigurePage(fig_, (pages / "c.html").string(), "/* v2 */", player.string()).ok());
  EXPECT_EQ(Contents(player / "veltragon-player.js"), "/* v2 */");
}

TEST_F(FigurePageFiles, FailureLeavesTheOldPage) {
  const fs::path page = dir_ / "old.html";
  std::ofstream(page) << "old";
  // An infinite coordinate makes the write fail.
  fig_.Points[1].X = std::numeric_limits<double>::infinity();
  const FileStatus status = WriteFigurePage(fig_, page.string(), "/* player */");
  EXPECT_FALSE(status.ok());
  EXPECT_NE(status.message.find("書き出せません"), std::string::npos);
  // The old page must be untouched, so the new page cannot have been written over it before the
  // failure.
  EXPECT_EQ(Contents(page), "old");
}

}  // namespace
}  // namespace vt
