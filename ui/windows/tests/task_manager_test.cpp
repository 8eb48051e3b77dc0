// The task manager offscreen over a program folder of its own: the task
// types and plug-ins it lists, and a task type added, bound to a solver and a
// mesher, and deleted in morvis_tasks.ini through its buttons.
#include "ui/windows/taskmanager/task_manager.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "kernel/testing/recording_services.h"
#include "kernel/tasks/ini_file.h"
#include "solving/config/testing/solving_test_environment.h"
#include "ui/testing/gui_test_app.h"
#include "ui/windows/tests/modal_answers.h"

namespace morvis {
namespace {

// Each test starts with one task type, STATPLANE, solved by b_full.slv, and two plug-ins. The
// tests click the manager's buttons, then check both its widgets and the file it wrote.
class TaskManagerTest : public ::testing::Test, public testing::WithGuiApplication {
 protected:
  TaskManagerTest() {
    environment.WriteTaskFile("[STATPLANE]\r\nTriangulator=\r\nSolver=b_full.slv\r\nPostprocessor=\r\n");
    // The tests address plug-ins by position, so these names matter: a_bare.slv is expected in the
    // first row and b_full.slv in the second.
    environment.InstallTestPlugin("bare", "a_bare.slv");
    environment.InstallTestPlugin("full", "b_full.slv");
  }
  // Loads the file again at each call, so an expectation sees what the manager has saved rather
  // than what it holds in memory.
  IniFile TaskFile() const { return IniFile::Load(environment.app_dir() / "morvis_tasks.ini"); }
  std::unique_ptr<TTaskManager> Open() {
    auto manager =
        std::make_unique<TTaskManager>(environment.app_dir() / "morvis_tasks.ini", environment.solvers());
    manager->show();
    return manager;
  }
  // Call this before clicking AddTaskBtn: the answer has to be waiting when the name dialog opens.
  // It also checks the name the dialog proposes.
  void NameTheNewTask(const char* name) {
    answers.Then<TNewTaskDesc>([name](TNewTaskDesc& dialog) {
      EXPECT_EQ(dialog.TaskName->text(), QString::fromUtf8("Без имени"));
      dialog.TaskName->setText(QString::fromUtf8(name));
      dialog.OkButton->click();
    });
  }

  testing::SolvingTestEnvironment environment;
  testing::ScopedRecordingServices services;
  testing::ModalAnswers answers;
};

TEST_F(TaskManagerTest, ListsTheTaskTypesAndTheValidPlugInsWithTheChosenOnesMarked) {
  auto manager = Open();
  EXPECT_EQ(manager->windowTitle(), QString::fromUtf8("Настройка решателей"));
  ASSERT_EQ(manager->TaskList->count(), 1);
  EXPECT_EQ(manager->CurTaskName->text(), "STATPLANE");
  // Three rows are the heading plus two plug-ins, since GridText counts the heading as row 0.
  ASSERT_EQ(manager->GridRowCount(), 3);
  EXPECT_EQ(manager->GridText(0, 2), "Дата создания");
  EXPECT_EQ(manager->GridText(1, 0), "a_bare.slv");
  EXPECT_EQ(manager->GridText(1, 3), "0.0");
  EXPECT_EQ(manager->GridText(1, 4), "-");
  EXPECT_EQ(manager->GridText(2, 1), "Тестовый решатель");
  EXPECT_EQ(manager->GridText(2, 3), "3.7");
  EXPECT_EQ(manager->GridText(2, 4), "+ V");  // the task type's solver
  EXPECT_EQ(manager->GridText(2, 5), "+");
  EXPECT_EQ(manager->GridText(2, 6), "");
}

TEST_F(TaskManagerTest, ATaskTypeIsAddedBoundAndDeleted) {
  auto manager = Open();
  NameTheNewTask("MYTASK");
  manager->AddTaskBtn->click();
  EXPECT_TRUE(TaskFile().HasSection("MYTASK"));
  EXPECT_EQ(TaskFile().Read("MYTASK", "Postprocessor"), "");
  EXPECT_EQ(manager->CurTaskName->text(), "MYTASK");
  EXPECT_EQ(manager->GridText(2, 4), "+") << "the new task type has no solver yet";

  // selectRow counts without the heading, so row 1 here is the plug-in that GridText finds in row
  // 2.
  manager->DLLList->selectRow(1);  // b_full.slv
  manager->SetSolver->click();
  manager->SetMeshBuilder->click();
  EXPECT_EQ(TaskFile().ReadString("MYTASK", "Solver", ""), "b_full.slv");
  EXPECT_EQ(TaskFile().ReadString("MYTASK", "Triangulator", ""), "b_full.slv");
  EXPECT_EQ(manager->GridText(2, 4), "+ V");
  EXPECT_EQ(manager->GridText(2, 5), "+ V");

  manager->DLLList->selectRow(0);  // a_bare.slv is no solver: nothing happens
  manager->SetSolver->click();
  EXPECT_EQ(TaskFile().ReadString("MYTASK", "Solver", ""), "b_full.slv");

  // Deleting asks for confirmation. One Yes is enough here because STATPLANE remains; the last
  // task type takes two.
  services.answers = {MessageAnswer::Yes};
  manager->DelTaskBtn->click();
  EXPECT_FALSE(TaskFile().HasSection("MYTASK"));
  EXPECT_EQ(manager->TaskList->count(), 1);
  EXPECT_EQ(manager->CurTaskName->text(), "STATPLANE");
  // With STATPLANE current again, the mark comes from its own Solver entry, not from the deleted
  // task type.
  EXPECT_EQ(manager->GridText(2, 4), "+ V");
}

TEST_F(TaskManagerTest, AnExistingOrUnusableNameAddsNothing) {
  auto manager = Open();
  // Differs from STATPLANE in case alone and must still count as the same name.
  NameTheNewTask("statplane");
  manager->AddTaskBtn->click();
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, "Задача типа \"statplane\" уже существует.");
  EXPECT_EQ(services.messages[0].caption, "MORVIS task manager");
  // A closing bracket would end the section heading early in the ini file, so the name is refused
  // with a second message.
  NameTheNewTask("A]B");
  manager->AddTaskBtn->click();
  EXPECT_EQ(services.messages.size(), 2u);
  answers.Then<TNewTaskDesc>([](TNewTaskDesc& dialog) { dialog.CancelButton->click(); });
  manager->AddTaskBtn->click();
  // None of the three attempts, duplicate, unusable or cancelled, may leave a trace in the file or
  // the list.
  EXPECT_EQ(TaskFile().SectionNames(), std::vector<std::string>{"STATPLANE"});
  EXPECT_EQ(manager->TaskList->count(), 1);
}

TEST_F(TaskManagerTest, DeletingTheOnlyTaskTypeAsksTwice) {
  auto manager = Open();
  // Yes to the first question and No to the second must keep the section.
  services.answers = {MessageAnswer::Yes, MessageAnswer::No};
  manager->DelTaskBtn->click();
  EXPECT_EQ(services.messages.size(), 2u);
  EXPECT_TRUE(TaskFile().HasSection("STATPLANE"));
  services.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
  manager->DelTaskBtn->click();
  EXPECT_TRUE(TaskFile().SectionNames().empty());
  EXPECT_EQ(manager->TaskList->count(), 0);
  EXPECT_EQ(manager->CurTaskName->text(), " ");
  // Without a current task type b_full.slv still shows that it can solve, but no choice is marked.
  EXPECT_EQ(manager->GridText(2, 4), "+");
}

}  // namespace
}  // namespace morvis
