#pragma once
// Running a console solver in a folder, as morvis does, and reading back what
// it wrote.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace morvis::solvers::piezo::testing {

struct ProgramResult {
  int exit_code = -1;
  std::string output;  ///< what the program printed on standard output
};

/// Runs `program` with `folder` as its working folder and no arguments.
ProgramResult RunProgram(const std::filesystem::path& program, const std::filesystem::path& folder);

/// One DEFORM.TXT line per node: u, v, fi (index 0 is node 1).
std::vector<std::array<double, 3>> ReadDeform(const std::filesystem::path& folder);

/// Node coordinates of DATA21.TXT (index 0 is node 1).
std::vector<std::array<double, 2>> ReadNodes(const std::filesystem::path& folder);

}  // namespace morvis::solvers::piezo::testing
