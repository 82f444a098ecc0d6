/*
 * Builds the catalogue of construction and measurement commands and answers lookups on it. The
 * entries in kEntries hold names, menu items, input roles and option rows. On first use, Entries()
 * copies them into a static table. For every code the engine evaluates, it replaces the input
 * kinds, and the output kinds unless the entry names them, with those from the engine's layout.
 * Lookups by id, by code text and by menu control all search that table in order. SetCommandSlots
 * sets a step's slot kinds and the figure's option rows from its entry, and ApplyOutputForms
 * writes the forms in the option rows onto the step's output points and lines.
 */
#include "construct/Catalogue.h"

#include <initializer_list>
#include <iterator>

#include "engine/CodeLayout.h"
#include "model/Utf8.h"

namespace vt {
namespace {

// One-letter slot-kind markers, so that the Inputs and Outputs lists in kEntries read as short
// kind lists such as Slots({P, P, N, T}).
constexpr i16 P = kSlotPoint;
constexpr i16 L = kSlotLine;
constexpr i16 C = kSlotCircle;
constexpr i16 N = kSlotNumber;
constexpr i16 T = kSlotTrigger;

// Slots 1, 2, ... from the list; the rest `fill`.
constexpr SlotRow Slots(std::initializer_list<i16> kinds, i16 fill = 0) {
  // Slot 0 is reset to 0 after the fill, and slots past the list keep fill. Example: Options({1,
  // 1}) gives slots 1 and 2 the value 1 and -1 from slot 3 on, which SetCommandSlots takes to mean
  // "leave this option as it is".
  SlotRow row{};
  for (auto& r : row) r = fill;
  row[0] = 0;
  int slot = 1;
  for (i16 k : kinds) row[slot++] = k;
  return row;
}
// Option rows (forms, required line kinds): -1 where nothing is given.
constexpr SlotRow Options(std::initializer_list<i16> values) { return Slots(values, -1); }

using Caption = std::array<std::string_view, 4>;

// Role words of the input slots 1, 2, ...; the rest empty.
constexpr std::array<std::string_view, kSlots + 1> Roles(std::initializer_list<std::string_view> words) {
  // Slot 0 and every slot past the list stay empty views.
  std::array<std::string_view, kSlots + 1> row{};
  int slot = 1;
  for (std::string_view w : words) row[slot++] = w;
  return row;
}

// A menu item with only its control name and caption. Every other field keeps its default.
constexpr MenuItem Item(std::string_view control, Caption caption) {
  return MenuItem{.Control = control, .Caption = caption};
}

// "作図(継続)" > "点" and "測定" are the two top-level menus of the catalogue.
constexpr std::string_view kConstruction = "作図(継続)";
constexpr std::string_view kMeasure = "測定";
// Second-level captions shared by several entries.
constexpr std::string_view kPoint = "点";
constexpr std::string_view kComplex = "複素数";

// The entries as written: a code the engine evaluates takes its input and
// output kinds from the engine's layout (see Entries below) and names here
// only what a command adds to it.
constexpr CatalogueEntry kEntries[] = {
    // Points.
    {.Id = CodeId::PC1, .Name = "交点（２直線）", .OutputForms = Options({1}),
     .Menus = {Item("mnuPcrossLL", {kConstruction, kPoint, "交点", "2直線の交点"})}},
    {.Id = CodeId::PC2, .Name = "交点（直線と円）", .OutputForms = Options({1, 1}),
     .Menus = {Item("mnuPcrossLC", {kConstruction, kPoint, "交点", "直線と円"})}},
    {.Id = CodeId::PC3, .Name = "交点（２円）", .OutputForms = Options({1, 1}),
     .Menus = {Item("mnuPcrossCC", {kConstruction, kPoint, "交点", "2円"})}},
    {.Id = CodeId::PNEQ, .Name = "ｎ等分", .Inputs = Slots({P, P, N, T}),
     .Menus = {Item("mnuPtoubun", {kConstruction, kPoint, "分点", "n等分"})},
     .InputRoles = Roles({"端点", "端点", "等分する数"})},
    {.Id = CodeId::PN, .Name = "内分・外分", .OutputForms = Options({1}),
     .Menus = {Item("mnuPnaibun", {kConstruction, kPoint, "分点", "内分・外分"})},
     .InputRoles = Roles({"端点 P", "端点 Q", "比 m (m:n)", "比 n (m:n)"})},
    // The point's evaluation reads its extension factor from a number in
    // slot 3, so the command asks for that number after the two points.
    {.Id = CodeId::PEXT, .Name = "２点からの延長", .OutputForms = Options({1}),
     .Menus = {Item("mnuPextension", {kConstruction, kPoint, "分点", "2点からの延長"})},
     .InputRoles = Roles({"延長のもとの点", "延長する側の点", "延長の倍率"})},
    {.Id = CodeId::P1, .Name = "三角形の外心", .OutputForms = Options({1}),
     .Menus = {Item("mnuPgaishin", {kConstruction, kPoint, "5心など", "外心"})},
     .InputRoles = Roles({"三角形の頂点", "三角形の頂点", "三角形の頂点"})},
    {.Id = CodeId::P2, .Name = "三角形の内心", .OutputForms = Options({1}),
     .Menus = {Item("mnuPnaishin", {kConstruction, kPoint, "5心など", "内心"})},
     .InputRoles = Roles({"三角形の頂点", "三角形の頂点", "三角形の頂点"})},
    {.Id = CodeId::P4, .Name = "三角形の垂心", .OutputForms = Options({1}),
     .Menus = {Item("mnuPsuishin", {kConstruction, kPoint, "5心など", "垂心"})},
     .InputRoles = Roles({"三角形の頂点", "三角形の頂点", "三角形の頂点"})},
    {.Id = CodeId::P3, .Name = "三角形の重心", .OutputForms = Options({1}),
     .Menus = {Item("mnuPjushin", {kConstruction, kPoint, "5心など", "重心"})},
     .InputRoles = Roles({"三角形の頂点", "三角形の頂点", "三角形の頂点"})},
    {.Id = CodeId::P5, .Name = "三角形の一傍心", .OutputForms = Options({1}),
     .Menus = {Item("mnuPboushin", {kConstruction, kPoint, "5心など", "傍心(1つ)"})},
     .InputRoles = Roles({"三角形の頂点", "三角形の頂点", "三角形の頂点"})},
    {.Id = CodeId::P6, .Name = "三角形の九点円の中心", .OutputForms = Options({1}),
     .Menus = {Item("mnuP9ptcCenter", {kConstruction, kPoint, "5心など", "九点円の中心"})},
     .InputRoles = Roles({"三角形の頂点", "三角形の頂点", "三角形の頂点"})},
    {.Id = CodeId::PT1, .Name = "点の回転", .OutputForms = Options({1}),
     .Menus = {Item("mnuProtate", {kConstruction, kPoint, "移動・変換", "点の回転"})},
     .InputRoles = Roles({"回転する点", "回転の中心", "回転の角度"})},
    {.Id = CodeId::PT2, .Name = "点の線対称移動", .OutputForms = Options({1}),
     .Menus = {Item("mnuPlinesym", {kConstruction, kPoint, "移動・変換", "線対称移動"})},
     .InputRoles = Roles({"移す点", "対称の軸"})},
    {.Id = CodeId::PT3, .Name = "点の点対称移動", .OutputForms = Options({1}),
     .Menus = {Item("mnuPPsym", {kConstruction, kPoint, "移動・変換", "点対称移動"})},
     .InputRoles = Roles({"移す点", "対称の中心"})},
    {.Id = CodeId::PT4, .Name = "点の円に関する反転", .OutputForms = Options({1}),
     .Menus = {Item("mnuPinversion", {kConstruction, kPoint, "移動・変換", "円に関する反転"})},
     .InputRoles = Roles({"反転する点", "反転の円"})},
    // Free and bound points create their point before any input is chosen;
    // the bound point's input kind comes from the menu item.
    {.Id = CodeId::PNEW, .Name = "新しい点を取る", .Outputs = Slots({P}), .OutputForms = Options({0}),
     .Menus = {MenuItem{.Control = "mnuPnewFreeP",
                        .Caption = {kConstruction, kPoint, "新しい点の追加", "自由な新しい点"},
                        .Shortcut = "Ctrl+F",
                        .Action = MenuAction::StartFreePoint}}},
    {.Id = CodeId::PBND, .Name = "図形上に点を取る", .OutputForms = Options({0}),
     .Menus = {MenuItem{.Control = "mnuPboundL",
                        .Caption = {kConstruction, kPoint, "新しい点の追加", "直線上に新しい点"},
                        .Shortcut = "Ctrl+L",
                        .Action = MenuAction::StartBoundPoint,
                        .BoundKind = KindLine},
               MenuItem{.Control = "mnuPboundC",
                        .Caption = {kConstruction, kPoint, "新しい点の追加", "円上に新しい点"},
                        .Shortcut = "Ctrl+C",
                        .Action = MenuAction::StartBoundPoint,
                        .BoundKind = KindCircle}}},
    {.Id = CodeId::PXY, .Name = "x,y座標から点を作る", .OutputForms = Options({1}),
     .Menus = {Item("mnuPxy", {kConstruction, kPoint, "その他", "xy座標を与える"})},
     .InputRoles = Roles({"x座標", "y座標"})},

    // Complex-number operations on points.
    {.Id = CodeId::POAdd, .Name = "(複素数としての)和", .OutputForms = Options({1}),
     .Menus = {Item("mnuCMPplus", {kConstruction, kComplex, "＋"})}},
    {.Id = CodeId::POSub, .Name = "(複素数としての)差", .OutputForms = Options({1}),
     .Menus = {Item("mnuCMPminus", {kConstruction, kComplex, "－"})}},
    {.Id = CodeId::POMul, .Name = "(複素数としての)積", .OutputForms = Options({1}),
     .Menus = {Item("mnuCMPmulti", {kConstruction, kComplex, "×"})}},
    {.Id = CodeId::PODiv, .Name = "(複素数としての)商", .OutputForms = Options({1}),
     .Menus = {Item("mnuCMPdiv", {kConstruction, kComplex, "÷"})}},
    {.Id = CodeId::POPow, .Name = "(複素数としての)巾(べき)", .OutputForms = Options({1}),
     .Menus = {Item("mnuCMPpower", {kConstruction, kComplex, "  ＾  （べき）"})},
     .InputRoles = Roles({"複素数 z", "指数 n"})},
    {.Id = CodeId::POInv, .Name = "(複素数としての)逆数", .OutputForms = Options({1}),
     .Menus = {Item("mnuCMPinv", {kConstruction, kComplex, "逆数(1/Z)"})}},

    // Lines, segments and half-lines.
    {.Id = CodeId::L1, .Name = "２点を結ぶ", .Menus = {Item("mnlL2P", {kConstruction, "直線", "2点を結ぶ"}),
               MenuItem{.Control = "mnuS2P",
                        .Caption = {kConstruction, "線分,多角形", "2点を結ぶ線分"},
                        .OptionSlot = 1,
                        .OptionForm = LineSegment},
               MenuItem{.Control = "mnuH2P",
                        .Caption = {kConstruction, "半直線", "2点を結ぶ"},
                        .OptionSlot = 1,
                        .OptionForm = LineHalf}}},
    {.Id = CodeId::L2, .Name = "平行線", .Menus = {Item("mnuLLP1", {kConstruction, "直線", "直線に平行,1点を通る"})},
     .InputRoles = Roles({"平行にする直線", "通る点"})},
    // The command makes the line only; the foot is the compound's ("L3+").
    {.Id = CodeId::L3, .Name = "垂線（とその足）", .Outputs = Slots({L}),
     .Menus = {Item("mnuLLP2", {kConstruction, "直線", "直線に垂直,1点を通る"})},
     .InputRoles = Roles({"垂直にする直線", "通る点"})},
    {.Id = CodeId::L4, .Name = "垂直二等分線", .RequiredLineKinds = Options({LineSegment}),
     .Menus = {Item("mnuLperpendicular", {kConstruction, "直線", "線分の垂直二等分線"})},
     .InputRoles = Roles({"線分"})},
    {.Id = CodeId::L5, .Name = "円の接線（１点を通る）", .Menus = {Item("mnuLPCtangent", {kConstruction, "直線", "1点を通る,円の接線"})},
     .InputRoles = Roles({"通る点", "接する円"})},
    {.Id = CodeId::L6, .Name = "２円の共通外接線", .Menus = {Item("mnuL2Ctangent1", {kConstruction, "直線", "2円の共通外接線"})}},
    {.Id = CodeId::L7, .Name = "２円の共通内接線", .Menus = {Item("mnuL2Ctangent2", {kConstruction, "直線", "2円の共通内接線"})}},
    {.Id = CodeId::L8, .Name = "極線", .Menus = {Item("mnuLPCpole", {kConstruction, "直線", "点の円に関する極線"})},
     .InputRoles = Roles({"極", "円"})},
    {.Id = CodeId::L3Plus, .Inputs = Slots({L, P, T}),
     .Menus = {Item("mnuSPLperpendicular", {kConstruction, "線分,多角形", "垂線の足(1点から直線へ)"})},
     .InputRoles = Roles({"垂線を下ろす直線", "垂線を下ろす点"})},
    {.Id = CodeId::LPGN, .Name = "多角形", .Inputs = Slots({N, T}),
     .Menus = {Item("mnuSpolygon", {kConstruction, "線分,多角形", "多角形"})},
     .InputRoles = Roles({"頂点の数"})},
    {.Id = CodeId::LRGN, .Name = "正多角形(一辺とする2点)", .Inputs = Slots({N, P, P, T}),
     .Menus = {Item("mnuSRegularPolygon", {kConstruction, "線分,多角形", "正多角形"})},
     .InputRoles = Roles({"頂点の数", "一辺の端点", "一辺の端点"})},
    {.Id = CodeId::LH1, .Name = "角の２等分線(3点)", .OutputForms = Options({LineHalf}),
     .Menus = {MenuItem{.Control = "mnuHbisector",
                        .Caption = {kConstruction, "半直線", "角の2等分線"},
                        .OptionSlot = 1,
                        .OptionForm = LineHalf}},
     .InputRoles = Roles({"角の辺上の点", "角の頂点", "角の辺上の点"})},
    {.Id = CodeId::LH2Plus, .Inputs = Slots({P, P, P, N, T}),
     .Menus = {Item("mnuHNsector", {kConstruction, "半直線", "角のn等分"})},
     .InputRoles = Roles({"角の辺上の点", "角の頂点", "角の辺上の点", "等分する数"})},
    // Generated by "LH2+": three points, the count n and the ray number m.
    {.Id = CodeId::LH2, .Name = "角のｎ等分線(3点と n(等分)の中の m 番目[0->すべて]を入力)",
     .InputRoles = Roles({"角の辺上の点", "角の頂点", "角の辺上の点", "等分する数 n", "m 番目 (0: すべて)"})},
    // The row that waits for the next polygon vertex.
    {.Id = CodeId::LPGPlus},

    // Circles.
    {.Id = CodeId::C1, .Name = "円（中心と半径）", .Menus = {Item("mnuCPN", {kConstruction, "円", "中心と半径"})},
     .InputRoles = Roles({"中心", "半径"})},
    {.Id = CodeId::C2, .Name = "円（中心と一点）", .Menus = {Item("mnuC2P", {kConstruction, "円", "中心と1点"})},
     .InputRoles = Roles({"中心", "円周上の点"})},
    {.Id = CodeId::C3, .Name = "円（３点）", .Menus = {Item("mnuCgaisetsu", {kConstruction, "円", "3点(外接円)"})},
     .InputRoles = Roles({"円周上の点", "円周上の点", "円周上の点"})},
    {.Id = CodeId::C4, .Name = "円（直径）", .RequiredLineKinds = Options({LineSegment}),
     .Menus = {Item("mnuCdiameter", {kConstruction, "円", "直径"})},
     .InputRoles = Roles({"直径とする線分"})},
    {.Id = CodeId::C5, .Name = "内接円", .Menus = {Item("mnuCnaisetsu", {kConstruction, "円", "内接円"})},
     .InputRoles = Roles({"三角形の頂点", "三角形の頂点", "三角形の頂点"})},
    {.Id = CodeId::C6, .Name = "一傍接円", .Menus = {Item("mnuCbousetsu", {kConstruction, "円", "傍接円(1つ)"})},
     .InputRoles = Roles({"三角形の頂点", "三角形の頂点", "三角形の頂点"})},
    {.Id = CodeId::C7, .Name = "九点円", .Menus = {Item("mnuC9pt", {kConstruction, "円", "九点円"})},
     .InputRoles = Roles({"三角形の頂点", "三角形の頂点", "三角形の頂点"})},

    // Measurements: each creates one number.
    {.Id = CodeId::ND2P, .Name = "距離(2点)", .Menus = {Item("mnuMdis2P", {kMeasure, "距離", "2点"})}},
    {.Id = CodeId::NDPL, .Name = "距離(点,直線)", .Menus = {Item("mnuMdisPL", {kMeasure, "距離", "点と直線"})}},
    {.Id = CodeId::NDPC, .Name = "距離(点,円)", .Menus = {Item("mnuMdisPC", {kMeasure, "距離", "点と円"})}},
    {.Id = CodeId::ND2L, .Name = "距離(2直線)", .Menus = {Item("mnuMdis2L", {kMeasure, "距離", "2直線"})}},
    {.Id = CodeId::NDLC, .Name = "距離(直線,円)", .Menus = {Item("mnuMdisLC", {kMeasure, "距離", "直線と円"})}},
    {.Id = CodeId::ND2C, .Name = "距離(2円)", .Menus = {Item("mnuMdis2C", {kMeasure, "距離", "2円"})}},
    {.Id = CodeId::NA3P, .Name = "角度(3点/0-180)", .Menus = {Item("mnuMangle1", {kMeasure, "角度", "3点(0 - 180)"})},
     .InputRoles = Roles({"角の辺上の点", "角の頂点", "角の辺上の点"})},
    {.Id = CodeId::NA3Star, .Name = "角度(3点/1-360)", .Menus = {Item("mnuMangle2", {kMeasure, "角度", "3点(0 - 360)"})},
     .InputRoles = Roles({"角の辺上の点", "角の頂点", "角の辺上の点"})},
    {.Id = CodeId::NA3Plus, .Name = "角度(3点/+-180)", .Menus = {Item("mnuMangle3", {kMeasure, "角度", "3点(-180 - 180)"})},
     .InputRoles = Roles({"角の辺上の点", "角の頂点", "角の辺上の点"})},
    // A three-point angle that no menu issues; files may hold it.
    {.Id = CodeId::NA3M, .InputRoles = Roles({"角の辺上の点", "角の頂点", "角の辺上の点"})},
    {.Id = CodeId::NA2L, .Name = "角度(2直線)", .Menus = {Item("mnuMangle2L", {kMeasure, "角度", "2直線 (0 - 90)"})}},
    {.Id = CodeId::NAR3, .Name = "面積(3角形)", .Menus = {Item("mnuMarea3P1", {kMeasure, "面積", "3角形"})},
     .InputRoles = Roles({"三角形の頂点", "三角形の頂点", "三角形の頂点"})},
    {.Id = CodeId::NARPlus, .Name = "面積(3角形,+/-)", .Menus = {Item("mnuMarea3P2", {kMeasure, "面積", "3角形(+/-)"})},
     .InputRoles = Roles({"三角形の頂点", "三角形の頂点", "三角形の頂点"})},
    {.Id = CodeId::NLC, .Name = "円周", .Menus = {Item("mnuMlengthCenshu", {kMeasure, "長さ", "円周"})}},
    {.Id = CodeId::NRC, .Name = "円の半径", .Menus = {Item("mnuMlengthCradius", {kMeasure, "長さ", "円の半径"})}},
    {.Id = CodeId::NSIN, .Name = "SIN", .Menus = {Item("mnuMFsin", {kMeasure, "関数", "SIN"})},
     .InputRoles = Roles({"角度 (度)"})},
    {.Id = CodeId::NCOS, .Name = "COS", .Menus = {Item("mnuMFcos", {kMeasure, "関数", "COS"})},
     .InputRoles = Roles({"角度 (度)"})},
    {.Id = CodeId::NTAN, .Name = "TAN", .Menus = {Item("mnuMFtan", {kMeasure, "関数", "TAN"})},
     .InputRoles = Roles({"角度 (度)"})},
    // The expression dialog writes the whole step: no inputs, one number.
    {.Id = CodeId::CALC, .Name = "数式計算",
     .Menus = {MenuItem{.Control = "mnuMcalc", .Caption = {kMeasure, "数式"}, .Action = MenuAction::ExpressionDialog}}},
};

// Row 0 is not a step, so valid steps run from 1 to StepRows - 1.
bool ValidStep(const Figure& fig, int step) { return step >= 1 && step < StepRows(fig); }

// Slot kinds of a layout's list: a number is the number marker.
SlotRow SlotKinds(const std::array<ObjKind, kSlots + 1>& kinds, int count) {
  // Slots past count stay 0, meaning no kind. Example: a layout with inputs point, number and
  // count 2 gives row[1] the point kind and row[2] kSlotNumber, not the value of KindNumber.
  SlotRow row{};
  for (int slot = 1; slot <= count && slot <= kSlots; ++slot) {
    const ObjKind kind = kinds[static_cast<std::size_t>(slot)];
    row[static_cast<std::size_t>(slot)] = kind == KindNumber ? kSlotNumber : static_cast<i16>(kind);
  }
  return row;
}

// The catalogue: the written entries with the inputs and outputs of every
// code the engine evaluates taken from its layout. An entry that names its
// outputs keeps them (a command that makes only the first of them).
using Table = std::array<CatalogueEntry, std::size(kEntries)>;
const Table& Entries() {
  // The lambda runs once, on the first call. The table has static storage, so the pointers and
  // spans handed out below stay valid for the rest of the program.
  static const Table table = [] {
    Table t;
    for (std::size_t i = 0; i < t.size(); ++i) {
      CatalogueEntry entry = kEntries[i];
      const CodeLayout& layout = LayoutOf(entry.Id);
      // Hand-written Inputs survive only when the code's layout is not evaluated. For an evaluated
      // code, the layout's inputs always win.
      if (layout.evaluated) {
        entry.Inputs = SlotKinds(layout.in, layout.inputs);
        // An entry's own Outputs are kept whenever its slot 1 is set. L3 lists only L, so its
        // command keeps just the line, not the full output list of its layout.
        if (entry.Outputs[1] == 0) entry.Outputs = SlotKinds(layout.out, layout.outputs);
      }
      t[i] = entry;
    }
    return t;
  }();
  return table;
}

}  // namespace

// The span covers the whole table, including entries that have no menu or no name.
std::span<const CatalogueEntry> Catalogue() { return Entries(); }

const CatalogueEntry* FindCatalogueEntry(CodeId id) {
  // Unknown never matches. Otherwise the first entry with this id, in table order, is returned.
  if (id == CodeId::Unknown) return nullptr;
  for (const CatalogueEntry& entry : Entries())
    if (entry.Id == id) return &entry;
  return nullptr;
}

std::string_view InputRole(const CatalogueEntry& entry, int slot) {
  // A slot outside 1..kSlots gives an empty view, the same as a slot that has no role.
  if (slot < 1 || slot > kSlots) return {};
  return entry.InputRoles[static_cast<std::size_t>(slot)];
}

// The text is turned into an id by ParseCode and then looked up by that id.
const CatalogueEntry* FindCatalogueEntry(std::string_view code) { return FindCatalogueEntry(ParseCode(code)); }

std::span<const MenuItem> MenuItems(const CatalogueEntry& entry) {
  std::size_t used = 0;
  while (used < entry.Menus.size() && !entry.Menus[used].Control.empty()) ++used;
  return std::span<const MenuItem>(entry.Menus.data(), used);
}

std::optional<MenuCommand> FindMenuCommand(std::string_view control) {
  // An empty control is refused at once. Otherwise the first matching item wins, searching the
  // entries in table order, and the result points into the static table.
  if (control.empty()) return std::nullopt;
  for (const CatalogueEntry& entry : Entries())
    for (const MenuItem& item : MenuItems(entry))
      if (item.Control == control) return MenuCommand{&entry, &item};
  return std::nullopt;
}

std::string CaptionPath(const MenuItem& item) {
  // Parts are joined with " > " up to the first empty one. Example: the caption of mnuCMPplus has
  // three parts and gives "作図(継続) > 複素数 > ＋".
  std::string path;
  for (std::string_view part : item.Caption) {
    if (part.empty()) break;
    if (!path.empty()) path += " > ";
    path += part;
  }
  return path;
}

std::string CodeName(std::string_view code) {
  // Trailing blanks are trimmed only for the lookup. An unknown code, or an entry without a Name
  // such as LPGPlus, returns the text exactly as given, blanks included.
  const CatalogueEntry* entry = FindCatalogueEntry(TrimTrailingBlanks(code));
  if (entry == nullptr || entry->Name.empty()) return std::string(code);
  return std::string(entry->Name);
}

void SetCommandSlots(Figure& fig, int step) {
  // A step number outside the valid rows is ignored.
  if (!ValidStep(fig, step)) return;
  ConstructionStep& row = fig.Steps[step];
  // All references are cleared first, so no input or output left by an earlier code remains. A
  // code with no entry keeps them cleared and leaves fig.Options untouched.
  row.In.fill({});
  row.Out.fill({});
  const CatalogueEntry* entry = FindCatalogueEntry(row.Code.id());
  if (entry == nullptr) return;
  for (int slot = 1; slot <= kSlots; ++slot) {
    row.In[slot].Kind = entry->Inputs[slot];
    row.Out[slot].Kind = entry->Outputs[slot];
    // Only the slots an entry gives (a value of 0 or more) overwrite fig.Options. A -1 leaves that
    // slot's earlier form or line kind in place.
    if (entry->OutputForms[slot] >= 0) fig.Options.OutputForm[slot] = entry->OutputForms[slot];
    if (entry->RequiredLineKinds[slot] >= 0) fig.Options.RequiredLineKind[slot] = entry->RequiredLineKinds[slot];
  }
  // These two codes create their point before any input is chosen, so output 1 takes the current
  // point count as its index.
  if (entry->Id == CodeId::PNEW || entry->Id == CodeId::PBND) row.Out[1].Index = fig.ObjCount[KindPoint];
}

void ApplyMenuOption(CommandOptions& options, const MenuItem& item) {
  // An OptionSlot outside 1..kSlots leaves the options unchanged. mnuS2P, for example, sets slot
  // 1's form to LineSegment.
  if (item.OptionSlot >= 1 && item.OptionSlot <= kSlots) options.OutputForm[item.OptionSlot] = item.OptionForm;
}

void ApplyOutputForms(Figure& fig, int step) {
  if (!ValidStep(fig, step)) return;
  const ConstructionStep& row = fig.Steps[step];
  // Reads fig.Options as it stands at the time of the call, so forms written there by
  // SetCommandSlots or by the caller reach the outputs only through this function.
  for (int slot = 1; slot <= kSlots; ++slot) {
    const i16 form = fig.Options.OutputForm[slot];
    const ObjRef out = row.Out[slot];
    // A negative form means none was given, and an output with no row is skipped.
    if (form < 0 || out.Index <= 0) continue;
    // Points take the form as Shape and lines as LineKind, while circle and number outputs are
    // left alone. Rows at or beyond TableRows are not touched.
    if (out.Kind == KindPoint && out.Index < TableRows(fig, KindPoint)) fig.Points[out.Index].Shape = form;
    if (out.Kind == KindLine && out.Index < TableRows(fig, KindLine)) fig.Lines[out.Index].LineKind = form;
  }
}

}  // namespace vt
