#pragma once
// What the result window tests stand on: a program folder of their own with
// "solvers" and a task file, and a project document holding a solved 6-node
// mesh of two triangles over the square 0..10 × 0..10 (corners 1..4
// counter-clockwise from the origin, mid-edge nodes 5..9), with step and mode
// files written as the solvers write them.
#include <filesystem>
#include <fstream>
#include <string>

#include "kernel/command/execution/current_document.h"
#include "kernel/document/project/object_2d.h"
#include "platform/app_dir.h"
#include "platform/settings_store.h"
#include "platform/testing/temp_dir.h"
#include "solving/results/read_run.h"

namespace morvis::testing {

class SolvedSquare {
 public:
  SolvedSquare() {
    std::filesystem::create_directories(dir.path() / "solvers");
    SetAppDirOverride(dir.path());
    SetSettingsFile(dir.path() / "settings.ini");
    dir.Write("morvis_tasks.ini",
              "[MODAL]\nMultiValue=1\n[HARM]\nEGMultiValue=1\n[TRANS]\nTMMultiValue=1\n[STAT]\nMultiValue=0\n");
    for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 5}})
      document.Vertices.AddVertex(x, y, 0);
    AddMesh();
    document.SetLengthUnit(3);
    document.Meshed = document.Solved = true;
    CurrentDocument = &document;
    AdoptFolderRun(document);  // as SOLVE does: the files in "solvers" are this run's
  }
  ~SolvedSquare() {
    ForgetReadRun();
    CurrentDocument = nullptr;
    SetSettingsFile({});
    SetAppDirOverride({});
  }

  /// The mesh emptied and made again, as a new MESH and SOLVE leave it (the
  /// same nodes, under another mesh generation), its run the folder's.
  void Remesh() {
    document.ClearMesh();
    AddMesh();
    document.Meshed = document.Solved = true;
    AdoptFolderRun(document);
  }
  void AddMesh() {
    for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 5}})
      document.MeshVertices.AddVertex(x, y, 0);
    AddElement(1, 2, 3, 5, 6, 7);
    AddElement(1, 3, 4, 7, 8, 9);
    for (auto [a, b] : {std::pair{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}}) document.MeshEdges.AddEdge(a, b);
  }
  void AddElement(int n1, int n2, int n3, int m1, int m2, int m3) {
    const int e = document.MeshElements.AddElement(n1, n2, n3, 0, 0, 0, 1, 1);
    ElementData& element = *document.MeshElements.GetItem(e);
    element.M1 = m1;
    element.M2 = m2;
    element.M3 = m3;
  }
  void WriteSolverFile(const std::string& name, const std::string& text) const {
    std::ofstream(dir.path() / "solvers" / name, std::ios::binary) << text;
  }
  /// A time step: line 1 the time, then per node u, v, phi, psi from `values(node)`.
  template <class F>
  void WriteTimeStep(int step, double time, F values) const {
    std::string text = std::to_string(time) + "\r\n";
    for (int node = 1; node <= 9; ++node) text += std::to_string(node) + " " + values(node) + "\r\n";
    char name[16];
    std::snprintf(name, sizeof name, "%08d.tm", step);
    WriteSolverFile(name, text);
  }
  long double Slot(int node, int slot) const { return document.MeshVertices.GetItem(node)->Results[static_cast<size_t>(slot)]; }

  TempDir dir;
  Object_2D document;
};

}  // namespace morvis::testing
