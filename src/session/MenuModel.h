#pragma once
// The menu bar of the main window as data: nine top-level menus, their
// submenus and items with control name, caption and shortcut. The items of
// construction codes come from the catalogue; the window builds its menus
// from this tree and reports a chosen item by its control name.
#include <span>
#include <string_view>
#include <vector>

namespace vt {

struct MenuNode {
  std::string_view Control;   // "mnuPcrossLL"
  std::string_view Caption;   // "2直線の交点"
  std::string_view Shortcut;  // "Ctrl+Shift+F12", or empty
  bool Checkable = false;     // the item shows a check mark (MenuCheckSet)
  std::vector<MenuNode> Children;  // a submenu when not empty

  bool IsSubmenu() const { return !Children.empty(); }
};

// The nine top-level menus, left to right.
std::span<const MenuNode> MainMenu();

// The node of a control name anywhere in the tree, or nullptr.
const MenuNode* FindMenuNode(std::string_view control);

// The control of the top-level menu that holds `control` ("mnuFile" for
// "mnuNew", "mnuFile" for "mnuFile"); empty for an unknown name.
std::string_view TopLevelMenuOf(std::string_view control);

// The export item the window adds under "ﾌｧｲﾙ" (pictures of the figure).
inline constexpr std::string_view kExportControl = "mnuFExport";
inline constexpr std::string_view kCopyFigureControl = "mnuFCopyFigure";
// The undo and redo of moves under "変形"; usable in the drag modes too,
// where the menu itself is off.
inline constexpr std::string_view kMoveUndoControl = "mnuDeformUndo";
inline constexpr std::string_view kMoveRedoControl = "mnuDeformRedo";
// The option that puts the copied picture on white.
inline constexpr std::string_view kCopyWhiteControl = "mnuOCopyWhite";

}  // namespace vt
