// Recognising figure files among fetched texts, the addresses never fetched,
// the shown name of a fetched file and the capped local read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
  EXPECT_TRUE(CannotBeFigureFile("<html>\n<body"));
  EXPECT_TRUE(CannotBeFigureFile("0\r\n"));
  EXPECT_FALSE(CannotBeFigureFile("<html"));  // the first line is not complete yet
  EXPECT_FALSE(CannotBeFigureFile("12\r\n\"PN"));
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

TEST(FigureLink, LocalReadIsCappedAndTakesRegularFilesOnly) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vt-figure-link-test";
  std::filesystem::create_directories(folder);
  const std::string small = (folder / "small.qx4").string();
  std::ofstream(small, std::ios::binary) << "1\r\n\"PNEW\"\r\n0,0\r\n";
  std::string bytes;
  EXPECT_EQ(ReadFileCapped(small, 100, bytes), CappedReadResult::Ok);
  EXPECT_EQ(bytes, "1\r\n\"PNEW\"\r\n0,0\r\n");
  EXPECT_EQ(ReadFileCapped(small, 5, bytes), CappedReadResult::TooLarge);
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(ReadFileCapped(folder.string(), 100, bytes), CappedReadResult::Failed);
  EXPECT_EQ(ReadFileCapped((folder / "missing.qx4").string(), 100, bytes), CappedReadResult::Failed);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vt
