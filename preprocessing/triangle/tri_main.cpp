// tri_main: the mesher helper program. Morvis starts it in the folder that
// holds triangle.ini and the .pol file it names; it writes <base>.nod,
// <base>.edg and <base>.ele there and exits with 0, or writes nothing, says
// why on standard error and exits with a non-zero code. It takes no arguments.
//
// It is a program of its own, not a library call inside morvis, because the
// Triangle library ends the whole process with exit() on bad input.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>
#include <unistd.h>

#include "platform/case_path.h"
#include "preprocessing/triangle/mesh_files_writer.h"
#include "preprocessing/triangle/mesher_engine.h"
#include "preprocessing/triangle/mesher_geometry.h"
#include "preprocessing/triangle/poly_reader.h"
#include "preprocessing/triangle/tri_main_runner.h"
#include "preprocessing/triangle/triangulator_params.h"

namespace {

namespace fs = std::filesystem;
using namespace morvis;

constexpr int kFailed = 1;

bool finished = false;

// The library stops with exit() (even with status 0, e.g. for its help text):
// such an end must not read as success.
void ReportStopInsideMesher() {
  if (finished) return;
  std::fflush(stdout);
  std::fputs("Триангулятор прервал работу (см. его сообщения выше)\n", stderr);
  ::_exit(kTriMainStoppedInsideMesher);
}

// An allocation of our own that fails ends the helper with its own code, so
// that morvis can tell the user what ran out.
void OutOfMemory() {
  finished = true;
  std::fputs("out of memory\n", stderr);
  ::_exit(kTriMainOutOfMemory);
}

int Fail(const std::string& message) {
  std::cerr << message << '\n';
  return kFailed;
}

int Run() {
  const fs::path folder = ".";
  const MesherSwitchSettings settings = LoadMesherSwitches(folder / kTriangleIniName);
  const std::string& pol_name = settings.pol_name;
  const size_t dot = pol_name.rfind('.');
  const std::string base = dot == std::string::npos || dot == 0 ? pol_name : pol_name.substr(0, dot);
  // Stale results of an earlier run must not be read as this run's, whatever
  // happens next.
  if (IsPlainFileName(pol_name))
    DeleteMatchingNoCase(folder, {base + std::string(kNodeExtension), base + std::string(kEdgeExtension),
                                  base + std::string(kElementExtension)});
  if (!settings.ok) return Fail(settings.message);

  if (!settings.mesher.dropped.empty())
    std::cout << "Ключи \"" << settings.mesher.dropped << "\" не передаются триангулятору\n";
  std::cout << "Ключи триангулятора: " << settings.mesher.switches << '\n' << std::flush;

  std::optional<std::string> text;
  try {
    text = ReadFileNoCase(folder / pol_name);
  } catch (const AmbiguousPathError& e) {
    return Fail(e.what());
  }
  if (!text) return Fail("Ошибка доступа к файлу " + pol_name);
  const PolyFileRead poly = ParsePolyFile(*text, pol_name);
  if (!poly.ok) return Fail(poly.message);
  std::vector<std::array<double, 2>> points;
  points.reserve(poly.contents.points.size());
  for (const PolyPoint& p : poly.contents.points) points.push_back({p.x, p.y});
  if (std::string why = CheckMesherGeometry(points); !why.empty()) return Fail(why);

  const TriangleMesh mesh = TriangulatePoly(poly.contents, settings.mesher.switches);
  std::fflush(stdout);
  // Points on one line, or segments that enclose nothing: no mesh to give.
  if (mesh.triangles.empty()) return Fail("Триангулятор не построил ни одного треугольника");

  std::string error;
  if (!WriteMeshFiles(folder, base, mesh, error)) return Fail(error);
  return 0;
}

}  // namespace

int main() {
  std::atexit(ReportStopInsideMesher);
  std::set_new_handler(OutOfMemory);
  int code = kFailed;
  try {
    code = Run();
  } catch (const std::exception& e) {
    code = Fail(e.what());
  }
  finished = true;
  return code;
}
