// POSTPROC with a stand-in post-processor program (fake_postprocessor.cpp)
// laid out in the test's program folder under the name its task file gives.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "solving/postproc/tests/postproc_test_fixture.h"
#include "solving/results/postprocessor_params.h"
#include "solving/results/read_run.h"
#include "solving/results/run_identity.h"

namespace morvis {
namespace {
namespace fs = std::filesystem;

class PostprocRunTest : public PostprocCommandTest {
 protected:
  void WriteTask(const std::string& task, const std::string& postprocessor) {
    env_.WriteTaskFile("[" + task + "]\nSolver=x.slv\nPostprocessor=" + postprocessor + "\n");
    document_.TaskType = task;
  }
  void InstallFakePostprocessor(const std::string& name) const {
    const fs::path target = env_.app_dir() / name;
    fs::copy_file(FAKE_POSTPROCESSOR, target, fs::copy_options::overwrite_existing);
    fs::permissions(target, fs::perms::owner_all, fs::perm_options::add);
  }
  void WriteSolversFile(const char* name, const std::string& text) const {
    std::ofstream(env_.solvers() / name, std::ios::binary) << text;
  }
  std::string ReadSolversFile(const char* name) const {
    std::ifstream in(env_.solvers() / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string WarningsLog() const {
    std::ifstream in(env_.app_dir() / "Morvis warnings.log", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  ResultSlotSet Slots(std::initializer_list<const char*> names) const {
    ResultSlotSet set;
    for (const char* name : names) set.set(static_cast<size_t>(FindResultName(name)));
    return set;
  }
};

TEST_F(PostprocRunTest, LoadsTheNodalFieldsOfAConsolePostprocessor) {
  // The ".exe" of the task file is compared without regard to case.
  for (const char* postprocessor : {"fakepost.exe", "FakePost.EXE"}) {
    SCOPED_TRACE(postprocessor);
    InstallFakePostprocessor("fakepost");
    WriteTask("STATPLANE", postprocessor);
    PostprocessorParams().TaskType = 1;
    // Left by an earlier run: must be gone, not read as this run's output.
    WriteSolversFile("uz_p.txt", "5\r\n5\r\n5\r\n");
    WriteSolversFile("El_9.txt", "1\r\n");
    WriteSolversFile("US_X.txt", "1\r\n");
    fs::remove(env_.app_dir() / "Morvis warnings.log");
    PostprocessorParams().ResultSlot = static_cast<std::uint8_t>(FindResultName("sxx"));  // shown before

    const Outcome out = Execute("POSTPROC");
    ASSERT_EQ(out.status, 0) << out.message;
    EXPECT_EQ(PostprocessorParams().ResultSlot, FindResultName("sxx"));  // computed again: still shown
    EXPECT_EQ(out.flags, 8);
    EXPECT_EQ(Result(1, "u"), 1.5L);
    EXPECT_EQ(Result(3, "u"), 3.5L);
    EXPECT_EQ(Result(1, "sxx"), 10.0L);
    EXPECT_EQ(Result(2, "sxx"), 20.0L);
    EXPECT_EQ(Result(3, "p"), 0.0L);
    EXPECT_EQ(PostprocessorParams().AvailableResults, Slots({"u", "v", "phi", "uvsum", "sxx"}));
    EXPECT_FALSE(fs::exists(env_.solvers() / "uz_p.txt"));
    EXPECT_FALSE(fs::exists(env_.solvers() / "El_9.txt"));
    EXPECT_FALSE(fs::exists(env_.solvers() / "US_X.txt"));
    EXPECT_TRUE(fs::exists(env_.solvers() / "EL_1.txt"));  // element files stay for the view

    // The unknown value is named in the warnings log; the others loaded.
    EXPECT_NE(WarningsLog().find("Не могу загрузить значение распределения Bogus - комплекс не предусмотрен на "
                                 "использование данной величины "),
              std::string::npos);
    EXPECT_EQ(WarningsLog().find("Sxx"), std::string::npos);
    ASSERT_FALSE(services_.progress.empty());
    EXPECT_EQ(services_.progress.back(), -1);  // the busy window is closed
  }
  bool output_shown = false;
  for (const std::string& line : services_.console)
    if (line.find("fake post-processor: done") != std::string::npos) output_shown = true;
  EXPECT_TRUE(output_shown);
}

TEST_F(PostprocRunTest, FailedRunsEndWithStatus2AndLoadNothing) {
  InstallFakePostprocessor("fakepost_fail");
  env_.InstallTestPlugin("full", "post.slv");
  struct FailCase {
    const char* postprocessor;
    const char* reason;  // part of the message
  };
  const FailCase cases[] = {
      {"fakepost_fail.exe", "exit code 3"},
      {"absent.exe", "absent.exe"},
      {"absent.slv", "absent.slv"},
  };
  for (const FailCase& c : cases) {
    SCOPED_TRACE(c.postprocessor);
    WriteTask("STATSYMM", c.postprocessor);
    PostprocessorParams().TaskType = 2;
    PostprocessorParams().AvailableResults = Slots({"u", "sxx"});  // from an earlier run
    PostprocessorParams().ResultSlot = static_cast<std::uint8_t>(FindResultName("sxx"));
    WriteSolversFile("UZ_Sxx.txt", "99\r\n99\r\n99\r\n");

    const Outcome out = Execute("POSTPROC");
    EXPECT_EQ(out.status, 2);
    EXPECT_NE(out.message.find("Не могу запустить постпроцессор у задачи \n(STATSYMM)"), std::string::npos)
        << out.message;
    EXPECT_NE(out.message.find(c.reason), std::string::npos) << out.message;
    EXPECT_EQ(Result(1, "sxx"), 0.0L);
    EXPECT_FALSE(fs::exists(env_.solvers() / "UZ_Sxx.txt"));
    EXPECT_EQ(PostprocessorParams().AvailableResults, Slots({"u", "v", "phi", "uvsum"}));
    EXPECT_EQ(PostprocessorParams().ResultSlot, 0);  // the earlier run's sxx is not shown
    EXPECT_EQ(services_.progress.back(), -1);
  }

  // A plug-in post-processor whose routine runs is a success.
  WriteTask("STATSYMM", "post.slv");
  const Outcome out = Execute("POSTPROC");
  EXPECT_EQ(out.status, 0) << out.message;
}

// The post-processor reads the solution and mesh files of the folder: when
// they are no longer the run the document's results came from (another
// process solved meanwhile), it is not started and nothing is loaded; once
// the folder is read again (SOLVE,true) it runs.
TEST_F(PostprocRunTest, TheFilesOfAnotherRunAreNotPostprocessed) {
  InstallFakePostprocessor("fakepost");
  WriteTask("STATPLANE", "fakepost.exe");
  PostprocessorParams().TaskType = 1;
  std::string failure;
  ASSERT_TRUE(WriteFolderRunIdentity("SOLVE", failure)) << failure;

  const Outcome out = Execute("POSTPROC");
  EXPECT_EQ(out.status, 2);
  EXPECT_EQ(out.message.rfind("Постпроцессор задачи (STATPLANE) не запущен: файлы результатов в папке solvers "
                              "заменены другим запуском (SOLVE, программа ",
                              0),
            0u)
      << out.message;
  EXPECT_EQ(Result(1, "sxx"), 0.0L);
  EXPECT_FALSE(fs::exists(env_.solvers() / "EL_1.txt"));  // the program did not run

  ASSERT_EQ(AdoptFolderRun(document_), "");
  EXPECT_EQ(Execute("POSTPROC").status, 0);
  EXPECT_EQ(Result(1, "sxx"), 10.0L);
}

// The post-processor cannot run without both masks; a program folder where
// none was ever chosen (a fresh installation) gets the fixed ones, and a mask
// that is there is the user's choice and stays.
TEST_F(PostprocRunTest, AMissingMaskIsWrittenWithTheFixedOptionsAndAChosenOneStays) {
  const std::string fixed_au = "    1\r\n    0\r\n", fixed_ae = "    3\r\n    0\r\n    1\r\n    2\r\n";
  const std::string chosen_au = "    2\r\n    0\r\n    2\r\n", chosen_ae = "    4\r\n    0\r\n    1\r\n    2\r\n    3\r\n";
  struct MaskCase {
    const char* name;
    std::optional<std::string> maskau, maskae;  // before the run
  };
  const MaskCase cases[] = {
      {"no mask", std::nullopt, std::nullopt},
      {"nodal mask chosen", chosen_au, std::nullopt},
      {"element mask chosen", std::nullopt, chosen_ae},
      {"both chosen", chosen_au, chosen_ae},
  };
  InstallFakePostprocessor("fakepost");
  WriteTask("STATSYMM", "fakepost.exe");
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.name);
    PostprocessorParams().TaskType = 2;
    for (const char* mask : {"MASKAU.TXT", "MASKAE.TXT"}) fs::remove(env_.solvers() / mask);
    if (c.maskau) WriteSolversFile("MASKAU.TXT", *c.maskau);
    if (c.maskae) WriteSolversFile("MASKAE.TXT", *c.maskae);

    const Outcome out = Execute("POSTPROC");
    ASSERT_EQ(out.status, 0) << out.message;
    EXPECT_EQ(ReadSolversFile("MASKAU.TXT"), c.maskau.value_or(fixed_au));
    EXPECT_EQ(ReadSolversFile("MASKAE.TXT"), c.maskae.value_or(fixed_ae));
  }

  // A mask that cannot be written stops the command before the run.
  fs::remove(env_.solvers() / "MASKAU.TXT");
  fs::remove(env_.solvers() / "MASKAE.TXT");
  fs::create_directory(env_.solvers() / "MASKAE.TXT");  // a folder in the file's place
  const Outcome out = Execute("POSTPROC");
  EXPECT_EQ(out.status, 2);
  EXPECT_EQ(out.message, "Ошибка доступа к файлу \n\\solvers\\MASKAE.TXT") << out.message;
}

TEST_F(PostprocRunTest, RefusesWithoutATaskFileOrPostprocessor) {
  document_.TaskType = "STATPLANE";
  Outcome out = Execute("POSTPROC");  // no task file at all
  EXPECT_EQ(out.status, 2);
  EXPECT_EQ(out.message, "Ошибка доступа к файлу \nmorvis_tasks.ini");

  WriteTask("TRANSPLANE", "");
  out = Execute("POSTPROC");
  EXPECT_EQ(out.status, 2);
  EXPECT_NE(out.message.find("TRANSPLANE"), std::string::npos) << out.message;
  EXPECT_EQ(services_.progress.back(), -1);
}

TEST_F(PostprocRunTest, FrequencyTaskRunsOnTheChosenFrequency) {
  InstallFakePostprocessor("fakepost");
  WriteTask("HARMPLANE", "fakepost.exe");
  PostprocessorParams().TaskType = 4;

  // Nothing to choose from, or nothing chosen: refused before any run.
  for (bool filled : {false, true}) {
    SCOPED_TRACE(filled);
    if (filled) ResultView().EigenList = {"100", "200"};
    const Outcome out = Execute("POSTPROC");
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(out.message, "Необходимо сначала выбрать частоту");
    EXPECT_FALSE(fs::exists(env_.solvers() / "UZ_U.txt"));
  }

  // Frequency steps: line 1 the frequency, then node and the real and
  // imaginary parts of u, v, phi, psi. The post-processor gets step 2 as
  // deform.txt and copies its real u into Sxx.
  WriteSolversFile("00000001.eg", "100\r\n1 1 0 0 0 0 0 0 0\r\n2 2 0 0 0 0 0 0 0\r\n3 3 0 0 0 0 0 0 0\r\n");
  WriteSolversFile("00000002.eg", "200\r\n1 7 0 0 0 0 0 0 0\r\n2 8 0 0 0 0 0 0 0\r\n3 9 0 0 0 0 0 0 0\r\n");
  ResultView().ItemIndex = 1;
  Outcome out = Execute("POSTPROC");
  ASSERT_EQ(out.status, 0) << out.message;
  EXPECT_EQ(Result(1, "sxx"), 7.0L);
  EXPECT_EQ(Result(3, "sxx"), 9.0L);
  EXPECT_TRUE(PostprocessorParams().AvailableResults.test(static_cast<size_t>(FindResultName("impsi"))));

  // The chosen step's file is gone: no run on an older deform.txt.
  ResultView().ItemIndex = 0;
  fs::remove(env_.solvers() / "00000001.eg");
  out = Execute("POSTPROC");
  EXPECT_EQ(out.status, 2);
  EXPECT_NE(out.message.find("00000001.eg"), std::string::npos) << out.message;
  EXPECT_EQ(Result(1, "sxx"), 7.0L);
}

// A modal run leaves every mode in DEFORM.TXT, mode 1 first; the
// post-processor reads the chosen mode's shape, not the first one.
TEST_F(PostprocRunTest, ModalTaskRunsOnTheChosenMode) {
  InstallFakePostprocessor("fakepost");
  WriteTask("MODALSYMM", "fakepost.exe");
  PostprocessorParams().TaskType = 3;
  WriteSolversFile("deform.txt", "1 1 0 0\r\n2 2 0 0\r\n3 3 0 0\r\n1 7 0 0\r\n2 8 0 0\r\n3 9 0 0\r\n");
  WriteSolversFile("deform.1", "1 1 0 0\r\n2 2 0 0\r\n3 3 0 0\r\n");
  WriteSolversFile("deform.2", "1 7 0 0\r\n2 8 0 0\r\n3 9 0 0\r\n");
  ResultView().EigenList = {"1) 0.1E+04", "2) 0.2E+04"};
  for (int mode : {2, 1}) {
    SCOPED_TRACE(mode);
    ResultView().ItemIndex = mode - 1;
    const Outcome out = Execute("POSTPROC");
    ASSERT_EQ(out.status, 0) << out.message;
    EXPECT_EQ(Result(1, "sxx"), mode == 2 ? 7.0L : 1.0L);
    EXPECT_EQ(Result(3, "sxx"), mode == 2 ? 9.0L : 3.0L);
  }

  // The chosen mode's file is gone: no run on another mode's shape.
  fs::remove(env_.solvers() / "deform.2");
  ResultView().ItemIndex = 1;
  const Outcome out = Execute("POSTPROC");
  EXPECT_EQ(out.status, 2);
  EXPECT_NE(out.message.find("deform.2"), std::string::npos) << out.message;
  EXPECT_EQ(Result(1, "sxx"), 1.0L);
}

// The chosen step or mode and the post-processor's field files are this
// mesh's only with one node line for each of its nodes: another count is
// another mesh's, refused naming the file and the line, and none of the
// run's fields is offered or loaded.
TEST_F(PostprocRunTest, FilesOfAnotherNodeCountAreRefused) {
  InstallFakePostprocessor("fakepost");
  WriteTask("HARMPLANE", "fakepost.exe");
  PostprocessorParams().TaskType = 4;
  ResultView().EigenList = {"100"};
  ResultView().ItemIndex = 0;
  WriteSolversFile("00000001.eg",
                   "100\r\n1 7 0 0 0 0 0 0 0\r\n2 8 0 0 0 0 0 0 0\r\n3 9 0 0 0 0 0 0 0\r\n"
                   "4 1 0 0 0 0 0 0 0\r\n");
  Outcome out = Execute("POSTPROC");
  EXPECT_EQ(out.status, 2);
  EXPECT_NE(out.message.find("00000001.eg, line 5: more node lines than the mesh has nodes (3)"), std::string::npos)
      << out.message;
  EXPECT_FALSE(fs::exists(env_.solvers() / "UZ_U.txt"));  // not run

  // A mesh of four nodes: the post-processor's files (three lines) are not its.
  WriteTask("STATPLANE", "fakepost.exe");
  PostprocessorParams().TaskType = 1;
  document_.MeshVertices.AddVertex(1, 1, 0);
  ASSERT_TRUE(DiscardFolderRunIdentity());  // the identity names the mesh of three nodes
  ASSERT_EQ(AdoptFolderRun(document_), "");
  PostprocessorParams().ResultSlot = static_cast<std::uint8_t>(FindResultName("sxx"));  // shown before
  out = Execute("POSTPROC");
  EXPECT_EQ(out.status, 2);
  EXPECT_NE(out.message.find("Результаты постпроцессора задачи (STATPLANE) не загружены:"), std::string::npos)
      << out.message;
  EXPECT_NE(out.message.find(".txt, line 4: missing (the mesh has 4 nodes)"), std::string::npos) << out.message;
  EXPECT_EQ(PostprocessorParams().AvailableResults, Slots({"u", "v", "phi", "uvsum"}));
  EXPECT_EQ(PostprocessorParams().ResultSlot, 0);
  EXPECT_EQ(Result(1, "sxx"), 0.0L);
}

}  // namespace
}  // namespace morvis
