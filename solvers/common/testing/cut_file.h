#pragma once
// Damaging an input file the way a full disc or an interrupted copy does: the
// file ends inside one of its records.
#include <filesystem>
#include <string>

namespace morvis::solvers::testing {

/// The file of `folder` named `name` without regard to case (morvis and the
/// solvers spell the names differently); folder / name when there is none.
std::filesystem::path FileNoCase(const std::filesystem::path& folder, const std::string& name);

/// Cuts `file` inside its line `line` (1-based; -1: the last line): the lines
/// before it stay, and the first `keep` part of that line's characters
/// (0 < keep <= 1), without its line end. Returns the line number cut.
int CutInsideLine(const std::filesystem::path& file, int line, double keep);

/// Whether `message` refuses the file `name` cut inside its line `line` in
/// one of the ways a reader may notice it: that record named as cut, the
/// file ending before it (nothing of it left), or the count on line 1
/// needing more lines than the file still holds. Names are compared without
/// regard to case.
bool RefusesCutFile(const std::string& message, const std::string& name, int line);

}  // namespace morvis::solvers::testing
