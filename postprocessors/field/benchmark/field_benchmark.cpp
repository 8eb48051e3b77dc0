// Benchmark of the field post-processor on a step file of about 1e5 nodes:
// a PZT-4 ring (r from 1 to 11 mm, z from 0 to 10 mm) cut into n x n cells
// of two triangles (n = 158 gives 100 489 nodes), refined and with its
// constants written as the solvers write them, a harmonic step file in the
// seven-value layout, and every code in both masks. Prints the time to read
// the step file alone, to read every input, and of each pass.
//
// With "harmonic" it runs harmpost instead on the same model: the node lines
// as step 1 of a harmonic run, and morvis' copy of them in deform.txt, by
// which harmpost finds its step; the same masks, complex amplitudes.
//
// Usage: field_post_benchmark [cells per side, default 158] [plane | harmonic]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "postprocessors/field/field_passes.h"
#include "postprocessors/field/testing/field_fixture.h"
#include "postprocessors/harmonic/harmonic_program.h"
#include "solvers/common/benchmark/bench_support.h"
#include "solvers/common/exchange/record_file.h"

namespace morvis::field {
namespace {

using solvers::bench::ScratchFolder;
using solvers::bench::Stopwatch;

// The model's files; returns the node count.
int WriteModel(const std::filesystem::path& folder, int cells, ModelGeometry geometry) {
  solvers::testing::TestRegion pzt{solvers::testing::PiezoFlags(), 0, solvers::testing::Pzt4Material()};
  const solvers::SolverMesh mesh = testing::WriteRefinedModel(
      folder, solvers::testing::RectangleModel(1e-3, 0, 1e-2, 1e-2, cells, cells, pzt), geometry);

  // A smooth field with every strain and field component: real and imaginary
  // parts of u, v, the potential and the acoustic potential per node.
  solvers::RecordWriter step(folder, "deform.txt");
  const solvers::FortranFormat line("(I6,8(1X,E21.14))");
  for (int n = 1; n <= mesh.NFULL(); ++n) {
    const double r = mesh.COORD(n, 1), z = mesh.COORD(n, 2);
    const double u = 1e-6 * std::sin(300 * r) * (1 + 50 * z), v = 1e-6 * std::cos(200 * z) * (1 + 80 * r);
    const double phi = 100 * std::sin(150 * (r + z));
    step.Write(line, {n, u, 0.1 * u, v, 0.1 * v, phi, 0.1 * phi, 0.0, 0.0});
  }
  step.Close();
  testing::WriteMask(folder, "MASKAE.TXT", {1, 2, 3, 4, 5});
  testing::WriteMask(folder, "MASKAU.TXT", {0, 1, 2, 3, 4, 5});
  return mesh.NFULL();
}

// harmpost on the model: step 1 is deform.txt's lines after a frequency line.
int RunHarmonic(const std::filesystem::path& folder, int nodes) {
  {
    std::ofstream step(folder / "00000001.EG", std::ios::binary);
    std::ifstream lines(folder / "deform.txt", std::ios::binary);
    step << " 0.10000000000000E+04\r\n" << lines.rdbuf();
  }
  Stopwatch clock;
  const harmonic::HarmonicInput input = harmonic::ReadHarmonicInput(folder);
  const double read_all = clock.Lap();
  harmonic::POSTPROC(folder, input);
  const double passes = clock.Lap();
  std::printf("harmpost: read every input   %7.3f s\n", read_all);
  std::printf("harmpost: passes and files   %7.3f s\n", passes);
  std::printf("whole run                    %7.3f s; memory in use %.0f MiB\n", read_all + passes,
              solvers::bench::MemoryInUseMiB());
  return input.U.rows() == nodes ? 0 : 1;
}

int Run(int cells, ModelGeometry geometry, bool harmonic) {
  ScratchFolder folder("field_post_benchmark");
  const int nodes = WriteModel(folder.path(), cells, geometry);
  std::printf("%s, %d x %d cells: %d nodes, %d elements\n",
              geometry == ModelGeometry::kPlane ? "plane" : "axisymmetric", cells, cells, nodes, 2 * cells * cells);
  if (harmonic) return RunHarmonic(folder.path(), nodes);

  Stopwatch clock;
  const solvers::Table2<double> alone = ReadDeformFile(folder.path(), DeformLayout::kSevenValue, nodes);
  const double read_step = clock.Lap();
  const FieldInput input = ReadFieldInput(folder.path(), {geometry, DeformLayout::kSevenValue});
  const double read_all = clock.Lap();
  const BaseFields<double> fields = BasePass(input, input.solution, geometry);
  WriteBaseFiles(folder.path(), fields);
  const double base = clock.Lap();
  ElementMaskPass(folder.path(), input, fields, DistinctCodes(input.element_codes, kFirstElementCode, kLastCode));
  const double element = clock.Lap();
  NodalPass(folder.path(), input, fields, DistinctCodes(input.nodal_codes, kFirstCode, kLastCode));
  const double nodal = clock.Lap();

  std::printf("read the step file alone     %7.3f s\n", read_step);
  std::printf("read every input             %7.3f s\n", read_all);
  std::printf("base pass and its files      %7.3f s\n", base);
  std::printf("element-mask pass (codes 1-5) %6.3f s\n", element);
  std::printf("nodal pass (codes 0-5)       %7.3f s\n", nodal);
  std::printf("post-processing after input  %7.3f s (%.1f x the step file)\n", base + element + nodal,
              (base + element + nodal) / read_step);
  std::printf("whole run                    %7.3f s; memory in use %.0f MiB\n", read_all + base + element + nodal,
              solvers::bench::MemoryInUseMiB());
  return alone.rows() == nodes ? 0 : 1;
}

}  // namespace
}  // namespace morvis::field

int main(int argc, char** argv) {
  const int cells = argc > 1 ? std::atoi(argv[1]) : 158;
  const std::string mode = argc > 2 ? argv[2] : "";
  if (cells < 1 || (!mode.empty() && mode != "plane" && mode != "harmonic")) {
    std::fprintf(stderr, "usage: field_post_benchmark [cells per side] [plane | harmonic]\n");
    return 2;
  }
  return morvis::field::Run(
      cells, mode == "plane" ? morvis::solvers::ModelGeometry::kPlane : morvis::solvers::ModelGeometry::kAxisymmetric,
      mode == "harmonic");
}
