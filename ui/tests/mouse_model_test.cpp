// The shipped example's model (a PZT-4 disk 20 mm across, 2 mm thick,
// electrodes on both faces with 100 V between them, held on the axis and the
// lower face) made with the mouse and the dialogs alone in the running
// program, meshed and solved with the package's programs: it gives the values
// the example's command file gives. A picture of each stage goes to the
// build tree.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <filesystem>

#include "kernel/command/files/command_file.h"
#include "kernel/command/variables/variable_list.h"
#include "kernel/command/xml/xml_helpers.h"
#include "kernel/document/project/global_document.h"
#include "kernel/document/project/object_2d.h"
#include "ui/dialogs/oj_spin_box.h"
#include "ui/editing/edge_properties.h"
#include "ui/editing/geometry_dialog_set.h"
#include "ui/mainform/main_form.h"
#include "ui/startup/testing/running_program.h"
#include "ui/views/view_port_form.h"
#include "ui/views/view_surface_widget.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;

class MouseModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path programs = MORVIS_PROGRAM_DIR;
    const fs::path app = run.environment.app_dir();
    fs::copy_file(MORVIS_SHIPPED_TRIANGLE_INI, run.environment.solvers() / "triangle.ini");
    fs::copy_file(programs / "Materials.mb", app / "Materials.mb", fs::copy_options::overwrite_existing);
    for (const char* program : {"tri_main", "piezoaxi"}) fs::create_symlink(programs / program, app / program);
    ASSERT_TRUE(run.Start());
    form = run.program.MainForm();
    document = GlobalDocument();
    form->setGeometry(0, 0, 1200, 800);
    form->show();
  }

  long double Value(const std::string& line) {
    int status = -1;
    std::string result;
    document->Console.ExecCommand(document, line, status, 1, result);
    EXPECT_EQ(status, 0) << line;
    return std::strtold(GetXMLAttr(result, "DEFAULT").c_str(), nullptr);
  }
  static void Click(TViewPortForm* view, long double x, long double y) {
    const QPoint at(view->Port()->WorldToPixelX(x), view->Port()->WorldToPixelY(y));
    QTest::mouseClick(view->ShapeImage, Qt::LeftButton, Qt::NoModifier, at);
  }
  void Picture(const char* name) {
    fs::create_directories(MORVIS_SCREENSHOT_DIR);
    form->grab().save(QString(MORVIS_SCREENSHOT_DIR "/") + name);
  }

  morvis::testing::RunningProgram run;
  TMainForm* form = nullptr;
  Object_2D* document = nullptr;
};

TEST_F(MouseModelTest, TheShippedExampleMadeByMouseSolvesAsItsCommandFile) {
  // The task type and the unit, as the user picks them.
  form->TaskTypeCB->setCurrentIndex(form->TaskTypeCB->findText("STATSYMM"));
  form->MeasureItems[0]->click();  // "мм"
  form->ShowStage(0);
  TViewPortForm* geometry = form->Views().Get(ViewWindow::kGeometry);
  // 1/16 mm per pixel, world (0, 0) at pixel (100, 300): the corners fall on pixels.
  ViewTransform t;
  t.ScaleX = t.ScaleY = 0.0625L;
  t.OriginX = -6.25L;
  t.OriginY = 18.75L;
  geometry->Port()->SetTransform(t);

  // The cross-section: a rectangle dragged from (0, 2) to (10, 0).
  form->Button("RectMode")->click();
  QTest::mousePress(geometry->ShapeImage, Qt::LeftButton, Qt::NoModifier, QPoint(100, 268));
  QTest::mouseMove(geometry->ShapeImage, QPoint(180, 290));
  QTest::mouseMove(geometry->ShapeImage, QPoint(260, 300));
  QTest::mouseRelease(geometry->ShapeImage, Qt::LeftButton, Qt::NoModifier, QPoint(260, 300));
  ASSERT_EQ(document->Edges.Count(), 5);

  // The conditions, edge by edge in the edge dialog.
  form->Button("SelectMode")->click();
  form->Button("EdgeMode")->click();
  TEdgeProperties* edge = geometry->ToolDialogs()->EdgeDialog();
  Click(geometry, 5, 0);  // the lower face: held axially, at 0 V
  edge->rows[0].on[0]->click();
  edge->rows[2].on[0]->click();
  edge->BitBtn1->click();
  Click(geometry, 0, 1);  // the axis: no radial displacement
  edge->rows[0].on[0]->click();
  edge->BitBtn1->click();
  Click(geometry, 5, 2);  // the upper face: 100 V
  edge->rows[2].on[0]->click();
  edge->rows[2].s1[0]->SetText("100");
  edge->BitBtn1->click();
  Picture("mouse_model_conditions.png");

  // The area and its material, in the areas view.
  form->ShowStage(1);
  TViewPortForm* areas = form->Views().Get(ViewWindow::kAreas);
  areas->AddArea->click();
  Click(areas, 5, 1);
  const int pzt = areas->AreaMaterialName->findText("PZT-4");
  ASSERT_GE(pzt, 0);
  areas->AreaMaterialName->setCurrentIndex(pzt);
  emit areas->AreaMaterialName->activated(pzt);
  ASSERT_EQ(document->Areas.Count(), 2);
  EXPECT_EQ(document->Areas.GetItem(1).MaterialName, "PZT-4");

  // Mesh and solve with the tool buttons.
  form->Button("BuildMesh")->click();
  ASSERT_TRUE(document->Meshed);
  form->Button("ShowResult")->click();
  ASSERT_TRUE(document->Solved);
  form->ShowStage(2);
  Picture("mouse_model_mesh.png");
  const long double uz = Value("VALUE,5,1,R=1"), phi = Value("VALUE,5,1,R=2");

  // Every change went out as a command line.
  const std::vector<std::string>& log = document->Undo.CommandLog;
  for (const char* line : {"RECT,0,2,10,0,0,True", "MV,4,UN_S1,0", "MV,4,PHI_S1,0", "MV,1,UN_S1,0",
                           "MV,2,PHI_S1,100", "MV,2,PHI_S2,100", "MESH,false", "SOLVE,false"})
    EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
  // The area's seed is wherever the press fell inside.
  EXPECT_NE(std::find_if(log.begin(), log.end(),
                         [](const std::string& l) { return l.rfind("ADDAREA,", 0) == 0 && l.ends_with(",0,HOLE=FALSE"); }),
            log.end());

  // The command file on the same program.
  std::string message, result;
  RunCommandFile(document->Console, document, MORVIS_EXAMPLES_DIR "/pzt_disk.inp", message, result, 1);
  const long double uz_file = std::strtold(GetXMLAttr(VariableList().GetValue("UZ"), "DEFAULT").c_str(), nullptr);
  const long double phi_file = std::strtold(GetXMLAttr(VariableList().GetValue("PHI"), "DEFAULT").c_str(), nullptr);
  ASSERT_NE(uz_file, 0) << message;
  EXPECT_NEAR(static_cast<double>(uz), static_cast<double>(uz_file), 1e-9 * std::fabs(static_cast<double>(uz_file)));
  EXPECT_NEAR(static_cast<double>(phi), static_cast<double>(phi_file), 1e-9 * 50);
  EXPECT_NEAR(static_cast<double>(phi), 50, 1e-6);
  for (const auto& box : run.boxes) ADD_FAILURE() << box.caption << ": " << box.text;
}

}  // namespace
}  // namespace morvis
