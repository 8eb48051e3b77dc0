// Clearing "solvers" before a run and copying a solution between folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "kernel/testing/recording_services.h"
#include "platform/file_replace.h"
#include "platform/testing/temp_dir.h"
#include "solving/config/testing/solving_test_environment.h"
#include "solving/results/run_identity.h"
#include "solving/solve/solver_folder_files.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;

std::set<std::string> FilesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

void Touch(const fs::path& file, const std::string& text = "x") { std::ofstream(file, std::ios::binary) << text; }

TEST(ClearSolverFolder, RemovesResultsAndKeepsMasksInAnyCase) {
  testing::SolvingTestEnvironment env;
  testing::ScopedRecordingServices services;
  // With the results go the files a stopped run left aside and the run's
  // identity: the folder then holds no run anyone read.
  for (const char* name : {"00000001.EG", "00000002.tm", "DEFORM.TXT", "deform.1", "Deform.Txt.bak", "DATA11.txt",
                           "~00000003.EG", "~AI.TXT", "morvis.run", "MaskAU.TXT", "maskae.txt", "a_poly.pol",
                           "triangle.ini", "piezo.slv"})
    Touch(env.solvers() / name);
  EXPECT_TRUE(ClearSolverFolder());
  EXPECT_EQ(FilesIn(env.solvers()),
            (std::set<std::string>{"MaskAU.TXT", "maskae.txt", "a_poly.pol", "triangle.ini", "piezo.slv"}));
  EXPECT_TRUE(services.messages.empty());
}

// The number of a process that ran and is gone.
std::string GoneProcessId() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return std::to_string(child);
}

// What a run killed halfway left half-written goes with the results; a side
// file of a process that still runs (one writing the mesher's switches,
// which takes no lock) stays. Before, the side files and the mesher's
// files under their temporary names stayed for good.
TEST(ClearSolverFolder, RemovesWhatARunKilledHalfwayLeftHalfWritten) {
  testing::SolvingTestEnvironment env;
  testing::ScopedRecordingServices services;
  const std::string gone = GoneProcessId();
  const std::string live = SideFilePath(env.solvers() / "triangle.ini").filename().string();
  for (const std::string& name :
       std::vector<std::string>{"a_poly.nod.part", "A_POLY.ELE.PART", "a_poly.edg.part", "deform.txt.part",
                                "a_poly.nod.copying", "grusf.txt." + gone + ".saving", "a_poly.pol." + gone + ".saving",
                                live, std::string("a_poly.pol"), std::string("a_poly.nod"), std::string("notes.part")})
    Touch(env.solvers() / name);
  EXPECT_TRUE(ClearSolverFolder());
  EXPECT_EQ(FilesIn(env.solvers()), (std::set<std::string>{live, "a_poly.pol", "a_poly.nod", "notes.part"}));
}

TEST(CopySolverFiles, CopiesTheSolutionAndNeverLosesATargetToAFailedCopy) {
  testing::ScopedRecordingServices services;
  testing::TempDir source;
  testing::TempDir target;
  for (const char* name : {"00000001.eg", "DEFORM.TXT", "deform.2", "a_poly.nod", "MASKAU.TXT", "notes.doc",
                           "~00000002.eg",                         // cut short when its run was stopped
                           "a_poly.ele.part", "deform.txt.part"})  // a mesher's and a reading's, killed halfway
    Touch(source / name, std::string("new ") + name);
  Touch(target / "deform.txt", "old deform");  // a case-variant is replaced, not twinned
  EXPECT_TRUE(CopySolverFiles(source.path(), target.path()));
  EXPECT_EQ(FilesIn(target.path()), (std::set<std::string>{"00000001.eg", "deform.txt", "deform.2", "a_poly.nod"}));
  EXPECT_EQ(target.Read("deform.txt"), "new DEFORM.TXT");

  // A target that cannot be replaced (here a folder of that name) stays, the
  // failure is shown, and the other files are still copied.
  fs::remove(target / "deform.2");
  fs::create_directory(target / "deform.2");
  Touch(target / "deform.2" / "inside");
  Touch(source / "DATA1.TXT", "new data");
  EXPECT_FALSE(CopySolverFiles(source.path(), target.path()));
  EXPECT_TRUE(fs::exists(target / "deform.2" / "inside"));
  EXPECT_EQ(target.Read("DATA1.TXT"), "new data");
  ASSERT_FALSE(services.messages.empty());
  EXPECT_EQ(services.messages[0].caption, "MORVIS solver");
  EXPECT_EQ(services.messages[0].text.rfind("Произошла стандартная ошибка:\r", 0), 0u);
  for (const auto& entry : fs::directory_iterator(target.path()))
    EXPECT_EQ(entry.path().string().find(".copying"), std::string::npos) << entry.path();
}

// A package copied into "solvers" is no run that a process has read: the
// folder's run identity goes, so that no process takes the copied files for
// the run it read before (it reads them with SOLVE,true first).
TEST(CopySolverFiles, ACopyIntoSolversIsNoRunAnyoneRead) {
  testing::SolvingTestEnvironment env;
  testing::ScopedRecordingServices services;
  testing::TempDir package;
  Touch(package / "00000001.eg", "package");
  std::string failure;
  ASSERT_TRUE(WriteFolderRunIdentity("SOLVE", failure)) << failure;
  EXPECT_TRUE(CopySolverFiles(package.path(), env.solvers()));
  EXPECT_EQ(FilesIn(env.solvers()).count(kRunIdentityFileName), 0u);
  EXPECT_FALSE(FolderRunIdentity());
  EXPECT_EQ(FilesIn(env.solvers()).count("00000001.eg"), 1u);
}

// The files of a run that did not finish (its solver killed, or morvis) are
// no solution to keep: a copy out of "solvers" refuses them, saying why, and
// copies nothing; once a run has finished the copy goes ahead.
TEST(CopySolverFiles, ARunThatDidNotFinishIsNoPackage) {
  testing::SolvingTestEnvironment env;
  testing::ScopedRecordingServices services;
  testing::TempDir package;
  Touch(env.solvers() / "00000001.tm", "step 1");
  std::string failure;
  ASSERT_TRUE(WriteUnfinishedRunIdentity("SOLVE", failure)) << failure;
  EXPECT_FALSE(CopySolverFiles(env.solvers(), package.path()));
  EXPECT_TRUE(FilesIn(package.path()).empty());
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_NE(services.messages[0].text.find("решение в папке solvers не закончено (SOLVE, программа "),
            std::string::npos)
      << services.messages[0].text;

  ASSERT_TRUE(WriteFolderRunIdentity("SOLVE", failure)) << failure;
  EXPECT_TRUE(CopySolverFiles(env.solvers(), package.path()));
  EXPECT_EQ(FilesIn(package.path()).count("00000001.tm"), 1u);
}

}  // namespace
}  // namespace morvis
