// Building, renumbering and clearing a mesh-sized model: 10^5 vertices, about
// 2·10^5 edges (a strip of triangles) and a selection of every edge. All three
// must stay near-linear in the number of items.
#include <benchmark/benchmark.h>

#include <memory>

#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/sets/geo_union.h"
#include "kernel/lists/containers/vertex_list.h"

namespace morvis {
namespace {

struct Model {
  Vertex_List vertices;
  Edge_List edges{&vertices};
  std::unique_ptr<TEdgeSelection> selection;
};

// Two rows of n/2 vertices joined as a triangle strip, as a mesh reader adds
// them (every edge through the duplicate check of AddEdge).
std::unique_ptr<Model> BuildStrip(int n) {
  auto model = std::make_unique<Model>();
  model->vertices.AddVertex(0, 0, 0);
  model->edges.AddEdge(0, 0);
  const int half = n / 2;
  for (int i = 0; i < half; ++i) {
    model->vertices.AddVertex(i, 0, 0);
    model->vertices.AddVertex(i, 1, 0);
  }
  for (int i = 0; i < half; ++i) {
    const int bottom = 1 + 2 * i, top = bottom + 1;
    model->edges.AddEdge(bottom, top);
    if (i + 1 < half) {
      model->edges.AddEdge(bottom, bottom + 2);
      model->edges.AddEdge(top, top + 2);
      model->edges.FindEdge(bottom, top + 2, true);
    }
  }
  model->selection = std::make_unique<TEdgeSelection>(model->edges, "all");
  model->selection->SelectAll();
  return model;
}

void BM_Build(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BuildStrip(static_cast<int>(state.range(0))));
  state.SetComplexityN(state.range(0));
}

// Deleting vertex 1 renumbers every later vertex in the edges and every later
// edge in the selection.
void BM_Renumber(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto model = BuildStrip(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    model->vertices.Delete(1);
    benchmark::DoNotOptimize(model->selection->Count());
    state.PauseTiming();
    model.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

// Clearing the vertices clears the edges and the selection through the notices.
void BM_Clear(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto model = BuildStrip(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    model->vertices.Clear();
    benchmark::DoNotOptimize(model->edges.Count());
    state.PauseTiming();
    model.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_Build)->RangeMultiplier(4)->Range(1 << 12, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Renumber)->RangeMultiplier(4)->Range(1 << 12, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Clear)->RangeMultiplier(4)->Range(1 << 12, 100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace morvis

BENCHMARK_MAIN();
