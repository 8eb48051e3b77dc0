/*
 * Drives the small windows as a user or the main window would and checks texts, sizes, stored
 * lines, chosen folders and signals. Lambdas over local variables play the main window's part.
 * Windows that delete themselves are watched through a QPointer, and the deferred deletions are
 * flushed before the pointer is expected to be null.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTest>
#include <QComboBox>
#include <QFileSystemModel>
#include <QTreeView>

#include "platform/testing/temp_dir.h"
#include "ui/dialogs/about_form.h"
#include "ui/dialogs/select_directory_form.h"
#include "ui/dialogs/task_description.h"
#include "ui/dialogs/track_bar_ex.h"
#include "ui/resources/version_reader.h"
#include "ui/shell/buzy_indicator.h"
#include "ui/testing/gui_test_app.h"

namespace morvis {
namespace {

class SmallWindowsTest : public ::testing::Test {
 protected:
  // Qt needs an application object before the first widget, so it is asked for ahead of the test
  // body.
  SmallWindowsTest() { testing::GuiApplication(); }

  // A deferred deletion is only a posted event, and processEvents leaves it waiting when no event
  // loop is running. Sending this one event type with a null receiver destroys the waiting objects
  // at once.
  static void DeleteLaterNow() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST(BusyIndicatorPlace, TopRightOfTheMainWindowBelowItsToolBars) {
  // Left edge plus width, less the indicator's 69 and a gap of 6: 0 + 1000 - 69 - 6 = 925. The
  // next case moves the window off the origin, so a forgotten left or top edge would show; it
  // expects (825, 132).
  EXPECT_EQ(BusyIndicatorPlace(QRect(0, 0, 1000, 700), 11, 0, 69).x(), 925);
  EXPECT_EQ(BusyIndicatorPlace(QRect(100, 50, 800, 600), -13, 30, 69), QPoint(100 + 800 - 69 - 6, 50 + 52 + 30));
}

TEST_F(SmallWindowsTest, BusyIndicatorHoldsPictureAndGauge) {
  TBuzyIndicator busy;
  EXPECT_EQ(busy.windowTitle(), "BuzyIndicator");
  EXPECT_EQ(busy.width(), 69);
  EXPECT_EQ(busy.Gauge()->geometry(), QRect(0, 95, 69, 11));
  EXPECT_TRUE(busy.windowFlags().testFlag(Qt::FramelessWindowHint));
  busy.ShowProgress(40);
  EXPECT_TRUE(busy.isVisible());
  EXPECT_EQ(busy.GaugePosition(), 40);
  busy.SetGaugeRange(1, 110);  // a video export runs its gauge to 110
  // 105 is above 100, so a gauge still at a progress bar's default range of 0 to 100 would fail
  // here.
  busy.SetGaugePosition(105);
  EXPECT_EQ(busy.GaugePosition(), 105);
}

TEST_F(SmallWindowsTest, CommentWindowStoresItsTextWhenClosed) {
  std::vector<std::string> description{"first line", "вторая строка"};
  int unchecked = 0;
  // The store callback overwrites the very vector the window is built from; this works because the
  // constructor copies the lines into the memo and keeps no reference to them.
  QPointer<TTaskDescription> window = new TTaskDescription(
      description, [&](const TTaskDescription::Lines& lines) { description = lines; }, [&] { ++unchecked; });
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Комментраий к задаче"));
  EXPECT_EQ(window->size(), QSize(300, 200));
  EXPECT_EQ(window->memo()->toPlainText(), QString::fromUtf8("first line\nвторая строка"));
  window->show();
  // Set on the memo directly and not through ShowLines, so it counts as an edit: it is stored at
  // once, and again by the close.
  window->memo()->setPlainText("changed\ntext");
  window->close();
  DeleteLaterNow();
  EXPECT_EQ(description, (std::vector<std::string>{"changed", "text"}));
  EXPECT_EQ(unchecked, 1);
  EXPECT_TRUE(window.isNull());
}

TEST_F(SmallWindowsTest, CommentWindowClosesWhenHiddenButNotWhenMinimised) {
  std::vector<std::string> description;
  int unchecked = 0;
  QMdiArea area;
  auto* window = new TTaskDescription(
      {"x"}, [&](const TTaskDescription::Lines& lines) { description = lines; }, [&] { ++unchecked; });
  // addSubWindow makes the frame the window's parent, which is where hideEvent looks for a
  // minimised frame.
  QPointer<QMdiSubWindow> frame = area.addSubWindow(window);
  QPointer<TTaskDescription> pointer(window);
  area.show();
  frame->show();
  frame->showMinimized();
  // A mistaken close would sit in a zero timer, so events have to run before the window can be
  // said to have survived.
  QApplication::processEvents();
  EXPECT_FALSE(pointer.isNull());
  EXPECT_EQ(unchecked, 0);
  frame->showNormal();
  // Hidden by itself, with the frame back to normal, so hideEvent queues a close. The order below
  // matters: processEvents runs that close, and only then is there a deletion to flush.
  window->hide();
  QApplication::processEvents();
  DeleteLaterNow();
  EXPECT_TRUE(pointer.isNull());
  // Nothing was edited and showing the lines stores nothing, so this "x" can only come from the
  // final store.
  EXPECT_EQ(description, std::vector<std::string>{"x"});
  EXPECT_EQ(unchecked, 1);
}

TEST_F(SmallWindowsTest, ReleasingTheCommentWindowStoresWithoutUnchecking) {
  std::vector<std::string> description;
  int unchecked = 0;
  QPointer<TTaskDescription> window = new TTaskDescription(
      {}, [&](const TTaskDescription::Lines& lines) { description = lines; }, [&] { ++unchecked; });
  window->memo()->setPlainText("note");
  // Release clears the closed callback before the window goes, hence the count of 0 below, where a
  // close or hide gives 1.
  window->Release();
  DeleteLaterNow();
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(description, std::vector<std::string>{"note"});
  EXPECT_EQ(unchecked, 0);
}

TEST_F(SmallWindowsTest, AboutBoxShowsTheBuildAndClosesOnAnyKey) {
  QPointer<TAboutForm> about = new TAboutForm;
  EXPECT_EQ(about->size(), QSize(450, 300));
  EXPECT_EQ(about->VersionInfo()->text(), " Build " + QString::fromStdString(VersionReader::FileVersion()) + "  ");
  // The label fills the bottom strip of the 300 pixel high form: 279 + 21 = 300.
  EXPECT_EQ(about->VersionInfo()->geometry(), QRect(0, 279, 450, 21));
  EXPECT_TRUE(about->VersionInfo()->alignment().testFlag(Qt::AlignRight));
  about->show();
  QTest::keyClick(about, Qt::Key_A);
  DeleteLaterNow();
  EXPECT_TRUE(about.isNull());

  about = new TAboutForm;
  about->show();
  // The click lands on the label, not on the form itself, and must still close the form.
  QTest::mouseClick(about->VersionInfo(), Qt::LeftButton);
  DeleteLaterNow();
  EXPECT_TRUE(about.isNull());
}

TEST_F(SmallWindowsTest, FolderChooserReturnsTheFolderSetAndCancelsByDefault) {
  testing::TempDir folder;
  std::filesystem::create_directories(folder / "package");
  const QString wanted = QString::fromStdString((folder / "package").string());
  TSelectDirectoryForm chooser;
  EXPECT_EQ(chooser.windowTitle(), QString::fromUtf8("Выбор папки пакета"));
  EXPECT_EQ(chooser.size(), QSize(223, 390));
  EXPECT_TRUE(chooser.CancelButton()->isDefault());
  EXPECT_EQ(chooser.CancelButton()->text(), "Cancel");
  // The chooser is never shown here, so the folder set has to be returned without showEvent having
  // run.
  chooser.SetDirectory(wanted);
  EXPECT_EQ(chooser.Directory(), wanted);
}

// The tree starts at the folder set, the one its path label names, and lists
// the folders in it (the file system lists them on a thread of its own); the
// folder box leads up to the folders above it, a double click down into one
// of the tree's.
TEST_F(SmallWindowsTest, FolderChooserStartsAtTheFolderSet) {
  testing::TempDir folder;
  std::filesystem::create_directories(folder / "z" / "package" / "inner");
  std::filesystem::create_directories(folder / "z" / "other");
  const auto path = [&](const char* p) { return (folder.path() / p).string(); };
  TSelectDirectoryForm chooser;
  chooser.SetDirectory(QString::fromStdString(path("z")));
  chooser.show();
  QTreeView* tree = chooser.DirectoryList();
  // The two rows are "other" and "package"; "inner" lies a level deeper and does not count. Rows
  // arrive only while events are processed, which qWaitFor does for up to five seconds.
  const auto listed = [&] { return tree->model()->rowCount(tree->rootIndex()) == 2; };
  ASSERT_TRUE(QTest::qWaitFor(listed, 5000));
  const auto* model = static_cast<const QFileSystemModel*>(tree->model());
  EXPECT_EQ(model->filePath(tree->rootIndex()).toStdString(), path("z"));
  EXPECT_EQ(chooser.PathLabel()->text().toStdString(), path("z"));
  EXPECT_EQ(chooser.Directory().toStdString(), path("z"));  // nothing picked: the folder set
  EXPECT_EQ(chooser.DriveBox()->currentText().toStdString(), path("z"));
  EXPECT_GE(chooser.DriveBox()->findText(QString::fromStdString(folder.path().string())), 0);
  EXPECT_GE(chooser.DriveBox()->findText(QStorageInfo(QString::fromStdString(path("z"))).rootPath()), 0);

  // A folder of the tree picked, then opened with a double click.
  const QModelIndex package = model->index(QString::fromStdString(path("z/package")));
  ASSERT_TRUE(package.isValid());
  tree->setCurrentIndex(package);
  EXPECT_EQ(chooser.Directory().toStdString(), path("z/package"));
  EXPECT_EQ(chooser.PathLabel()->text().toStdString(), path("z/package"));
  // visualRect answers in viewport coordinates, so the mouse events go to the viewport and not to
  // the tree.
  const QPoint on_package = tree->visualRect(package).center();
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, on_package);  // the press a double click follows
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, on_package);
  EXPECT_EQ(model->filePath(tree->rootIndex()).toStdString(), path("z/package"));
  EXPECT_EQ(chooser.PathLabel()->text().toStdString(), path("z/package"));

  // Up through the folder box.
  const int up = chooser.DriveBox()->findText(QString::fromStdString(folder.path().string()));
  // The tree now starts at z/package, so this entry lies two levels up and one choice skips over
  // "z".
  ASSERT_GE(up, 0);
  chooser.DriveBox()->setCurrentIndex(up);
  // Qt emits textActivated only for a user's choice, not for setCurrentIndex, so the test emits it
  // by hand.
  emit chooser.DriveBox()->textActivated(chooser.DriveBox()->currentText());
  EXPECT_EQ(model->filePath(tree->rootIndex()).toStdString(), folder.path().string());
}

TEST_F(SmallWindowsTest, TrackBarReportsClicksAndDoubleClicks) {
  TTrackBarEx bar;
  bar.setRange(0, 100);
  bar.resize(200, 24);
  bar.show();
  QSignalSpy clicks(&bar, &TTrackBarEx::OnClick);
  QSignalSpy double_clicks(&bar, &TTrackBarEx::OnDblClick);
  QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(150, 12));
  QTest::mouseDClick(&bar, Qt::LeftButton, {}, QPoint(150, 12));
  // The double click brings further button events that may count as clicks too, so clicks get a
  // lower bound while double clicks are counted exactly.
  EXPECT_GE(clicks.count(), 1);
  EXPECT_EQ(double_clicks.count(), 1);
}

}  // namespace
}  // namespace morvis
