// Editing attributes in the session: the edit commands pick an object and
// open its dialog; "設定" stores the values and rebuilds the labels,
// "キャンセル" leaves the figure as it was.
#include "numbers/Labels.h"
#include "session/SessionFixture.h"

namespace vt::test {
namespace {

// Free points A(1, 1), B(4, 1), C(2, 4); the line AB; the circle about A
// through B; the distance AB; the circumcentre of ABC (a constructed point).
class SessionEdit : public SessionFixture {
 protected:
  // The figure reaches the session only through the file written here, so Start sees exactly what
  // FigFileIO stored. BuildLabels runs before Recompute so the number built on A and B is named
  // from their names, which is the "AB" the renaming test starts from.
  void SetUp() override {
    FigureBuilder b;
    const ObjRef a = b.Free(1, 1), bb = b.Free(4, 1), c = b.Free(2, 4);
    b.Make("L1", {a, bb}, KindLine);
    b.Make("C2", {a, bb}, KindCircle);
    b.Make("ND2P", {a, bb}, KindNumber);
    b.Make("P1", {a, bb, c}, KindPoint);
    BuildLabels(b.fig);
    b.Recompute();
    const std::string path = folder.File("edit.qx4");
    ASSERT_TRUE(FigFileIO(b.fig, path, "W", {}).ok());
    Start(path);
    // Three free points plus the point built from all three, which sits in row 4.
    ASSERT_EQ(Fig().ObjCount[KindPoint], 4);
  }

  const Figure& Fig() const { return session.figure(); }
  i16 Mode() const { return CurrentMode(session.Modes()); }
  void Press(double x, double y) { session.MouseDown(ButtonLeft, 0, {static_cast<float>(x), static_cast<float>(y)}); }

  // Starts the edit with `control` and picks `target` by clicks at (x, y):
  // one that highlights it unless it is highlighted already, one that
  // confirms it. The dialog runs `script`.
  void Edit(std::string_view control, ObjRef target, double x, double y,
            std::function<bool(AttributeDialog&)> script) {
    // The script is stored before the command because the dialog runs inside the confirming press,
    // within the session call, and reads host.attributeScript there.
    host.attributeScript = std::move(script);
    session.MenuCommand(control);
    ASSERT_EQ(Mode(), ModeSelectEdit);
    // The assert after this stops the helper early if the highlight landed elsewhere, so the
    // confirming press never opens a dialog for a different object.
    if (session.Pick().CurrentPick != target) Press(x, y);
    ASSERT_EQ(session.Pick().CurrentPick, target);
    Press(x, y);
  }
};

TEST_F(SessionEdit, RenamingAPointRenamesTheMeasurementBuiltOnIt) {
  ASSERT_EQ(Fig().Numbers[1].Name.view(), "AB");
  // The name is typed with spaces around it and stored as "P". The number's name turns from AB
  // into PB, so the labels are rebuilt from the new point name.
  Edit("mnuEbasicPt", {KindPoint, 1}, 1, 1, [](AttributeDialog& d) {
    EXPECT_EQ(d.NameText(), "A");
    d.SetNameText("  P  ");
    return true;
  });
  EXPECT_EQ(host.attributeDialogs, std::vector<std::string>{"PtAttribute"});
  EXPECT_EQ(host.modeDuringDialog.back(), ModeName(ModeEditPoint));
  EXPECT_EQ(Mode(), ModeStandard);
  EXPECT_EQ(Fig().Points[1].Name.view(), "P");
  EXPECT_EQ(Fig().Numbers[1].Name.view(), "PB");
}

TEST_F(SessionEdit, ALineBecomesASegment) {
  // (2, 1.1) is 0.1 above the line y = 1 and well away from A and B, so the nearest object is the
  // line.
  Edit("mnuEbasicLine", {KindLine, 1}, 2, 1.1, [](AttributeDialog& d) {
    EXPECT_EQ(d.Caption(), "直線の属性の設定");
    EXPECT_TRUE(d.Select("ComboKind", LineSegment));
    EXPECT_TRUE(d.Select("ComboClr", 4));
    return true;
  });
  EXPECT_EQ(Fig().Lines[1].LineKind, LineSegment);
  EXPECT_EQ(Fig().Lines[1].Color, 4);
  EXPECT_EQ(Mode(), ModeStandard);
}

TEST_F(SessionEdit, CancelLeavesEveryRowAsItWas) {
  const Figure before = Fig();
  // The circle about A(1, 1) through B(4, 1) has radius 3, so (1, 4) lies on it, straight above A.
  Edit("mnuLocusSetC", {KindCircle, 1}, 1, 4, [](AttributeDialog& d) {
    d.SetNameText("k");
    d.Select("ComboClr", 0);
    d.Select("ComboLocus", 3);
    // Returning false cancels. The checks below compare against the copy of the figure taken
    // before the edit, not a reference that would follow the changes.
    return false;
  });
  EXPECT_EQ(host.attributeDialogs, std::vector<std::string>{"CircleAttribute"});
  EXPECT_EQ(Fig().Circles[1].Name.view(), before.Circles[1].Name.view());
  EXPECT_EQ(Fig().Circles[1].Color, before.Circles[1].Color);
  EXPECT_EQ(Fig().Circles[1].LocusColor, before.Circles[1].LocusColor);
  EXPECT_EQ(Mode(), ModeStandard);
}

TEST_F(SessionEdit, AConstructedPointOffersNoDragChoiceAndKeepsIndependentZero) {
  // This is a reference into the session's figure; its X and Y are read before Edit runs, and the
  // shape check afterwards re-reads the row.
  const PointObj& centre = Fig().Points[4];
  ASSERT_EQ(centre.Independent, 0);
  Edit("mnuEbasicPt", {KindPoint, 4}, centre.X, centre.Y, [](AttributeDialog& d) {
    EXPECT_EQ(d.Target(), (ObjRef{KindPoint, 4}));
    // For a point with Independent 0 the last combo is hidden, and Select refuses it, so
    // Independent cannot change.
    EXPECT_FALSE(d.Combos().back().Visible);
    EXPECT_FALSE(d.Select("ComboIndependent", 0));
    EXPECT_TRUE(d.Select("ComboKind", ShapeTriangle));
    return true;
  });
  EXPECT_EQ(Fig().Points[4].Independent, 0);
  EXPECT_EQ(Fig().Points[4].Shape, ShapeTriangle);
}

TEST_F(SessionEdit, AFreePointMadeUndraggableIsNoLongerOfferedForDragging) {
  // The dialog's result is Select's result, so the edit is confirmed only if the choice was
  // accepted.
  Edit("mnuEbasicPt", {KindPoint, 1}, 1, 1, [](AttributeDialog& d) { return d.Select("ComboIndependent", 1); });
  EXPECT_EQ(Fig().Points[1].Independent, 1);
  session.MenuCommand("mnuDeform1Pt");
  ASSERT_EQ(Mode(), ModeSelectDragPoint);
  // With A no longer draggable, the drag pick starts on B in row 2 instead of A.
  EXPECT_EQ(session.Pick().CurrentPick, (ObjRef{KindPoint, 2}));
  session.KeyDown(KeyEscape, 0);

  Edit("mnuEbasicPt", {KindPoint, 1}, 1, 1, [](AttributeDialog& d) {
    EXPECT_EQ(d.Selected("ComboIndependent"), 1);
    return d.Select("ComboIndependent", 0);
  });
  // Choosing index 0 stores kTrue, so the combo index and the stored field are not the same value.
  EXPECT_EQ(Fig().Points[1].Independent, kTrue);
}

TEST_F(SessionEdit, EscDuringThePickLeavesBothModes) {
  session.MenuCommand("mnuEbasicCircle");
  EXPECT_EQ(host.panels[1], ModeName(ModeSelectEdit));
  // Moving the highlight first shows that Esc still ends both the pick and the edit command
  // without opening a dialog.
  session.KeyDown(KeyDown, 0);
  session.KeyDown(KeyEscape, 0);
  EXPECT_EQ(Mode(), ModeStandard);
  EXPECT_TRUE(host.attributeDialogs.empty());
}

TEST_F(SessionEdit, EnterPicksTheHighlightedObject) {
  session.MenuCommand("mnuEbasicLine");
  // The highlight starts on the only line, and Enter confirms it without any click.
  EXPECT_EQ(host.panels[4], "直線AB");
  session.KeyDown(KeyEnter, 0);
  EXPECT_EQ(host.attributeDialogs, std::vector<std::string>{"LineAttribute"});
  EXPECT_EQ(Mode(), ModeStandard);
}

// Runs on an empty figure. Each command finds nothing of its kind and stays in the standard mode,
// with no message and no dialog.
TEST_F(SessionFixture, EditCommandsDoNothingWithoutObjectsOfTheirKind) {
  Start();
  for (std::string_view control : {"mnuEbasicPt", "mnuEbasicLine", "mnuEbasicCircle", "mnuLocusSetP"}) {
    session.MenuCommand(control);
    EXPECT_EQ(CurrentMode(session.Modes()), ModeStandard) << control;
  }
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(host.attributeDialogs.empty());
}

}  // namespace
}  // namespace vt::test
