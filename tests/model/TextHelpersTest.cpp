/*
 * Tests the text helpers for fields, paths and files. GetField splits text at any of a set of
 * delimiter characters and gives the n-th field, counted from 1, or an empty string past the last
 * one. DirectoryPart and FileNamePart split a path just after its last separator. FileExists
 * answers only for regular files and matches names without regard to case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "model/TextHelpers.h"

namespace vt {
namespace {

TEST(GetField, Cases) {
  struct Case { std::string text, delims; int n; std::string want; };
  auto padded = [](std::size_t n, const char* tail) {
    std::string text(n, 'a');
    text.append(tail);
    return text;
  };
  // A delimiter counts only within the first 99 characters. In padded(98, "=x") the '=' is at
  // position 99 and splits the text; at position 100 field 2 is empty, and at 101 field 1 is the
  // whole text.
  const Case cases[] = {
      {"a=b=c", "=", 3, "c"},
      {"a=b=c", "=", 1, "a"},
      {"abc", "=", 2, ""},
      {"abc", "=", 1, "abc"},
      {"N1+N2*N3", "+-*/^", 1, "N1"},
      {"N1+N2*N3", "+-*/^", 2, "N2"},
      {"N1+N2*N3", "+-*/^", 3, "N3"},
      {padded(100, "=x"), "=", 1, padded(100, "=x")},  // delimiter at position 101: not seen
      {padded(98, "=x"), "=", 2, "x"},                 // position 99: seen
      {padded(99, "=x"), "=", 2, ""},                  // position 100: not seen
      {"円1の半径=3", "=", 2, "3"},
      {"∠ABC,2", ",", 1, "∠ABC"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetField(c.text, c.delims, c.n), c.want) << c.text.substr(0, 20) << " n=" << c.n;
}

TEST(PathParts, Cases) {
  struct Case { std::string path, dir, name; };
  // Backslash, slash and the colon after a drive letter all end the directory part. With no
  // separator the directory is empty, and a trailing separator leaves the name empty.
  const Case cases[] = {
      {"C:\\data\\tri.qx4", "C:\\data\\", "tri.qx4"},
      {"untitled", "", "untitled"},
      {"C:tri.qx4", "C:", "tri.qx4"},
      {"/a/b/c", "/a/b/", "c"},
      {"/a/b/", "/a/b/", ""},
      {"/図形/三角形.qx4", "/図形/", "三角形.qx4"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DirectoryPart(c.path), c.dir) << c.path;
    EXPECT_EQ(FileNamePart(c.path), c.name) << c.path;
  }
}

TEST(FileExists, RegularFilesOnlyIgnoringCase) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "vt_file_exists_test";
  fs::create_directories(dir / "Folder");
  // Writing one character is enough to make the regular file exist for the checks below.
  std::ofstream(dir / "Tri.qx4") << "x";
  const std::string base = dir.string() + "/";
  EXPECT_TRUE(FileExists(base + "Tri.qx4"));
  EXPECT_TRUE(FileExists(base + "tri.QX4"));
  EXPECT_FALSE(FileExists(base + "Folder"));
  EXPECT_FALSE(FileExists(base + "missing.qx4"));
  EXPECT_FALSE(FileExists("/no/such/folder/x.qx4"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vt
