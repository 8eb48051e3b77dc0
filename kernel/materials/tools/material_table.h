#pragma once
// The readable table from which the build makes the shipped Materials.mb
// (its format is described at the top of default_materials.txt).
#include <stdexcept>
#include <string_view>
#include <vector>

#include "kernel/lists/records/material_record.h"

namespace morvis {

/// A table that cannot be read; the message starts with "line <n>: ".
class MaterialTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The materials of the table in order, normalised as the base stores them.
std::vector<MaterialRecord> ReadMaterialTable(std::string_view text);

}  // namespace morvis
