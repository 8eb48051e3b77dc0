/*
 * Runs SETSOLVOPT, GETSOLVOPT and LISTSOLVOPT as command lines against solver plug-ins, with
 * task_type_ choosing the plug-in that answers. Options accepted by the shipped solvers land in
 * the shared SolverParameters record, from which functions such as WriteData1 fill the solver's
 * input files, so a test can follow a value from the command to the file. Status 0 comes with an
 * empty message, 1 is success with a text to show, and 2 is a failure.
 */
#include <gtest/gtest.h>

#include "kernel/tasks/current_plugin.h"
#include "platform/case_path.h"
#include "solving/config/solver_parameters.h"
#include "solving/input/parameter_files.h"
#include "solving/tests/command_test_fixture.h"

namespace morvis {
namespace {

class SolverOptionCommand : public SolutionCommandTest {
 protected:
  SolverOptionCommand() { env_.InstallShippedTasks(); }

  /// The input file as the next SOLVE writes it (into "solvers").
  std::string WrittenFile(void (*writer)(), const char* name) {
    // The writer gets no path and works in the current directory, which the guard puts back on
    // return. A file that was not written reads as empty text, so the callers' assertions on the
    // line count stop before any indexing.
    testing::ScopedCurrentDir in_solvers(env_.solvers());
    writer();
    return ReadFileNoCase(env_.solvers() / name).value_or("");
  }
};

// Only text closed by \r\n becomes a line: "a\r\nb\r\n" gives two lines, while "a\r\nb" gives just
// "a" and drops the rest.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

TEST_F(SolverOptionCommand, OmegaSetInAStaticTaskReachesData1) {
  const Outcome out = Execute("SETSOLVOPT,OMEGA,1000");
  EXPECT_EQ(out.status, 0) << out.message;
  EXPECT_EQ(out.message, "");
  EXPECT_EQ(out.flags, 0);
  const auto lines = Lines(WrittenFile(&WriteData1, "DATA1.txt"));
  ASSERT_EQ(lines.size(), 4u);
  // One option fills two lines of the file: 1000 is expected on both the third and the fourth.
  EXPECT_EQ(lines[2], " 1.00000000000000E+03");
  EXPECT_EQ(lines[3], " 1.00000000000000E+03");
  EXPECT_TRUE(services_.messages.empty());
}

TEST_F(SolverOptionCommand, EigenParametersSetInAModalTaskReachData19) {
  task_type_ = "MODALSYMM";
  EXPECT_EQ(Execute("SETSOLVOPT,EIGENNUM,4").status, 0);
  EXPECT_EQ(Execute("SETSOLVOPT,SHEAR,12000").status, 0);
  const auto lines = Lines(WrittenFile(&WriteData19, "DATA19.TXT"));
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[5], " 7.53982236861550E+04");  // 12000 Hz · 2π
  EXPECT_EQ(lines[6], "    4");
  EXPECT_EQ(lines[8], "    3");  // the eigen scheme, untouched
}

TEST_F(SolverOptionCommand, AnUnknownNameFailsWithTheAcceptedNames) {
  const Outcome out = Execute("SETSOLVOPT,EIGENNUM,4");  // not an option of the static task
  EXPECT_EQ(out.status, 2);
  EXPECT_EQ(out.message,
            "Библиотека не поддердивает программируемые параметры:\r\n"
            "Неизвестный параметр (EIGENNUM). Допустимые параметры: TaskType, Scheme, Omega");
  // The record is shared by the task types, so a refused name must not slip through to its field:
  // 6 stays, not 4.
  EXPECT_EQ(SolverParameters().EigenNum, 6);
}

TEST_F(SolverOptionCommand, GetsolvoptReturnsWhatSetsolvoptSet) {
  ASSERT_EQ(Execute("SETSOLVOPT,OMEGA,1000").status, 0);
  ASSERT_EQ(Execute("SETSOLVOPT,TASKTYPE,2").status, 0);
  const Outcome out = Execute("$O=GETSOLVOPT");
  EXPECT_EQ(out.status, 1);
  EXPECT_EQ(out.message, "Значения возвращены успешно");
  // Options that were not set are returned too, here Scheme, and the last one has no \r\n after
  // it.
  EXPECT_EQ(out.result, "TaskType=2\r\nScheme=3\r\nOmega=1000");
  EXPECT_EQ(VariableList().GetValue("O"), out.result);
}

TEST_F(SolverOptionCommand, ListsolvoptListsEveryOptionWithItsValue) {
  task_type_ = "HARMSYMM";
  ASSERT_EQ(Execute("SETSOLVOPT,GAMMA,0.6").status, 0);
  const Outcome out = Execute("LISTSOLVOPT");
  EXPECT_EQ(out.status, 1);
  const std::string heading = "Возможные значения параметров:\r\n";
  // A backward search from position 0 can match only there, so this checks that the message starts
  // with the heading.
  ASSERT_EQ(out.message.rfind(heading, 0), 0u) << out.message;
  // Lines would drop the last option if nothing closed it, hence the added \r\n.
  const auto lines = Lines(out.message.substr(heading.size()) + "\r\n");
  ASSERT_EQ(lines.size(), 6u);
  // The \r\n in front and the bracket behind pin a whole entry, so "Omega=0" could not match
  // "Omega=0.5". The first entry finds its \r\n at the end of the heading.
  for (const char* name : {"TaskType=1", "Scheme=3", "Omega=0", "BetaPhi=1", "Gamma=0.6", "BetaNew=0.25"})
    EXPECT_NE(out.message.find(std::string("\r\n") + name + "  ("), std::string::npos) << name;
}

TEST_F(SolverOptionCommand, ATaskTypeWithoutSolver) {
  task_type_ = "CYL3D";
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"SETSOLVOPT,OMEGA,1", "Адаптер солвера для задачи (CYL3D) не найден"},
      {"GETSOLVOPT", "Адаптер солвера для задачи (CYL3D) не найден"},
      {"LISTSOLVOPT", "Неправильная конфигурация решателя для задачи (CYL3D)"},
  };
  for (const auto& c : cases) {
    // Each case must show exactly one message of its own, so those of the case before are dropped.
    services_.messages.clear();
    const Outcome out = Execute(c.line);
    EXPECT_EQ(out.status, 2) << c.line;
    EXPECT_EQ(out.message, c.message);
    ASSERT_EQ(services_.messages.size(), 1u);
    EXPECT_EQ(services_.messages[0].text, "Неправильная конфигурация решателя");
    EXPECT_EQ(services_.messages[0].caption, "CYL3D");
  }
}

TEST_F(SolverOptionCommand, WhatThePluginAnswersBecomesTheStatus) {
  env_.InstallTestPlugin("full", "full.slv");
  env_.InstallTestPlugin("bare", "bare.slv");
  env_.WriteTaskFile("[FULL]\nSolver=full.slv\n[BARE]\nSolver=bare.slv\n");
  // Taken before any plug-in is called and compared at the end: the commands must leave the
  // working directory as they found it, also when the plug-in refuses or lacks the function.
  const auto before = std::filesystem::current_path();

  task_type_ = "FULL";
  Outcome out = Execute("SETSOLVOPT,HINT,1");
  EXPECT_EQ(out.status, 1);
  EXPECT_EQ(out.message, "принято с замечанием");
  out = Execute("SETSOLVOPT,GOOD,1");
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.message, "");

  // An empty value passes the name alone (the parser never gives one, the handler may).
  tCommandParametersList parameters;
  parameters.Append({"NAME", "", "TOL"});
  parameters.Append({"VALUE", "", ""});
  int flags = -1;
  std::string message, undo, result;
  // Called directly, past the parser. The plug-in's echoed refusal shows what reached it: "TOL",
  // without an equals sign.
  EXPECT_EQ(Cmd_SETSOLVOPT(parameters, flags, message, undo, 0, result), 2);
  EXPECT_EQ(message, "Библиотека не поддердивает программируемые параметры:\r\nне принято: TOL");

  task_type_ = "BARE";
  out = Execute("SETSOLVOPT,A,1");
  EXPECT_EQ(out.status, 2);
  EXPECT_EQ(out.message,
            "Библиотека не поддердивает программируемые параметры:\r\nУ библиотеки нет функции установки параметров");
  // Setting adds a second line about the missing function; these two commands give the first line
  // alone.
  for (const char* line : {"GETSOLVOPT", "LISTSOLVOPT"}) {
    out = Execute(line);
    EXPECT_EQ(out.status, 2) << line;
    EXPECT_EQ(out.message, "Библиотека не поддердивает программируемые параметры");
  }
  EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST_F(SolverOptionCommand, AMissingSolversFolderIsAFailureNotACrash) {
  LoadSolverForTask("STATSYMM");  // loaded while the folder is there
  // With the solver already loaded, the command itself runs into the missing folder and has to
  // turn that into status 2.
  std::filesystem::rename(env_.solvers(), env_.app_dir() / "moved");
  const Outcome out = Execute("GETSOLVOPT");
  EXPECT_EQ(out.status, 2);
  EXPECT_EQ(out.message.rfind("MORVIS solver error !Class ", 0), 0u) << out.message;
}

}  // namespace
}  // namespace morvis
