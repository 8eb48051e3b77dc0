// A picture of the main window with a small model open, for the record:
// written to the build tree (MORVIS_SCREENSHOT_DIR/main_window.png).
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

}  // namespace
}  // namespace morvis
