#include "kernel/materials/material_base.h"

#include "platform/app_dir.h"

namespace morvis {
namespace {

// Freed by FinalizeMaterialBase only, never by static destruction, which
// could run after the services its dependants would report to.
MaterialObject* instance = nullptr;

}  // namespace

void InitializeMaterialBase(const std::filesystem::path& file) {
  FinalizeMaterialBase();
  try {
    instance = new MaterialObject(file.empty() ? AppDirPath() / kMaterialBaseFileName : file);
  } catch (...) {
    // The program starts without a material base; MPROP and the editor say so.
    instance = nullptr;
  }
}

MaterialObject* GlobalMaterialBase() { return instance; }

void FinalizeMaterialBase() {
  delete instance;
  instance = nullptr;
}

}  // namespace morvis
