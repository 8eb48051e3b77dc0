// The running program's windows follow the document whatever changed it: the
// task type chosen in a command file, a loaded project or NEWFILE; points
// added with the mouse or typed undone and redone, level by level, from the
// menu or the console; the areas panel's
// edits, which go out as command lines and come back with Undo.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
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

#include "kernel/document/project/global_document.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/document/project/sdo_writer.h"
#include "kernel/lists/records/material_record.h"
#include "kernel/materials/material_base.h"
#include "kernel/materials/material_object.h"
#include "ui/editing/geometry_dialog_set.h"
#include "ui/editing/vertex_properties.h"
#include "ui/mainform/main_form.h"
#include "ui/shell/mv_console.h"
#include "ui/startup/testing/running_main_window.h"
#include "ui/testing/project_files.h"
#include "ui/viewport/engine/view_port.h"
#include "ui/views/view_port_form.h"
#include "ui/views/view_surface_widget.h"

namespace morvis {
namespace {

class DocumentFollowTest : public testing::RunningMainWindowTest {
 protected:
  QAction* MenuItem(const std::string& menu, const std::string& item) {
    for (QAction* top : form->menuBar()->actions())
      if (top->text().remove('&').toStdString() == menu && top->menu() != nullptr)
        for (QAction* a : top->menu()->actions())
          if (a->text().remove('&').toStdString() == item) return a;
    return nullptr;
  }

  std::string Box() const { return form->TaskTypeCB->currentText().toStdString(); }
  std::string StatusLine() const { return form->TaskTypeStatus->text().toStdString(); }
  bool TimeHistoryEnabled() { return form->Action("TimePostprocessor")->isEnabled(); }
  bool IntervalsEnabled() { return form->Button("IntervalBtn")->isEnabled(); }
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

// Three key points, undone three levels and redone three levels, from the
// menu (points added with the mouse) or typed in the console: every level
// is the document as it was, point for point, saved and read back too.
TEST_F(DocumentFollowTest, ThreeLevelsAreUndoneAndRedoneFromTheMenuOrTheConsole) {
  form->ShowStage(0);
  TViewPortForm* geometry = form->Views().Get(ViewWindow::kGeometry);
  TMVConsole* console = run.program.Console();
  using Points = std::vector<std::pair<long double, long double>>;
  const auto points = [&](const Object_2D& d) {
    Points all;
    for (int i = 1; i < d.Vertices.Count(); ++i) all.emplace_back(d.Vertices.GetItem(i)->X, d.Vertices.GetItem(i)->Y);
    return all;
  };
  const auto type = [&](const char* line) {
    console->CommandEdit->setText(QString::fromUtf8(line));
    QTest::keyClick(console->CommandEdit, Qt::Key_Return);
  };
  for (bool menu : {true, false}) {
    SCOPED_TRACE(menu ? "menu" : "console");
    ASSERT_EQ(Run("NEWFILE"), 0);
    std::vector<Points> levels = {points(*document)};
    if (menu) {
      form->Button("AddMode")->click();
      form->Button("VertexMode")->click();
      for (int k = 1; k <= 3; ++k) {
        QTest::mouseClick(geometry->ShapeImage, Qt::LeftButton, Qt::NoModifier,
                          QPoint(geometry->ShapeImage->width() * k / 5, geometry->ShapeImage->height() * k / 5));
        levels.push_back(points(*document));
      }
    } else {
      for (const char* line : {"KP,7,7", "KP,8,8", "KP,9,9"}) {
        type(line);
        levels.push_back(points(*document));
      }
    }
    ASSERT_EQ(levels.back().size(), 3u);
    for (int level = 2; level >= 0; --level) {
      if (menu)
        MenuItem("Правка", "Вернуть")->trigger();
      else
        type("UNDO");
      EXPECT_EQ(points(*document), levels[static_cast<size_t>(level)]) << "undone to " << level;
    }
    // The snapshot an Undo reloads is the journal's own business, not a line
    // of the user's history.
    EXPECT_FALSE(console->LogMemo->toPlainText().contains("#force", Qt::CaseInsensitive))
        << console->LogMemo->toPlainText().toStdString();
    for (int level = 1; level <= 3; ++level) {
      form->statusBar()->clearMessage();
      if (menu)
        MenuItem("Правка", "Повторить")->trigger();
      else
        type("REDO");
      EXPECT_EQ(points(*document), levels[static_cast<size_t>(level)]) << "redone to " << level;
      EXPECT_TRUE(form->statusBar()->currentMessage().isEmpty());
    }
    MenuItem("Правка", "Повторить")->trigger();
    EXPECT_EQ(form->statusBar()->currentMessage().toStdString(), "Нечего повторять: ни одна команда не отменена");
    EXPECT_EQ(points(*document), levels[3]);
    if (!menu) {
      // The history shows each repeat as the line it repeats.
      const QStringList history = console->LogMemo->toPlainText().split('\n', Qt::SkipEmptyParts);
      ASSERT_GE(history.size(), 6);
      EXPECT_EQ(history.mid(history.size() - 6).join(" | ").toStdString(),
                "REDO | KP,7,7 | REDO | KP,8,8 | REDO | KP,9,9");
    }
    const std::string file = run.File("redone.sdo");
    ASSERT_TRUE(SaveSdoFile50(*document, file));
    Object_2D copy;
    ASSERT_TRUE(copy.LoadFromFile(file, false));
    EXPECT_EQ(points(copy), levels[3]);
  }
}

TEST_F(DocumentFollowTest, AreasPanelEditsAreCommandLinesAndUndoShowsThePanelAsItWas) {
  MaterialObject& base = *GlobalMaterialBase();
  for (auto [name, type] : {std::pair{"PZT", kPiezoceramicMaterial}, {"Вода", kAcousticMedium}}) {
    MaterialRecord record = DefaultMaterialRecord();
    record.Name = name;
    record.TYPE = type;
    record.DENS = 1000;
    base.AppendEmpty();
    base.GoLast();
    base.WriteCurrent(record);
  }
  form->Views().FillMaterialNames();
  ASSERT_EQ(Run("RECT,0,0,10,5"), 0);
  form->ShowStage(1);
  TViewPortForm* areas = form->Views().Get(ViewWindow::kAreas);
  const auto logged = [&] { return document->Undo.CommandLog.back(); };
  const auto choose = [&](const char* material) {
    const int position = areas->AreaMaterialName->findText(QString::fromUtf8(material));
    ASSERT_GE(position, 0);
    areas->AreaMaterialName->setCurrentIndex(position);
    emit areas->AreaMaterialName->activated(position);
  };

  // "Автоматериалы" from the menu: the areas enclosed, the first one shown.
  MenuItem("Задача", "Автоматериалы")->trigger();
  EXPECT_EQ(logged(), "AUTOAREAS");
  ASSERT_EQ(document->Areas.Count(), 2);
  ASSERT_EQ(areas->AreaList->currentRow(), 0);
  const std::string without_material = document->Areas.GetItem(1).MaterialName;

  choose("PZT");
  EXPECT_EQ(logged(), "AREAM,1,MATERIAL=PZT");
  EXPECT_EQ(document->Areas.GetItem(1).MaterialName, "PZT");
  areas->Ux->click();
  const bool ux = areas->Ux->isChecked();
  EXPECT_EQ(logged(), std::string("AREAS,1,UX,SWITCH=") + (ux ? "TRUE" : "FALSE"));
  EXPECT_EQ(document->Areas.GetItem(1).DofFlags[0] > 0, ux);
  // An acoustic medium: the material, then the switches to leave Psi alone on.
  const size_t before_medium = document->Undo.UndoLog.size();
  choose("Вода");
  EXPECT_EQ(document->Areas.GetItem(1).DofFlags, (std::array<std::int32_t, 6>{0, 0, 0, 0, 1, 0}));
  EXPECT_TRUE(areas->Psi->isChecked());
  EXPECT_FALSE(areas->Ux->isChecked());
  const QString console = run.program.Console()->LogMemo->toPlainText();
  for (const char* line : {"AUTOAREAS", "AREAM,1,MATERIAL=PZT", "AREAS,1,XI,SWITCH=TRUE"})
    EXPECT_TRUE(console.contains(QString::fromUtf8(line))) << line;

  // Undo step by step: the panel shows each record as it was.
  for (size_t n = document->Undo.UndoLog.size() - before_medium; n > 0; --n) MenuItem("Правка", "Вернуть")->trigger();
  EXPECT_EQ(document->Areas.GetItem(1).MaterialName, "PZT");
  EXPECT_EQ(areas->AreaMaterialName->currentText().toStdString(), "PZT");
  EXPECT_EQ(areas->Ux->isChecked(), ux);
  EXPECT_FALSE(areas->Psi->isChecked());
  MenuItem("Правка", "Вернуть")->trigger();  // the switch
  EXPECT_EQ(areas->Ux->isChecked(), !ux);
  MenuItem("Правка", "Вернуть")->trigger();                              // the material
  EXPECT_EQ(document->Areas.GetItem(1).MaterialName, without_material);  // as it was, no " (=0)" mark
  EXPECT_EQ(areas->AreaMaterialName->currentIndex(), -1);
  MenuItem("Правка", "Вернуть")->trigger();  // the areas
  EXPECT_EQ(document->Areas.Count(), 1);
  EXPECT_EQ(areas->AreaList->count(), 0);
}

// The vertex dialog shows a key point of the open project, never one of the
// project before it.
TEST_F(DocumentFollowTest, TheVertexDialogFollowsANewOrLoadedProject) {
  form->ShowStage(0);
  TViewPortForm* geometry = form->Views().Get(ViewWindow::kGeometry);
  TPixelProperties2D* dialog = geometry->ToolDialogs()->VertexDialog();
  const auto add_point = [&] {
    form->Button("AddMode")->click();
    form->Button("VertexMode")->click();
    QTest::mouseClick(geometry->ShapeImage, Qt::LeftButton, Qt::NoModifier,
                      QPoint(geometry->ShapeImage->width() / 3, geometry->ShapeImage->height() / 3));
  };
  add_point();
  ASSERT_TRUE(dialog->isVisible());
  ASSERT_EQ(dialog->VertexNumber(), 1);

  ASSERT_EQ(Run("NEWFILE"), 0);  // no key point 1 any more: the dialog closes
  EXPECT_FALSE(dialog->isVisible());

  add_point();
  ASSERT_TRUE(dialog->isVisible());
  morvis::testing::WriteProject(run.File("other.sdo"), {});  // key point 1 at (0, 0)
  ASSERT_EQ(Run("LOADFILE," + run.File("other.sdo")), 0);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->VertexNumber(), 1);
  EXPECT_EQ(dialog->WorkingCopy().X, 0);
  EXPECT_EQ(dialog->WorkingCopy().Y, 0);
}

}  // namespace
}  // namespace morvis
