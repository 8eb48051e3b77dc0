// The result view painting a field over 10^5 six-node elements into a
// 1200 × 800 picture: the pixel path, with isolines, on the deformed shape,
// and the smooth path in its plainest and finest modes.
//
//   QT_QPA_PLATFORM=offscreen build/release/bench/result_painting_bench
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>

#include "kernel/global/view_options.h"
#include "kernel/lists/containers/element_list.h"
#include "ui/viewport/testing/view_test_document.h"
#include "ui/viewport/engine/view_port.h"

namespace morvis {
namespace {

// An n × n grid of unit squares, two 6-node triangles each; phi = x + y,
// u = y / 10.
struct GridModel {
  // Builds the mesh through the test document and leaves the port ready to paint. The field goes
  // into result slot 2, which Paint selects, and the displacement into slot 0.
  explicit GridModel(int n) {
    const auto node = [&](double x, double y) {
      const int k = doc.Node(x, y);
      VertexData& v = *doc.mesh_vertices.GetItem(k);
      v.Results[2] = x + y;
      v.Results[0] = y / 10;
      return k;
    };
    // Corners and mid-edge nodes on a grid of half steps.
    const int m = 2 * n + 1;
    // Maps a half-step grid position to the node number the document gave it, row by row, so
    // neighbouring elements share their nodes. For n = 224, m is 449, which makes 201 601 nodes.
    std::vector<int> at(static_cast<size_t>(m * m));
    for (int j = 0; j < m; ++j)
      for (int i = 0; i < m; ++i) at[static_cast<size_t>(j * m + i)] = node(i * 0.5, j * 0.5);
    const auto id = [&](int i, int j) { return at[static_cast<size_t>(j * m + i)]; };
    const auto element = [&](int a, int b, int c, int ab, int bc, int ca) {
      const int e = doc.mesh_elements.AddElement(a, b, c, 0, 0, 0, 1, 1);
      ElementData& d = *doc.mesh_elements.GetItem(e);
      d.M1 = ab;
      d.M2 = bc;
      d.M3 = ca;
    };
    // Corners sit at even grid positions and mid-edge nodes at odd ones. The square at i = 1, j =
    // 0 has x = 2, y = 0: its first triangle has corners (2,0), (4,0), (4,2) and mid-edge nodes
    // (3,0), (4,1), (3,1). Both triangles use (3,1), the middle of the shared diagonal, and both
    // run in the same turning direction.
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        const int x = 2 * i, y = 2 * j;
        element(id(x, y), id(x + 2, y), id(x + 2, y + 2), id(x + 1, y), id(x + 2, y + 1), id(x + 1, y + 1));
        element(id(x, y), id(x + 2, y + 2), id(x, y + 2), id(x + 1, y + 1), id(x + 1, y + 2), id(x, y + 1));
      }
    doc.vertices.AddVertex(0, 0, 0);
    doc.vertices.AddVertex(n, n, 0);
    doc.meshed = doc.has_results = true;
    surface.Initialize(1200, 800);
    // The view is fitted last, once the surface has its size and the port has its document and
    // mode.
    port.Document = &doc;
    port.SetMode(kPostProcessingMode);
    port.FitAll();
  }
  // The order of these members matters: the port is constructed with the surface's address and
  // later holds the document's, so both are declared before it and outlive it.
  testing::ViewTestDocument doc;
  ViewSurface surface;
  ViewPort port{&surface};
};

// Built on the first call and then shared by the benchmarks; Paint asks for it before its timed
// loop, so building the mesh is not measured.
GridModel& Model() {
  static GridModel model(224);  // 100 352 elements
  return model;
}

void Paint(benchmark::State& state, bool smooth, std::uint8_t mode, bool isolines, bool deformed) {
  GridModel& model = Model();
  ViewOptionsRecord& options = ViewOptions();
  // The options are global, so they are reset to their defaults first; otherwise a benchmark would
  // inherit what the previous one set.
  options = ViewOptionsRecord{};
  options.ResultSlot = 2;
  options.DeformChart = true;
  options.InterpolationRule = 1;
  options.UseOpenGL = smooth;
  options.ShadingMode = mode;
  options.ShowIsolines = isolines;
  options.ShowDeform = deformed;
  options.DeformZoom = 40;
  for (auto _ : state) model.port.DrawPostProcessing();
  // The list counts one record more than the elements added, hence the subtraction.
  state.counters["elements"] = model.doc.mesh_elements.Count() - 1;
}

// The flags after the state are smooth, mode, isolines and deformed. The second and third
// benchmarks each differ from the first in one flag, the last two from each other in the shading
// mode alone.
void BM_PixelBands(benchmark::State& s) { Paint(s, false, 0, false, false); }
void BM_PixelBandsWithIsolines(benchmark::State& s) { Paint(s, false, 0, true, false); }
void BM_PixelBandsDeformed(benchmark::State& s) { Paint(s, false, 0, false, true); }
void BM_SmoothCorners(benchmark::State& s) { Paint(s, true, 0, false, false); }
void BM_SmoothSplitInNine(benchmark::State& s) { Paint(s, true, 5, false, false); }

BENCHMARK(BM_PixelBands)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixelBandsWithIsolines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixelBandsDeformed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmoothCorners)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmoothSplitInNine)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvis

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
