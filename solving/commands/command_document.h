#pragma once
// What the solution and solver-option commands need of the document that
// CurrentDocument names: its task-type name and its mesh. The program
// installs how to reach them from the project document (at start-up, once
// the document type offers them); tests install their own.
#include <functional>
#include <string>

namespace morvis {

class Object_2D;
class Vertex_List;
class Edge_List;

struct SolutionCommandDocument {
  std::string task_type;
  Vertex_List* mesh_vertices = nullptr;  // not owned; nullptr: no document
  const Edge_List* mesh_edges = nullptr;
  /// The document's flag "solved": set by a finished SOLVE (and APPLYSOL),
  /// cleared by a new mesh or a SOLVE that fails. nullptr: not solved.
  bool* solved = nullptr;
};

using SolutionCommandDocumentAccess = std::function<SolutionCommandDocument(Object_2D*)>;

/// Installs the access; an empty function removes it.
void SetSolutionCommandDocumentAccess(SolutionCommandDocumentAccess access);

/// The parts of CurrentDocument; an empty task type and no mesh while no
/// access is installed.
SolutionCommandDocument CurrentSolutionCommandDocument();

}  // namespace morvis
