#pragma once
// The solution and option commands of one test: a clean command registry with
// them registered, a program folder of its own, and a small document (task
// type and mesh) that the commands reach through the installed access.
#include <gtest/gtest.h>

#include <string>

#include "kernel/command/execution/command_executor.h"
#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/command/variables/variable_commands.h"
#include "kernel/command/variables/variable_list.h"
#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/containers/vertex_list.h"
#include "kernel/testing/recording_services.h"
#include "solving/commands/command_document.h"
#include "solving/commands/solution_commands.h"
#include "solving/config/testing/solving_test_environment.h"

namespace morvis {

class SolutionCommandTest : public ::testing::Test {
 protected:
  SolutionCommandTest() : mesh_edges_(&mesh_vertices_) {
    FormalCommands().Clear();
    CommandHandlers().Clear();
    VariableList().Clear();
    RegisterVariableCommands();
    RegisterSolutionCommands();
    SetSolutionCommandDocumentAccess([this](Object_2D*) {
      return SolutionCommandDocument{task_type_, &mesh_vertices_, &mesh_edges_, &solved_};
    });
    // The mesh: placeholders, then a triangle 1-2-3.
    mesh_vertices_.AddVertex(0, 0, 0);
    mesh_vertices_.AddVertex(0, 0, 0);
    mesh_vertices_.AddVertex(0.5L, 0, 0);
    mesh_vertices_.AddVertex(0, 0.25L, 0);
    mesh_edges_.Add();
    mesh_edges_.AddEdge(1, 2);
    mesh_edges_.AddEdge(2, 3);
    mesh_edges_.AddEdge(3, 1);
  }
  ~SolutionCommandTest() override {
    SetSolutionCommandDocumentAccess({});
    FormalCommands().Clear();
    CommandHandlers().Clear();
    VariableList().Clear();
  }

  struct Outcome {
    int status = -1;
    std::string message;
    std::string result;
    int flags = -1;
  };
  /// One line through the plain executor (command files, automation).
  Outcome Execute(const std::string& line) {
    Outcome out;
    out.status = ExecuteCommandLine(nullptr, line, out.result, out.message, out.flags, 0, 0);
    return out;
  }

  long double& Result(int vertex, const char* name) {
    return mesh_vertices_.GetItem(vertex)->Results[FindResultName(name)];
  }

  testing::SolvingTestEnvironment env_;
  testing::ScopedRecordingServices services_;
  std::string task_type_ = "STATSYMM";
  bool solved_ = true;
  Vertex_List mesh_vertices_;
  Edge_List mesh_edges_;
};

}  // namespace morvis
