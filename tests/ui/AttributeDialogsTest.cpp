// The Qt view of the attribute dialogs: the controls it shows for a row,
// and user input reaching the model.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "support/FigureBuilder.h"
#include "ui/AttributeDialogs.h"

namespace vt {
namespace {

// Three free points and a P1 point made from them give each test one point that can be dragged and
// one that is constructed.
class AttributeDialogsTest : public ::testing::Test {
 protected:
  AttributeDialogsTest() {
    const ObjRef a = b.Free(1, 1), c = b.Free(4, 1), d = b.Free(2, 4);
    constructed = b.Make("P1", {a, c, d}, KindPoint);
    free = a;
  }
  test::FigureBuilder b;
  ObjRef free, constructed;
};

// A constructed point shows no ComboIndependent at all, while the kind list still offers six
// entries and OK is the default button.
TEST_F(AttributeDialogsTest, AConstructedPointHasNoDragList) {
  AttributeDialog model(b.fig, constructed);
  AttributeDialogView view(model);
  EXPECT_EQ(view.windowTitle(), QString::fromUtf8("点の属性の設定"));
  EXPECT_EQ(view.findChild<QComboBox*>("ComboIndependent"), nullptr);
  auto* kind = view.findChild<QComboBox*>("ComboKind");
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->count(), 6);
  EXPECT_TRUE(view.findChild<QPushButton*>("CommandOK")->isDefault());
}

TEST_F(AttributeDialogsTest, TypingAndChoosingChangeTheModelAndSettingAccepts) {
  AttributeDialog model(b.fig, free);
  AttributeDialogView view(model);
  auto* drag = view.findChild<QComboBox*>("ComboIndependent");
  ASSERT_NE(drag, nullptr);
  EXPECT_EQ(drag->currentText(), QString::fromUtf8("可能"));
  // Edit() runs the dialog and returns only when it closes, so the typing is queued on a zero
  // timer to run inside the dialog's own loop; the OK click then ends it.
  QTimer::singleShot(0, &view, [&] {
    auto* name = view.findChild<QLineEdit*>("TextName");
    name->selectAll();
    QTest::keyClicks(name, "Q1");
    // Down moves the drag list from its first entry to the second, index 1 as checked below.
    QTest::keyClick(drag, Qt::Key_Down);
    view.findChild<QPushButton*>("CommandOK")->click();
  });
  EXPECT_TRUE(view.Edit());
  EXPECT_EQ(model.NameText(), "Q1");
  EXPECT_EQ(model.Selected("ComboIndependent"), 1);
}

TEST_F(AttributeDialogsTest, CancelAnswersFalse) {
  AttributeDialog model(b.fig, free);
  AttributeDialogView view(model);
  // Same zero-timer trick: the Cancel click ends Edit(), which must then answer false.
  QTimer::singleShot(0, &view, [&] { view.findChild<QPushButton*>("CommandCancel")->click(); });
  EXPECT_FALSE(view.Edit());
}

}  // namespace
}  // namespace vt
