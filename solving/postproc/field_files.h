#pragma once
// The field files a post-processor leaves in "solvers": one nodal file per
// derived value, "UZ_" + the value's name + ".txt" (one value per mesh node
// and line), element files beginning "EL_", and files beginning "US_" that we
// clear and read alike. Names are matched without regard to case.
#include <filesystem>
#include <string>

#include "kernel/global/result_names.h"

namespace morvis {

class Object_2D;

/// Deletes "UZ*.txt", "EL*.txt" and "US_*.txt" in `folder`, so that a run
/// that fails leaves no older field behind to be read as its own.
void DeleteFieldFiles(const std::filesystem::path& folder);

/// The value name of a field file: from its fourth character up to its first
/// "." ("UZ_Srr.txt" gives "Srr"); empty when there is none.
std::string FieldValueName(const std::string& file_name);

/// Reads every file of `folder` matching `pattern` ("UZ*.txt") into the
/// result slot its name names and adds that slot to `allowed`. A name the
/// result table lacks is skipped with a warning in the warnings log. An
/// unreadable file raises (Object_2D::ReadNodalResult).
void LoadNodalFieldFiles(const std::filesystem::path& folder, const char* pattern, Object_2D& document,
                         ResultSlotSet& allowed);

}  // namespace morvis
