// SOLVE end to end as morvis-run runs it, split into the solver program's own
// time and the time outside it: the input files before, the reading back
// after (the mesh made 6-node, DEFORM.TXT or the step list and the last step,
// the run's identity).
//   solve_readback_benchmark sweep [MAXAREA mm² (0.036: about 1e5 unknowns)]
//                                  [frequencies (17)] [workers (1)]
//   solve_readback_benchmark static [MAXAREA mm² (0.0006: about 3e5 unknowns;
//                                    0.00018: about 1e6)]
//   solve_readback_benchmark slope [MAXAREA (0.036)] [short sweep (17)]
//                                  [long sweep (65)] [workers (8)] [rounds (3)]
// sweep: a PZT-4 disc R = 20 mm, 2 mm thick, under a water column 58 mm
// high, 100 V on its face, swept by acouaxi from 80 kHz by 1 kHz; workers is
// MORVIS_SWEEP_THREADS. It also loads every step whole, as the step list was
// made before it read first lines only. static: the shipped example's disc
// (R = 10 mm, 2 mm thick) between its electrodes, solved by piezoaxi, then
// read again with SOLVE,true (warm). slope: the sweep of the short and of
// the long count in turn, rounds times, and the cost of one frequency more:
// the difference of their medians over the difference of their counts. What
// a sweep pays once (the input, the assembly, the ordering, the mesh read
// back) is not in it.
//
// The program folder is a scratch copy of the build's (MORVIS_PROGRAM_DIR:
// the task file, the material base, the plug-ins, the programs linked), with
// a settings file of its own, so nothing persists between runs. The child's
// time is that from the busy gauge's 30 % (input written) to its 80 %
// (reading begins), which SOLVE sets around the run.
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/program_startup.h"
#include "kernel/command/execution/command_executor.h"
#include "kernel/document/project/global_document.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/services/user_services.h"
#include "platform/case_path.h"
#include "solving/results/step_files.h"

namespace {

namespace fs = std::filesystem;
using namespace morvis;
using Clock = std::chrono::steady_clock;

// A moment of the run: the wall clock and this process's processor time
// (user and system, all threads; the solver program's is not in it). On a
// machine shared with other work the wall clock stretches; the processor
// time says what the work itself cost.
struct Moment {
  Clock::time_point wall = Clock::now();
  double processor = ProcessorSeconds(RUSAGE_SELF);
  double children = ProcessorSeconds(RUSAGE_CHILDREN);  // of the ended child programs

  static double ProcessorSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  }
};

struct Span {
  double wall = 0, processor = 0, children = 0;
};

Span Between(const Moment& start, const Moment& end) {
  return {std::chrono::duration<double>(end.wall - start.wall).count(), end.processor - start.processor,
          end.children - start.children};
}

// The services in force, with the moments the busy gauge was set; the
// programs' captured output is not echoed.
class TimedServices : public UserServices {
 public:
  explicit TimedServices(UserServices& inner) : inner_(inner) {}

  MessageAnswer MessageBox(const std::string& text, const std::string& caption, MessageButtons buttons,
                           MessageKind kind) override {
    return inner_.MessageBox(text, caption, buttons, kind);
  }
  void Beep() override {}
  void EchoCommand(const std::string&) override {}
  void AddResult(const std::string&) override {}
  void AddOutput(const std::string&, const std::string&) override {}
  void AddError(const std::string& source, const std::string& kind, const std::string& text) override {
    inner_.AddError(source, kind, text);
  }
  void ClearConsole() override {}
  void ClearCommandMemo() override {}
  void RefreshViews(int flags) override { inner_.RefreshViews(flags); }
  void ShowProgress(int percent) override {
    gauge.push_back({percent, Moment()});
    inner_.ShowProgress(percent);
  }
  void CloseProgress() override { inner_.CloseProgress(); }
  void ProcessEvents() override { inner_.ProcessEvents(); }

  // When the gauge was last set to `percent` (`otherwise` when never).
  Moment At(int percent, const Moment& otherwise) const {
    for (auto it = gauge.rbegin(); it != gauge.rend(); ++it)
      if (it->first == percent) return it->second;
    return otherwise;
  }

  std::vector<std::pair<int, Moment>> gauge;

 private:
  UserServices& inner_;
};

// A program folder laid out as the build lays it out, in a scratch folder.
fs::path MakeProgramFolder() {
  const fs::path program = MORVIS_PROGRAM_DIR;
  const fs::path folder = fs::temp_directory_path() / ("morvis_readback_benchmark_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "solvers");
  for (const char* file : {"morvis_tasks.ini", "Materials.mb"}) fs::copy_file(program / file, folder / file);
  for (const auto& entry : fs::directory_iterator(program / "solvers"))
    if (entry.path().extension() == ".slv" || entry.path().filename() == "triangle.ini")
      fs::copy_file(entry.path(), folder / "solvers" / entry.path().filename());
  for (const char* name : {"tri_main", "piezoaxi", "acouaxi", "harmpost", "fieldaxi4"})
    fs::create_symlink(program / name, folder / name);
  return folder;
}

struct Command {
  Span time;
  int status = 0;
  std::string message;
};

Command Run(const std::string& line) {
  std::string result, message;
  int flags = 0;
  const Moment start;
  const int status = ExecuteCommandLine(GlobalDocument(), line, result, message, flags, 0, 0);
  return {Between(start, Moment()), status, message};
}

bool RunAll(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    const Command done = Run(line);
    if (done.status == 2) {
      std::fprintf(stderr, "%s: status 2: %s\n", line.c_str(), done.message.c_str());
      return false;
    }
  }
  return true;
}

// SOLVE,false timed whole and in its parts: before the solver program (the
// input files), the program, and after it (reading back; of that the 6-node
// mesh and a single solution's DEFORM.TXT, gauge 80 to 99, then the lists).
struct SolveTimes {
  Span total, before, child, after, converting, listing;
};

bool TimedSolve(TimedServices& services, const std::string& line, SolveTimes& times) {
  services.gauge.clear();
  const Moment start;
  const Command done = Run(line);
  const Moment end;
  if (done.status == 2) {
    std::fprintf(stderr, "%s: status 2: %s\n", line.c_str(), done.message.c_str());
    return false;
  }
  const Moment written = services.At(30, start), reading = services.At(80, start);
  const Moment listing = services.At(99, reading);
  times = {Between(start, end),   Between(start, written),   Between(written, reading),
           Between(reading, end), Between(reading, listing), Between(listing, end)};
  return true;
}

int Nodes() { return GlobalDocument()->MeshVertices.Count() - 1; }

// The equations the solver numbered, from its listing's "NEQNS=" line.
long Unknowns(const fs::path& folder) {
  const std::optional<fs::path> listing = FindPathNoCase(folder / "solvers" / "REZULT1.TXT");
  std::ifstream in(listing ? *listing : fs::path());
  for (std::string line; std::getline(in, line);)
    if (const std::size_t at = line.find("NEQNS="); at != std::string::npos) return std::atol(line.c_str() + at + 6);
  return 0;
}

// The disc's conditions in both models: edge 1 the lower face, 3 the upper,
// 4 the axis; held axially below and radially on the axis, 100 V across.
void AddDiscConditions(std::vector<std::string>& lines) {
  for (const char* line : {"MV,1,UN_S1,0", "MV,1,UN_S2,0", "MV,4,UN_S1,0", "MV,4,UN_S2,0", "MV,1,PHI_S1,0",
                           "MV,1,PHI_S2,0", "MV,3,PHI_S1,100", "MV,3,PHI_S2,100"})
    lines.emplace_back(line);
}

std::vector<std::string> SweptDiscUnderWater(const std::string& area, int frequencies) {
  std::vector<std::string> lines{"NEWFILE",
                                 "SSOL,HARMSYMM",
                                 "UNITS,MM",
                                 "KP,0,0",
                                 "KP,20,0",
                                 "KP,20,2",
                                 "KP,0,2",
                                 "KP,20,60",
                                 "KP,0,60",
                                 "LINEKP,1,2",
                                 "LINEKP,2,3",
                                 "LINEKP,3,4",
                                 "LINEKP,4,1",
                                 "LINEKP,3,5",
                                 "LINEKP,5,6",
                                 "LINEKP,6,4",
                                 "ADDAREA,10,1,MATERIAL=PZT-4",
                                 "ADDAREA,10,30,MATERIAL=WATER",
                                 "AREAS,2,XI",
                                 "AREAS,2,UX,FALSE",
                                 "AREAS,2,UY,FALSE",
                                 "AREAS,2,PHI,FALSE"};
  AddDiscConditions(lines);
  lines.insert(lines.end(), {"MV,6,ACOUSTIC,0", "SETMESHOPT,MAXAREA," + area, "SETMESHOPT,MINANGLE,28", "MESH",
                             "OMEGA,80000," + std::to_string(80000 + 1000 * (frequencies - 1)) +
                                 ",SUB=" + std::to_string(frequencies - 1) + ",SHOW=1"});
  return lines;
}

std::vector<std::string> StaticDisc(const std::string& area) {
  std::vector<std::string> lines{"NEWFILE",
                                 "SSOL,STATSYMM",
                                 "SETSOLVOPT,OMEGA,0",
                                 "UNITS,MM",
                                 "KP,0,0",
                                 "KP,10,0",
                                 "KP,10,2",
                                 "KP,0,2",
                                 "LINEKP,1,2",
                                 "LINEKP,2,3",
                                 "LINEKP,3,4",
                                 "LINEKP,4,1",
                                 "ADDAREA,5,1,MATERIAL=PZT-4"};
  AddDiscConditions(lines);
  lines.insert(lines.end(), {"SETMESHOPT,MAXAREA," + area, "SETMESHOPT,MINANGLE,28", "MESH"});
  return lines;
}

void PrintSolve(const SolveTimes& t) {
  const double outside = t.total.wall - t.child.wall;
  std::printf("SOLVE,false %.3f s: the solver program %.3f s, outside it %.3f s (%.1f %%)\n", t.total.wall,
              t.child.wall, outside, 100 * outside / t.total.wall);
  // Processor times stretch less with others' work on the machine than the
  // wall clock: morvis's own outside the run (its waiting during the run
  // left out), against the solver program's (all its threads).
  const double outside_processor = t.before.processor + t.after.processor;
  std::printf("  processor time: the solver program %.3f s, morvis outside it %.3f s (%.1f %% of both)\n",
              t.child.children, outside_processor, 100 * outside_processor / (outside_processor + t.child.children));
  std::printf(
      "  outside: input files %.3f s (processor %.3f s), reading back %.3f s (processor %.3f s): 6-node mesh "
      "and DEFORM.TXT %.3f s (%.3f s), lists and steps %.3f s (%.3f s)\n",
      t.before.wall, t.before.processor, t.after.wall, t.after.processor, t.converting.wall, t.converting.processor,
      t.listing.wall, t.listing.processor);
}

int Sweep(const fs::path& folder, TimedServices& services, const std::string& area, int frequencies, int workers) {
  setenv("MORVIS_SWEEP_THREADS", std::to_string(workers).c_str(), 1);
  if (!RunAll(SweptDiscUnderWater(area, frequencies))) return 1;
  SolveTimes t;
  if (!TimedSolve(services, "SOLVE,false", t)) return 1;
  const std::vector<fs::path> steps = ListStepFiles(StepKind::Frequency);
  std::error_code ignored;
  std::printf(
      "harmonic sweep, MAXAREA %s mm², %d nodes, %ld unknowns, %d frequencies (step files of %.1f MB), %d "
      "worker(s)\n",
      area.c_str(), Nodes(), Unknowns(folder), frequencies,
      steps.empty() ? 0.0 : static_cast<double>(fs::file_size(steps.front(), ignored)) / 1e6, workers);
  PrintSolve(t);
  std::printf("per frequency: %.3f s in all, %.3f s the solver program; reading back %.1f %% of the sweep\n",
              t.total.wall / frequencies, t.child.wall / frequencies, 100 * t.after.wall / t.child.wall);
  // The step list as it was made before: every step loaded whole in turn.
  const Moment start;
  long double value = 0;
  for (int step = 1; step <= static_cast<int>(steps.size()); ++step)
    LoadStepFile(step, StepKind::Frequency, *GlobalDocument(), value);
  const Span every = Between(start, Moment());
  std::printf(
      "every step loaded whole (the list as it was made before): %.3f s (processor %.3f s), %.3f s a step, "
      "%.1f %% of the sweep\n",
      every.wall, every.processor, every.wall / frequencies, 100 * every.wall / t.child.wall);
  const Command again = Run("SOLVE,true");
  std::printf("SOLVE,true (warm): %.3f s (processor %.3f s)\n", again.time.wall, again.time.processor);
  return 0;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t half = values.size() / 2;
  return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

int Slope(TimedServices& services, const std::string& area, int short_count, int long_count, int workers, int rounds) {
  setenv("MORVIS_SWEEP_THREADS", std::to_string(workers).c_str(), 1);
  std::vector<double> totals[2], solver[2], outside[2];
  for (int round = 0; round < rounds; ++round)
    for (int which = 0; which < 2; ++which) {
      const int count = which == 0 ? short_count : long_count;
      if (!RunAll(SweptDiscUnderWater(area, count))) return 1;
      SolveTimes t;
      if (!TimedSolve(services, "SOLVE,false", t)) return 1;
      totals[which].push_back(t.total.wall);
      solver[which].push_back(t.child.wall);
      outside[which].push_back(t.total.wall - t.child.wall);
      double load = 0;
      getloadavg(&load, 1);
      std::printf("round %d, %d frequencies: SOLVE,false %.3f s, the solver program %.3f s (load %.2f)\n", round + 1,
                  count, t.total.wall, t.child.wall, load);
    }
  const double more = long_count - short_count;
  std::printf("harmonic sweep, MAXAREA %s mm², %d nodes, %d worker(s), medians of %d\n", area.c_str(), Nodes(), workers,
              rounds);
  for (int which = 0; which < 2; ++which)
    std::printf("  %d frequencies: SOLVE,false %.3f s (%.3f s a frequency), the solver program %.3f s\n",
                which == 0 ? short_count : long_count, Median(totals[which]),
                Median(totals[which]) / (which == 0 ? short_count : long_count), Median(solver[which]));
  std::printf("one frequency more: %.4f s in all, %.4f s the solver program, %.4f s outside it\n",
              (Median(totals[1]) - Median(totals[0])) / more, (Median(solver[1]) - Median(solver[0])) / more,
              (Median(outside[1]) - Median(outside[0])) / more);
  return 0;
}

int Static(const fs::path& folder, TimedServices& services, const std::string& area) {
  const Command mesh = [&] {
    std::vector<std::string> lines = StaticDisc(area);
    const std::string last = lines.back();
    lines.pop_back();
    return RunAll(lines) ? Run(last) : Command{{}, 2, ""};
  }();
  if (mesh.status == 2) return 1;
  SolveTimes t;
  if (!TimedSolve(services, "SOLVE,false", t)) return 1;
  std::printf("static disc, MAXAREA %s mm², %d nodes, %ld unknowns; MESH %.3f s\n", area.c_str(), Nodes(),
              Unknowns(folder), mesh.time.wall);
  PrintSolve(t);
  const Command again = Run("SOLVE,true");
  std::printf("SOLVE,true (warm): %.3f s (processor %.3f s)\n", again.time.wall, again.time.processor);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  if (what != "sweep" && what != "static" && what != "slope") {
    std::fprintf(stderr,
                 "usage: solve_readback_benchmark sweep [MAXAREA] [frequencies] [workers]\n"
                 "       solve_readback_benchmark static [MAXAREA]\n"
                 "       solve_readback_benchmark slope [MAXAREA] [short] [long] [workers] [rounds]\n");
    return 2;
  }
  const fs::path folder = MakeProgramFolder();
  setenv("MORVIS_APP_DIR", folder.c_str(), 1);
  setenv("MORVIS_SETTINGS", (folder / "settings.ini").c_str(), 1);
  InitializeProgram();
  TimedServices services(Services());
  const ScopedServices timed(services);
  int status = 0;
  if (what == "sweep") {
    const int frequencies = argc > 3 ? std::atoi(argv[3]) : 17;
    const int workers = argc > 4 ? std::atoi(argv[4]) : 1;
    status = frequencies >= 2 && workers >= 1
                 ? Sweep(folder, services, argc > 2 ? argv[2] : "0.036", frequencies, workers)
                 : 2;
  } else if (what == "slope") {
    const auto number = [&](int at, int otherwise) { return argc > at ? std::atoi(argv[at]) : otherwise; };
    const int short_count = number(3, 17), long_count = number(4, 65), workers = number(5, 8), rounds = number(6, 3);
    status = short_count >= 2 && long_count > short_count && workers >= 1 && rounds >= 1
                 ? Slope(services, argc > 2 ? argv[2] : "0.036", short_count, long_count, workers, rounds)
                 : 2;
  } else {
    status = Static(folder, services, argc > 2 ? argv[2] : "0.0006");
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return status;
}
