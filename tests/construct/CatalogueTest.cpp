/*
 * Checks the construction catalogue, the table with one entry per engine code that lists input and
 * output slot kinds, output forms and required line kinds. It is compared with the engine's
 * layouts, with a hand-written code list and with the menu items that start commands. The lookups
 * FindCatalogueEntry, FindMenuCommand and CodeName are run on known, unknown, blank-padded and
 * empty keys. SlotsTest builds a figure with InitFigure and appends bare step rows. That lets
 * SetCommandSlots, ApplyMenuOption and ApplyOutputForms be checked on the step's slots, on the
 * figure's command options and on the objects the step outputs.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "construct/Catalogue.h"
#include "engine/CodeLayout.h"
#include "model/FigureEdit.h"
#include "support/CodeKinds.h"

namespace vt {
namespace {

// Each integer between Unknown and CALC is treated as a code. Each must have exactly one entry,
// and the lookup by text and the lookup by id must both lead back to it.
TEST(Catalogue, EveryCodeOfTheEngineHasExactlyOneEntry) {
  std::set<CodeId> seen;
  for (const CatalogueEntry& entry : Catalogue()) {
    EXPECT_NE(entry.Id, CodeId::Unknown);
    // set::insert reports false in .second when the id is already present, which exposes a second
    // entry for the same code.
    EXPECT_TRUE(seen.insert(entry.Id).second) << "two entries for " << CodeText(entry.Id);
  }
  for (int id = static_cast<int>(CodeId::Unknown) + 1; id <= static_cast<int>(CodeId::CALC); ++id) {
    const auto code = static_cast<CodeId>(id);
    EXPECT_TRUE(seen.count(code)) << "no entry for " << CodeText(code);
    // The ASSERT ends the test here when the text lookup fails, so the next line never
    // dereferences a null entry.
    ASSERT_NE(FindCatalogueEntry(CodeText(code)), nullptr);
    EXPECT_EQ(FindCatalogueEntry(CodeText(code))->Id, code);
  }
  // An unknown code text and the Unknown id both give nullptr rather than a default entry.
  EXPECT_EQ(FindCatalogueEntry("XYZ"), nullptr);
  EXPECT_EQ(FindCatalogueEntry(CodeId::Unknown), nullptr);
}

// Slot kinds as letters: "PPN" for point, point, number; T the trigger.
std::string Letters(const SlotRow& row) {
  // Slot 0 is never read. Reading stops at the first empty (0) slot, so a kind placed after a gap
  // does not show up. A kind outside the known set becomes '?', so the string comparison fails
  // visibly.
  std::string text;
  for (int slot = 1; slot <= kSlots && row[static_cast<std::size_t>(slot)] != 0; ++slot) {
    switch (row[static_cast<std::size_t>(slot)]) {
      case kSlotNumber: text += 'N'; break;
      case kSlotPoint: text += 'P'; break;
      case kSlotLine: text += 'L'; break;
      case kSlotCircle: text += 'C'; break;
      case kSlotTrigger: text += 'T'; break;
      default: text += '?'; break;
    }
  }
  return text;
}

// The engine layout's kinds are indexed from 1 like the slots, and each ObjKind is used directly
// as an index into "NPLC". So kinds 0 to 3 read as number, point, line and circle. count is the
// layout's inputs or outputs.
std::string Letters(const std::array<ObjKind, kSlots + 1>& kinds, int count) {
  std::string text;
  for (int slot = 1; slot <= count; ++slot) text += "NPLC"[kinds[static_cast<std::size_t>(slot)]];
  return text;
}

// Every code against the hand-written list: the engine evaluates what the
// list says with its kinds, and a command of the code asks for the same
// inputs and makes the same outputs (or the first of them).
TEST(Catalogue, EveryCodeAgreesWithTheEngineAndTheCodeList) {
  for (int id = static_cast<int>(CodeId::Unknown) + 1; id <= static_cast<int>(CodeId::CALC); ++id) {
    const auto code = static_cast<CodeId>(id);
    // KindsOf gives nullptr for a code missing from the hand-written list, and the ASSERT stops
    // before kinds is dereferenced.
    const test::CodeKinds* kinds = test::KindsOf(code);
    ASSERT_NE(kinds, nullptr) << "the code list lacks " << CodeText(code);
    const CodeLayout& layout = LayoutOf(code);
    // The engine's evaluated flag must agree with the list. Only evaluated codes have kinds to
    // compare.
    EXPECT_EQ(layout.evaluated, kinds->Evaluated) << CodeText(code);
    if (kinds->Evaluated) {
      EXPECT_EQ(Letters(layout.in, layout.inputs), kinds->In) << CodeText(code);
      EXPECT_EQ(Letters(layout.out, layout.outputs), kinds->Out) << CodeText(code);
    } else {
      // A code the engine does not evaluate must have an empty layout, with no inputs and no
      // outputs at all.
      EXPECT_EQ(layout.inputs + layout.outputs, 0) << CodeText(code);
    }
    const CatalogueEntry* entry = FindCatalogueEntry(code);
    ASSERT_NE(entry, nullptr) << CodeText(code);
    EXPECT_EQ(Letters(entry->Inputs), kinds->In) << CodeText(code);
    // When the list gives Made, it is what the command creates, and it can differ from what the
    // engine evaluates. An empty Made means the command creates exactly the engine's outputs.
    EXPECT_EQ(Letters(entry->Outputs), kinds->Made.empty() ? kinds->Out : kinds->Made) << CodeText(code);
  }
}

TEST(Catalogue, MenuControlNamesAreUniqueAndFindTheirCode) {
  std::set<std::string_view> controls;
  for (const CatalogueEntry& entry : Catalogue()) {
    for (const MenuItem& item : MenuItems(entry)) {
      // Control names are collected across all entries, so the same name used under two codes also
      // fails here.
      EXPECT_TRUE(controls.insert(item.Control).second) << item.Control;
      const auto found = FindMenuCommand(item.Control);
      ASSERT_TRUE(found.has_value()) << item.Control;
      // Pointer identity is compared, so the lookup must return addresses inside the catalogue's
      // own entry and item.
      EXPECT_EQ(found->Entry, &entry);
      EXPECT_EQ(found->Item, &item);
      // Caption[0] is the top menu. Every command item sits under one of these two menus.
      EXPECT_TRUE(item.Caption[0] == "作図(継続)" || item.Caption[0] == "測定") << item.Control;
    }
  }
  // The items of "作図(継続)" and "測定" that issue a construction code.
  EXPECT_EQ(controls.size(), 66u);
  EXPECT_FALSE(FindMenuCommand("mnuCredo").has_value());  // not a construction code
  // An empty control name finds nothing.
  EXPECT_FALSE(FindMenuCommand("").has_value());
}

TEST(Catalogue, MenuItemsWithTheirActionsOptionsAndShortcuts) {
  struct Case {
    const char* control;
    CodeId code;
    MenuAction action;
    i16 boundKind;
    i16 optionForm;
    const char* shortcut;
    const char* caption;
  };
  // boundKind is 2 for a point on a line, 3 for a point on a circle and 0 otherwise. optionForm is
  // OutputForm[1] after a reset followed by ApplyMenuOption. It is 1 for the segment join, 2 for
  // the half-line items and -1 for the rest. The three joins share code L1 and differ only in that
  // form.
  const Case cases[] = {
      {"mnuPcrossLL", CodeId::PC1, MenuAction::StartCommand, 0, -1, "", "作図(継続) > 点 > 交点 > 2直線の交点"},
      {"mnlL2P", CodeId::L1, MenuAction::StartCommand, 0, -1, "", "作図(継続) > 直線 > 2点を結ぶ"},
      {"mnuS2P", CodeId::L1, MenuAction::StartCommand, 0, 1, "", "作図(継続) > 線分,多角形 > 2点を結ぶ線分"},
      {"mnuH2P", CodeId::L1, MenuAction::StartCommand, 0, 2, "", "作図(継続) > 半直線 > 2点を結ぶ"},
      {"mnuHbisector", CodeId::LH1, MenuAction::StartCommand, 0, 2, "", "作図(継続) > 半直線 > 角の2等分線"},
      {"mnuPnewFreeP", CodeId::PNEW, MenuAction::StartFreePoint, 0, -1, "Ctrl+F",
       "作図(継続) > 点 > 新しい点の追加 > 自由な新しい点"},
      {"mnuPboundL", CodeId::PBND, MenuAction::StartBoundPoint, 2, -1, "Ctrl+L",
       "作図(継続) > 点 > 新しい点の追加 > 直線上に新しい点"},
      {"mnuPboundC", CodeId::PBND, MenuAction::StartBoundPoint, 3, -1, "Ctrl+C",
       "作図(継続) > 点 > 新しい点の追加 > 円上に新しい点"},
      {"mnuMcalc", CodeId::CALC, MenuAction::ExpressionDialog, 0, -1, "", "測定 > 数式"},
      {"mnuCMPpower", CodeId::POPow, MenuAction::StartCommand, 0, -1, "", "作図(継続) > 複素数 >   ＾  （べき）"},
      {"mnuMangle2L", CodeId::NA2L, MenuAction::StartCommand, 0, -1, "", "測定 > 角度 > 2直線 (0 - 90)"},
      {"mnuSPLperpendicular", CodeId::L3Plus, MenuAction::StartCommand, 0, -1, "",
       "作図(継続) > 線分,多角形 > 垂線の足(1点から直線へ)"},
  };
  for (const Case& c : cases) {
    // Names the control in any failure inside this iteration.
    SCOPED_TRACE(c.control);
    const auto found = FindMenuCommand(c.control);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->Entry->Id, c.code);
    EXPECT_EQ(found->Item->Action, c.action);
    EXPECT_EQ(found->Item->BoundKind, c.boundKind);
    EXPECT_EQ(found->Item->Shortcut, c.shortcut);
    // CaptionPath joins the caption levels with " > ". The blanks inside the complex-power caption
    // are kept as written.
    EXPECT_EQ(CaptionPath(*found->Item), c.caption);
    CommandOptions options;
    // Starts from the reset options, so the compared OutputForm[1] comes only from this item's
    // menu option.
    ResetCommandOptions(options);
    ApplyMenuOption(options, *found->Item);
    EXPECT_EQ(options.OutputForm[1], c.optionForm);
  }
}

// Trailing blanks are ignored when a code is looked up. A code with no name, an unknown code or
// one with a leading blank comes back exactly as passed, trailing blanks included. "NRC  " finds
// its name, but "LPG+ " returns "LPG+ ".
TEST(CodeName, NamesTrimmedCodesAndGivesBackUnnamedOnes) {
  const std::pair<const char*, const char*> cases[] = {
      {"NRC", "円の半径"},
      {"NRC  ", "円の半径"},
      {"PC1", "交点（２直線）"},
      {"PBND", "図形上に点を取る"},
      {"LRGN", "正多角形(一辺とする2点)"},
      {"NA3*", "角度(3点/1-360)"},
      {"L3+", "L3+"},  // the four codes without a name come back as they are
      {"LH2+", "LH2+"},
      {"LPG+ ", "LPG+ "},
      {"NA3M", "NA3M"},
      {"XYZ  ", "XYZ  "},  // unknown: unchanged, blanks included
      {" NRC", " NRC"},
      {"", ""},
  };
  // The quotes in the message make leading and trailing blanks visible when a case fails.
  for (auto [code, name] : cases) EXPECT_EQ(CodeName(code), name) << "'" << code << "'";
}

// The layout rules every entry must follow, checked over the whole table.
TEST(Catalogue, LayoutsFollowTheSlotRules) {
  for (const CatalogueEntry& entry : Catalogue()) {
    SCOPED_TRACE(std::string(CodeText(entry.Id)));
    // ended turns true at the first empty slot, and any filled slot after it is reported as a gap.
    bool ended = false;
    int trigger = 0;
    for (int slot = 1; slot <= kSlots; ++slot) {
      const i16 kind = entry.Inputs[slot];
      if (kind == 0) {
        ended = true;
      } else {
        EXPECT_FALSE(ended) << "gap before input slot " << slot;
      }
      // Only 0, 1, 2, 3, 100 and 200 may appear. trigger keeps the slot holding 200.
      EXPECT_TRUE(kind == 0 || kind == 1 || kind == 2 || kind == 3 || kind == 100 || kind == 200);
      if (kind == 200) trigger = slot;
      // RequiredLineKinds has meaning only for line inputs (kind 2). Every other slot must hold
      // -1.
      if (kind != 2) {
        EXPECT_EQ(entry.RequiredLineKinds[slot], -1) << "slot " << slot;
      }
    }
    if (trigger) {
      // A compound command's trigger must be its last input, and such a step has no outputs of its
      // own.
      EXPECT_TRUE(trigger == kSlots || entry.Inputs[trigger + 1] == 0) << "trigger is the last input";
      EXPECT_EQ(entry.Outputs[1], 0) << "a compound command creates nothing itself";
    }
    ended = false;
    for (int slot = 1; slot <= kSlots; ++slot) {
      const i16 kind = entry.Outputs[slot];
      if (kind == 0) {
        ended = true;
      } else {
        EXPECT_FALSE(ended) << "gap before output slot " << slot;
      }
      // Outputs never hold the trigger kind 200.
      EXPECT_TRUE(kind == 0 || kind == 1 || kind == 2 || kind == 3 || kind == 100);
      const i16 form = entry.OutputForms[slot];
      if (kind == 1) {
        const bool placedByUser = entry.Id == CodeId::PNEW || entry.Id == CodeId::PBND;
        // Constructed points get form 1. Free and bound points, which the user places, get 0.
        EXPECT_EQ(form, placedByUser ? 0 : 1) << "point output " << slot;
      } else if (kind == 2) {
        // Only LH1 fixes a line form, 2, in the table. Other line outputs keep -1, so a menu
        // option such as the segment join's can supply it.
        EXPECT_EQ(form, entry.Id == CodeId::LH1 ? 2 : -1) << "line output " << slot;
      } else {
        EXPECT_EQ(form, -1) << "no form for circles, numbers and empty slots";
      }
    }
  }
}

TEST(Catalogue, CompoundCommandsHaveTheirTriggerSlot) {
  // Each trigger sits right after the command's inputs. For example, PNEQ takes two points and a
  // count, so its trigger is slot 4.
  const std::pair<CodeId, int> cases[] = {
      {CodeId::PNEQ, 4}, {CodeId::LH2Plus, 5}, {CodeId::LRGN, 4}, {CodeId::L3Plus, 3}, {CodeId::LPGN, 2}};
  for (auto [code, trigger] : cases) {
    const CatalogueEntry* entry = FindCatalogueEntry(code);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Inputs[trigger], kSlotTrigger) << CodeText(code);
  }
  // Only the segment-based codes demand a kind of line.
  for (const CatalogueEntry& entry : Catalogue()) {
    // L4 and C4 demand line kind 1 for their first input. Every other entry leaves -1.
    const bool segmentOnly = entry.Id == CodeId::L4 || entry.Id == CodeId::C4;
    EXPECT_EQ(entry.RequiredLineKinds[1], segmentOnly ? 1 : -1) << CodeText(entry.Id);
  }
}

class SlotsTest : public ::testing::Test {
 protected:
  void SetUp() override { InitFigure(fig, 30); }

  // EnsureStepRow must make room for the next row before StepCount moves onto it. The row is reset
  // to a default step and given only its code.
  int NewStep(std::string_view code) {
    EXPECT_TRUE(EnsureStepRow(fig, fig.StepCount + 1));
    ++fig.StepCount;
    fig.Steps[fig.StepCount] = ConstructionStep{};
    fig.Steps[fig.StepCount].Code = code;
    return fig.StepCount;
  }

  Figure fig;
};

TEST_F(SlotsTest, SetCommandSlotsWritesKindsAndOptions) {
  const int s = NewStep("PC2");
  // Stale slots beyond PC2's layout must be cleared rather than kept.
  fig.Steps[s].In[5] = {1, 9};  // left over from an earlier use of the row
  fig.Steps[s].Out[4] = {2, 3};
  SetCommandSlots(fig, s);
  const ConstructionStep& step = fig.Steps[s];
  // Inputs get only their kind, with index 0, until objects are picked. PC2 takes a line and a
  // circle and makes two points.
  EXPECT_EQ(step.In[1], (ObjRef{2, 0}));
  EXPECT_EQ(step.In[2], (ObjRef{3, 0}));
  EXPECT_TRUE(step.In[3].IsEmpty());
  EXPECT_TRUE(step.In[5].IsEmpty());
  EXPECT_EQ(step.Out[1], (ObjRef{1, 0}));
  EXPECT_EQ(step.Out[2], (ObjRef{1, 0}));
  EXPECT_TRUE(step.Out[4].IsEmpty());
  // SetCommandSlots also copies the entry's output forms into fig.Options: 1 for each constructed
  // point and -1 past the outputs.
  EXPECT_EQ(fig.Options.OutputForm[1], 1);
  EXPECT_EQ(fig.Options.OutputForm[2], 1);
  EXPECT_EQ(fig.Options.OutputForm[3], -1);

  const int c4 = NewStep("C4");
  // The options are reset first, so the RequiredLineKind checked below comes from C4 alone.
  ResetCommandOptions(fig.Options);
  SetCommandSlots(fig, c4);
  EXPECT_EQ(fig.Options.RequiredLineKind[1], 1);
  EXPECT_EQ(fig.Steps[c4].Out[1], (ObjRef{3, 0}));

  const int nrc = NewStep("NRC");
  SetCommandSlots(fig, nrc);
  EXPECT_EQ(fig.Steps[nrc].Out[1].Kind, kSlotNumber);

  const int lrgn = NewStep("LRGN");
  SetCommandSlots(fig, lrgn);
  // LRGN takes its count in slot 1 and its trigger in slot 4, and outputs nothing itself.
  EXPECT_EQ(fig.Steps[lrgn].In[1].Kind, kSlotNumber);
  EXPECT_EQ(fig.Steps[lrgn].In[4].Kind, kSlotTrigger);
  EXPECT_TRUE(fig.Steps[lrgn].Out[1].IsEmpty());
}

// Free and bound points already exist when the step's slots are set. Out[1] therefore names the
// newest point row, ObjCount[KindPoint] (7 here), instead of index 0.
TEST_F(SlotsTest, FreeAndBoundPointsNameThePointAlreadyCreated) {
  for (const char* code : {"PNEW", "PBND"}) {
    fig.ObjCount[KindPoint] = 7;
    const int s = NewStep(code);
    ResetCommandOptions(fig.Options);
    SetCommandSlots(fig, s);
    EXPECT_EQ(fig.Steps[s].Out[1], (ObjRef{1, 7})) << code;
    EXPECT_TRUE(fig.Steps[s].In[1].IsEmpty()) << "the bound point's input is written by its own command";
    // Form 0, as the table gives for points the user places.
    EXPECT_EQ(fig.Options.OutputForm[1], 0) << code;
  }
}

TEST_F(SlotsTest, UnknownCodeGetsEmptySlots) {
  const int s = NewStep("QQ");
  // These slot values must be wiped, since an unknown code has no layout.
  fig.Steps[s].In[1] = {1, 2};
  fig.Steps[s].Out[1] = {1, 3};
  SetCommandSlots(fig, s);
  for (int slot = 1; slot <= kSlots; ++slot) {
    EXPECT_TRUE(fig.Steps[s].In[slot].IsEmpty());
    EXPECT_TRUE(fig.Steps[s].Out[slot].IsEmpty());
  }
  SetCommandSlots(fig, 0);    // row 0 is never a step
  SetCommandSlots(fig, 999);  // beyond the table: nothing happens
}

// "2点を結ぶ" from the three menus: line, segment, half-line; a Redo keeps
// the options, so a repeated segment stays a segment.
TEST_F(SlotsTest, JoinTwoPointsTakesItsFormFromTheMenuItem) {
  struct Case {
    const char* control;
    i16 lineKind;
  };
  // Segment first, so that the full line after it shows the options are reset.
  const Case cases[] = {{"mnuS2P", LineSegment}, {"mnlL2P", LineFull}, {"mnuH2P", LineHalf}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    const auto command = FindMenuCommand(c.control);
    ASSERT_TRUE(command.has_value());
    // Follows the command flow: reset the options, set the slots, apply the menu option, then
    // append the line, wire it into Out[1] and let ApplyOutputForms copy the form. A Redo skips
    // the reset and the menu option, so its form can only come from the options the previous build
    // left.
    auto build = [&](bool redo) {
      const int s = NewStep(CodeText(command->Entry->Id));
      if (!redo) ResetCommandOptions(fig.Options);
      SetCommandSlots(fig, s);
      if (!redo) ApplyMenuOption(fig.Options, *command->Item);
      const i16 line = AppendObject(fig, KindLine);
      fig.Steps[s].Out[1].Index = line;
      ApplyOutputForms(fig, s);
      return fig.Lines[line].LineKind;
    };
    // Each first build must give the item's own kind, even right after a different join.
    EXPECT_EQ(build(false), c.lineKind);
    EXPECT_EQ(build(true), c.lineKind) << "Redo";
  }
}

TEST_F(SlotsTest, ApplyOutputFormsSetsShapesAndLineKindsOnly) {
  const int s = NewStep("X");
  const i16 p = AppendObject(fig, KindPoint);
  const i16 l = AppendObject(fig, KindLine);
  const i16 q = AppendObject(fig, KindPoint);
  const i16 c = AppendObject(fig, KindCircle);
  fig.Points[p].Shape = 2;
  fig.Points[q].Shape = 2;
  fig.Steps[s].Out[1] = {KindPoint, p};
  fig.Steps[s].Out[2] = {KindLine, l};
  fig.Steps[s].Out[3] = {KindPoint, q};
  fig.Steps[s].Out[4] = {KindCircle, c};
  // OutputForm is indexed by slot, with index 0 unused. The point in slot 1 takes shape 1 and the
  // line in slot 2 takes line kind 2. The point in slot 3 keeps shape 2 under form -1, and the
  // circle in slot 4 is expected to end with colour 7.
  fig.Options.OutputForm = {-1, 1, 2, -1, 1, -1};
  ApplyOutputForms(fig, s);
  EXPECT_EQ(fig.Points[p].Shape, 1);
  EXPECT_EQ(fig.Lines[l].LineKind, 2);
  EXPECT_EQ(fig.Points[q].Shape, 2) << "form -1 leaves the object alone";
  EXPECT_EQ(fig.Circles[c].Color, 7);
}

}  // namespace
}  // namespace vt
