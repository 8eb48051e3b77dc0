// How the drawing operations scale: a grid of n horizontal and n vertical
// lines (n² crossings), cut while drawing and cut afterwards, for doubling n.
// Near-linear work per crossing shows as times growing about four-fold per
// doubling (the crossings do); a rescan per crossing would show eight-fold.
// Usage: preprocessing_drawing_bench [largest n, default 160] [after]
// ("after": only the cutting afterwards, for profiling it alone)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kernel/document/project/object_2d.h"
#include "kernel/services/user_services.h"
#include "preprocessing/commands/drawing/drawing_operations.h"

namespace {

using morvis::Object_2D;

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void DrawGrid(Object_2D& document, int n, bool cut) {
  for (int i = 1; i <= n; ++i) morvis::AddLineByCoordinates(document, morvis::kPlaneTask, cut, 0, i, n + 1, i, 0);
  for (int i = 1; i <= n; ++i) morvis::AddLineByCoordinates(document, morvis::kPlaneTask, cut, i, 0, i, n + 1, 0);
}

}  // namespace

int main(int argc, char** argv) {
  const int largest = argc > 1 ? std::atoi(argv[1]) : 160;
  const bool only_after = argc > 2 && std::string(argv[2]) == "after";
  std::printf("%8s %10s %14s %14s %14s\n", "n", "crossings", "cut drawing s", "cut after s", "at vertices s");
  for (int n = 20; n <= largest; n *= 2) {
    Object_2D drawn;
    auto start = std::chrono::steady_clock::now();
    if (!only_after) DrawGrid(drawn, n, true);
    const double while_drawing = Seconds(start);

    Object_2D later;
    DrawGrid(later, n, false);
    start = std::chrono::steady_clock::now();
    morvis::SplitEdgesAtIntersections(later, morvis::kPlaneTask);
    const double afterwards = Seconds(start);

    start = std::chrono::steady_clock::now();
    morvis::SplitEdgesAtVertices(later, morvis::kPlaneTask, 0.1L);
    const double at_vertices = Seconds(start);
    std::printf("%8d %10d %14.4f %14.4f %14.4f\n", n, n * n, while_drawing, afterwards, at_vertices);
    if (!only_after && drawn.Edges.Count() != later.Edges.Count()) {
      std::printf("edge counts differ: %d and %d\n", drawn.Edges.Count(), later.Edges.Count());
      return 1;
    }
  }
  return 0;
}
