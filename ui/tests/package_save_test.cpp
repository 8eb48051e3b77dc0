// "Сохранить пакет" in the running program, offscreen, with the package's
// own folder chooser: it starts at the folder its path names, the folder
// picked in it gets the solution's files, and the window says where the
// package went, or that it is not whole.
#include <gtest/gtest.h>

#include <QAction>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/testing/temp_dir.h"
#include "ui/dialogs/select_directory_form.h"
#include "ui/mainform/main_form.h"
#include "ui/shell/console_model.h"
#include "ui/shell/mv_console.h"
#include "ui/startup/testing/running_main_window.h"
#include "ui/windows/tests/modal_answers.h"

namespace morvis {
namespace {

class PackageSaveTest : public testing::RunningMainWindowTest {
 protected:
  void SetUp() override {
    StartProgram();
    // A solution's files in the exchange folder.
    for (const char* name : {"DEFORM.TXT", "00000001.EG"}) std::ofstream(run.environment.solvers() / name) << "1\n";
  }
  std::string Status() const { return form->statusBar()->currentMessage().toStdString(); }
  const std::string& ConsolePage() { return run.program.Console()->model().CommandText(); }
  void SavePackage() { form->Action("SavePackage")->trigger(); }
};

TEST_F(PackageSaveTest, TheChooserStartsAtItsFolderAndTheSaveSaysWhereThePackageWent) {
  testing::TempDir home;
  std::filesystem::create_directories(home / "packages" / "disk");
  // The chooser starts at the user's home the first time.
  const QByteArray saved_home = qgetenv("HOME");
  qputenv("HOME", QByteArray::fromStdString(home.path().string()));
  testing::ModalAnswers answers;
  std::string root, label;
  const std::string target = (home.path() / "packages" / "disk").string();
  answers.Then<TSelectDirectoryForm>([&](TSelectDirectoryForm& chooser) {
    QTreeView* tree = chooser.DirectoryList();
    const auto* model = static_cast<const QFileSystemModel*>(tree->model());
    root = model->filePath(tree->rootIndex()).toStdString();
    label = chooser.PathLabel()->text().toStdString();
    chooser.SetDirectory(QString::fromStdString((home.path() / "packages").string()));
    tree->setCurrentIndex(model->index(QString::fromStdString(target)));
    chooser.OkButton()->click();
  });
  SavePackage();
  qputenv("HOME", saved_home);
  ASSERT_TRUE(answers.Done());
  EXPECT_EQ(root, home.path().string());
  EXPECT_EQ(label, home.path().string());
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(target) / "DEFORM.TXT"));
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(target) / "00000001.EG"));
  const std::string said = "Пакет сохранён в папке " + target;
  EXPECT_EQ(Status(), said);
  EXPECT_NE(ConsolePage().find(said), std::string::npos);

  // The next time it starts where the last package went.
  answers.Then<TSelectDirectoryForm>([&](TSelectDirectoryForm& chooser) {
    root = static_cast<const QFileSystemModel*>(chooser.DirectoryList()->model())
               ->filePath(chooser.DirectoryList()->rootIndex())
               .toStdString();
    chooser.CancelButton()->click();
  });
  SavePackage();
  EXPECT_EQ(root, target);
}

TEST_F(PackageSaveTest, APackageNotWrittenWholeIsSaidToBeSo) {
  // A folder that is gone by the time the files are copied.
  const std::string gone = (run.environment.app_dir() / "gone").string();
  form->Dialogs().package_folder = [&](const std::string&) { return std::optional(gone); };
  SavePackage();
  EXPECT_FALSE(run.boxes.empty());  // why, for each file
  const std::string said = "Пакет в папке " + gone + " сохранён не полностью";
  EXPECT_EQ(Status(), said);
  EXPECT_NE(ConsolePage().find(said), std::string::npos);
  EXPECT_EQ(ConsolePage().find("Пакет сохранён"), std::string::npos);
}

}  // namespace
}  // namespace morvis
