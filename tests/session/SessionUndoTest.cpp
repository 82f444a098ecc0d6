// Undo walks back to the empty figure: every command's step, outputs and the
// numbers typed for it or added by its expansion go together, and after each
// Undo the tables are as they were before the command.
#include <iomanip>
#include <sstream>

#include "construct/Catalogue.h"
#include "construct/Undo.h"
#include "session/SessionFixture.h"

namespace vt::test {
namespace {

NumberDialogAnswer NewNumber(std::string text) { return {NumberDialogAnswer::Choice::NewNumber, -1, std::move(text)}; }

// The tables up to their counts as text: steps with their slots, objects
// with their state, name and place.
std::string Tables(const Figure& fig) {
  std::ostringstream out;
  out << std::setprecision(9);
  out << "steps " << fig.StepCount << "\n";
  for (int s = 1; s <= fig.StepCount; ++s) {
    const ConstructionStep& step = fig.Steps[s];
    out << s << " " << step.Code.view();
    for (int slot = 1; slot <= kSlots; ++slot)
      out << " " << step.In[slot].Kind << ":" << step.In[slot].Index << "/" << step.Out[slot].Kind << ":"
          << step.Out[slot].Index;
    out << "\n";
  }
  out << "counts " << fig.ObjCount[KindNumber] << " " << fig.ObjCount[KindPoint] << " " << fig.ObjCount[KindLine]
      << " " << fig.ObjCount[KindCircle] << "\n";
  for (int i = 1; i <= fig.ObjCount[KindNumber]; ++i)
    out << "N" << i << " " << fig.Numbers[i].chk << " " << fig.Numbers[i].Name.view() << " " << fig.Numbers[i].Value << "\n";
  for (int i = 1; i <= fig.ObjCount[KindPoint]; ++i) {
    const PointObj& p = fig.Points[i];
    out << "P" << i << " " << p.chk << " " << p.Name.view() << " " << p.X << " " << p.Y << " " << p.BindKind << ":"
        << p.BindIndex << "\n";
  }
  for (int i = 1; i <= fig.ObjCount[KindLine]; ++i)
    out << "L" << i << " " << fig.Lines[i].chk << " " << fig.Lines[i].Name.view() << " " << fig.Lines[i].LineKind << "\n";
  for (int i = 1; i <= fig.ObjCount[KindCircle]; ++i)
    out << "C" << i << " " << fig.Circles[i].chk << " " << fig.Circles[i].Name.view() << "\n";
  return out.str();
}

class SessionUndo : public SessionFixture {
 protected:
  void SetUp() override { Start(); }

  const Figure& Fig() const { return session.figure(); }
  i16 Mode() const { return CurrentMode(session.Modes()); }

  // Runs a menu command and answers every pick with Enter (the highlighted
  // candidate) and every number dialog with a new number 3. Returns whether
  // it ended in the standard mode.
  bool Run(std::string_view control) {
    host.numberAnswers.assign(8, NewNumber("3"));
    session.MenuCommand(control);
    for (int i = 0; i < 50 && Mode() == ModeSelectInput; ++i) session.KeyDown(KeyEnter, 0);
    if (Mode() == ModeSetPointPosition) session.KeyDown(KeyEnter, 0);
    host.numberAnswers.clear();
    return Mode() == ModeStandard;
  }

  // The figure the commands below work on: four free points, a full line, a
  // segment, a half line, two circles and a distance; each state recorded.
  void BuildBase() {
    const std::pair<float, float> at[] = {{0, 0}, {4, 0}, {1, 3}, {5, 4}};
    for (auto [x, y] : at) {
      session.MenuCommand("mnuPnewFreeP");
      session.MouseDown(ButtonLeft, 0, {x, y});
      session.KeyDown(KeyEscape, 0);
      ASSERT_EQ(Mode(), ModeStandard);
      Record();
    }
    for (std::string_view control : {"mnlL2P", "mnuS2P", "mnuH2P", "mnuC2P", "mnuC2P", "mnuMdis2P"}) {
      ASSERT_TRUE(Run(control)) << control;
      Record();
    }
  }

  // A command that was refused leaves no state of its own.
  void Record() {
    if (Tables(Fig()) != states.back()) states.push_back(Tables(Fig()));
  }

  // Undo until the figure is empty. Every Undo changes the tables and says
  // nothing; on the way back the tables pass through every recorded state,
  // latest first (a compound command takes several Undos, one per step).
  void UndoToTheStart(const std::string& label) {
    host.messages.clear();
    std::size_t next = states.size() - 1;  // the recorded state to be met next
    ASSERT_EQ(Tables(Fig()), states[next]) << label;
    for (int undo = 0; undo < 500 && next > 0; ++undo) {
      const std::string before = Tables(Fig());
      session.MenuCommand("mnuCundo");
      ASSERT_TRUE(host.messages.empty()) << label << ": " << host.messages.front();
      ASSERT_EQ(Mode(), ModeStandard) << label;
      const std::string now = Tables(Fig());
      ASSERT_NE(now, before) << label << ": Undo " << undo + 1 << " changed nothing";
      ASSERT_GE(StepsOf(now), StepsOf(states[next - 1])) << label << ": Undo " << undo + 1 << " went past\n"
                                                          << states[next - 1] << "to\n" << now;
      if (now == states[next - 1]) --next;
    }
    EXPECT_EQ(next, 0u) << label;
    EXPECT_EQ(Tables(Fig()), Tables(Figure{})) << label;
  }

  static int StepsOf(const std::string& tables) { return std::stoi(tables.substr(6)); }

  std::vector<std::string> states{Tables(Figure{})};
};

TEST(UndoTables, AnEmptyFigureHasNoRows) {
  Figure fig;
  InitFigure(fig, 30);
  EXPECT_EQ(Tables(fig), Tables(Figure{}));
}

// Every command of the construction and measurement menus, started on the
// base figure, built, and then undone with the base to the empty figure.
TEST_F(SessionUndo, EveryCommandIsUndoneBackToTheEmptyFigure) {
  std::vector<std::string> controls;
  for (const CatalogueEntry& entry : Catalogue())
    for (const MenuItem& item : MenuItems(entry))
      if (item.Action == MenuAction::StartCommand) controls.emplace_back(item.Control);
  ASSERT_FALSE(controls.empty());
  for (const std::string& control : controls) {
    SCOPED_TRACE(control);
    states.assign(1, Tables(Fig()));
    ASSERT_EQ(Fig().StepCount, 0);
    BuildBase();
    ASSERT_TRUE(Run(control));
    Record();
    UndoToTheStart(control);
  }
}

// The rows a command leaves without a step: a rotation by a typed angle
// after a measurement, an expression with a typed number, a number typed
// for a command that was then cancelled, a bound point and its parent.
TEST_F(SessionUndo, NumbersTypedForACommandGoWithIt) {
  BuildBase();
  ASSERT_TRUE(Run("mnuProtate"));  // the angle 3 typed in the number dialog
  Record();
  host.expressionScript = [](ExpressionBuilder& b) {
    return b.ChooseRow(0) && b.AddOperator('*') && b.StartNewNumber() && b.AddNewNumber("2");
  };
  session.MenuCommand("mnuMcalc");
  Record();
  // The ratio is typed, the second number cancelled: the first one stays.
  host.numberAnswers.assign(1, NewNumber("2"));
  session.MenuCommand("mnuPnaibun");
  for (int i = 0; i < 4 && Mode() == ModeSelectInput; ++i) session.KeyDown(KeyEnter, 0);
  ASSERT_EQ(Mode(), ModeStandard);
  Record();
  ASSERT_TRUE(Run("mnuPboundC"));
  Record();
  UndoToTheStart("typed numbers");
}

// A figure read from a file has no record of its commands; its steps are
// undone by their own rows, the numbers only they read included.
TEST_F(SessionUndo, AFileIsUndoneByItsStepsRows) {
  BuildBase();
  ASSERT_TRUE(Run("mnuProtate"));
  ASSERT_TRUE(Run("mnuPtoubun"));
  host.expressionScript = [](ExpressionBuilder& b) {
    return b.ChooseRow(0) && b.AddOperator('*') && b.StartNewNumber() && b.AddNewNumber("2");
  };
  session.MenuCommand("mnuMcalc");
  ASSERT_EQ(Fig().Steps[Fig().StepCount].Code, "CALC");
  const std::string path = folder.File("built.qx4");
  Figure copy = Fig();
  ASSERT_TRUE(FigFileIO(copy, path, "W", {}).ok());
  ScriptedHost otherHost(folder.Path());
  Session other(otherHost);
  other.Start(601, 401, path);
  ASSERT_EQ(other.figure().StepCount, Fig().StepCount);
  for (int undo = 0; undo < 200 && other.figure().StepCount > 0; ++undo) other.MenuCommand("mnuCundo");
  EXPECT_TRUE(otherHost.messages.empty()) << otherHost.messages.front();
  EXPECT_EQ(other.figure().StepCount, 0);
  EXPECT_EQ(other.figure().ObjCount[KindNumber], 0);
  EXPECT_EQ(other.figure().ObjCount[KindPoint], 0);
}

}  // namespace
}  // namespace vt::test
