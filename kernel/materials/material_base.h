#pragma once
// The one material base of the program, over Materials.mb in the program
// folder. Start-up creates it before any window; it lives until the end.
#include <filesystem>
#include <memory>

#include "kernel/materials/material_object.h"

namespace morvis {

inline constexpr const char* kMaterialBaseFileName = "Materials.mb";

/// Creates the base over `file` (default: Materials.mb in the program folder,
/// GetAppDir). A base that cannot be opened stays in place with Opened()
/// false (its box has been shown); a failure to create the object at all is
/// swallowed and leaves no base.
void InitializeMaterialBase(const std::filesystem::path& file = {});

/// The base; nullptr before InitializeMaterialBase and after FinalizeMaterialBase.
MaterialObject* GlobalMaterialBase();

/// Frees the base (its dependants hear LoseLink).
void FinalizeMaterialBase();

}  // namespace morvis
