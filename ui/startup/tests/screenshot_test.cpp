// Pictures of the main window for the record, written to the build tree
// (MORVIS_SCREENSHOT_DIR): a small model open, and the shipped example
// drawn, meshed and solved by its command file with the package's programs.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <filesystem>

#include "ui/mainform/main_form.h"
#include "ui/mainform/tests/project_files.h"
#include "ui/shell/mv_console.h"
#include "ui/startup/testing/running_program.h"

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

TEST(Screenshot, TheShippedExampleMeshedAndSolved) {
  morvis::testing::RunningProgram run;
  const std::filesystem::path programs = MORVIS_PROGRAM_DIR;
  const std::filesystem::path app = run.environment.app_dir();
  std::filesystem::copy_file(programs / "solvers" / "triangle.ini", run.environment.solvers() / "triangle.ini");
  std::filesystem::copy_file(programs / "Materials.mb", app / "Materials.mb",
                             std::filesystem::copy_options::overwrite_existing);
  for (const char* program : {"tri_main", "piezoaxi"}) std::filesystem::create_symlink(programs / program, app / program);
  ASSERT_TRUE(run.Start({MORVIS_EXAMPLES_DIR "/pzt_disk.inp"}));
  TMainForm* form = run.program.MainForm();
  form->setGeometry(0, 0, 1200, 800);
  std::filesystem::create_directories(MORVIS_SCREENSHOT_DIR);
  // The geometry and the mesh stages, one picture each.
  for (int stage : {0, 2}) {
    form->ShowStage(stage);
    const QImage picture = form->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    const std::string name = MORVIS_SCREENSHOT_DIR "/example_stage" + std::to_string(stage) + ".png";
    EXPECT_TRUE(picture.save(QString::fromStdString(name)));
  }
  for (const auto& box : run.boxes) ADD_FAILURE() << box.caption << ": " << box.text;
}

}  // namespace
}  // namespace morvis
