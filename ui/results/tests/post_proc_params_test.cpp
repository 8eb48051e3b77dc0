// The post-processor parameter window: the always-chosen entries, "&All" and
// OK writing the two mask files as POSTMASK does.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTabWidget>
#include <filesystem>

#include "kernel/testing/recording_services.h"
#include "ui/results/post_proc_params_form.h"
#include "ui/results/tests/solved_square.h"
#include "ui/testing/gui_test_app.h"

namespace morvis {
namespace {

TEST(PostProcParams, ChoicesBecomeTheMaskFiles) {
  testing::GuiApplication();
  testing::ScopedRecordingServices services;
  testing::SolvedSquare folder;
  TPostProcParams form;
  EXPECT_EQ(form.windowTitle().toStdString(), "Параметры постпроцессора");
  EXPECT_EQ(form.NodeOptions->count(), 8);
  EXPECT_EQ(form.ElemOptions->count(), 6);
  // The first three entries stay chosen, whatever is clicked.
  form.NodeOptions->item(1)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(form.NodeOptions->item(1)->checkState(), Qt::PartiallyChecked);
  form.NodeOptions->item(4)->setCheckState(Qt::Checked);   // nodal option 5
  form.ElemOptions->item(3)->setCheckState(Qt::Checked);   // element option 4
  ASSERT_TRUE(form.OkClick());
  // As POSTMASK,NODAL=5,ELEMENTAL=4 writes them.
  EXPECT_EQ(folder.dir.Read("solvers/MASKAU.TXT"), "    2\r\n    0\r\n    2\r\n");
  EXPECT_EQ(folder.dir.Read("solvers/MASKAE.TXT"), "    4\r\n    0\r\n    1\r\n    2\r\n    3\r\n");

  form.Pages->setCurrentIndex(1);
  form.AllClick();
  EXPECT_EQ(form.Choice().element.count(), 6u);
  EXPECT_EQ(form.Choice().nodal.count(), 4u);  // the other page as it was
  EXPECT_EQ(form.ElemOptions->item(0)->checkState(), Qt::PartiallyChecked);

  // A folder that cannot take the files: the box, and the window stays.
  std::filesystem::remove_all(folder.dir / "solvers");
  folder.dir.Write("solvers", "a file where the folder belongs");
  EXPECT_FALSE(form.OkClick());
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_NE(services.messages[0].text.find("MASKAU.TXT"), std::string::npos);
  EXPECT_EQ(services.messages[0].caption, "MORVIS postprocessor");
}

}  // namespace
}  // namespace morvis
