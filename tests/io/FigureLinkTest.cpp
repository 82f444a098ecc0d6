// Recognising figure files among fetched texts, the addresses never fetched,
// the shown name of a fetched file, and the decisions of a fetch and of the
// browser about a tested address.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "io/FigureLink.h"

namespace vt {
namespace {

struct TextCase {
  const char* what;
  std::string_view text;
  bool figure;
};

TEST(FigureLink, TellsFigureFilesFromOtherTexts) {
  const TextCase cases[] = {
      {"CR LF figure", "2\r\n\"PNEW\"\r\n\"PNEW\"\r\n0,0\r\n", true},
      {"LF figure", "2\n\"PNEW\"\n\"PNEW\"\n0,0\n", true},
      {"blank before the count", " 1\r\n\"PNEW\"\r\nrest", true},
      {"HTML page", "<!DOCTYPE html>\r\n<html>\"x\"</html>\r\n", false},
      {"count 0", "0\r\n\"PNEW\"\r\nrest", false},
      {"negative count", "-3\r\n\"PNEW\"\r\nrest", false},
      {"second line without a quote", "1\r\nPNEW\r\nrest", false},
      {"fewer quoted lines than steps", "3\r\n\"PNEW\"\r\n\"PNEW\"\r\n0,0\r\n", false},
      {"the last step code ends the text", "1\r\n\"PNEW\"\r\n", false},
      {"only a count", "5", false},
      {"empty", "", false},
      // Dropping two characters after every line would eat the quote of
      // the next line when the lines end in LF alone.
      {"LF lines starting with the quote", "1\n\"A\"\nx", true},
  };
  for (const TextCase& c : cases) EXPECT_EQ(checkIsQX4File(c.text), c.figure) << c.what;
}

TEST(FigureLink, PrefixesThatCanStopAFetchEarly) {
  const std::pair<std::string_view, bool> cases[] = {
      {"<html>\n<body", true},
      {"<", true},  // no figure file starts with anything but blanks and digits
      {"  <!DOCTYPE", true},
      {"0\r\n", true},
      {"2\r\n\"PNEW\"\r\nPNEW\r\n", true},  // a complete step line without a quote
      {"", false},
      {"  ", false},
      {"12", false},  // the first line is not complete yet
      {"12\r\n\"PN", false},
      {"1\r\nPNEW", false},  // the quote may still come in this line
      {"1\r\n\"PNEW\"\r\n", false},  // the rest of the file is still to come
  };
  for (const auto& [prefix, ruledOut] : cases) EXPECT_EQ(CannotBeFigureFile(prefix), ruledOut) << prefix;
}

TEST(FigureLink, PicturesAreNeverFetched) {
  for (const char* address : {"http://h/a.gif", "http://h/A.JPG", "file:///x/b.Bmp"})
    EXPECT_TRUE(IsPictureAddress(address)) << address;
  for (const char* address : {"http://h/a.qx4", "http://h/page.htm", "http://h/a.png", ""})
    EXPECT_FALSE(IsPictureAddress(address)) << address;
}

TEST(FigureLink, ShownNameIsThePlainLastPartOfThePath) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://127.0.0.1:8080/figs/euler.qx4", "euler.qx4"},
      {"http://h/figs/euler.qx4?v=2#top", "euler.qx4"},
      {"file:///home/u/%E4%B8%89%E8%A7%92.qx4", "三角.qx4"},
      {"http://h/", "figure.qx4"},
      {"http://h/a/..%2F..%2Fetc%2Fpasswd", "figure.qx4"},
      {"http://h/%2e%2e", "figure.qx4"},
  };
  for (const auto& [address, name] : cases) EXPECT_EQ(FetchedFileName(address), name) << address;
}

TEST(FigureLink, OnlyWebAndFileAddressesAreTested) {
  for (const char* address : {"http://h/a.qx4", "HTTPS://h/page", "file:///home/u/a.qx4"})
    EXPECT_TRUE(IsTestedAddress(address)) << address;
  for (const char* address : {"data:text/plain,1", "blob:http://h/1", "about:blank", "ftp://h/a.qx4", "http://h/a.gif"})
    EXPECT_FALSE(IsTestedAddress(address)) << address;
}

TEST(FigureLink, AFigureIsMeantByItsNameOrItsStart) {
  EXPECT_TRUE(MeantAsFigure("http://h/a.QX4?x=1", ""));
  EXPECT_TRUE(MeantAsFigure("http://h/get?id=3", "19\r\n\"PNEW\"\r\n"));
  EXPECT_FALSE(MeantAsFigure("http://h/get?id=3", "19"));  // the first line has not ended
  EXPECT_FALSE(MeantAsFigure("http://h/page.htm", "<html>\n"));
  EXPECT_FALSE(MeantAsFigure("http://h/a.qx4.htm", ""));
}

// What a fetch has seen decides its outcome as soon as it can; the size cap
// counts every byte that arrived, whatever the server announced.
TEST(FigureLink, FetchOutcomeFromWhatArrived) {
  constexpr std::size_t kCap = 100;
  const std::string figure = "1\r\n\"PNEW\"\r\n0,0\r\n";
  const std::string figureStart = "19\r\n\"PNEW\"\r\n";
  struct Case {
    const char* what;
    FetchState state;
    std::optional<FetchOutcome> outcome;
  };
  const Case cases[] = {
      {"nothing yet", {}, std::nullopt},
      {"a figure still arriving", {figureStart, 12, -1, FetchEnd::Running}, std::nullopt},
      {"a whole figure", {figure, figure.size(), -1, FetchEnd::Complete}, FetchOutcome::Figure},
      {"a page, at its first character", {"<", 1, -1, FetchEnd::Running}, FetchOutcome::NotFigure},
      {"a page announced far too large", {"<!DOCTYPE html>", 15, 1 << 30, FetchEnd::Running}, FetchOutcome::NotFigure},
      {"announced too large, nothing read", {"", 0, 101, FetchEnd::Running}, FetchOutcome::TooLarge},
      {"announced small, more arrived", {figureStart, 101, 20, FetchEnd::Running}, FetchOutcome::TooLarge},
      {"arrived without an announcement", {figureStart, 5000, -1, FetchEnd::Running}, FetchOutcome::TooLarge},
      {"exactly at the cap", {figureStart, 100, 100, FetchEnd::Running}, std::nullopt},
      {"too large also at its end", {figureStart, 101, -1, FetchEnd::Complete}, FetchOutcome::TooLarge},
      {"the time is up", {figureStart, 12, -1, FetchEnd::TimedOut}, FetchOutcome::TimedOut},
      {"the server failed", {figureStart, 12, -1, FetchEnd::Failed}, FetchOutcome::Failed},
      {"a cut figure", {figureStart, 12, -1, FetchEnd::Complete}, FetchOutcome::NotFigure},
      {"an empty answer", {"", 0, 0, FetchEnd::Complete}, FetchOutcome::NotFigure},
  };
  for (const Case& c : cases) EXPECT_EQ(FetchOutcomeOf(c.state, kCap), c.outcome) << c.what;
}

// A figure is loaded only for what the user started; the rest either goes
// on to the page or is refused with a reason.
TEST(FigureLink, WhatTheBrowserDoesWithATestedAddress) {
  using enum FetchOutcome;
  constexpr LinkOrigin kUser = LinkOrigin::User, kPage = LinkOrigin::Page;
  struct Case {
    TestedLink link;
    LinkDecision decision;
  };
  const LinkDecision load{LinkStep::LoadFigure, LinkRefusal::None};
  const LinkDecision show{LinkStep::ShowPage, LinkRefusal::None};
  auto refuse = [](LinkRefusal reason) { return LinkDecision{LinkStep::Refuse, reason}; };
  const Case cases[] = {
      {{Figure, kUser, false, true}, load},
      {{Figure, kUser, true, true}, load},
      {{Figure, kPage, false, true}, refuse(LinkRefusal::NotAsked)},
      {{Figure, kPage, true, false}, refuse(LinkRefusal::NotAsked)},
      {{NotFigure, kUser, false, false}, show},
      {{NotFigure, kPage, false, true}, show},
      {{NotFigure, kUser, true, true}, refuse(LinkRefusal::NotFigure)},
      {{TooLarge, kUser, false, true}, refuse(LinkRefusal::TooLarge)},
      {{TooLarge, kPage, false, true}, refuse(LinkRefusal::TooLarge)},
      {{TooLarge, kUser, true, false}, refuse(LinkRefusal::TooLarge)},
      {{TooLarge, kUser, false, false}, show},
      {{TimedOut, kUser, false, true}, refuse(LinkRefusal::TimedOut)},
      {{TimedOut, kUser, false, false}, show},
      {{Failed, kUser, false, true}, show},  // the browser shows its own error page
      {{Failed, kUser, true, true}, refuse(LinkRefusal::Unreadable)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecideTestedLink(c.link), c.decision)
        << static_cast<int>(c.link.outcome) << " origin " << static_cast<int>(c.link.origin) << " download "
        << c.link.download << " meant " << c.link.meantAsFigure;
}

TEST(FigureLink, RefusalsSayWhy) {
  EXPECT_EQ(LinkRefusalMessage(LinkRefusal::None, "a.qx4", kFigureLinkMaxBytes, 15000), "");
  EXPECT_EQ(LinkRefusalMessage(LinkRefusal::TooLarge, "a.qx4", kFigureLinkMaxBytes, 15000),
            "「a.qx4」は図形ファイルとしては大きすぎる (4 MB を超える) ので,読み込みませんでした。");
  EXPECT_NE(LinkRefusalMessage(LinkRefusal::TooLarge, "a.qx4", 64 * 1024, 15000).find("64 KB"), std::string::npos);
  EXPECT_EQ(LinkRefusalMessage(LinkRefusal::TimedOut, "a.qx4", kFigureLinkMaxBytes, 1500),
            "「a.qx4」の受信が 1.5 秒で終わらなかったので,読み込みませんでした。");
  EXPECT_NE(LinkRefusalMessage(LinkRefusal::NotAsked, "b.qx4", kFigureLinkMaxBytes, 15000).find("クリック"),
            std::string::npos);
}

}  // namespace
}  // namespace vt
