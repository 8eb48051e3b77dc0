// How time and memory of loading a project file grow: with the file's size,
// never with a product of its counts. Writes project files of 50 000 time
// intervals and 100 edges into a scratch folder, each with time functions on
// some of the edges, and loads each in a child process of its own, which
// reports the wall time and the growth of its peak resident memory.
//
//   sdo_load_benchmark [folder]
//
// The first file is the one whose coefficient lines hold one value where the
// 50 000 intervals want 50 000 (711 KB); it is refused as damaged. The others
// hold every value, so their sizes grow with the number of edges that carry
// time functions.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "kernel/document/project/object_2d.h"
#include "kernel/document/project/project_load.h"

namespace {

constexpr int kIntervals = 50000;
constexpr int kEdges = 100;

// Peak resident memory of this process, in kB.
long PeakResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// A 5.0 project of `kEdges` edges joining vertices 1..kEdges+1 along x; the
// first `with_functions` edges carry six time functions whose value lines
// hold `values_per_line` values.
std::string ProjectText(int with_functions, int values_per_line) {
  std::string t = "Shape Description\r\n5.0\r\n$TaskType\r\nTRANSPLANE\r\n$LayerMode\r\nPLANE\r\n";
  t += "$Vertex\r\n" + std::to_string(kEdges + 1) + "\r\n";
  for (int v = 1; v <= kEdges + 1; ++v)
    t += std::to_string(v) + " " + std::to_string(v) + " 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n";
  t += "$TimeIntervals\r\n" + std::to_string(kIntervals) + "\r\n";
  for (int i = 0; i < kIntervals; ++i) t += std::to_string(i) + " " + std::to_string(i + 1) + " 10 1 ";
  t += "\r\n$Edge\r\n" + std::to_string(kEdges) + "\r\n";
  std::string values;
  for (int i = 0; i < values_per_line; ++i) values += " 1.00000000000000E+0000";
  for (int e = 1; e <= kEdges; ++e) {
    const bool functions = e <= with_functions;
    t += std::to_string(e) + " " + std::to_string(e) + " " + std::to_string(e + 1) + " 0";
    for (int i = 0; i < 22; ++i) t += " 0";
    t += " 0 1 0 0 0 0 0 0 FALSE 0 0";
    for (int f = 0; f < 6; ++f)
      for (int k = 0; k < 4; ++k) t += functions ? " " + std::to_string(f * 4 + k) : " -1";
    t += "\r\n";
    for (int f = 0; f < 6; ++f) {
      if (!functions) {
        t += "None_coefficients\r\n";
        continue;
      }
      t += "Saving_coefficients\r\n";
      for (int k = 0; k < 4; ++k) t += values + "\r\n";
    }
  }
  t += "$Holes\r\n0\r\n$Areas\r\n0\r\n$Layers\r\n0\r\n$Description\r\n\r\n$TaskId\r\n0 0\r\n$UndoLevel\r\n1\r\n0\r\n"
       "$CommandLog\r\n\r\n$UndoLog\r\n\r\n$FileName\r\nbig.sdo\r\n$Units\r\nMM\r\n";
  return t;
}

struct Measure {
  bool loaded = false;
  double seconds = 0;
  long peak_growth_kb = 0;
};

// Loads in a child so that each file's peak memory is its own.
Measure LoadInChild(const std::filesystem::path& file) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_fds[0]);
    const long before = PeakResidentKb();
    const auto start = std::chrono::steady_clock::now();
    morvis::Object_2D document;
    std::string message;
    Measure m;
    m.loaded = morvis::LoadProject(document, file.string(), false, message);
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.peak_growth_kb = PeakResidentKb() - before;
    (void)!write(pipe_fds[1], &m, sizeof m);
    _exit(0);
  }
  close(pipe_fds[1]);
  Measure m;
  (void)!read(pipe_fds[0], &m, sizeof m);
  close(pipe_fds[0]);
  waitpid(child, nullptr, 0);
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "sdo_load_benchmark";
  fs::create_directories(folder);
  struct Case {
    const char* name;
    int with_functions;
    int values_per_line;
  };
  const Case cases[] = {
      {"one value per coefficient line", kEdges, 1},
      {"no time functions", 0, kIntervals},
      {"functions on 1 edge", 1, kIntervals},
      {"functions on 2 edges", 2, kIntervals},
      {"functions on 4 edges", 4, kIntervals},
  };
  std::printf("%-32s %10s %8s %10s %10s %12s\n", "file", "size MB", "loaded", "time s", "peak MB", "peak/size");
  for (const Case& c : cases) {
    const fs::path file = folder / "big.sdo";
    {
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      const std::string text = ProjectText(c.with_functions, c.values_per_line);
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    const double size_mb = static_cast<double>(fs::file_size(file)) / 1e6;
    const Measure m = LoadInChild(file);
    const double peak_mb = static_cast<double>(m.peak_growth_kb) / 1024;
    std::printf("%-32s %10.3f %8s %10.3f %10.1f %12.1f\n", c.name, size_mb, m.loaded ? "yes" : "refused", m.seconds,
                peak_mb, peak_mb / size_mb);
  }
  fs::remove_all(folder);
  return 0;
}
