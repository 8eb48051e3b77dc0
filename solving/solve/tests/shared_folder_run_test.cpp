// morvis-run processes sharing one program folder, step files spoilt after a
// solve, morvis-run stopped while it meshes or solves, and morvis-run under a
// file-size limit (its inputs, and its results).
//
// Two processes solving different models in the one "solvers" folder each
// get their own answer every time: the folder is locked for the whole
// write-run-read sequence, and a step chosen later is read only while the
// folder still holds the run it belongs to. SIGINT, SIGTERM and SIGKILL of
// morvis-run while a mesher or solver runs leave no child process running
// and no temporary file behind; SIGINT and SIGTERM end the command file with
// status 2. A file-size limit is a failed write, reported as a full disk is.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/process_watch.h"
#include "platform/testing/temp_dir.h"
#include "solving/solve/tests/program_folder.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::SavedValue;
using testing::WaitFor;

// A PZT-4 cylinder, R = 10 mm, H = 2 mm, between electrodes at 0 V and
// `volts`: the potential at mid-height is volts / 2, whatever the mesh.
std::string CylinderFile(int volts, int passes) {
  const std::string v = std::to_string(volts);
  return "NEWFILE\r\nSSOL,STATSYMM\r\nUNITS,MM\r\n"
         "KP,0,0\r\nKP,10,0\r\nKP,10,2\r\nKP,0,2\r\n"
         "LINEKP,1,2\r\nLINEKP,2,3\r\nLINEKP,3,4\r\nLINEKP,4,1\r\n"
         "ADDAREA,5,1,MATERIAL=PZT-4\r\n"
         "MV,1,UN_S1,0\r\nMV,1,UN_S2,0\r\nMV,4,UN_S1,0\r\nMV,4,UN_S2,0\r\n"
         "MV,1,PHI_S1,0\r\nMV,1,PHI_S2,0\r\nMV,3,PHI_S1," + v + "\r\nMV,3,PHI_S2," + v + "\r\n"
         "FOR,I,1," + std::to_string(passes) + "\r\n"
         "MESH\r\nSOLVE,false\r\n$PHI=VALUE,5,1,R=2\r\nPRNVAR,PHI\r\n"
         "ROF\r\n";
}

// Holds command-file run `pid` still (SIGSTOP) once it has written `file`
// into the program folder, waiting up to five minutes; false when it never did.
bool HoldOnceWritten(pid_t pid, const testing::ProgramFolder& folder, const char* file) {
  bool written = false;
  for (int i = 0; i < 30000 && !written; ++i) {
    written = fs::exists(folder.dir / file);
    if (!written) std::this_thread::sleep_for(10ms);
  }
  if (written) ::kill(pid, SIGSTOP);
  return written;
}

TEST(SharedProgramFolder, TwoProcessesSolvingDifferentModelsEachGetTheirOwnAnswer) {
  testing::ProgramFolder folder;
  constexpr int kPasses = 6;
  folder.dir.Write("a.inp", CylinderFile(100, kPasses));
  folder.dir.Write("b.inp", CylinderFile(300, kPasses));
  const pid_t a = folder.StartCommandFile("a.inp", "a.log");
  const pid_t b = folder.StartCommandFile("b.inp", "b.log");
  const std::optional<int> status_a = WaitFor(a, 300s);
  const std::optional<int> status_b = WaitFor(b, 300s);
  ASSERT_TRUE(status_a && status_b);
  // Status 1: PRNVAR gives its value as a hint.
  EXPECT_TRUE(WIFEXITED(*status_a) && WEXITSTATUS(*status_a) == 1) << folder.Log("a.log");
  EXPECT_TRUE(WIFEXITED(*status_b) && WEXITSTATUS(*status_b) == 1) << folder.Log("b.log");
  for (const auto& [log, volts] : {std::pair{"a.log", 100.0}, std::pair{"b.log", 300.0}}) {
    SCOPED_TRACE(log);
    const std::vector<double> printed = testing::ProgramFolder::PrintedNumbers(folder.Log(log));
    ASSERT_EQ(printed.size(), static_cast<size_t>(kPasses)) << folder.Log(log);
    for (double phi : printed) EXPECT_NEAR(phi, volts / 2, 1e-6 * volts) << folder.Log(log);
  }
}

// A transient run of the cylinder between `volts` and 0 V: five steps.
std::string TransientCylinderFile(int volts) {
  const std::string v = std::to_string(volts);
  return "NEWFILE\r\nSSOL,TRANSSYMM\r\nUNITS,MM\r\n"
         "KP,0,0\r\nKP,10,0\r\nKP,10,2\r\nKP,0,2\r\n"
         "LINEKP,1,2\r\nLINEKP,2,3\r\nLINEKP,3,4\r\nLINEKP,4,1\r\n"
         "ADDAREA,5,1,MATERIAL=PZT-4\r\n"
         "MV,1,UN_S1,0\r\nMV,1,UN_S2,0\r\nMV,1,UT_S1,0\r\nMV,1,UT_S2,0\r\n"
         "MV,1,PHI_S1,0\r\nMV,1,PHI_S2,0\r\nMV,3,PHI_S1," + v + "\r\nMV,3,PHI_S2," + v + "\r\n"
         "TIME,0,2E-6,SUB=10,SHOW=2\r\nMESH\r\nSOLVE,false\r\n";
}

// Process A solves and reads its step 3; while it waits, B solves another
// model in the same folder; then A chooses step 4. A must never take B's
// numbers: its choice fails saying that another run replaced the files, and
// VALUE then refuses (no step is presented as chosen) rather than giving
// the values of A's step 3 as step 4's.
TEST(SharedProgramFolder, AStepChosenAfterAnotherProcessSolvedIsNeverItsStep) {
  testing::ProgramFolder folder;
  folder.dir.Write("a.inp", TransientCylinderFile(100) + "POSTEG,VALUE=2\r\n$V=VALUE,10,2,R=1\r\n"
                                "XMLSAVE,a3.xml,V\r\nWAIT,5\r\nUNDEF,V\r\n"
                                "POSTEG,VALUE=3\r\n$V=VALUE,10,2,R=1\r\nXMLSAVE,a4.xml,V\r\n");
  folder.dir.Write("b.inp",
                   TransientCylinderFile(300) + "POSTEG,VALUE=3\r\n$V=VALUE,10,2,R=1\r\nXMLSAVE,b4.xml,V\r\n");
  const pid_t a = folder.StartCommandFile("a.inp", "a.log");
  // A has solved and waits: it is held still while B solves.
  const bool solved = HoldOnceWritten(a, folder, "A3.XML");
  const int status_b = solved ? folder.RunCommandFile("b.inp", "b.log") : -1;
  ::kill(a, SIGCONT);
  const std::optional<int> status_a = WaitFor(a, 300s);
  ASSERT_TRUE(solved) << folder.Log("a.log");
  ASSERT_TRUE(status_a);

  EXPECT_EQ(status_b, 0) << folder.Log("b.log");
  const std::optional<double> b4 = SavedValue(folder, "B4.XML");
  const std::optional<double> a3 = SavedValue(folder, "A3.XML");
  ASSERT_TRUE(a3 && b4) << folder.Log("a.log") << folder.Log("b.log");
  EXPECT_NE(*a3, *b4);

  const std::string log_a = folder.Log("a.log");
  EXPECT_TRUE(WIFEXITED(*status_a) && WEXITSTATUS(*status_a) == 2) << log_a;
  EXPECT_FALSE(SavedValue(folder, "A4.XML")) << folder.dir.Read("A4.XML");
  EXPECT_NE(log_a.find("Результаты шага 4 не загружены: файлы результатов в папке solvers заменены другим "
                       "запуском (SOLVE, программа morvis-run (процесс "),
            std::string::npos)
      << log_a;
  EXPECT_NE(log_a.find("Task not solved yet"), std::string::npos) << log_a;
}

// The files of steps 2, 3 and 4 removed, emptied and damaged after the
// solve, while morvis-run is held still: POSTEG of each fails naming the file
// and the reason, and VALUE after it refuses instead of giving the numbers of
// the step loaded before; step 1 chosen afterwards is read as usual.
TEST(StepFiles, ARemovedEmptiedOrDamagedStepIsNoChosenStep) {
  testing::ProgramFolder folder;
  std::string choices;
  for (int entry : {1, 2, 3, 0}) {
    const std::string n = std::to_string(entry);
    choices += "UNDEF,V\r\nPOSTEG," + n + "\r\n$V=VALUE,10,2,R=1\r\nXMLSAVE,v" + n + ".xml,V\r\n";
  }
  folder.dir.Write("run.inp", TransientCylinderFile(100) + "DEF,M,1\r\nXMLSAVE,solved.xml,M\r\nWAIT,3\r\n" + choices);
  const pid_t run = folder.StartCommandFile("run.inp", "run.log");
  const bool solved = HoldOnceWritten(run, folder, "SOLVED.XML");
  const fs::path solvers = folder.dir / "solvers";
  std::error_code ignored;
  fs::remove(solvers / "00000002.TM", ignored);
  std::ofstream(solvers / "00000003.TM", std::ios::trunc);
  {  // node 2's line garbled, every other line as the solver wrote it
    std::string text = folder.dir.Read("solvers/00000004.TM");
    const size_t line3 = text.find('\n', text.find('\n') + 1) + 1;
    text.replace(line3, text.find('\n', line3) - line3, "    2 x y\r");
    std::ofstream(solvers / "00000004.TM", std::ios::binary | std::ios::trunc) << text;
  }
  ::kill(run, SIGCONT);
  const std::optional<int> status = WaitFor(run, 300s);
  ASSERT_TRUE(solved) << folder.Log();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2) << folder.Log();

  const std::string log = folder.Log();
  const std::string step = (solvers / "0000000").string();
  for (const std::string& failure :
       {"Результаты шага 2 не загружены: нет файла " + step + "2.tm",
        "Результаты шага 3 не загружены: Error reading file: " + step + "3.tm, line 1: time expected",
        "Результаты шага 4 не загружены: Error reading file: " + step + "4.tm, line 3: expected a node number"})
    EXPECT_NE(log.find(failure), std::string::npos) << failure << "\n" << log;
  for (const char* refused : {"V1.XML", "V2.XML", "V3.XML"})
    EXPECT_FALSE(SavedValue(folder, refused)) << refused << ": " << folder.dir.Read(refused);
  EXPECT_TRUE(SavedValue(folder, "V0.XML")) << log;
}

// A PZT-4 disc `height` mm thick, R = 10 mm, meshed with triangles of at most
// `area` mm², driven by 100 V at three frequencies (steps 1 to 3).
std::string SweptDiscFile(const std::string& height, const std::string& area) {
  std::string text = "NEWFILE\r\nSSOL,HARMSYMM\r\nUNITS,MM\r\nKP,0,0\r\nKP,10,0\r\n";
  text += "KP,10," + height + "\r\nKP,0," + height + "\r\n";
  text +=
      "LINEKP,1,2\r\nLINEKP,2,3\r\nLINEKP,3,4\r\nLINEKP,4,1\r\n"
      "ADDAREA,5,1,MATERIAL=PZT-4\r\n"
      "MV,1,UN_S1,0\r\nMV,1,UN_S2,0\r\nMV,4,UN_S1,0\r\nMV,4,UN_S2,0\r\n"
      "MV,1,PHI_S1,0\r\nMV,1,PHI_S2,0\r\nMV,3,PHI_S1,100\r\nMV,3,PHI_S2,100\r\n";
  text += "SETMESHOPT,MAXAREA," + area + "\r\nSETMESHOPT,MINANGLE,28\r\nMESH\r\n";
  return text + "OMEGA,50000,60000,SUB=2,SHOW=1\r\n";
}

// Two models in one program folder: A, a disc 3 mm thick, finely meshed, and
// B, 2 mm thick and coarser, so that A's files have more node lines than B's
// mesh has nodes and B's fewer than A's. Neither ever reads the other's
// results into its mesh:
// - B's SOLVE,true over A's files fails, first because their identity names
//   A's inputs, and it says that the mesh is what differs; then (the
//   identity and the input files removed, a folder of step files alone)
//   because A's last step has more node lines than B's mesh has nodes;
//   VALUE then refuses.
// - A's own identity copied back after B solved lets A's POSTPROC and POSTEG
//   read nothing of B's: B's steps have fewer node lines than A's mesh.
TEST(SharedProgramFolder, AnotherModelsResultsAreNeverReadIntoAMesh) {
  testing::ProgramFolder folder;
  const fs::path solvers = folder.dir / "solvers";
  const fs::path identity = solvers / "morvis.run";
  folder.dir.Write("a.inp", SweptDiscFile("3", "0.4") +
                                "SOLVE,false\r\nPOSTEG,VALUE=1\r\n$V=VALUE,5,1,R=0\r\nXMLSAVE,solved.xml,V\r\n"
                                "WAIT,5\r\nUNDEF,V\r\nPOSTPROC\r\nPOSTEG,VALUE=0\r\n$V=VALUE,5,1,R=0\r\n"
                                "XMLSAVE,after.xml,V\r\n");
  folder.dir.Write("b_read.inp",
                   SweptDiscFile("2", "0.5") + "SOLVE,true\r\n$V=VALUE,5,1,R=0\r\nXMLSAVE,b_read.xml,V\r\n");
  folder.dir.Write("b_solve.inp", SweptDiscFile("2", "0.5") + "SOLVE,false\r\n$V=VALUE,5,1,R=0\r\nXMLSAVE,b.xml,V\r\n");
  const pid_t a = folder.StartCommandFile("a.inp", "a.log");
  const bool solved = HoldOnceWritten(a, folder, "SOLVED.XML");
  const auto resume_a = [&] {
    ::kill(a, SIGCONT);
    return WaitFor(a, 300s);
  };
  if (!solved) resume_a();
  ASSERT_TRUE(solved) << folder.Log("a.log");
  ASSERT_TRUE(SavedValue(folder, "SOLVED.XML")) << folder.Log("a.log");
  const std::string a_identity = folder.dir.Read("solvers/morvis.run");

  EXPECT_EQ(folder.RunCommandFile("b_read.inp", "b_read.log"), 2);
  EXPECT_NE(folder.Log("b_read.log")
                .find("файлы результатов в папке solvers получены для другой сетки (SOLVE, "
                      "программа morvis-run (процесс "),
            std::string::npos)
      << folder.Log("b_read.log");
  EXPECT_NE(folder.Log("b_read.log").find("Task not solved yet"), std::string::npos) << folder.Log("b_read.log");

  fs::remove(identity);
  std::vector<fs::path> inputs;
  for (const fs::directory_entry& file : fs::directory_iterator(solvers))
    if (file.path().extension() == ".TXT" || file.path().extension() == ".txt") inputs.push_back(file.path());
  for (const fs::path& file : inputs) fs::remove(file);
  EXPECT_EQ(folder.RunCommandFile("b_read.inp", "b_read.log"), 2);
  EXPECT_NE(folder.Log("b_read.log").find("00000003.eg, line "), std::string::npos) << folder.Log("b_read.log");
  EXPECT_NE(folder.Log("b_read.log").find(": more node lines than the mesh has nodes ("), std::string::npos)
      << folder.Log("b_read.log");
  EXPECT_NE(folder.Log("b_read.log").find("Task not solved yet"), std::string::npos) << folder.Log("b_read.log");
  EXPECT_FALSE(SavedValue(folder, "B_READ.XML"));
  EXPECT_FALSE(fs::exists(identity));  // nothing was read: no run is named

  // Done, with MESH's word that MAXAREA 0.5 bounds the area sized 10.
  EXPECT_EQ(folder.RunCommandFile("b_solve.inp", "b_solve.log"), 1) << folder.Log("b_solve.log");
  ASSERT_TRUE(SavedValue(folder, "B.XML")) << folder.Log("b_solve.log");
  folder.dir.Write("solvers/morvis.run", a_identity);

  const std::optional<int> status_a = resume_a();
  ASSERT_TRUE(status_a);
  const std::string log_a = folder.Log("a.log");
  EXPECT_TRUE(WIFEXITED(*status_a) && WEXITSTATUS(*status_a) == 2) << log_a;
  EXPECT_NE(log_a.find("00000002.eg, line "), std::string::npos) << log_a;  // POSTPROC's deform.txt
  EXPECT_NE(log_a.find("Результаты частоты 1 не загружены: Error reading file: "), std::string::npos) << log_a;
  EXPECT_NE(log_a.find("00000001.eg, line "), std::string::npos) << log_a;
  EXPECT_NE(log_a.find(": missing (the mesh has "), std::string::npos) << log_a;
  EXPECT_NE(log_a.find("Task not solved yet"), std::string::npos) << log_a;
  EXPECT_FALSE(SavedValue(folder, "AFTER.XML")) << folder.dir.Read("AFTER.XML");
}

// A file-size limit (a shell's "ulimit -f") that CC.TXT passes: the write
// fails and SOLVE says that there was no room for it, as for a full disk,
// instead of the signal ending morvis-run without a word.
TEST(FileSizeLimit, AWritePastTheLimitIsReportedAsAFullDiskIs) {
  testing::ProgramFolder folder;
  folder.dir.Write("run.inp", CylinderFile(100, 1));
  // The mesher's .pol (under 1 000 bytes) fits, CC.TXT (over 1 400) does not.
  const pid_t run = folder.StartCommandFile("run.inp", "run.log", {}, 1300);
  const std::optional<int> status = WaitFor(run, 120s);
  ASSERT_TRUE(status);
  EXPECT_FALSE(WIFSIGNALED(*status)) << "ended by signal " << WTERMSIG(*status) << "\n" << folder.Log();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2) << folder.Log();
  // Said as what it is, naming the file and the system's reason.
  EXPECT_NE(folder.Log().find("Ошибка сохранения файлов данных: нет места на диске или достигнут предел размера "
                              "файла (CC.TXT: File too large)"),
            std::string::npos)
      << folder.Log();
}

// Puts a program in the folder that runs the package's own under "ulimit -f 1".
void LinkSizeLimited(testing::ProgramFolder& folder, const std::string& program) {
  const fs::path limited = folder.dir.Write(
      "limited.sh", std::string("#!/bin/sh\nulimit -f 1\nexec ") + MORVIS_PROGRAM_DIR + "/" + program + "\n");
  fs::permissions(limited, fs::perms::owner_all);
  folder.Link(program, limited);
}

// A solver that cannot write a result file (its files limited to 512 bytes
// by "ulimit -f", as on a full disk) says which file and why, and SOLVE says
// that the results were not written, for want of room, naming the file and
// the system's reason; nothing of the run is read. The static, modal and
// transient programs and the field post-processor write through the one
// writer of their routine family.
TEST(FileSizeLimit, AResultFileTheSolverCannotWriteIsNamedWithItsReason) {
  const std::string conditions = "MV,1,UN_S1,0\r\nMV,1,UN_S2,0\r\nMV,1,UT_S1,0\r\nMV,1,UT_S2,0\r\n"
                                 "MV,1,PHI_S1,0\r\nMV,1,PHI_S2,0\r\nMV,3,PHI_S1,100\r\nMV,3,PHI_S2,100\r\n";
  const struct {
    const char* task;
    const char* program;
    const char* options;
  } cases[] = {
      {"STATSYMM", "piezoaxi", ""},
      {"MODALSYMM", "modalaxi", "SETSOLVOPT,EIGENNUM,2\r\nSETSOLVOPT,SHEAR,0\r\n"},
      {"TRANSSYMM", "tranaxi", "TIME,0,2E-6,SUB=10,SHOW=2\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.task);
    testing::ProgramFolder folder;
    LinkSizeLimited(folder, c.program);
    folder.dir.Write("run.inp", std::string("NEWFILE\r\nSSOL,") + c.task +
                                    "\r\nUNITS,MM\r\nKP,0,0\r\nKP,10,0\r\nKP,10,2\r\nKP,0,2\r\n"
                                    "LINEKP,1,2\r\nLINEKP,2,3\r\nLINEKP,3,4\r\nLINEKP,4,1\r\n"
                                    "ADDAREA,5,1,MATERIAL=PZT-4\r\n" +
                                    conditions + c.options + "MESH\r\nSOLVE,false\r\n$V=VALUE,5,1,R=2\r\n");
    EXPECT_EQ(folder.RunCommandFile("run.inp"), 2) << folder.Log();
    const std::string log = folder.Log();
    // The solver's own line: the file, then the system's reason.
    const std::string head = std::string(c.program) + ": Error writing the results: ";
    const size_t at = log.find(head);
    ASSERT_NE(at, std::string::npos) << log;
    const std::string said = log.substr(at + head.size(), log.find_first_of("\r\n", at) - at - head.size());
    const std::string reason = std::string(": ") + std::strerror(EFBIG);
    ASSERT_TRUE(said.ends_with(reason)) << said;
    EXPECT_GT(said.size(), reason.size()) << said;  // a file is named
    EXPECT_NE(log.find("(SOLVE,false): MORVIS solver:  Ошибка записи результатов программы (" + std::string(c.program) +
                       "): нет места на диске или достигнут предел размера файла (" + said + ")"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("($V=VALUE,5,1,R=2): Task not solved yet"), std::string::npos) << log;
  }
  // The field post-processor writes through the same writer: POSTPROC says
  // the same of the field file it could not write.
  testing::ProgramFolder folder;
  LinkSizeLimited(folder, "fieldaxi4");
  folder.dir.Write("run.inp", CylinderFile(100, 1) + "POSTMASK,NODAL=4\r\nPOSTPROC\r\n");
  EXPECT_EQ(folder.RunCommandFile("run.inp"), 2) << folder.Log();
  const std::string log = folder.Log();
  EXPECT_NE(log.find("(POSTPROC): Не могу запустить постпроцессор у задачи \n(STATSYMM)\nОшибка записи результатов "
                     "программы (fieldaxi4.exe): нет места на диске или достигнут предел размера файла ("),
            std::string::npos)
      << log;
  EXPECT_NE(log.find(std::string(": ") + std::strerror(EFBIG) + ")"), std::string::npos) << log;
}

TEST(SharedProgramFolder, AnInterruptedRunLeavesNoChildAndNoTemporaryFile) {
  // MESH: the mesher is the slow child; SOLVE: the solver is.
  for (const char* command : {"MESH", "SOLVE"}) {
    for (const int signal : {SIGINT, SIGTERM, SIGKILL}) {
      SCOPED_TRACE(std::string(command) + " " + strsignal(signal));
      testing::ProgramFolder folder;
      testing::TempDir temporary;
      folder.Link(std::string(command) == "MESH" ? "tri_main" : "piezoaxi", FAKE_SOLVER_PROGRAM);
      // The command after the interrupted one must not run.
      folder.dir.Write("run.inp", CylinderFile(100, 1) + "DEF,AFTER,1\r\nXMLSAVE,after.xml,AFTER\r\n");
      const pid_t run = folder.StartCommandFile("run.inp", "run.log",
                                                {{"MORVIS_FAKE_SOLVER", "slow"}, {"TMPDIR", temporary.path()}});
      pid_t child = 0;
      for (int i = 0; i < 3000 && child == 0; ++i) {
        std::ifstream pid_file(folder.dir / "solvers" / "fake_running.pid");
        if (!(pid_file >> child)) child = 0;
        if (child == 0) std::this_thread::sleep_for(10ms);
      }
      ASSERT_GT(child, 0) << folder.Log();
      ::kill(run, signal);
      const std::optional<int> status = WaitFor(run, 30s);
      ASSERT_TRUE(status) << "morvis-run did not end";
      if (signal == SIGKILL) {
        EXPECT_TRUE(WIFSIGNALED(*status));
      } else {
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2) << folder.Log();
        EXPECT_FALSE(fs::exists(folder.dir / "AFTER.XML")) << folder.Log();
      }
      EXPECT_TRUE(testing::ProcessEnds(child)) << "the " << command << " child is still running";
      EXPECT_TRUE(fs::is_empty(temporary.path()));
    }
  }
}

}  // namespace
}  // namespace morvis
