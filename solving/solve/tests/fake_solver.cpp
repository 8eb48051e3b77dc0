// A stand-in for a solver console program, for the SOLVE tests. It runs in
// "solvers" as the real ones do, copies the mesh nodes it was given to
// fake_seen.dat (so a test can see the units and the mesh handed over) and
// then does what MORVIS_FAKE_SOLVER says:
//   static   DEFORM.TXT: node k has u = k/1000, v = -k/1000, phi = k
//   modal    DEFORMf.TXT with two modes (mode m: the values times m) and DATA1000.TXT
//   eg, tm   three frequency or two time step files (step s: the values times s)
//   garbled  DEFORM.TXT with a bad second line
//   none     no output at all and a clean exit (a sweep with no interval)
//   fail     a message on standard error, exit code 3
//   crash    killed by a signal
//   hog      holds MORVIS_FAKE_HOLD_MB megabytes, then is killed by SIGKILL
//            (as the system's out-of-memory killer ends a process)
//   nomemory says it needs 300 MB against a bound of 100 MB, exit code 6
//   noalloc  says an allocation was refused (no figures), exit code 6
//   slow     writes its process id to fake_running.pid, then sleeps a minute
//            (a run long enough to be interrupted; also stands in for tri_main)
// Every output has one node line per node of the 6-node mesh morvis reads it
// into: the nodes of data11.txt and one on each edge of data12.txt, or
// MORVIS_FAKE_NODES lines when that is set (another mesh's results).
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

namespace {

int node_lines = 0;

void CopyNodes() {
  std::ifstream in("data11.txt");
  if (!in) in.open("DATA11.TXT");
  std::ofstream out("fake_seen.dat");
  out << in.rdbuf();
}

// The count on the first line of a mesh file (0 when there is none).
int CountOf(const char* name, const char* upper_name) {
  std::ifstream in(name);
  if (!in) in.open(upper_name);
  int count = 0;
  in >> count;
  return in ? count : 0;
}

int NodeLineCount() {
  if (const char* forced = std::getenv("MORVIS_FAKE_NODES")) return std::atoi(forced);
  return CountOf("data11.txt", "DATA11.TXT") + CountOf("data12.txt", "DATA12.TXT");
}

// Node k of solution s: u = k·s/1000, v = -k·s/1000, the other values k·s.
std::string NodeLine(int k, int values, int s = 1) {
  std::ostringstream line;
  line << k;
  const double ks = double(k) * s;
  for (int j = 0; j < values; ++j) line << ' ' << (j == 0 ? ks / 1000.0 : j == 1 ? -ks / 1000.0 : ks);
  line << "\r\n";
  return line.str();
}

void WriteSteps(const char* extension, int count, int values, double first) {
  for (int s = 1; s <= count; ++s) {
    char name[32];
    std::snprintf(name, sizeof name, "%08d%s", s, extension);
    std::ofstream out(name, std::ios::binary);
    out << first * s << "\r\n";
    for (int k = 1; k <= node_lines; ++k) out << NodeLine(k, values, s);
  }
}

}  // namespace

int main() {
  std::cout << "fake solver" << std::endl;
  const char* mode_text = std::getenv("MORVIS_FAKE_SOLVER");
  const std::string mode = mode_text ? mode_text : "static";
  if (mode == "hog") {
    const char* megabytes = std::getenv("MORVIS_FAKE_HOLD_MB");
    const char* argv[] = {MEMORY_HOLDER_PROGRAM, megabytes ? megabytes : "1", "9", nullptr};
    ::execv(MEMORY_HOLDER_PROGRAM, const_cast<char* const*>(argv));
    return 127;
  }
  if (mode == "nomemory") {
    std::cout << "Not enough memory for this model: it needs 300 MB, the bound is 100 MB." << std::endl;
    return 6;
  }
  if (mode == "noalloc") {
    std::cout << "Not enough memory for this model." << std::endl;
    return 6;
  }
  if (mode == "slow") {
    std::ofstream("fake_running.pid") << getpid() << "\n";
    std::this_thread::sleep_for(std::chrono::minutes(1));
    return 0;
  }
  CopyNodes();
  node_lines = NodeLineCount();
  if (mode == "static" || mode == "garbled") {
    std::ofstream out("DEFORM.TXT", std::ios::binary);
    for (int k = 1; k <= node_lines; ++k) out << (mode == "garbled" && k == 2 ? "2 x y z\r\n" : NodeLine(k, 3));
  } else if (mode == "modal") {
    std::ofstream modes("DEFORMf.TXT", std::ios::binary);
    for (int m = 1; m <= 2; ++m) {
      modes << node_lines << "\r\n";
      for (int k = 1; k <= node_lines; ++k) modes << NodeLine(k, 3, m);
    }
    std::ofstream("DATA1000.TXT", std::ios::binary) << " 0.10000000000000D+04\r\n 0.20000000000000D+04\r\n";
  } else if (mode == "eg") {
    WriteSteps(".EG", 3, 8, 1000);
  } else if (mode == "tm") {
    WriteSteps(".TM", 2, 4, 0.5);
  } else if (mode == "fail") {
    std::cerr << "matrix is singular" << std::endl;
    return 3;
  } else if (mode == "crash") {
    // Killed while it wrote a step aside, as a stopped sweep is.
    std::ofstream("~00000002.EG", std::ios::binary) << "2000\r\n1 0.1";
    std::raise(SIGKILL);
  }
  std::cout << "Stop - Program terminated." << std::endl;
  return 0;
}
