// The running program's windows follow the document whatever changed it: the
// task type chosen in a command file, a loaded project or NEWFILE; a point
// added with the mouse undone and redone from the menu; the areas panel's
// edits, which go out as command lines and come back with Undo.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <string>

#include "kernel/document/global_document.h"
#include "kernel/document/object_2d.h"
#include "kernel/materials/material_base.h"
#include "ui/mainform/main_form.h"
#include "ui/mainform/tests/project_files.h"
#include "ui/shell/mv_console.h"
#include "ui/startup/testing/running_program.h"
#include "ui/viewport/view_port.h"
#include "ui/views/view_port_form.h"
#include "ui/views/view_surface_widget.h"

namespace morvis {
namespace {

class DocumentFollowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.Start());
    form = run.program.MainForm();
    document = GlobalDocument();
    form->setGeometry(0, 0, 1200, 800);
    form->show();
  }

  QAction* MenuItem(const std::string& menu, const std::string& item) {
    for (QAction* top : form->menuBar()->actions())
      if (top->text().remove('&').toStdString() == menu && top->menu() != nullptr)
        for (QAction* a : top->menu()->actions())
          if (a->text().remove('&').toStdString() == item) return a;
    return nullptr;
  }

  int Run(const std::string& line) {
    int status = -1;
    std::string result;
    document->Console.ExecCommand(document, line, status, 1, result);
    return status;
  }

  std::string Box() const { return form->TaskTypeCB->currentText().toStdString(); }
  std::string StatusLine() const { return form->TaskTypeStatus->text().toStdString(); }
  bool TimeHistoryEnabled() { return form->Action("TimePostprocessor")->isEnabled(); }
  bool IntervalsEnabled() { return form->Button("IntervalBtn")->isEnabled(); }

  morvis::testing::RunningProgram run;
  TMainForm* form = nullptr;
  Object_2D* document = nullptr;
};

TEST_F(DocumentFollowTest, TheTaskTypeFollowsTheDocumentWhateverChangedIt) {
  // The console's "Из файла ..." runs the file through RUN; SSOL inside it
  // must reach the box, the status line and the task-dependent items.
  const std::string file = run.File("transient.inp");
  std::ofstream(file) << "SSOL,TRANSPLANE\nKP,0,0\n";
  ASSERT_EQ(Run("SSOL,HARMSYMM"), 0);
  ASSERT_EQ(Box(), "HARMSYMM");
  EXPECT_FALSE(TimeHistoryEnabled());
  ASSERT_EQ(Run("RUN," + file), 0);
  EXPECT_EQ(Box(), "TRANSPLANE");
  EXPECT_EQ(StatusLine(), "Тип задачи: TRANSPLANE");
  EXPECT_TRUE(TimeHistoryEnabled());
  EXPECT_TRUE(IntervalsEnabled());

  // NEWFILE keeps the task type the file chose, inside the same file too
  // (the box is redrawn only after the file).
  std::ofstream(file) << "SSOL,STATPLANE\nNEWFILE\nSSOL,MODALSYMM\nSSOL,TRANSSYMM\nNEWFILE\n";
  ASSERT_EQ(Run("RUN," + file), 0);
  EXPECT_EQ(document->TaskType, "TRANSSYMM");
  EXPECT_EQ(Box(), "TRANSSYMM");
  EXPECT_TRUE(TimeHistoryEnabled());

  // A project loaded by LOADFILE brings its own task type; a static one
  // turns the time-history item and the interval button off.
  morvis::testing::WriteProject(run.File("static.sdo"), {{"steel"}}, "STATSYMM");
  ASSERT_EQ(Run("LOADFILE," + run.File("static.sdo")), 0);
  EXPECT_EQ(Box(), "STATSYMM");
  EXPECT_EQ(StatusLine(), "Тип задачи: STATSYMM");
  EXPECT_FALSE(TimeHistoryEnabled());
  EXPECT_FALSE(IntervalsEnabled());
}

TEST_F(DocumentFollowTest, APointAddedWithTheMouseIsUndoneAndRedoneFromTheMenu) {
  form->ShowStage(0);
  TViewPortForm* geometry = form->Views().Get(ViewWindow::kGeometry);
  form->Button("AddMode")->click();
  form->Button("VertexMode")->click();
  const QPoint at(geometry->ShapeImage->width() / 2, geometry->ShapeImage->height() / 2);
  QTest::mouseClick(geometry->ShapeImage, Qt::LeftButton, Qt::NoModifier, at);
  ASSERT_EQ(document->Vertices.Count(), 2);
  const long double x = document->Vertices.GetItem(1)->X;

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    MenuItem("Правка", "Вернуть")->trigger();
    EXPECT_EQ(document->Vertices.Count(), 1);
    MenuItem("Правка", "Повторить")->trigger();
    ASSERT_EQ(document->Vertices.Count(), 2);
    EXPECT_EQ(document->Vertices.GetItem(1)->X, x);
  }
  // Nothing undone is left to redo (and after a new command nothing is):
  // the item says so in the status line and changes nothing.
  for (const char* before : {"", "KP,5,5"}) {
    SCOPED_TRACE(before);
    if (*before != 0) {
      MenuItem("Правка", "Вернуть")->trigger();
      ASSERT_EQ(Run(before), 0);
    }
    const int count = document->Vertices.Count();
    form->statusBar()->clearMessage();
    MenuItem("Правка", "Повторить")->trigger();
    EXPECT_EQ(document->Vertices.Count(), count);
    EXPECT_EQ(form->statusBar()->currentMessage().toStdString(), "Нечего повторять: ни одна команда не отменена");
  }
}

}  // namespace
}  // namespace morvis
