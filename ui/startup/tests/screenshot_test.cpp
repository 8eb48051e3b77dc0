// Pictures of the main window for the record, written to the build tree
// (MORVIS_SCREENSHOT_DIR): a small model open, the shipped example drawn,
// meshed and solved by its command file with the package's programs, ending
// on its potential in colour bands, and a mode shape of the same disk.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QFrame>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

#include "kernel/global/result_names.h"
#include "kernel/global/view_options.h"
#include "platform/case_path.h"
#include "ui/mainform/main_form.h"
#include "ui/resources/pictures.h"
#include "ui/results/popup_view_parameters.h"
#include "ui/results/results_panel.h"
#include "ui/results/time_history_form.h"
#include "ui/shell/mv_console.h"
#include "ui/startup/splash_screen.h"
#include "ui/startup/testing/running_program.h"
#include "ui/testing/project_files.h"
#include "ui/views/view_port_form.h"
#include "ui/views/view_surface_widget.h"

namespace morvis {
namespace {

TEST(Screenshot, MainWindowWithAModelOpen) {
  morvis::testing::RunningProgram run;
  morvis::testing::WriteProject(run.File("demo.sdo"), {{"steel"}, {"PZT-4"}});
  ASSERT_TRUE(run.Start({run.File("demo.sdo")}));
  TMainForm* form = run.program.MainForm();
  form->setGeometry(0, 0, 1200, 800);
  form->ShowStage(0);
  const QImage picture = form->grab().toImage();
  ASSERT_FALSE(picture.isNull());
  std::filesystem::create_directories(MORVIS_SCREENSHOT_DIR);
  EXPECT_TRUE(picture.save(MORVIS_SCREENSHOT_DIR "/main_window.png"));
}

// The splash and about picture: its subtitle stays within the picture, the
// picture's left and right edges free of its white text.
TEST(Screenshot, TheSplashSubtitleIsNotCut) {
  morvis::testing::GuiApplication();
  TSplashScreen splash;
  const QImage picture = splash.grab().toImage();
  std::filesystem::create_directories(MORVIS_SCREENSHOT_DIR);
  EXPECT_TRUE(picture.save(MORVIS_SCREENSHOT_DIR "/splash.png"));
  const QImage about = AboutPicture();
  int white_at_edges = 0, white_inside = 0;
  for (int y = 150; y < 240; ++y)
    for (int x = 0; x < about.width(); ++x) {
      const QColor c = about.pixelColor(x, y);
      const bool white = c.red() > 200 && c.green() > 200 && c.blue() > 200;
      (x < 6 || x >= about.width() - 6 ? white_at_edges : white_inside) += white;
    }
  EXPECT_EQ(white_at_edges, 0);
  EXPECT_GT(white_inside, 200);
}

// The package's own programs, the material base and the mesher's switches
// in the program folder of `run`.
void InstallPrograms(morvis::testing::RunningProgram& run) {
  const std::filesystem::path programs = MORVIS_PROGRAM_DIR;
  const std::filesystem::path app = run.environment.app_dir();
  std::filesystem::copy_file(MORVIS_SHIPPED_TRIANGLE_INI, run.environment.solvers() / "triangle.ini");
  std::filesystem::copy_file(programs / "Materials.mb", app / "Materials.mb",
                             std::filesystem::copy_options::overwrite_existing);
  for (const char* program : {"tri_main", "piezoaxi", "modalaxi", "acouaxi", "fieldaxi4"})
    std::filesystem::create_symlink(programs / program, app / program);
}

// Pixels of a picture in one colour, each channel within `slack`: the
// result bitmap has the preference's depth, 16 bits per pixel at first, which
// rounds off up to 4 of a channel; neighbouring bands lie 14 or more apart.
int CountColour(const QImage& picture, const QColor& colour, int slack = 0) {
  int n = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      n += std::abs(c.red() - colour.red()) <= slack && std::abs(c.green() - colour.green()) <= slack &&
           std::abs(c.blue() - colour.blue()) <= slack;
    }
  return n;
}

TEST(Screenshot, TheShippedExampleMeshedAndSolved) {
  morvis::testing::RunningProgram run;
  InstallPrograms(run);
  ASSERT_TRUE(run.Start({MORVIS_EXAMPLES_DIR "/pzt_disk.inp"}));
  TMainForm* form = run.program.MainForm();
  form->setGeometry(0, 0, 1200, 800);
  std::filesystem::create_directories(MORVIS_SCREENSHOT_DIR);

  // The example ends on the result view, its potential in bands from 0 V at
  // the bottom face (the lowest band) to 100 V at the top (the highest), with
  // the colour scale beside it.
  TViewPortForm* result = form->Views().Get(ViewWindow::kResult);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(ViewOptions().ResultSlot, 2);
  EXPECT_TRUE(result->ScalePanel->isVisible());
  result->Redraw(true);
  const QImage bands = result->ShapeImage->Surface().Image();
  EXPECT_EQ(ViewOptions().BitsPerPixel, 16);
  EXPECT_GT(CountColour(bands, QColor(142, 0, 0), 4), 50);
  EXPECT_GT(CountColour(bands, QColor(0, 0, 142), 4), 50);
  EXPECT_GT(CountColour(result->Legend(), QColor(142, 0, 0)), 10);  // the top swatch
  EXPECT_EQ(form->ClientArea()->activeSubWindow()->widget(), result);  // brought forward by the solve
  EXPECT_EQ(result->ScaleCaption->text().toStdString(), "phi, В");
  form->ShowStage(3);  // the stage's view over the whole client area, as at the window's full size
  const QImage picture = form->grab().toImage();
  EXPECT_TRUE(picture.save(MORVIS_SCREENSHOT_DIR "/example_result.png"));
  // The geometry and the mesh stages, one picture each.
  for (int stage : {0, 2}) {
    form->ShowStage(stage);
    const QImage stage_picture = form->grab().toImage();
    ASSERT_FALSE(stage_picture.isNull());
    const std::string name = MORVIS_SCREENSHOT_DIR "/example_stage" + std::to_string(stage) + ".png";
    EXPECT_TRUE(stage_picture.save(QString::fromStdString(name)));
  }
  for (const auto& box : run.boxes) ADD_FAILURE() << box.caption << ": " << box.text;
}

// The example's axial field is uniform (E = -U/h) and comes back from the
// solver with a spread of about 1e-8 of its size: one colour and one label,
// not 64 bands of round-off under labels that all read the same.
TEST(Screenshot, TheExamplesUniformFieldIsOneColourWithOneLabel) {
  morvis::testing::RunningProgram run;
  InstallPrograms(run);
  std::ofstream(run.File("field.inp")) << std::ifstream(MORVIS_EXAMPLES_DIR "/pzt_disk.inp").rdbuf()
                                       << "\nPOSTMASK,NODAL=0,ELEMENTAL=1\nPOSTPROC\nPOSTVALNAME,NAME=EZ\n";
  ASSERT_TRUE(run.Start({run.File("field.inp")}));
  TMainForm* form = run.program.MainForm();
  form->setGeometry(0, 0, 1200, 800);
  form->ShowStage(3);
  TViewPortForm* result = form->Views().Get(ViewWindow::kResult);
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(kResultNames[ViewOptions().ResultSlot], std::string("Ez"));
  result->Redraw(true);
  EXPECT_EQ(result->ScaleCaption->text().toStdString(), "Ez, В/м");
  // The scale: every swatch the one colour, one line of text.
  const QImage& legend = result->Legend();
  std::set<QRgb> swatches;
  for (int y = 8; y < legend.height() - 10; y += 5) swatches.insert(legend.pixel(5, y));
  EXPECT_EQ(swatches.size(), 1u);
  int labelled_rows = 0;
  for (int y = 0; y < legend.height(); ++y) {
    bool ink = false;
    for (int x = 12; x < legend.width() && !ink; ++x) ink = qRed(legend.pixel(x, y)) < 128;
    labelled_rows += ink;
  }
  EXPECT_LE(labelled_rows, 12);
  std::filesystem::create_directories(MORVIS_SCREENSHOT_DIR);
  EXPECT_TRUE(form->grab().toImage().save(MORVIS_SCREENSHOT_DIR "/example_uniform_field.png"));
  for (const auto& box : run.boxes) ADD_FAILURE() << box.caption << ": " << box.text;
}

// The disk's natural frequencies, its first mode animated over the slider and
// shown deformed at the quarter (the largest amplitude) in bands of the
// displacement sum.
TEST(Screenshot, AModeShapeOfTheDisk) {
  morvis::testing::RunningProgram run;
  InstallPrograms(run);
  std::ofstream(run.File("modes.inp"))
      << "NEWFILE\nSSOL,MODALSYMM\nUNITS,MM\nKP,0,0\nKP,10,0\nKP,10,2\nKP,0,2\n"
         "LINEKP,1,2\nLINEKP,2,3\nLINEKP,3,4\nLINEKP,4,1\nADDAREA,5,1,MATERIAL=PZT-4\n"
         "MV,1,PHI_S1,0\nMV,1,PHI_S2,0\nMV,3,PHI_S1,0\nMV,3,PHI_S2,0\nMV,4,UN_S1,0\nMV,4,UN_S2,0\n"
         "MV,1,UN_S1,0\nMV,1,UN_S2,0\nMESH\nSETSOLVOPT,EIGENNUM,3\nSETSOLVOPT,SHEAR,50000\nSOLVE,false\n"
         "POSTVALNAME,NAME=UVSUM\n";
  ASSERT_TRUE(run.Start({run.File("modes.inp")}));
  TMainForm* form = run.program.MainForm();
  form->setGeometry(0, 0, 1200, 800);
  TViewPortForm* result = form->Views().Get(ViewWindow::kResult);
  ASSERT_NE(result, nullptr);
  TResultsPanel* panel = result->ResultsPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_GT(panel->EigenList->count(), 0) << (run.boxes.empty() ? "" : run.boxes[0].text);
  EXPECT_EQ(panel->EigenList->currentRow(), 0);
  panel->RunPopup = [](TPopupViewParameters& popup) {
    popup.ShowDeform->click();
    popup.Deform_FE->setChecked(true);
  };
  panel->ShowPostprocParamsClick();
  form->ShowStage(3);
  result->ZoomOut->click();  // room for the shape's swing around the disk
  const QImage rest = result->ShapeImage->Surface().Image().copy();
  // One oscillation over the slider: the two extremes differ from the rest
  // and from each other, and 100 is the shape at rest again.
  panel->SetDeformation(75);
  const QImage three_quarters = result->ShapeImage->Surface().Image().copy();
  panel->SetDeformation(100);
  EXPECT_EQ(result->ShapeImage->Surface().Image(), rest);
  panel->SetDeformation(25);
  const QImage quarter = result->ShapeImage->Surface().Image().copy();
  EXPECT_NE(quarter, rest);
  EXPECT_NE(three_quarters, rest);
  EXPECT_NE(three_quarters, quarter);
  std::filesystem::create_directories(MORVIS_SCREENSHOT_DIR);
  EXPECT_TRUE(form->grab().toImage().save(MORVIS_SCREENSHOT_DIR "/example_mode.png"));
  for (const auto& box : run.boxes) ADD_FAILURE() << box.caption << ": " << box.text;
}

// A half disc driven at its face, swept over five frequencies by the
// harmonic solver: the time history of two mesh nodes over the steps, its
// text export checked against the step files themselves (u in metres there,
// in the project's millimetres in the window).
TEST(Screenshot, TheHistoryOfNodesOverAHarmonicSweep) {
  morvis::testing::RunningProgram run;
  InstallPrograms(run);
  std::ofstream(run.File("sweep.inp"))
      << "NEWFILE\nSSOL,HARMSYMM\nUNITS,MM\nKP,0,0\nKP,10,0\nKP,10,1\nKP,0,1\n"
         "LINEKP,1,2\nLINEKP,2,3\nLINEKP,3,4\nLINEKP,4,1\nADDAREA,5,0.5,MATERIAL=PZT-4\n"
         "MV,1,UN_S1,0\nMV,1,UN_S2,0\nMV,4,UN_S1,0\nMV,4,UN_S2,0\nMV,1,PHI_S1,0\nMV,1,PHI_S2,0\n"
         "MV,3,PHI_S1,50\nMV,3,PHI_S2,50\nMESH\nOMEGA,100000,120000,SUB=4,SHOW=1\nSOLVE,false\n";
  ASSERT_TRUE(run.Start({run.File("sweep.inp")}));
  TMainForm* form = run.program.MainForm();
  form->setGeometry(0, 0, 1200, 800);
  TViewPortForm* result = form->Views().Get(ViewWindow::kResult);
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->ResultsPanel()->EigenList->count(), 5) << (run.boxes.empty() ? "" : run.boxes[0].text);
  EXPECT_EQ(ViewOptions().TaskType, 4);

  TimeHistoryNodeHook(2, -1, 10);  // the first click opens the window and plots node 2
  TTimeHistoryPostprocForm* window = TimeHistoryHookTarget();
  ASSERT_NE(window, nullptr);
  TimeHistoryNodeHook(2, -1, 10);
  TimeHistoryNodeHook(3, -1, 10);
  const std::string text = window->AsText();
  std::istringstream rows(text.substr(text.find("FREQUENCY")));
  std::string row;
  std::getline(rows, row);
  EXPECT_EQ(row, "FREQUENCY\tУзел 2: U, мм\tУзел 3: U, мм");  // node, quantity and unit per column
  for (int step = 1; step <= 5; ++step) {
    ASSERT_TRUE(std::getline(rows, row)) << step;
    std::istringstream cells(row);
    double x = 0, y2 = 0, y3 = 0;
    cells >> x >> y2 >> y3;
    // The step file: its frequency, then per node Re u, Im u, Re v, ...
    const auto name = FindPathNoCase(run.environment.solvers() / ("0000000" + std::to_string(step) + ".eg"));
    ASSERT_TRUE(name) << step;
    std::ifstream file(*name);
    double frequency = 0, u[4] = {};
    file >> frequency;
    for (int node = 1; node <= 3; ++node) {
      double number = 0, values[8];
      file >> number;
      for (double& v : values) file >> v;
      u[node] = values[0];
    }
    EXPECT_DOUBLE_EQ(x, frequency);
    EXPECT_DOUBLE_EQ(frequency, 100000 + 5000 * (step - 1));
    EXPECT_NEAR(y2, 1000 * u[2], 1e-12 * std::abs(1000 * u[2])) << step;
    EXPECT_NEAR(y3, 1000 * u[3], 1e-12 * std::abs(1000 * u[3])) << step;
  }
  EXPECT_FALSE(std::getline(rows, row));
  window->resize(775, 420);
  std::filesystem::create_directories(MORVIS_SCREENSHOT_DIR);
  EXPECT_TRUE(window->grab().toImage().save(MORVIS_SCREENSHOT_DIR "/time_history.png"));
  window->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (const auto& box : run.boxes) ADD_FAILURE() << box.caption << ": " << box.text;
}

}  // namespace
}  // namespace morvis
