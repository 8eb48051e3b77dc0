// Whose results SOLVE,true reads: the solve of one model, then of another on
// the same mesh in the same program folder, then the first model loaded
// again. Its SOLVE,true must refuse the other model's results (other loads,
// other options), whatever the task kind, and read its own once it has
// solved again, also in a fresh process after SAVEFILE and LOADFILE and a new
// MESH. A run cut short - morvis-run killed, or its solver killed - leaves
// results that SOLVE,true refuses as unfinished.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/process_watch.h"
#include "solving/solve/tests/program_folder.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::SavedValue;
using testing::WaitFor;

// A PZT-4 plate or disc section 10 x 2 mm, its bottom held and at 0 V, its
// top at `volts`; edges 1 bottom, 2 right, 3 top, 4 left.
std::string Plate(const std::string& task, int volts) {
  const std::string v = std::to_string(volts);
  return "NEWFILE\r\nSSOL," + task +
         "\r\nUNITS,MM\r\n"
         "SETMESHOPT,MAXAREA,0.5\r\nSETMESHOPT,MINANGLE,28\r\n"
         "KP,0,0\r\nKP,10,0\r\nKP,10,2\r\nKP,0,2\r\n"
         "LINEKP,1,2\r\nLINEKP,2,3\r\nLINEKP,3,4\r\nLINEKP,4,1\r\n"
         "ADDAREA,5,1,MATERIAL=PZT-4\r\n"
         "MV,1,UN_S1,0\r\nMV,1,UN_S2,0\r\nMV,1,UT_S1,0\r\nMV,1,UT_S2,0\r\n"
         "MV,1,PHI_S1,0\r\nMV,1,PHI_S2,0\r\nMV,3,PHI_S1," +
         v + "\r\nMV,3,PHI_S2," + v + "\r\n";
}

// The text of the value a command file saved with XMLSAVE (a mode is listed
// as "1) " and its frequency); nullopt when it saved none or an empty one
// (the attribute of an entry of an empty list).
std::optional<std::string> SavedText(const testing::ProgramFolder& folder, const std::string& file) {
  const std::string text = folder.dir.Read(file);
  const size_t at = text.find("DEFAULT=\"");
  const size_t end = at == std::string::npos ? at : text.find('"', at + 9);
  if (end == std::string::npos || end == at + 9) return std::nullopt;
  return text.substr(at + 9, end - at - 9);
}

// Every file of "solvers" by name, with its text.
std::map<std::string, std::string> SolverFiles(const testing::ProgramFolder& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.dir / "solvers"))
    if (entry.is_regular_file())
      files[entry.path().filename().string()] = folder.dir.Read("solvers/" + entry.path().filename().string());
  return files;
}

// Model A and model B of one task kind: `a` and `b` set each one up, `read`
// reads one value of the solution into V; `options` are A's solver options,
// which the settings keep rather than the project: set again after LOADFILE.
struct ModelPair {
  const char* name;
  std::string a;
  std::string b;
  std::string read;
  std::string options;
};

// The static problem is linear in the top's potential: B's potential at
// mid-plate is 2.5 times A's. The other kinds read a step or a mode; A's
// own value is the one A's solve read, B's options or loads give another.
const ModelPair kPairs[] = {
    {"static", Plate("STATPLANE", 100), Plate("STATPLANE", 250), "$V=VALUE,5,1,R=2\r\n", ""},
    {"harmonic", Plate("HARMSYMM", 100) + "OMEGA,50000,60000,SUB=2,SHOW=1\r\n",
     Plate("HARMSYMM", 250) + "OMEGA,50000,60000,SUB=2,SHOW=1\r\n", "POSTEG,VALUE=1\r\n$V=VALUE,5,1,R=2\r\n", ""},
    {"transient", Plate("TRANSPLANE", 100) + "TIME,0,2E-6,SUB=10,SHOW=2\r\n",
     Plate("TRANSPLANE", 250) + "TIME,0,2E-6,SUB=10,SHOW=2\r\n", "POSTEG,VALUE=2\r\n$V=VALUE,5,1,R=2\r\n", ""},
    // The same loads; another eigen option (the shift) is another model.
    {"modal",
     Plate("MODALSYMM", 0) +
         "SETSOLVOPT,TASKTYPE,0\r\nSETSOLVOPT,EIGENNUM,3\r\nSETSOLVOPT,NEEDVECTOR,1\r\nSETSOLVOPT,SHEAR,0\r\n",
     Plate("MODALSYMM", 0) +
         "SETSOLVOPT,TASKTYPE,0\r\nSETSOLVOPT,EIGENNUM,3\r\nSETSOLVOPT,NEEDVECTOR,1\r\nSETSOLVOPT,SHEAR,500000\r\n",
     "$M=EGLIST\r\n$F=XMLNODE,M,0\r\n$V=XMLATTR,F,DEFAULT\r\n", "SETSOLVOPT,SHEAR,0\r\n"},
};

TEST(ResultsOfAModel, SolveTrueRefusesAnotherModelsResultsAndReadsItsOwn) {
  for (const ModelPair& pair : kPairs) {
    SCOPED_TRACE(pair.name);
    testing::ProgramFolder folder;
    const std::string save = "XMLSAVE,v.xml,V\r\n";
    folder.dir.Write("a.inp", pair.a + "MESH\r\nSOLVE,false\r\nSAVEFILE,a.sdo\r\n" + pair.read + "XMLSAVE,a.xml,V\r\n");
    folder.dir.Write("b.inp", pair.b + "MESH\r\nSOLVE,false\r\n" + pair.read + "XMLSAVE,b.xml,V\r\n");
    folder.dir.Write("read.inp", "LOADFILE,a.sdo,0\r\n" + pair.options + "MESH\r\nSOLVE,true\r\n" + pair.read + save);

    // Status 1 is done with a hint (reading an attribute of a list gives one).
    ASSERT_LE(folder.RunCommandFile("a.inp", "a.log"), 1) << folder.Log("a.log");
    ASSERT_LE(folder.RunCommandFile("b.inp", "b.log"), 1) << folder.Log("b.log");
    const std::optional<std::string> a = SavedText(folder, "A.XML");
    const std::optional<std::string> b = SavedText(folder, "B.XML");
    ASSERT_TRUE(a && b) << folder.Log("a.log") << folder.Log("b.log");
    ASSERT_NE(*a, *b);
    if (std::string(pair.name) == "static") {
      EXPECT_NEAR(*SavedValue(folder, "B.XML"), 2.5 * *SavedValue(folder, "A.XML"), 1e-9 * std::abs(std::stod(*b)));
    }

    // A's project over B's results, on the same mesh: refused, nothing read,
    // and B's files as B's run left them (A's input files were made in memory).
    const std::map<std::string, std::string> b_files = SolverFiles(folder);
    EXPECT_EQ(folder.RunCommandFile("read.inp", "read.log"), 2) << folder.Log("read.log");
    EXPECT_EQ(SolverFiles(folder), b_files);
    const std::string refused = folder.Log("read.log");
    EXPECT_NE(refused.find("файлы результатов в папке solvers принадлежат другой модели (SOLVE, программа "
                           "morvis-run (процесс "),
              std::string::npos)
        << refused;
    EXPECT_FALSE(SavedText(folder, "V.XML")) << refused;

    // A solved again: its project loaded in a fresh process reads A's own.
    ASSERT_LE(folder.RunCommandFile("a.inp", "a.log"), 1) << folder.Log("a.log");
    EXPECT_LE(folder.RunCommandFile("read.inp", "read.log"), 1) << folder.Log("read.log");
    const std::optional<std::string> read = SavedText(folder, "V.XML");
    ASSERT_TRUE(read) << folder.Log("read.log");
    EXPECT_EQ(*read, *a);
  }
}

// A folder whose results carry no digest of their inputs - no identity at
// all (a package copied in) or an older release's without the "inputs" line
// - is told by the input files it holds: A's project reads A's results and
// refuses B's.
TEST(ResultsOfAModel, WithoutADigestTheFoldersInputFilesTellWhoseResultsTheyAre) {
  const std::string identity = "solvers/morvis.run";
  // Keeps the token, the holder and the mesh line of the identity, or nothing.
  const auto older_release = [](const std::string& text) { return text.substr(0, text.find("inputs ")); };
  for (const bool keep_older_record : {false, true}) {
    SCOPED_TRACE(keep_older_record ? "an older release's identity" : "no identity");
    testing::ProgramFolder folder;
    folder.dir.Write("a.inp", Plate("STATPLANE", 100) + "MESH\r\nSOLVE,false\r\nSAVEFILE,a.sdo\r\n");
    folder.dir.Write("b.inp", Plate("STATPLANE", 250) + "MESH\r\nSOLVE,false\r\n");
    folder.dir.Write("read.inp", "LOADFILE,a.sdo,0\r\nMESH\r\nSOLVE,true\r\n$V=VALUE,5,1,R=2\r\nXMLSAVE,v.xml,V\r\n");
    const auto strip_digest = [&] {
      const std::string text = folder.dir.Read(identity);
      ASSERT_NE(text.find("\ninputs "), std::string::npos) << text;
      fs::remove(folder.dir / identity);
      if (keep_older_record) folder.dir.Write(identity, older_release(text));
    };

    ASSERT_LE(folder.RunCommandFile("a.inp", "a.log"), 1) << folder.Log("a.log");
    strip_digest();
    EXPECT_LE(folder.RunCommandFile("read.inp", "read.log"), 1) << folder.Log("read.log");
    EXPECT_TRUE(SavedValue(folder, "V.XML")) << folder.Log("read.log");

    ASSERT_LE(folder.RunCommandFile("b.inp", "b.log"), 1) << folder.Log("b.log");
    strip_digest();
    fs::remove(folder.dir / "V.XML");
    EXPECT_EQ(folder.RunCommandFile("read.inp", "read.log"), 2) << folder.Log("read.log");
    EXPECT_NE(folder.Log("read.log").find("принадлежат другой модели"), std::string::npos) << folder.Log("read.log");
    EXPECT_FALSE(SavedValue(folder, "V.XML")) << folder.Log("read.log");
  }
}

// What the task's solver does not read makes no other model; what it reads
// beside it does. A's project opened again with one value changed: the
// potential at the second end of an edge (the solvers take one potential per
// edge, its first), real or imaginary, is still A's model, whose SOLVE,true
// reads A's results; the first end's potential beside it makes another
// model. So too for a folder without a digest, told by the input files it
// holds: its grusf.txt changed in the second end's column, or in the first
// end's. The solver options live in the settings, which every task type
// shares: the frequency OMEGA is the static solver's, not the harmonic
// one's, and band mode of the eigen stage passes the shift over (the
// options A was solved with are set again before each change).
TEST(ResultsOfAModel, OnlyWhatASolverReadsMakesAnotherModel) {
  struct Change {
    const char* what;
    std::string command;  // typed after LOADFILE
    int column = 0;       // else: of the folder's grusf.txt, row 3, with no digest
    bool same = true;
  };
  struct Model {
    const char* name;
    std::string model;
    std::string options;  // A's solver options
    std::string read;
    std::vector<Change> changes;
  };
  const std::string band =
      "SETSOLVOPT,TASKTYPE,1\r\nSETSOLVOPT,W1,0\r\nSETSOLVOPT,W2,400000\r\n"
      "SETSOLVOPT,EIGENNUM,4\r\nSETSOLVOPT,NEEDVECTOR,1\r\nSETSOLVOPT,SHEAR,0\r\n";
  const Model models[] = {
      {"static",
       Plate("STATPLANE", 100),
       "SETSOLVOPT,OMEGA,0\r\n",
       "$V=VALUE,5,1,R=2\r\n",
       {{"the second end's potential", "MV,3,PHI_S2,999"},
        {"the first end's potential beside it", "MV,3,PHI_S1,999", 0, false},
        {"the second end's column of the folder's file", "", 6},
        {"the first end's column of the folder's file", "", 5, false},
        {"the frequency, which the static solver takes", "SETSOLVOPT,OMEGA,12345", 0, false}}},
      {"harmonic",
       Plate("HARMSYMM", 100) + "OMEGA,50000,60000,SUB=2,SHOW=1\r\n",
       "SETSOLVOPT,OMEGA,0\r\n",
       "POSTEG,VALUE=1\r\n$V=VALUE,5,1,R=2\r\n",
       {{"the second end's imaginary potential", "MV,3,PHI_IM_S2,5"},
        {"the first end's imaginary potential beside it", "MV,3,PHI_IM_S1,5", 0, false},
        {"the static solvers' frequency", "SETSOLVOPT,OMEGA,12345"}}},
      {"modal band",
       Plate("MODALSYMM", 0),
       band,
       "$M=EGLIST\r\n$F=XMLNODE,M,0\r\n$V=XMLATTR,F,DEFAULT\r\n",
       {{"the shift of a single pass", "SETSOLVOPT,SHEAR,500000"},
        {"the band's top beside it", "SETSOLVOPT,W2,300000", 0, false}}},
  };
  for (const Model& m : models) {
    SCOPED_TRACE(m.name);
    testing::ProgramFolder folder;
    folder.dir.Write(
        "a.inp", m.model + m.options + "MESH\r\nSOLVE,false\r\nSAVEFILE,a.sdo\r\n" + m.read + "XMLSAVE,a.xml,V\r\n");
    ASSERT_LE(folder.RunCommandFile("a.inp", "a.log"), 1) << folder.Log("a.log");
    const std::optional<std::string> a = SavedText(folder, "A.XML");
    ASSERT_TRUE(a) << folder.Log("a.log");
    const std::string grusf = folder.dir.Read("solvers/grusf.txt");
    for (const Change& c : m.changes) {
      SCOPED_TRACE(c.what);
      fs::remove(folder.dir / "V.XML");
      if (c.column > 0) {
        // Row 3 (the top edge), the column's 21 places: another real there.
        std::string changed = grusf;
        size_t row = 0;
        for (int k = 0; k < 2; ++k) row = changed.find('\n', row) + 1;
        changed.replace(row + 22 * (c.column - 1), 21, " 9.87650000000000E+02");
        ASSERT_NE(changed, grusf);
        folder.dir.Write("solvers/grusf.txt", changed);
        fs::remove(folder.dir / "solvers" / "morvis.run");
      }
      folder.dir.Write("read.inp", "LOADFILE,a.sdo,0\r\n" + m.options + c.command + "\r\nMESH\r\nSOLVE,true\r\n" +
                                       m.read + "XMLSAVE,v.xml,V\r\n");
      const int status = folder.RunCommandFile("read.inp", "read.log");
      const std::string log = folder.Log("read.log");
      if (c.same) {
        EXPECT_LE(status, 1) << log;
        EXPECT_EQ(SavedText(folder, "V.XML"), a) << log;
      } else {
        EXPECT_EQ(status, 2) << log;
        EXPECT_NE(log.find("принадлежат другой модели"), std::string::npos) << log;
        EXPECT_FALSE(SavedText(folder, "V.XML")) << log;
      }
    }
  }
}

// The saved model opened again and meshed with a smaller bound: the folder's
// results are another mesh's, and SOLVE,true says so rather than naming
// loads or options.
TEST(ResultsOfAModel, AModelMeshedAnewIsToldItsMeshDiffers) {
  testing::ProgramFolder folder;
  folder.dir.Write("a.inp", Plate("STATSYMM", 100) + "MESH\r\nSOLVE,false\r\nSAVEFILE,a.sdo\r\n");
  folder.dir.Write("read.inp", "LOADFILE,a.sdo,0\r\nSETMESHOPT,MAXAREA,0.2\r\nMESH\r\nSOLVE,true\r\n");
  ASSERT_LE(folder.RunCommandFile("a.inp", "a.log"), 1) << folder.Log("a.log");
  EXPECT_EQ(folder.RunCommandFile("read.inp", "read.log"), 2);
  EXPECT_NE(folder.Log("read.log")
                .find("(SOLVE,true): MORVIS solver:  файлы результатов в папке solvers получены для "
                      "другой сетки (SOLVE, программа morvis-run (процесс "),
            std::string::npos)
      << folder.Log("read.log");
}

// A folder without a digest is told by every input file the task's solver
// opens, the time functions of a floating electrode among them: the same
// model reads its results, and with the electrode's time function (AFQ.TXT)
// changed in the folder they are another model's.
TEST(ResultsOfAModel, AFloatingElectrodesTimeFunctionTellsItsModel) {
  testing::ProgramFolder folder;
  const std::string model =
      Plate("TRANSPLANE", 100) + "MV,2,PHI_STAMP_S1,0\r\nMV,2,CONTACT,1\r\nTIME,0,2E-6,SUB=10,SHOW=2\r\nMESH\r\n";
  const std::string read = "SOLVE,true\r\nPOSTEG,VALUE=2\r\n$V=VALUE,5,1,R=2\r\nXMLSAVE,v.xml,V\r\n";
  folder.dir.Write("a.inp", model + "SOLVE,false\r\n");
  folder.dir.Write("read.inp", model + read);
  ASSERT_LE(folder.RunCommandFile("a.inp", "a.log"), 1) << folder.Log("a.log");
  fs::remove(folder.dir / "solvers" / "morvis.run");
  EXPECT_LE(folder.RunCommandFile("read.inp", "read.log"), 1) << folder.Log("read.log");
  EXPECT_TRUE(SavedValue(folder, "V.XML")) << folder.Log("read.log");

  const std::vector<std::string> lines = folder.SolverFileLines("AFQ.TXT");
  ASSERT_EQ(lines, std::vector<std::string>{" 0.00000000000000E+00"});  // A of the neutral function, one interval
  fs::remove(folder.dir / "solvers" / "morvis.run");
  folder.dir.Write("solvers/AFQ.TXT", " 1.00000000000000E+05\r\n");
  fs::remove(folder.dir / "V.XML");
  EXPECT_EQ(folder.RunCommandFile("read.inp", "read.log"), 2) << folder.Log("read.log");
  EXPECT_NE(folder.Log("read.log").find("принадлежат другой модели"), std::string::npos) << folder.Log("read.log");
  EXPECT_FALSE(SavedValue(folder, "V.XML")) << folder.Log("read.log");
}

// In one process: the model's loads changed after its solve (the mesh kept,
// as an axisymmetric one stays), SOLVE,true refuses the folder's results,
// and the solution read before is no longer shown as this model's: VALUE
// refuses instead of giving the old loads' potential. Set back, the loads
// are the solved model's again and SOLVE,true reads it.
TEST(ResultsOfAModel, AModelChangedAfterItsSolveShowsNoSolution) {
  testing::ProgramFolder folder;
  folder.dir.Write("run.inp", Plate("STATSYMM", 100) +
                                  "MESH\r\nSOLVE,false\r\nMV,3,PHI_S1,250\r\nMV,3,PHI_S2,250\r\nSOLVE,true\r\n"
                                  "$V=VALUE,5,1,R=2\r\nXMLSAVE,changed.xml,V\r\n"
                                  "MV,3,PHI_S1,100\r\nMV,3,PHI_S2,100\r\nSOLVE,true\r\n"
                                  "$W=VALUE,5,1,R=2\r\nXMLSAVE,back.xml,W\r\n");
  EXPECT_EQ(folder.RunCommandFile("run.inp", "run.log"), 2);
  const std::string log = folder.Log("run.log");
  EXPECT_NE(log.find("line 27 (SOLVE,true): MORVIS solver:  файлы результатов в папке solvers принадлежат другой "
                     "модели"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("line 28 ($V=VALUE,5,1,R=2): Task not solved yet"), std::string::npos) << log;
  EXPECT_FALSE(SavedValue(folder, "CHANGED.XML")) << log;
  EXPECT_TRUE(SavedValue(folder, "BACK.XML")) << log;
}

// The post-processor never runs over another model's results: A's SOLVE,true
// refused, POSTPROC has no solution of A's to take its fields from.
TEST(ResultsOfAModel, PostprocAfterARefusedReadTakesNothingOfAnotherModel) {
  testing::ProgramFolder folder;
  folder.dir.Write("a.inp", Plate("STATSYMM", 100) + "MESH\r\nSOLVE,false\r\nSAVEFILE,a.sdo\r\n");
  folder.dir.Write("b.inp", Plate("STATSYMM", 250) + "MESH\r\nSOLVE,false\r\n");
  folder.dir.Write("post.inp",
                   "LOADFILE,a.sdo,0\r\nMESH\r\nSOLVE,true\r\nPOSTMASK,NODAL=4\r\nPOSTPROC\r\n"
                   "$V=VALUE,5,1,R=0\r\nXMLSAVE,v.xml,V\r\n");
  ASSERT_LE(folder.RunCommandFile("a.inp", "a.log"), 1) << folder.Log("a.log");
  ASSERT_LE(folder.RunCommandFile("b.inp", "b.log"), 1) << folder.Log("b.log");
  EXPECT_EQ(folder.RunCommandFile("post.inp", "post.log"), 2);
  const std::string log = folder.Log("post.log");
  EXPECT_NE(log.find("принадлежат другой модели"), std::string::npos) << log;
  EXPECT_NE(log.find("Постпроцессор задачи (STATSYMM) не запущен: решение в этой программе не прочитано"),
            std::string::npos)
      << log;
  EXPECT_FALSE(SavedValue(folder, "V.XML")) << log;
}

// The process whose parent is `parent`; 0 when there is none.
pid_t ChildOf(pid_t parent) {
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    const size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    pid_t ppid = 0;
    std::istringstream rest(line.substr(close + 1));
    if (rest >> state >> ppid && ppid == parent) return static_cast<pid_t>(std::stoi(name));
  }
  return 0;
}

size_t StepFileCount(const testing::ProgramFolder& folder) {
  size_t count = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.dir / "solvers")) {
    std::string name = entry.path().filename().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.size() == 11 && name.ends_with(".tm") && name[0] != '~') ++count;
  }
  return count;
}

// A transient run of six written steps cut short once it has written the
// first: by SIGKILL of morvis-run (its solver goes with it), or of the
// solver alone. The steps it wrote are no solution: SOLVE,true of the same
// model refuses them, saying the run did not finish, and reads nothing.
TEST(ResultsOfAModel, ARunCutShortIsNeverReadAsWhole) {
  for (const bool kill_solver : {false, true}) {
    SCOPED_TRACE(kill_solver ? "the solver killed" : "morvis-run killed");
    testing::ProgramFolder folder;
    const std::string model = Plate("TRANSPLANE", 100) + "TIME,0,2E-4,SUB=60000,SHOW=10000\r\nMESH\r\n";
    folder.dir.Write("run.inp", model + "SOLVE,false\r\n");
    folder.dir.Write("read.inp",
                     model +
                         "SOLVE,true\r\n$L=EGLIST\r\n$C=XMLATTR,L,COUNT\r\nXMLSAVE,c.xml,C\r\nPOSTEG,VALUE=0\r\n"
                         "$V=VALUE,5,1,R=0\r\nXMLSAVE,v.xml,V\r\n");
    const pid_t run = folder.StartCommandFile("run.inp", "run.log");
    bool first = false;
    for (int i = 0; i < 30000 && !first; ++i) {
      first = StepFileCount(folder) > 0;
      if (!first) std::this_thread::sleep_for(10ms);
    }
    const pid_t solver = ChildOf(run);
    ::kill(kill_solver ? solver : run, SIGKILL);
    const std::optional<int> status = WaitFor(run, 120s);
    ASSERT_TRUE(first) << folder.Log("run.log");
    ASSERT_TRUE(status);
    ASSERT_GT(solver, 0);
    EXPECT_TRUE(testing::ProcessEnds(solver));
    ASSERT_LT(StepFileCount(folder), 6u) << "the run ended before it was cut short";

    EXPECT_EQ(folder.RunCommandFile("read.inp", "read.log"), 2) << folder.Log("read.log");
    const std::string log = folder.Log("read.log");
    EXPECT_NE(log.find("решение в папке solvers не закончено (SOLVE, программа morvis-run (процесс "),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Task not solved yet"), std::string::npos) << log;
    EXPECT_EQ(SavedValue(folder, "C.XML"), 0.0) << log;  // no step is listed
    EXPECT_FALSE(SavedValue(folder, "V.XML")) << log;
  }
}

}  // namespace
}  // namespace morvis
