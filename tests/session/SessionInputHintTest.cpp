// The status hint while a construction waits for its inputs: the kind it
// asks for next and how far it has come, cleared when the command ends or is
// cancelled.
#include "session/InputHint.h"
#include "session/SessionFixture.h"

namespace vt::test {
namespace {

constexpr i16 P = kSlotPoint, L = kSlotLine, C = kSlotCircle, N = kSlotNumber, T = kSlotTrigger;

TEST(InputHint, KindAndPlaceAmongTheInputsTheUserGives) {
  struct Case {
    SlotRow inputs;
    int slot;
    std::string_view hint;
    std::string_view role = {};
  };
  const Case cases[] = {
      {{0, P, P, P}, 1, "点 1/3"},
      {{0, P, P, P}, 2, "点 2/3"},
      {{0, L}, 1, "直線"},
      {{0, C}, 1, "円"},
      {{0, L, P}, 2, "点 2/2"},
      {{0, P, N}, 2, "変数 2/2"},
      // The trigger of a compound command is no input of the user's.
      {{0, P, P, N, T}, 3, "変数 3/3"},
      {{0, N, T}, 1, "変数"},
      {{0, P, P, N, T}, 4, ""},
      {{0, P, P}, 0, ""},
      {{0, P, P}, 3, ""},
      // The role says which input is wanted.
      {{0, P, P, N}, 2, "点 2/3 (回転の中心)", "回転の中心"},
      {{0, N, T}, 1, "変数 (頂点の数)", "頂点の数"},
      {{0, P, P, N, T}, 4, "", "何か"},
  };
  for (const Case& c : cases) EXPECT_EQ(InputHintText(c.inputs, c.slot, c.role), c.hint) << c.slot << " " << c.hint;
  EXPECT_EQ(VertexHintText(2, 5), "点 2/5 (頂点)");

  // Every role of the catalogue belongs to an input the user gives.
  for (const CatalogueEntry& entry : Catalogue()) {
    for (int slot = 1; slot <= kSlots; ++slot) {
      if (!InputRole(entry, slot).empty()) {
        EXPECT_FALSE(InputHintText(entry.Inputs, slot).empty()) << CodeText(entry.Id) << " slot " << slot;
      }
    }
  }
}

class SessionInputHint : public SessionFixture {
 protected:
  void SetUp() override {
    Start(WriteTriangleFile("tri.qx4"));  // A(1, 1), B(4, 1), C(2, 3), the line AB
    host.hints.clear();
  }

  i16 Mode() const { return CurrentMode(session.Modes()); }
  void Press(double x, double y) { session.MouseDown(ButtonLeft, 0, {static_cast<float>(x), static_cast<float>(y)}); }
  // Two clicks: one highlights point `row` unless it is already, one confirms it.
  void ChoosePoint(i16 row) {
    const PointObj& p = session.figure().Points[row];
    ASSERT_EQ(Mode(), ModeSelectInput);
    if (session.Pick().CurrentPick != ObjRef{KindPoint, row}) Press(p.X, p.Y);
    ASSERT_EQ(session.Pick().CurrentPick, (ObjRef{KindPoint, row}));
    Press(p.X, p.Y);
  }
};

TEST_F(SessionInputHint, ProgressesThroughTheInputsAndClearsAtTheEnd) {
  session.MenuCommand("mnuCgaisetsu");
  EXPECT_EQ(host.hint, "点 1/3 (円周上の点)");
  EXPECT_EQ(host.panels[4], "点A");  // panel 4 keeps the highlighted candidate
  ChoosePoint(1);
  EXPECT_EQ(host.hint, "点 2/3 (円周上の点)");
  ChoosePoint(2);
  EXPECT_EQ(host.hint, "点 3/3 (円周上の点)");
  ChoosePoint(3);
  EXPECT_EQ(Mode(), ModeStandard);
  EXPECT_EQ(session.figure().ObjCount[KindCircle], 1);
  EXPECT_EQ(host.hints,
            (std::vector<std::string>{"点 1/3 (円周上の点)", "点 2/3 (円周上の点)", "点 3/3 (円周上の点)", ""}));
}

TEST_F(SessionInputHint, EscAndTheRightButtonClearIt) {
  struct Case {
    std::string_view name;
    std::function<void()> cancel;
  };
  const Case cases[] = {
      {"Esc", [this] { session.KeyDown(KeyEscape, 0); }},
      {"right button", [this] { session.MouseDown(ButtonRight, 0, {0, 0}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session.MenuCommand("mnuMdisPL");
    EXPECT_EQ(host.hint, "点 1/2");
    c.cancel();
    EXPECT_EQ(Mode(), ModeStandard);
    EXPECT_EQ(host.hint, "");
  }
}

TEST_F(SessionInputHint, ANumberInputIsNamedWhileItsDialogIsOpen) {
  session.MenuCommand("mnuCPN");  // centre and radius; the dialog is cancelled
  EXPECT_EQ(host.hint, "点 1/2 (中心)");
  ChoosePoint(1);
  EXPECT_EQ(host.hintDuringNumberDialog, std::vector<std::string>{"変数 2/2 (半径)"});
  EXPECT_EQ(Mode(), ModeStandard);
  EXPECT_EQ(host.hint, "");

  session.MenuCommand("mnuC2P");  // centre and one point
  ChoosePoint(1);
  ChoosePoint(2);
  ASSERT_EQ(session.figure().ObjCount[KindCircle], 1);
  session.MenuCommand("mnuMlengthCradius");  // one circle: no count
  EXPECT_EQ(host.hint, "円");
  session.KeyDown(KeyEscape, 0);
  EXPECT_EQ(host.hint, "");
}

TEST_F(SessionInputHint, PolygonVerticesCountUpToTheSizeTyped) {
  host.numberAnswers.push_back({NumberDialogAnswer::Choice::NewNumber, -1, "3"});
  session.MenuCommand("mnuSpolygon");
  EXPECT_EQ(host.hintDuringNumberDialog, std::vector<std::string>{"変数 (頂点の数)"});
  EXPECT_EQ(host.hint, "点 1/3 (頂点)");
  ChoosePoint(1);
  EXPECT_EQ(host.hint, "点 2/3 (頂点)");
  ChoosePoint(2);
  EXPECT_EQ(host.hint, "点 3/3 (頂点)");
  ChoosePoint(3);
  EXPECT_EQ(Mode(), ModeStandard);
  EXPECT_EQ(host.hint, "");
}

TEST_F(SessionInputHint, CommandsThatAskForNoInputShowNone) {
  session.MenuCommand("mnuPnewFreeP");
  Press(5, 5);
  session.KeyDown(KeyEscape, 0);
  session.MenuCommand("mnuDeform1Pt");
  session.KeyDown(KeyEscape, 0);
  EXPECT_TRUE(host.hints.empty());
}

}  // namespace
}  // namespace vt::test
