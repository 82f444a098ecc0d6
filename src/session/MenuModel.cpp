/*
 * Builds the main menu tree once and answers lookups in it by control name. A fixed skeleton gives
 * the nine top-level menus, their own items and the headings of the construction submenus. A
 * recursive walk then fills every heading with the catalogue items whose caption path leads to it.
 * MainMenu keeps the result in a static, so node pointers handed out stay valid for the whole run.
 */
#include "session/MenuModel.h"

#include <algorithm>
#include <string>

#include "construct/Catalogue.h"

namespace vt {
namespace {

// The node keeps views of the strings passed in, not copies, so they must outlive the tree; here
// they are literals or catalogue data.
MenuNode Item(std::string_view control, std::string_view caption, std::string_view shortcut = {}) {
  return MenuNode{.Control = control, .Caption = caption, .Shortcut = shortcut, .Checkable = false, .Children = {}};
}

// Like Item, but marked checkable, for the controls that MenuChecks reports.
MenuNode Check(std::string_view control, std::string_view caption, std::string_view shortcut = {}) {
  return MenuNode{.Control = control, .Caption = caption, .Shortcut = shortcut, .Checkable = true, .Children = {}};
}

// A heading without children is still a leaf (IsSubmenu false) until FillFromCatalogue finds
// catalogue items for it.
MenuNode Sub(std::string_view control, std::string_view caption, std::vector<MenuNode> children = {}) {
  return MenuNode{.Control = control, .Caption = caption, .Shortcut = {}, .Checkable = false, .Children = std::move(children)};
}

// Where the catalogue's items of a submenu go when they do not simply
// follow its own children ("数式" sits between "長さ" and "関数").
MenuNode CatalogueItemsHere() { return MenuNode{}; }
// Any node with an empty control counts as the mark; only the first one in a child list is used.
bool IsCatalogueMark(const MenuNode& node) { return node.Control.empty(); }

// The submenu headings of the two catalogue menus, in menu order. Their
// items are filled in from the catalogue by caption path.
std::vector<MenuNode> Skeleton() {
  // Headings listed without children get all their entries from the catalogue. Menus with fixed
  // children get catalogue items after them, or at the mark; "mnuMeasure" uses the mark to put
  // them between "mnuMlength" and "mnuMfunc".
  return {
      Sub("mnuFile", "ﾌｧｲﾙ",
          {Item("mnuNew", "新規作成", "Ctrl+N"), Item("mnuLoad", "例の読み込み", "Ctrl+O"),
           Item("mnuSave", "保存", "Ctrl+S"), Item("mnuFBrowser", "ブラウザ起動", "Ctrl+W"),
           Item("mnuFprint", "印刷", "Ctrl+P"), Item(kExportControl, "エクスポート..."),
           Item(kCopyFigureControl, "図をコピー", "Ctrl+Shift+C"),
           Item("mnuExit", "終了", "Ctrl+Q")}),
      Sub("mnuDeform", "変形",
          {Item("mnuDeform1Pt", "1点を動かす", "Ctrl+D"), Item("mnuDeformPts", "複数の点を動かす", "Ctrl+E"),
           Item("mnuDeformVar", "変数の値を変える", "Ctrl+V"), Item(kMoveUndoControl, "元に戻す(移動)", "Ctrl+Z"),
           Item(kMoveRedoControl, "やり直し", "Ctrl+Y")}),
      Sub("mnuConstruction", "作図(継続)",
          {Sub("mnuConstPoint", "点",
               {Sub("mnuPcross", "交点"), Sub("mnuPbunten", "分点"), Sub("mnuPcenter", "5心など"),
                Sub("mnuPtransform", "移動・変換"), Sub("mnuPnew", "新しい点の追加"), Sub("mnuPextra", "その他")}),
           Sub("mnuConstLine", "直線"), Sub("mnuConst", "線分,多角形"), Sub("mnuCOnstHalfLine", "半直線"),
           Sub("mnuConstCircle", "円"), Sub("mnuConstImaginary", "複素数"),
           Item("mnuCredo", "繰り返し(Redo)", "Ctrl+R"), Item("mnuCundo", "最後抹消(undo)", "Ctrl+U")}),
      Sub("mnuMeasure", "測定",
          {Sub("mnuMdis", "距離"), Sub("mnuMangle", "角度"), Sub("mnuMarea", "面積"), Sub("mnuMlength", "長さ"),
           CatalogueItemsHere(), Sub("mnuMfunc", "関数"), Item("mnuMredo", "繰り返し(Redo)"),
           Item("mnuMundo", "最後抹消(Undo)")}),
      Sub("mnuZom", "ｽﾞｰﾑ",
          {Item("mnuZoomDefault", "標準に戻す", "Ctrl+F3"), Item("mnuZoomIn", "* 2", "F3"),
           Item("mnuZoomOut", "/ 2", "Shift+F3")}),
      Sub("mnuLocus", "軌跡",
          {Check("mnuLocusSW", "On/Off", "F9"), Item("mnuLocusReset", "消去", "Shift+F9"),
           Sub("mnuLocusSet", "設定",
               {Item("mnuLocusSetP", "点"), Item("mnuLocusSetL", "直線"), Item("mnuLocusSetC", "円"),
                Item("mnuLocusSetN", "変数")}),
           Item("mnuLocusNumClear", "軌跡の設定(変数)の解除", "Ctrl+F9")}),
      Sub("mnuOption", "ｵﾌﾟｼｮﾝ",
          {Sub("mnuOdeform", "変形の幅",
               {Check("mnuOdeformStandard", "標準(10ドットずつ)", "F12"),
                Check("mnuOdeformNarrow", "細かく(1ドット)", "Shift+F12"),
                Check("mnuOdeformWide", "大きく(20ドットずつ)", "Ctrl+F12"),
                Check("mnuOdeformManual", "任意設定", "Ctrl+Shift+F12")}),
           Sub("mnuOdeformNum", "数値の変化の幅",
               {Check("mnuOdeformVarStandard", "標準(0.5)", "F11"),
                Check("mnuOdeformVarNarrow", "細かく(0.1)", "Ctrl+F11"),
                Check("mnuOdeformVarWide", "大きく(1)", "Shift+F11"),
                Check("mnuOdeformVarManual", "任意設定", "Ctrl+Shift+F11")}),
           Check("mnuOchrDisp", "文字表示"), Check("mnuOAxis", "座標軸の表示", "Ctrl+A"),
           Sub("mnuOAxisColor", "座標軸の色",
               {Item("mnuOAxisColor1", "うすい灰色(標準)"), Item("mnuOAxisColor2", "中間の灰色"),
                Item("mnuOAxisColor3", "濃い灰色"), Item("mnuOAxisColorManual", "任意設定")}),
           Item("mnuWidth", "線の幅"), Item("mnuFont", "字の大きさ"), Item("mnuKeta", "測定値の桁数"),
           Sub("mnuOBackColor", "背景色",
               {Item("mnuOBackCStandard", "標準"), Item("mnuOBackCWhite", "白"), Item("mnuOBackCmanual", "任意設定")}),
           Check(kCopyWhiteControl, "図のコピーは白い背景"),
           Item("mnuOColorStrength", "色の濃さ"),
           Sub("mnuOFile", "設定値の入出力",
               {Item("mnuOFileSave", "ファイルに保存"), Item("mnuOFileLoad", "起動時の設定に戻す"),
                Item("mnuOFileInit", "標準値に戻す")})}),
      Sub("mnuEdit", "編集",
          {Item("mnuEbasicPt", "基本編集(点)", "F2"), Item("mnuEbasicLine", "基本編集(直線)", "Shift+F2"),
           Item("mnuEbasicCircle", "基本編集(円)", "Ctrl+F2"), Item("mnuEbasicNum", "基本編集(変数)", "Ctrl+Shift+F2"),
           Item("mnuEboundedPt", "点の束縛条件の設定", "Ctrl+B")}),
      Sub("mnuHelp", "ﾍﾙﾌﾟ",
          {Item("mnuRakugaki", "落書き機能", "F8"), Item("mnuVersion", "ﾊﾞｰｼﾞｮﾝ"),
           Item("mnuHmanual", "ヘルプ(マニュアル)", "F1"), Item("mnuEditFigDataView", "作図データの分析"),
           Item("mnuBench", "ベンチマーク(100回変形)"), Item("mnuEcallHis", "call history")}),
  };
}

using CaptionPath = std::vector<std::string_view>;

// The captions of a catalogue item's submenus, top-level menu first.
CaptionPath ParentPath(const MenuItem& item) {
  // Empty caption parts are skipped, then the last part, the item's own caption, is dropped. For
  // example, {"作図(継続)", "点", "交点", "2直線の交点"} gives {"作図(継続)", "点", "交点"}.
  CaptionPath path;
  for (std::string_view part : item.Caption)
    if (!part.empty()) path.push_back(part);
  // An item with no non-empty caption part gets the empty path; the check keeps pop_back off an
  // empty vector.
  if (!path.empty()) path.pop_back();
  return path;
}

// Puts the catalogue's items of every submenu into the skeleton, in
// catalogue order, at the submenu's mark or after its own children.
void FillFromCatalogue(MenuNode& menu, CaptionPath& path) {
  // path now holds the captions from the top-level menu down to this node, which is what
  // ParentPath of a matching item must equal.
  path.push_back(menu.Caption);
  std::vector<MenuNode> items;
  // Every node rescans the whole catalogue; the cost is paid only once because MainMenu caches the
  // tree. The new item takes the caption part at index path.size(), the level just below this
  // menu.
  for (const CatalogueEntry& entry : Catalogue())
    for (const MenuItem& item : MenuItems(entry))
      if (ParentPath(item) == path) items.push_back(Item(item.Control, item.Caption[path.size()], item.Shortcut));
  auto mark = std::find_if(menu.Children.begin(), menu.Children.end(), IsCatalogueMark);
  // erase returns the position after the mark, so the items land where the mark stood. Without a
  // mark, the position is end() and the items follow the fixed children.
  if (mark != menu.Children.end()) mark = menu.Children.erase(mark);
  menu.Children.insert(mark, items.begin(), items.end());
  // Headings of the skeleton are still empty here, so every child is
  // visited; an item simply has no catalogue entries below it.
  for (MenuNode& child : menu.Children) FillFromCatalogue(child, path);
  // Restoring path here lets each sibling and the next top-level menu start from its parent's
  // captions.
  path.pop_back();
}

// One path is shared by all top-level menus; it is empty again before each one because every call
// pops what it pushed.
std::vector<MenuNode> BuildMainMenu() {
  std::vector<MenuNode> menus = Skeleton();
  CaptionPath path;
  for (MenuNode& menu : menus) FillFromCatalogue(menu, path);
  return menus;
}

// Depth-first in menu order: a node is compared before its children, and the first match wins.
const MenuNode* Find(std::span<const MenuNode> nodes, std::string_view control) {
  for (const MenuNode& node : nodes) {
    if (node.Control == control) return &node;
    if (const MenuNode* found = Find(node.Children, control)) return found;
  }
  return nullptr;
}

}  // namespace

std::span<const MenuNode> MainMenu() {
  // A function-local static, built on the first call (thread-safe since C++11); every later call
  // returns the same vector.
  static const std::vector<MenuNode> menus = BuildMainMenu();
  return menus;
}

const MenuNode* FindMenuNode(std::string_view control) {
  // An empty name is answered with nullptr at once instead of being matched against nodes.
  if (control.empty()) return nullptr;
  return Find(MainMenu(), control);
}

std::string_view TopLevelMenuOf(std::string_view control) {
  if (control.empty()) return {};
  for (const MenuNode& menu : MainMenu())
    if (menu.Control == control || Find(menu.Children, control) != nullptr) return menu.Control;
  return {};
}

}  // namespace vt
