#pragma once
// The construction catalogue: for every construction code its Japanese name,
// the layout of a new step (input and output slot kinds, display forms of the
// outputs, required line kinds of the inputs) and the menu items that issue
// it. The command flow, the prerequisite check, the menus and the data report
// all read this table; for the codes the engine evaluates, the input and
// output kinds are the engine's own (engine/CodeLayout), so the command and
// the evaluator cannot disagree about a slot.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/Figure.h"

namespace vt {

// Slot kinds of a layout: the object kinds 1 point, 2 line, 3 circle, and the
// markers 100 (a number) and 200 (the trigger slot of a compound command).
inline constexpr i16 kSlotPoint = KindPoint;
inline constexpr i16 kSlotLine = KindLine;
inline constexpr i16 kSlotCircle = KindCircle;
inline constexpr i16 kSlotNumber = kPendingNumberMarker;
inline constexpr i16 kSlotTrigger = kTriggerMarker;

// Slots 1..5 of a layout; element 0 is unused, as in ConstructionStep.
using SlotRow = std::array<i16, kSlots + 1>;

// What choosing a menu item does.
enum class MenuAction : std::uint8_t {
  StartCommand,      // StartCommand(code)
  StartFreePoint,    // the free-point command
  StartBoundPoint,   // StartBoundPoint(BoundKind)
  ExpressionDialog,  // opens the expression dialog, which writes the step
};

struct MenuItem {
  std::string_view Control{};                 // "mnuPcrossLL"; empty: no item
  std::array<std::string_view, 4> Caption{};  // from the top-level menu down to the item
  std::string_view Shortcut{};                // "Ctrl+F", or empty
  MenuAction Action = MenuAction::StartCommand;
  i16 BoundKind = 0;                          // StartBoundPoint: 2 line, 3 circle
  // The command option the item sets once its command has started:
  // OutputForm[OptionSlot] = OptionForm. Slot 0: none.
  i16 OptionSlot = 0;
  i16 OptionForm = -1;
};

struct CatalogueEntry {
  CodeId Id = CodeId::Unknown;
  std::string_view Name{};          // empty for the codes without a name
  SlotRow Inputs{};                 // slot kinds, in the order they are asked for
  SlotRow Outputs{};                // 1, 2, 3 or 100 (a new number)
  SlotRow OutputForms{-1, -1, -1, -1, -1, -1};
  SlotRow RequiredLineKinds{-1, -1, -1, -1, -1, -1};
  std::array<MenuItem, 3> Menus{};  // the items that issue the code, unused ones empty
  // What each input slot is for ("中心", "頂点の数"), as the input hint and
  // the number dialog say it; empty where the kind says enough.
  std::array<std::string_view, kSlots + 1> InputRoles{};
};

// The role word of input slot `slot` of the entry, or empty.
std::string_view InputRole(const CatalogueEntry& entry, int slot);

// The whole table, one entry per code, in menu order.
std::span<const CatalogueEntry> Catalogue();

// The entry of a code (trailing blanks ignored), or nullptr.
const CatalogueEntry* FindCatalogueEntry(CodeId id);
const CatalogueEntry* FindCatalogueEntry(std::string_view code);

struct MenuCommand {
  const CatalogueEntry* Entry = nullptr;
  const MenuItem* Item = nullptr;
};
// The catalogue entry and item of a menu control name ("mnuS2P").
std::optional<MenuCommand> FindMenuCommand(std::string_view control);

// The used menu items of an entry.
std::span<const MenuItem> MenuItems(const CatalogueEntry& entry);

// The caption path of an item joined with " > " ("作図(継続) > 点 > 交点 > 2直線の交点").
std::string CaptionPath(const MenuItem& item);

// The Japanese name of a code, trailing blanks ignored. A code without a name
// or not in the table gives the argument back unchanged, blanks included.
std::string CodeName(std::string_view code);

// Empties the ten slots of the step, then writes the input and output kinds
// of its code and the command options its layout gives (entries the layout
// does not give are left as they are, so options kept for a Redo survive).
// "PNEW" and "PBND" also get their output Index = ObjCount[1], the point the
// command has already created. An unknown code gets empty slots.
void SetCommandSlots(Figure& fig, int step);

// The option a menu item sets once its command has started (mnuS2P: a segment).
void ApplyMenuOption(CommandOptions& options, const MenuItem& item);

// Gives every output of the step the display form of OutputForm: a point's
// Shape, a line's LineKind. Entries below 0 and other kinds are left alone.
void ApplyOutputForms(Figure& fig, int step);

}  // namespace vt
