// The folders of src/ include one another in one direction only, from the
// program down to the model, and only the window side sees the toolkit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace vt::test {
namespace {

namespace fs = std::filesystem;

// Left to right: a folder may include itself and the folders to its right.
// The web player (web) sits beside the window's session: it reaches down to
// deform and no further up.
constexpr std::array<std::string_view, 12> kLayers = {"app", "ui",     "session", "web",     "deform",   "view",
                                                      "construct", "io", "engine", "numbers", "geometry", "model"};
constexpr std::array<std::string_view, 2> kToolkitFolders = {"app", "ui"};

std::optional<std::size_t> LayerOf(std::string_view folder) {
  const auto it = std::find(kLayers.begin(), kLayers.end(), folder);
  if (it == kLayers.end()) return std::nullopt;
  return static_cast<std::size_t>(it - kLayers.begin());
}

struct Include {
  std::string Target;  // as written between the quotes or angle brackets
  bool Angled = false;
  int Line = 0;
};

std::vector<Include> IncludesOf(std::istream& in) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> includes;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::smatch match;
    if (std::regex_search(line, match, kInclude)) includes.push_back({match[2].str(), match[1].str() == "<", number});
  }
  return includes;
}

// A header of the toolkit: <QWidget>, <QtCore/QString>, <qglobal.h>.
bool IsToolkitHeader(const Include& include) {
  if (!include.Angled) return false;
  const std::string_view target = include.Target;
  return (target.size() > 1 && target[0] == 'Q' && std::isupper(static_cast<unsigned char>(target[1]))) ||
         target.starts_with("Qt") || target.starts_with("qt") || target.starts_with("qglobal");
}

// The problems of one file of `folder`, each with the line it is on.
std::vector<std::string> CheckFile(std::string_view folder, std::istream& in, const std::string& name) {
  std::vector<std::string> problems;
  const std::optional<std::size_t> own = LayerOf(folder);
  if (!own) {
    problems.push_back(name + ": folder \"" + std::string(folder) + "\" has no place in the include order");
    return problems;
  }
  const bool toolkitAllowed =
      std::find(kToolkitFolders.begin(), kToolkitFolders.end(), folder) != kToolkitFolders.end();
  for (const Include& include : IncludesOf(in)) {
    const std::string where = name + ":" + std::to_string(include.Line) + ": ";
    if (IsToolkitHeader(include)) {
      if (!toolkitAllowed) problems.push_back(where + "toolkit header <" + include.Target + "> outside ui and app");
      continue;
    }
    if (include.Angled) continue;
    const std::size_t slash = include.Target.find('/');
    if (slash == std::string::npos) continue;  // a file of the same folder
    const std::optional<std::size_t> target = LayerOf(include.Target.substr(0, slash));
    if (target && *target < *own)
      problems.push_back(where + std::string(folder) + " includes \"" + include.Target + "\", which is above it");
  }
  return problems;
}

TEST(IncludeOrder, CheckCatchesEveryKindOfBreach) {
  struct Case {
    std::string_view Folder;
    std::string_view Text;
    std::size_t Problems;
  };
  const Case cases[] = {
      {"session", "#include \"deform/Drag.h\"\n#include \"model/Figure.h\"\n#include <vector>\n", 0},
      {"session", "#include \"session/controllers/Controller.h\"\n#include \"Local.h\"\n", 0},
      {"engine", "#include \"view/Render.h\"\n", 1},
      {"model", "  #  include \"io/FigureFile.h\"\n#include \"ui/MainWindow.h\"\n", 2},
      {"view", "#include <QPainter>\n#include <QtGui/QImage>\n", 2},
      {"ui", "#include <QPainter>\n#include \"session/Session.h\"\n#include \"app/gui/Main.h\"\n", 1},
      {"app", "#include <QApplication>\n#include \"ui/MainWindow.h\"\n", 0},
      {"plugins", "#include \"model/Figure.h\"\n", 1},
  };
  for (const Case& c : cases) {
    std::istringstream in{std::string(c.Text)};
    EXPECT_EQ(CheckFile(c.Folder, in, "x.cpp").size(), c.Problems) << c.Folder << ": " << c.Text;
  }
}

TEST(IncludeOrder, SourcesFollowTheOrder) {
  const fs::path src = fs::path(VT_SOURCE_DIR) / "src";
  ASSERT_TRUE(fs::is_directory(src)) << src;
  std::vector<std::string> problems;
  int files = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string extension = entry.path().extension().string();
    if (extension != ".h" && extension != ".cpp" && extension != ".hpp") continue;
    const fs::path relative = fs::relative(entry.path(), src);
    const std::string folder = relative.begin()->string();
    if (folder == relative.string()) continue;  // a file directly in src/
    std::ifstream in(entry.path());
    for (std::string& problem : CheckFile(folder, in, relative.string())) problems.push_back(std::move(problem));
    ++files;
  }
  EXPECT_GT(files, 0);
  std::string text;
  for (const std::string& problem : problems) text += problem + "\n";
  EXPECT_TRUE(problems.empty()) << text;
}

}  // namespace
}  // namespace vt::test
