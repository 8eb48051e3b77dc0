// The mesher switch editor offscreen: what it shows of triangle.ini, the line
// it writes on "Ok", what it refuses, "Восстановить", "Отмена", and the two
// check lists kept in step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "kernel/testing/recording_services.h"
#include "platform/testing/temp_dir.h"
#include "preprocessing/triangle/switch_table.h"
#include "ui/dialogs/triangulator_params_form.h"
#include "ui/testing/gui_test_app.h"

namespace morvis {
namespace {

// The letter a stands here twice, once with its number and once bare. Both belong to one check
// mark, so the lists show "a" once and "Ok" writes both forms.
constexpr char kStartLine[] = "-p-q28.5-a0.5-a-A-e-n";

// The last line differs from the "a_poly.pol" that "Ok" writes, so a rewritten file can be told
// from an untouched one even if the switches are the same.
std::string IniText(const std::string& line) { return "Current Project\r\n" + line + "\r\nother.pol\r\n"; }

// The letters checked in a list, in list order.
std::string CheckedLetters(const QListWidget* list) {
  // Row i of a list belongs to letter i of kTriangleSwitchLetters; the check marks are translated
  // by position, not by the items' text.
  std::string letters;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->checkState() == Qt::Checked) letters += kTriangleSwitchLetters[i];
  return letters;
}

class TriangulatorParamsFormTest : public ::testing::Test, public testing::WithGuiApplication {
 protected:
  // Depends on the order of the members: the folder must exist before the file is written into it,
  // and the file must be written before the editor is built with its path. The recording services
  // come first of all, so that messages from the editor's construction are caught too.
  TriangulatorParamsFormTest() : ini_(dir_.Write("triangle.ini", IniText(kStartLine))), editor_(nullptr, ini_) {
    editor_.show();
  }

  // Letters are case sensitive: 'a' and 'A' are different switches with rows of their own.
  QListWidgetItem* Item(QListWidget* list, char letter) { return list->item(TriangleSwitchIndex(letter)); }

  // A mouse click on the item's text: makes it current, leaves its check mark.
  void ClickText(QListWidget* list, char letter) {
    // The click goes to the viewport, because that is the widget in which an item view gets its
    // mouse events and whose coordinates visualItemRect uses. The centre of the row lies away from
    // the check box at its start.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(Item(list, letter)).center());
  }

  // The check mark turned over, as by a click on the box (the item becomes current too).
  void Toggle(QListWidget* list, char letter) {
    list->setCurrentItem(Item(list, letter));
    QListWidgetItem* item = Item(list, letter);
    // Changing the state makes the list emit itemChanged, the signal a real click on the box would
    // cause as well.
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }

  // Reads the file anew at each call, so tests see what was really written and not what the editor
  // holds.
  std::string IniOnDisk() const { return dir_.Read("triangle.ini"); }

  testing::ScopedRecordingServices services_;
  testing::TempDir dir_;
  std::filesystem::path ini_;
  TTriangulatorParams editor_;
};

TEST_F(TriangulatorParamsFormTest, WindowShowsTheSwitchesOfTheFile) {
  EXPECT_EQ(editor_.windowTitle(), QString::fromUtf8("Параметры триангуляции"));
  EXPECT_TRUE(editor_.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // The window type is several bits, some shared with other types, so it is cut out with the mask
  // and compared as a whole.
  EXPECT_EQ(editor_.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_TRUE(editor_.Warning()->text().startsWith(QString::fromUtf8("ВНИМАНИЕ! Параметры установлены")));
  EXPECT_EQ(editor_.Pages()->tabText(0), "English (original)");
  EXPECT_EQ(editor_.Pages()->tabText(1), QString::fromUtf8("Русский"));
  EXPECT_EQ(editor_.OkButton()->text(), "Ok");
  EXPECT_EQ(editor_.RestoreButton()->text(), QString::fromUtf8("Восстановить"));
  EXPECT_EQ(editor_.CancelButton()->text(), QString::fromUtf8("Отмена"));

  ASSERT_EQ(editor_.LineOptions()->count(), 29);
  ASSERT_EQ(editor_.LineOptionsRus()->count(), 29);
  EXPECT_EQ(editor_.LineOptions()->item(2)->text(), "Quality mesh generation. A minimum angle may be specified.");
  EXPECT_EQ(editor_.LineOptionsRus()->item(6)->text(), QString::fromUtf8("Генерировать список ребер"));
  EXPECT_EQ(CheckedLetters(editor_.LineOptions()), "pqaAen");
  EXPECT_EQ(CheckedLetters(editor_.LineOptionsRus()), "pqaAen");
  EXPECT_DOUBLE_EQ(editor_.Params().min_angle, 28.5);
  EXPECT_DOUBLE_EQ(editor_.Params().max_area, 0.5);
  // The start line has no S switch, so its number is 0.
  EXPECT_DOUBLE_EQ(editor_.Params().steiner_points, 0);

  // No item has been clicked yet, so there is no number to edit.
  EXPECT_FALSE(editor_.FloatNum()->isVisible());
  EXPECT_EQ(editor_.FloatNum()->decimals(), 6);
  EXPECT_DOUBLE_EQ(editor_.FloatNum()->minimum(), -1e13);
  EXPECT_DOUBLE_EQ(editor_.FloatNum()->maximum(), 1e14);
  EXPECT_TRUE(services_.messages.empty());
}

TEST_F(TriangulatorParamsFormTest, SpinEditShowsOnlyTheNumberOfTheClickedSwitch) {
  ClickText(editor_.LineOptions(), 'a');
  ASSERT_TRUE(editor_.FloatNum()->isVisible());
  EXPECT_EQ(editor_.Shown(), TTriangulatorParams::ShownNumber::kArea);
  EXPECT_DOUBLE_EQ(editor_.FloatNum()->value(), 0.5);
  // The spin edit lines up with the top of the tab pages.
  EXPECT_EQ(editor_.FloatNum()->y(), editor_.Pages()->y());

  // The new area sits in the spin edit alone until another item is clicked; the click on p must
  // store it before the spin edit is hidden.
  editor_.FloatNum()->setValue(2.25);
  ClickText(editor_.LineOptions(), 'p');  // stores the edited area, hides the spin edit
  EXPECT_FALSE(editor_.FloatNum()->isVisible());
  EXPECT_EQ(editor_.Shown(), TTriangulatorParams::ShownNumber::kNone);
  EXPECT_DOUBLE_EQ(editor_.Params().max_area, 2.25);

  // A click in the Russian list drives the same spin edit, although the English page is the one in
  // front.
  ClickText(editor_.LineOptionsRus(), 'q');
  EXPECT_TRUE(editor_.FloatNum()->isVisible());
  EXPECT_DOUBLE_EQ(editor_.FloatNum()->value(), 28.5);
  EXPECT_EQ(CheckedLetters(editor_.LineOptions()), "pqaAen");  // a text click leaves the marks
}

// Each case: switches turned over, one number set through the spin edit, the
// line "Ok" writes.
struct OkCase {
  const char* name;
  std::string toggles;
  char number_letter;  // 0: no number edited
  double number;
  std::string line;
};

class TriangulatorParamsOkTest : public TriangulatorParamsFormTest,
                                 public ::testing::WithParamInterface<OkCase> {};

TEST_P(TriangulatorParamsOkTest, OkWritesTheEncodedLine) {
  const OkCase& c = GetParam();
  for (char letter : c.toggles) Toggle(editor_.LineOptions(), letter);
  // The number is edited after the toggles and no other item is clicked afterwards, so "Ok" itself
  // has to take over the value still waiting in the spin edit.
  if (c.number_letter != 0) {
    ClickText(editor_.LineOptions(), c.number_letter);
    editor_.FloatNum()->setValue(c.number);
  }
  editor_.OkButton()->click();
  // front() is not called on an empty list: gtest evaluates the streamed part only when the
  // expectation fails, and then there is at least one message.
  EXPECT_TRUE(services_.messages.empty()) << services_.MessageTexts().front();
  EXPECT_EQ(editor_.result(), TTriangulatorParams::kOkResult);
  EXPECT_FALSE(editor_.isVisible());
  // The first line is kept, the second is the encoded switches, and the third is always
  // "a_poly.pol", whatever name stood there before.
  EXPECT_EQ(IniOnDisk(), "Current Project\r\n" + c.line + "\r\na_poly.pol\r\n");
}

// Switches are written in table order, not in the order they were turned on. Turning a off removes
// both "-a0.5" and "-a", and 1e14 is written out in full, without an exponent. The names become
// part of the test names, where gtest allows no spaces.
INSTANTIATE_TEST_SUITE_P(
    Lines, TriangulatorParamsOkTest,
    ::testing::Values(OkCase{"Unchanged", "", 0, 0, "-p-q28.5-a0.5-a-A-e-n"},
                      OkCase{"AngleEdited", "", 'q', 30, "-p-q30-a0.5-a-A-e-n"},
                      OkCase{"AreaEdited", "", 'a', 0.05, "-p-q28.5-a0.05-a-A-e-n"},
                      OkCase{"SteinerAdded", "SQ", 'S', 100, "-p-q28.5-a0.5-a-A-e-n-S100-Q"},
                      OkCase{"QualityAndAreaOff", "qan", 0, 0, "-p-A-e"},
                      OkCase{"HighestOfRange", "", 'a', 1e14, "-p-q28.5-a100000000000000-a-A-e-n"}),
    [](const ::testing::TestParamInfo<OkCase>& test) { return std::string(test.param.name); });

// Each case: a number the mesher would refuse; "Ok" says why, writes nothing
// and leaves the window open.
struct RefusedCase {
  const char* name;
  std::string toggles;
  char letter;
  double number;
  std::string message_part;
};

class TriangulatorParamsRefusedTest : public TriangulatorParamsFormTest,
                                      public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(TriangulatorParamsRefusedTest, OkRefusesANumberTheMesherWouldRefuse) {
  const RefusedCase& c = GetParam();
  for (char letter : c.toggles) Toggle(editor_.LineOptions(), letter);
  ClickText(editor_.LineOptions(), c.letter);
  // The refused numbers all lie inside the spin edit's range of -1e13 to 1e14, so it passes them
  // on unchanged and the refusal has to come from "Ok".
  editor_.FloatNum()->setValue(c.number);
  editor_.OkButton()->click();
  // An ASSERT, because the next lines index the first message and would read past the end of an
  // empty list.
  ASSERT_EQ(services_.messages.size(), 1u);
  EXPECT_NE(services_.messages[0].text.find(c.message_part), std::string::npos) << services_.messages[0].text;
  EXPECT_EQ(services_.messages[0].caption, "Параметры триангуляции");
  EXPECT_TRUE(editor_.isVisible());
  // The whole text is compared, including the old third line, so even a rewrite with the same
  // switches would be noticed.
  EXPECT_EQ(IniOnDisk(), IniText(kStartLine));
}

// S is off in the start line, so the Steiner case turns it on first. 60 is refused because the
// angle may go up to 34 degrees; 30 is accepted in the cases above.
INSTANTIATE_TEST_SUITE_P(
    Numbers, TriangulatorParamsRefusedTest,
    ::testing::Values(RefusedCase{"ZeroArea", "", 'a', 0, "ключ a"},
                      RefusedCase{"NegativeAngle", "", 'q', -5, "не может быть отрицательным: -5"},
                      RefusedCase{"AngleOfSixty", "", 'q', 60, "от 0 до 34 градусов"},
                      RefusedCase{"FractionalSteiner", "S", 'S', 2.5, "ключ S"}),
    [](const ::testing::TestParamInfo<RefusedCase>& test) { return std::string(test.param.name); });

TEST_F(TriangulatorParamsFormTest, SpinEditTakesOnlyNumbersInItsRange) {
  ClickText(editor_.LineOptions(), 'a');
  QDoubleSpinBox* spin = editor_.FloatNum();
  // A value outside the range is not refused but moved to the nearest end, here 1e14 and below
  // -1e13.
  spin->setValue(1e15);
  EXPECT_DOUBLE_EQ(spin->value(), 1e14);
  spin->setValue(-1e15);
  EXPECT_DOUBLE_EQ(spin->value(), -1e13);

  spin->setValue(3);
  auto* edit = spin->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  // With the old text selected, an accepted key would replace it. The letters must not get
  // through, so Enter finds the 3 still there.
  edit->selectAll();
  QTest::keyClicks(edit, "abc");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_DOUBLE_EQ(spin->value(), 3);
}

TEST_F(TriangulatorParamsFormTest, RestoreReadsTheFileAgain) {
  // Three kinds of unsaved change are made: a switch turned on, one turned off, and a number
  // edited but not yet stored.
  Toggle(editor_.LineOptions(), 'V');
  Toggle(editor_.LineOptions(), 'p');
  ClickText(editor_.LineOptions(), 'a');
  editor_.FloatNum()->setValue(7);

  editor_.RestoreButton()->click();
  EXPECT_EQ(CheckedLetters(editor_.LineOptions()), "pqaAen");
  EXPECT_EQ(CheckedLetters(editor_.LineOptionsRus()), "pqaAen");
  EXPECT_DOUBLE_EQ(editor_.FloatNum()->value(), 0.5);  // the spin edit still shows a, restored

  // The file changed by someone else meanwhile: its new switches are shown.
  dir_.Write("triangle.ini", IniText("-p-Y-S12"));
  // Restoring reads the disk at each click, not a copy kept from the opening, so it picks up the
  // file just written.
  editor_.RestoreButton()->click();
  EXPECT_EQ(CheckedLetters(editor_.LineOptions()), "pYS");
  EXPECT_DOUBLE_EQ(editor_.Params().min_angle, 0);  // no q: the text before the first "-" is empty
  EXPECT_DOUBLE_EQ(editor_.Params().steiner_points, 12);
  // "Ok" now encodes the restored switches; nothing of the first file's line may come back.
  editor_.OkButton()->click();
  EXPECT_EQ(IniOnDisk(), "Current Project\r\n-p-Y-S12\r\na_poly.pol\r\n");
}

TEST_F(TriangulatorParamsFormTest, MissingFileIsReportedAndListsKept) {
  // The file vanishes after the editor has read it, so the failure happens in the restore and not
  // in the opening.
  std::filesystem::remove(ini_);
  editor_.RestoreButton()->click();
  ASSERT_EQ(services_.messages.size(), 1u);
  EXPECT_NE(services_.messages[0].text.find("triangle.ini"), std::string::npos);
  // A failed read must leave the marks as they were instead of clearing them.
  EXPECT_EQ(CheckedLetters(editor_.LineOptions()), "pqaAen");
  EXPECT_TRUE(editor_.isVisible());
}

TEST_F(TriangulatorParamsFormTest, CancelAndEscapeWriteNothing) {
  Toggle(editor_.LineOptions(), 'V');
  editor_.CancelButton()->click();
  EXPECT_EQ(editor_.result(), TTriangulatorParams::kCancelResult);
  EXPECT_FALSE(editor_.isVisible());

  // The same editor is shown again after "Отмена", and Escape must end it with the same result.
  // Whatever the toggles did to the marks, the file keeps its start text.
  editor_.show();
  Toggle(editor_.LineOptions(), 'V');
  QTest::keyClick(&editor_, Qt::Key_Escape);
  EXPECT_EQ(editor_.result(), TTriangulatorParams::kCancelResult);
  EXPECT_EQ(IniOnDisk(), IniText(kStartLine));
}

TEST_F(TriangulatorParamsFormTest, ListsStayInStep) {
  Toggle(editor_.LineOptionsRus(), 'V');
  Toggle(editor_.LineOptionsRus(), 'n');
  // Both changes were made in the Russian list: V was turned on and n off, and the English list
  // followed at once.
  EXPECT_EQ(CheckedLetters(editor_.LineOptions()), "pqaAeV");

  // Changing the page copies the page left into the page shown.
  editor_.Pages()->setCurrentIndex(1);
  // With its signals blocked the English list can't pass the new mark on, so the two lists differ
  // on purpose: C is checked in English and not in Russian.
  editor_.LineOptions()->blockSignals(true);
  Item(editor_.LineOptions(), 'C')->setCheckState(Qt::Checked);
  editor_.LineOptions()->blockSignals(false);
  editor_.Pages()->setCurrentIndex(0);
  // Going back to page 0 copied the Russian page over the English one, so C is gone again. The
  // copy goes from the page left, not from the one that was changed last.
  EXPECT_EQ(CheckedLetters(editor_.LineOptions()), "pqaAeV");

  // "Ok" encodes from the English list, which follows the Russian one.
  editor_.Pages()->setCurrentIndex(1);
  Toggle(editor_.LineOptionsRus(), 'I');
  editor_.OkButton()->click();
  EXPECT_EQ(IniOnDisk(), "Current Project\r\n-p-q28.5-a0.5-a-A-e-I-V\r\na_poly.pol\r\n");
}

// There is no fixture here, so the test creates the application itself, before the timer and any
// window that need it.
TEST(EditMesherSwitches, OpensNothingWithoutATriangleRoute) {
  testing::GuiApplication();
  testing::ScopedRecordingServices services;
  int opened = 0;
  // A window opened by mistake would wait for the user: close it, count it.
  QTimer closer;
  // A modal dialog runs its own event loop inside the call, and the timer still fires in it.
  // Closing the dialog there lets the call return, so a mistake shows up as a failed count and not
  // as a test that hangs.
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      ++opened;
      modal->close();
    }
  });
  // Must be started before the calls below, because a dialog opened by one of them would block the
  // lines after it.
  closer.start(10);
  EditMesherSwitches(nullptr, "QMG");    // meshed by its own plug-in
  EditMesherSwitches(nullptr, "PLANE");  // no mesher plug-in loaded
  EXPECT_EQ(opened, 0);
}

}  // namespace
}  // namespace morvis
