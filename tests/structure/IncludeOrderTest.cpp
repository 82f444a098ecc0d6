// The rooms of src/ include one another in one direction only, from the
// program down to the model; the browser module reaches only its meeting
// point with the window and the core; only the window side sees the toolkit;
// and no two files (a header with its source) include each other round a cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace vt::test {
namespace {

namespace fs = std::filesystem;

// The rooms of src/: a folder, or one of the folders inside session and ui
// that have rules of their own. Left to right: a room may include itself and
// the rooms to its right; rooms of one entry sit beside each other and do not
// include one another. The session's dialog models and its recovery and
// settings files sit below the session and its controllers. The web player
// (web) sits beside the window's session: it reaches down to deform and no
// further up.
const std::vector<std::vector<std::string_view>> kLayers = {
    {"app"}, {"ui"}, {"session"}, {"session/dialogs", "session/recovery"}, {"web"}, {"deform"}, {"view"},
    {"construct"}, {"io"}, {"engine"}, {"numbers"}, {"geometry"}, {"model"}};
constexpr std::array<std::string_view, 3> kSubRooms = {"session/dialogs", "session/recovery", "ui/browser"};
constexpr std::array<std::string_view, 3> kToolkitRooms = {"app", "ui", "ui/browser"};

// The browser window is a module of its own, loaded at its first use. It
// links the toolkit-free core, not the window's code: it may include its own
// files, the one header the two sides share, and the core from io down. No
// other file includes it.
constexpr std::string_view kBrowserRoom = "ui/browser";
constexpr std::string_view kBrowserMeetingPoint = "ui/BrowserOwner.h";
constexpr std::string_view kBrowserReachesDownFrom = "io";

std::optional<std::size_t> LayerOf(std::string_view room) {
  for (std::size_t layer = 0; layer < kLayers.size(); ++layer)
    if (std::find(kLayers[layer].begin(), kLayers[layer].end(), room) != kLayers[layer].end()) return layer;
  return std::nullopt;
}

// The room of a path below src/ ("session/dialogs/NumberDialog.h",
// "session/controllers/Controller.h"): its folder, or its sub-room.
std::string RoomOf(std::string_view path) {
  for (std::string_view sub : kSubRooms)
    if (path.size() > sub.size() && path.starts_with(sub) && path[sub.size()] == '/') return std::string(sub);
  return std::string(path.substr(0, path.find('/')));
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

// The problems of one file of `room`, each with the line it is on.
std::vector<std::string> CheckFile(std::string_view room, std::istream& in, const std::string& name) {
  std::vector<std::string> problems;
  const bool browser = room == kBrowserRoom;
  const std::optional<std::size_t> own = browser ? LayerOf("ui") : LayerOf(room);
  if (!own) {
    problems.push_back(name + ": folder \"" + std::string(room) + "\" has no place in the include order");
    return problems;
  }
  const bool toolkitAllowed = std::find(kToolkitRooms.begin(), kToolkitRooms.end(), room) != kToolkitRooms.end();
  for (const Include& include : IncludesOf(in)) {
    const std::string where = name + ":" + std::to_string(include.Line) + ": ";
    if (IsToolkitHeader(include)) {
      if (!toolkitAllowed) problems.push_back(where + "toolkit header <" + include.Target + "> outside ui and app");
      continue;
    }
    if (include.Angled) continue;
    if (include.Target.find('/') == std::string::npos) continue;  // a file of the same folder
    const std::string targetRoom = RoomOf(include.Target);
    if (targetRoom == room) continue;
    if (browser) {
      const std::optional<std::size_t> target = LayerOf(targetRoom);
      if (include.Target != kBrowserMeetingPoint && (!target || *target < *LayerOf(kBrowserReachesDownFrom)))
        problems.push_back(where + "the browser module includes \"" + include.Target +
                           "\"; it reaches only ui/BrowserOwner.h and the core from io down");
      continue;
    }
    if (targetRoom == kBrowserRoom) {
      problems.push_back(where + std::string(room) + " includes \"" + include.Target +
                         "\" of the browser module, which is loaded at run time");
      continue;
    }
    const std::optional<std::size_t> target = LayerOf(targetRoom);
    if (target && *target < *own)
      problems.push_back(where + std::string(room) + " includes \"" + include.Target + "\", which is above it");
    else if (target && *target == *own)
      problems.push_back(where + std::string(room) + " includes \"" + include.Target + "\", which is beside it");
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
      {"session", "#include \"session/dialogs/NumberDialog.h\"\n#include \"session/recovery/RecoveryKeeper.h\"\n", 0},
      {"session/dialogs", "#include \"session/dialogs/DialogModel.h\"\n#include \"construct/Catalogue.h\"\n", 0},
      {"session/dialogs", "#include \"session/Session.h\"\n#include \"session/controllers/Controller.h\"\n", 2},
      {"session/dialogs", "#include \"session/recovery/RecoveryFiles.h\"\n", 1},
      {"session/recovery", "#include \"io/FigureWriter.h\"\n#include \"session/Host.h\"\n#include <thread>\n", 1},
      {"web", "#include \"session/recovery/RecoveryWriter.h\"\n#include \"deform/Drag.h\"\n", 1},
      {"ui/browser", "#include <QWebEngineView>\n#include \"ui/browser/FigureFetch.h\"\n#include \"ui/BrowserOwner.h\"\n", 0},
      {"ui/browser", "#include \"io/FileBytes.h\"\n#include \"model/Figure.h\"\n", 0},
      {"ui/browser", "#include \"ui/MainWindow.h\"\n#include \"session/Session.h\"\n#include \"deform/Drag.h\"\n", 3},
      {"ui", "#include \"ui/BrowserOwner.h\"\n#include \"ui/browser/BrowserWindow.h\"\n", 1},
      {"app", "#include \"ui/browser/FigureFetch.h\"\n", 1},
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
    if (relative.begin()->string() == relative.string()) continue;  // a file directly in src/
    std::ifstream in(entry.path());
    const std::string room = RoomOf(relative.generic_string());
    for (std::string& problem : CheckFile(room, in, relative.string())) problems.push_back(std::move(problem));
    ++files;
  }
  EXPECT_GT(files, 0);
  std::string text;
  for (const std::string& problem : problems) text += problem + "\n";
  EXPECT_TRUE(problems.empty()) << text;
}

// A unit is a header and its source file (folder/Name). Unit A uses unit B
// when A's header or source includes B's header. Returns every group of
// units that use one another round a cycle, each as "a -> b -> ... -> a".
std::vector<std::string> UnitCycles(const std::map<std::string, std::set<std::string>>& uses) {
  std::vector<std::string> cycles;
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& unit) {
    state[unit] = 1;
    path.push_back(unit);
    if (const auto it = uses.find(unit); it != uses.end()) {
      for (const std::string& next : it->second) {
        if (state[next] == 1) {
          std::string text;
          for (auto p = std::find(path.begin(), path.end(), next); p != path.end(); ++p) text += *p + " -> ";
          cycles.push_back(text + next);
        } else if (state[next] == 0) {
          visit(next);
        }
      }
    }
    path.pop_back();
    state[unit] = 2;
  };
  for (const auto& [unit, targets] : uses)
    if (state[unit] == 0) visit(unit);
  return cycles;
}

TEST(IncludeOrder, CycleCheckFindsUnitsThatUseEachOther) {
  const std::map<std::string, std::set<std::string>> uses = {
      {"view/Render", {"view/Layered", "model/Figure"}}, {"view/Layered", {"view/Render"}},
      {"view/Scene", {"view/Render"}}, {"model/Figure", {}}};
  const std::vector<std::string> cycles = UnitCycles(uses);
  ASSERT_EQ(cycles.size(), 1u);
  EXPECT_EQ(cycles[0], "view/Layered -> view/Render -> view/Layered");
  EXPECT_TRUE(UnitCycles({{"a/X", {"a/Y"}}, {"a/Y", {"b/Z"}}}).empty());
}

// No two files call each other, in one folder or across folders: the units
// of src/ form no include cycle.
TEST(IncludeOrder, NoUnitsUseEachOther) {
  const fs::path src = fs::path(VT_SOURCE_DIR) / "src";
  ASSERT_TRUE(fs::is_directory(src)) << src;
  std::map<std::string, std::set<std::string>> uses;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string extension = entry.path().extension().string();
    if (extension != ".h" && extension != ".cpp" && extension != ".hpp") continue;
    const fs::path relative = fs::relative(entry.path(), src);
    const std::string unit = (relative.parent_path() / relative.stem()).generic_string();
    std::set<std::string>& targets = uses[unit];
    std::ifstream in(entry.path());
    for (const Include& include : IncludesOf(in)) {
      if (include.Angled) continue;
      const fs::path header(include.Target);
      // "folder/Name.h" from src/, or "Name.h" beside the including file.
      const fs::path from = include.Target.find('/') == std::string::npos ? relative.parent_path() / header : header;
      const std::string target = (from.parent_path() / from.stem()).generic_string();
      if (target != unit && fs::exists(src / from)) targets.insert(target);
    }
  }
  EXPECT_GT(uses.size(), 10u);
  std::string text;
  for (const std::string& cycle : UnitCycles(uses)) text += cycle + "\n";
  EXPECT_TRUE(text.empty()) << text;
}

}  // namespace
}  // namespace vt::test
