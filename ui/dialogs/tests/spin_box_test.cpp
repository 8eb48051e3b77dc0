// The spin box as a user meets it: keys in the edit box, presses and drags on
// the spin buttons, colours and placement of its parts.
#include "ui/dialogs/oj_spin_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "ui/dialogs/oj_spinner.h"
#include "ui/testing/gui_test_app.h"

namespace morvis {
namespace {

// The application base is constructed before the `box` member because C++ builds bases first; a
// QWidget may not be created before the QApplication exists.
class SpinBoxTest : public ::testing::Test, public testing::WithGuiApplication {
 protected:
  SpinBoxTest() {
    box.show();
    box.edit()->setFocus();
  }

  // Leaves the button down, so a caller that wants the press ended sends the release itself. At
  // the default size the buttons are 12 by 16 pixels: x = 6 is the middle column, rows 2 and 4 hit
  // the upper button and row 14 the lower one.
  void PressSpinner(Qt::MouseButton button, int y) {
    QTest::mousePress(box.spinner(), button, {}, QPoint(6, y));
  }

  // The event is built by hand because QTest::mouseMove takes no keyboard modifiers. It reports
  // the left button as held, which makes it a drag, and y may be negative, above the widget.
  void DragSpinnerTo(int y, Qt::KeyboardModifiers modifiers) {
    const QPoint local(6, y);
    QMouseEvent move(QEvent::MouseMove, local, box.spinner()->mapToGlobal(local), Qt::NoButton, Qt::LeftButton,
                     modifiers);
    QApplication::sendEvent(box.spinner(), &move);
  }

  ojSpinBox box;
};

TEST_F(SpinBoxTest, PartsArePlacedByTheirRules) {
  EXPECT_EQ(box.size(), QSize(70, 18));
  EXPECT_EQ(box.spinner()->geometry(), QRect(57, 1, 12, 16));
  // The edit starts at x = 1 and is 56 wide, so it ends where the spin buttons begin, at 57. These
  // take 12 more and leave a one pixel border in the width of 70.
  EXPECT_EQ(box.edit()->geometry(), QRect(1, 1, 56, 15));
  EXPECT_EQ(box.GetText(), "0");

  box.SetCaption("X");
  const int label_width = box.label()->width();
  EXPECT_GT(label_width, 0);
  EXPECT_EQ(box.edit()->x(), label_width + 3);
  box.resize(120, 22);
  // The buttons stay at the right edge: 120 - 12 - 1 = 107, and their height is 22 less the two
  // border pixels.
  EXPECT_EQ(box.spinner()->geometry(), QRect(107, 1, 12, 20));
  EXPECT_EQ(box.edit()->x(), label_width + 3);  // the caption keeps its room
  // QRect::right() is x + width - 1, hence the + 1 to get the first column after the edit.
  EXPECT_EQ(box.edit()->geometry().right() + 1, box.spinner()->x());
}

TEST_F(SpinBoxTest, TypingACommaGivesAPointAndEnterTakesTheNumber) {
  box.edit()->clear();
  QTest::keyClicks(box.edit(), "1,5");
  EXPECT_EQ(box.edit()->text(), "1.5");
  QTest::keyClick(box.edit(), Qt::Key_Return);
  EXPECT_EQ(box.Value(), 1.5);
  // Enter keeps the text as typed and selects it; it is not rewritten in the display format, which
  // would give "1.50000000E+0000".
  EXPECT_EQ(box.edit()->selectedText(), "1.5");
}

TEST_F(SpinBoxTest, TextThatIsNoNumberTurnsRed) {
  box.SetValue(2);
  box.edit()->clear();
  QTest::keyClicks(box.edit(), "2x");
  EXPECT_FALSE(box.TextValid());
  EXPECT_EQ(box.edit()->palette().color(QPalette::Text), QColor(Qt::red));
  // The "2" typed first is a number and equals the stored one; the "x" after it spoils the text
  // but leaves the stored 2 alone.
  EXPECT_EQ(box.Value(), 2.0);
  QTest::keyClick(box.edit(), Qt::Key_Backspace);
  EXPECT_TRUE(box.TextValid());
  EXPECT_NE(box.edit()->palette().color(QPalette::Text), QColor(Qt::red));
}

TEST_F(SpinBoxTest, EscapeShowsTheStoredNumberAgain) {
  // Without decimals the number is shown as a plain "7", not in exponent form.
  box.SetDecimalPart(0);
  box.SetValue(7);
  box.edit()->clear();
  QTest::keyClicks(box.edit(), "abc");
  QTest::keyClick(box.edit(), Qt::Key_Escape);
  EXPECT_EQ(box.edit()->text(), "7");
  EXPECT_TRUE(box.TextValid());
  EXPECT_EQ(box.edit()->selectedText(), "7");
}

TEST_F(SpinBoxTest, ATypedCharacterFiresChangeBeforeAndAfter) {
  box.edit()->clear();
  // The spy is attached after clear(), so the change made by clearing is not counted.
  QSignalSpy changes(&box, &ojSpinBox::OnChange);
  QTest::keyClick(box.edit(), Qt::Key_5, {}, -1);
  EXPECT_EQ(changes.count(), 2);
  box.SetValue(3);
  // The count is cumulative: two signals from the key and one from SetValue, whose text differs
  // from the typed "5".
  EXPECT_EQ(changes.count(), 3);
}

TEST_F(SpinBoxTest, ArrowKeysPressTheSpinButtons) {
  box.SetDecimalPart(0);
  box.SetStep(1);
  // A press without a release, so the next press of the same key arrives while the button is still
  // held and has to step again.
  QTest::keyPress(box.edit(), Qt::Key_Up);
  EXPECT_EQ(box.Value(), 1.0);
  QTest::keyPress(box.edit(), Qt::Key_Up);  // the keyboard's own repeat
  EXPECT_EQ(box.Value(), 2.0);
  QTest::keyRelease(box.edit(), Qt::Key_Up);
  EXPECT_EQ(box.spinner()->state().Pressed(), SpinnerHalf::kNone);
  QTest::keyClick(box.edit(), Qt::Key_Down);
  EXPECT_EQ(box.Value(), 1.0);
}

TEST_F(SpinBoxTest, APressStepsAtOnceAndStartsTheSlowRepeat) {
  box.SetStep(0.5);
  PressSpinner(Qt::LeftButton, 2);
  EXPECT_EQ(box.Value(), 0.5);
  // The timer is inspected rather than waited for: 500 ms is the delay before the first repeat.
  const QTimer* repeat = box.spinner()->findChild<QTimer*>();
  ASSERT_NE(repeat, nullptr);
  EXPECT_TRUE(repeat->isActive());
  EXPECT_EQ(repeat->interval(), 500);
  QTest::mouseRelease(box.spinner(), Qt::LeftButton, {}, QPoint(6, 2));
  EXPECT_FALSE(repeat->isActive());

  // Row 14 is below the middle row 8, so the lower button takes the 0.5 off again.
  PressSpinner(Qt::LeftButton, 14);
  EXPECT_EQ(box.Value(), 0.0);
  QTest::mouseRelease(box.spinner(), Qt::LeftButton, {}, QPoint(6, 14));
}

TEST_F(SpinBoxTest, DraggingUpWithCtrlAddsThreeStepsAPixel) {
  box.SetStep(0.01);
  PressSpinner(Qt::LeftButton, 4);
  // The press itself already adds one step, so the drag is measured from the value after it.
  const double after_press = box.Value();
  DragSpinnerTo(-6, Qt::ControlModifier);
  // From row 4 to row -6 is 10 pixels up, times 3 with Ctrl, times the step 0.01. The tolerance is
  // there because 0.01 has no exact binary form.
  EXPECT_NEAR(box.Value() - after_press, 30 * 0.01, 1e-12);
  EXPECT_FALSE(box.spinner()->findChild<QTimer*>()->isActive());
  QTest::mouseRelease(box.spinner(), Qt::LeftButton, {}, QPoint(6, -6));
}

TEST_F(SpinBoxTest, RightClickOnTheButtonsGoesToMin) {
  box.SetDecimalPart(0);
  box.SetValue(12);
  PressSpinner(Qt::RightButton, 4);
  EXPECT_EQ(box.Value(), 0.0);  // no limits: Min is 0
  box.SetMax(20);
  box.SetMin(5);
  // Setting Min to 5 already lifts the 0 left by the first click to 5. The value is moved away to
  // 12 so that the second click has something to do.
  box.SetValue(12);
  PressSpinner(Qt::RightButton, 4);
  EXPECT_EQ(box.Value(), 5.0);
}

TEST_F(SpinBoxTest, EnabledSwitchesTheEditAndTheButtonsTogether) {
  box.SetEnabled(false);
  EXPECT_FALSE(box.edit()->isEnabled());
  EXPECT_FALSE(box.spinner()->isEnabled());
  // SetEnabled is the box's own method and works on the two parts; the box as a QWidget stays
  // enabled.
  EXPECT_TRUE(box.isEnabled());
  box.SetEnabled(true);
  EXPECT_TRUE(box.edit()->isEnabled());
  EXPECT_TRUE(box.spinner()->isEnabled());
}

TEST_F(SpinBoxTest, ClicksOnEditAndButtonsFireClick) {
  // One spy on the box sees both clicks, so the parts have to pass theirs on to the box's signal.
  QSignalSpy clicks(&box, &ojSpinBox::OnClick);
  QTest::mouseClick(box.edit(), Qt::LeftButton);
  QTest::mouseClick(box.spinner(), Qt::LeftButton, {}, QPoint(6, 4));
  EXPECT_EQ(clicks.count(), 2);
}

}  // namespace
}  // namespace morvis
