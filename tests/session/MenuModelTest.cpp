// The menu tree: the nine menus in order, items with their captions and
// shortcuts, and every catalogue item in its place.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "construct/Catalogue.h"
#include "session/MenuModel.h"

namespace vt {
namespace {

// The captions from the top-level menu down to `control`, joined with " > ".
std::string PathOf(std::span<const MenuNode> nodes, std::string_view control, const std::string& prefix = {}) {
  // Depth-first search, with the first match winning. The prefix carries the captions walked so
  // far, and an empty result tells the caller to go on with the next sibling.
  for (const MenuNode& node : nodes) {
    const std::string here = prefix.empty() ? std::string(node.Caption) : prefix + " > " + std::string(node.Caption);
    if (node.Control == control) return here;
    // Searches this node's subtree with this node's path as the new prefix.
    std::string below = PathOf(node.Children, control, here);
    if (!below.empty()) return below;
  }
  return {};
}

// Pre-order walk that records every control in the tree, top-level menus included, so the
// uniqueness and checkable tests see the whole menu.
void CollectControls(std::span<const MenuNode> nodes, std::vector<std::string_view>& out) {
  for (const MenuNode& node : nodes) {
    out.push_back(node.Control);
    CollectControls(node.Children, out);
  }
}

// Captions are compared byte for byte, half-width katakana included, and each top-level entry must
// itself be a submenu.
TEST(MenuModel, NineTopLevelMenusInOrder) {
  const std::vector<std::pair<std::string_view, std::string_view>> expected = {
      {"mnuFile", "ﾌｧｲﾙ"},      {"mnuDeform", "変形"}, {"mnuConstruction", "作図(継続)"},
      {"mnuMeasure", "測定"},   {"mnuZom", "ｽﾞｰﾑ"},    {"mnuLocus", "軌跡"},
      {"mnuOption", "ｵﾌﾟｼｮﾝ"}, {"mnuEdit", "編集"},   {"mnuHelp", "ﾍﾙﾌﾟ"}};
  const auto menus = MainMenu();
  ASSERT_EQ(menus.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(menus[i].Control, expected[i].first);
    EXPECT_EQ(menus[i].Caption, expected[i].second);
    EXPECT_TRUE(menus[i].IsSubmenu());
  }
}

// The cases reach different depths, from a top-level item to a fourth-level one. An empty shortcut
// means the item has none.
TEST(MenuModel, ItemsHaveTheirCaptionPathsAndShortcuts) {
  struct Case {
    std::string_view control, path, shortcut;
  };
  const Case cases[] = {
      {"mnuNew", "ﾌｧｲﾙ > 新規作成", "Ctrl+N"},
      {"mnuLoad", "ﾌｧｲﾙ > 例の読み込み", "Ctrl+O"},
      {"mnuExit", "ﾌｧｲﾙ > 終了", "Ctrl+Q"},
      {"mnuDeformVar", "変形 > 変数の値を変える", "Ctrl+V"},
      {"mnuDeformUndo", "変形 > 元に戻す(移動)", "Ctrl+Z"},
      {"mnuDeformRedo", "変形 > やり直し", "Ctrl+Y"},
      {"mnuPcrossLL", "作図(継続) > 点 > 交点 > 2直線の交点", ""},
      {"mnuPboundC", "作図(継続) > 点 > 新しい点の追加 > 円上に新しい点", "Ctrl+C"},
      {"mnuS2P", "作図(継続) > 線分,多角形 > 2点を結ぶ線分", ""},
      {"mnuCMPpower", "作図(継続) > 複素数 >   ＾  （べき）", ""},
      {"mnuCundo", "作図(継続) > 最後抹消(undo)", "Ctrl+U"},
      {"mnuMcalc", "測定 > 数式", ""},
      {"mnuMundo", "測定 > 最後抹消(Undo)", ""},
      {"mnuZoomOut", "ｽﾞｰﾑ > / 2", "Shift+F3"},
      {"mnuLocusSetN", "軌跡 > 設定 > 変数", ""},
      {"mnuLocusNumClear", "軌跡 > 軌跡の設定(変数)の解除", "Ctrl+F9"},
      {"mnuOdeformManual", "ｵﾌﾟｼｮﾝ > 変形の幅 > 任意設定", "Ctrl+Shift+F12"},
      {"mnuOdeformVarWide", "ｵﾌﾟｼｮﾝ > 数値の変化の幅 > 大きく(1)", "Shift+F11"},
      {"mnuOAxis", "ｵﾌﾟｼｮﾝ > 座標軸の表示", "Ctrl+A"},
      {"mnuOFileInit", "ｵﾌﾟｼｮﾝ > 設定値の入出力 > 標準値に戻す", ""},
      {"mnuEbasicNum", "編集 > 基本編集(変数)", "Ctrl+Shift+F2"},
      {"mnuHmanual", "ﾍﾙﾌﾟ > ヘルプ(マニュアル)", "F1"},
      {"mnuEcallHis", "ﾍﾙﾌﾟ > call history", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PathOf(MainMenu(), c.control), c.path) << c.control;
    // ASSERT ends the test before a null node could be dereferenced; the << tail names the control
    // that failed.
    const MenuNode* node = FindMenuNode(c.control);
    ASSERT_NE(node, nullptr) << c.control;
    EXPECT_EQ(node->Shortcut, c.shortcut) << c.control;
  }
}

// Lists a node's direct children's captions in menu order; deeper levels are not included.
TEST(MenuModel, SubmenusFollowTheMenuOrder) {
  auto captions = [](std::string_view control) {
    std::vector<std::string_view> out;
    for (const MenuNode& child : FindMenuNode(control)->Children) out.push_back(child.Caption);
    return out;
  };
  EXPECT_EQ(captions("mnuConstruction"), (std::vector<std::string_view>{"点", "直線", "線分,多角形", "半直線", "円", "複素数",
                                                                         "繰り返し(Redo)", "最後抹消(undo)"}));
  EXPECT_EQ(captions("mnuConstPoint"), (std::vector<std::string_view>{"交点", "分点", "5心など", "移動・変換",
                                                                       "新しい点の追加", "その他"}));
  EXPECT_EQ(captions("mnuPcenter"),
            (std::vector<std::string_view>{"外心", "内心", "垂心", "重心", "傍心(1つ)", "九点円の中心"}));
  EXPECT_EQ(captions("mnuMeasure"), (std::vector<std::string_view>{"距離", "角度", "面積", "長さ", "数式", "関数",
                                                                    "繰り返し(Redo)", "最後抹消(Undo)"}));
  EXPECT_EQ(captions("mnuFile"), (std::vector<std::string_view>{"新規作成", "例の読み込み", "保存", "ブラウザ起動",
                                                                 "印刷", "エクスポート...", "図をコピー", "終了"}));
  EXPECT_EQ(captions("mnuHelp"), (std::vector<std::string_view>{"落書き機能", "ﾊﾞｰｼﾞｮﾝ", "ヘルプ(マニュアル)",
                                                                 "作図データの分析", "ベンチマーク(100回変形)",
                                                                 "call history"}));
}

// Each catalogue item must sit at the path its own captions give and carry its listed shortcut.
// Then every control in the tree must be unique and non-empty, since lookup by control name
// returns a single node.
TEST(MenuModel, EveryCatalogueItemAppearsOnceWhereItsCaptionsSay) {
  for (const CatalogueEntry& entry : Catalogue())
    for (const MenuItem& item : MenuItems(entry)) {
      EXPECT_EQ(PathOf(MainMenu(), item.Control), CaptionPath(item)) << item.Control;
      EXPECT_EQ(FindMenuNode(item.Control)->Shortcut, item.Shortcut) << item.Control;
    }
  std::vector<std::string_view> controls;
  CollectControls(MainMenu(), controls);
  const std::set<std::string_view> unique(controls.begin(), controls.end());
  EXPECT_EQ(unique.size(), controls.size()) << "control names are unique";
  EXPECT_EQ(unique.count(""), 0u);
}

// Exactly these twelve controls may be checkable. TopLevelMenuOf returns the enclosing top-level
// menu, a top-level menu itself, or an empty string for an unknown control.
TEST(MenuModel, CheckableItemsAndTopLevelLookup) {
  std::vector<std::string_view> controls;
  CollectControls(MainMenu(), controls);
  std::set<std::string_view> checkable;
  for (std::string_view control : controls)
    if (FindMenuNode(control)->Checkable) checkable.insert(control);
  EXPECT_EQ(checkable, (std::set<std::string_view>{"mnuLocusSW", "mnuOchrDisp", "mnuOAxis", "mnuOdeformStandard",
                                                    "mnuOdeformNarrow", "mnuOdeformWide", "mnuOdeformManual",
                                                    "mnuOdeformVarStandard", "mnuOdeformVarNarrow",
                                                    "mnuOdeformVarWide", "mnuOdeformVarManual", "mnuOCopyWhite"}));
  EXPECT_EQ(TopLevelMenuOf("mnuPcrossLL"), "mnuConstruction");
  EXPECT_EQ(TopLevelMenuOf("mnuOFileSave"), "mnuOption");
  EXPECT_EQ(TopLevelMenuOf("mnuHelp"), "mnuHelp");
  EXPECT_EQ(TopLevelMenuOf("mnuNothing"), "");
}

}  // namespace
}  // namespace vt
