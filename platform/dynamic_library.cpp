/*
 * Finds the shared object that stands for a DLL name and owns the handle dlopen gives for it. Load
 * searches, opens and records either the path or an error text; Symbol then looks routines up in
 * the open handle. One object holds at most one library, and moving it hands the handle over.
 */
#include "platform/dynamic_library.h"

#include <dlfcn.h>

#include <utility>

#include "platform/case_path.h"
#include "platform/text_case.h"

namespace morvis {
namespace fs = std::filesystem;

// Just a .dll extension is dropped: "solver.v2" is tried as "solver.v2.so". The first candidate
// that is a regular file wins, so a folder of that name is passed over.
std::optional<fs::path> FindSharedObject(const fs::path& dll_name) {
  const fs::path folder = dll_name.parent_path();
  std::string stem = dll_name.filename().string();
  if (AsciiUpper(dll_name.extension().string()) == ".DLL") stem = dll_name.stem().string();
  for (const fs::path& candidate :
       {dll_name, folder / (stem + ".so"), folder / ("lib" + stem + ".so")}) {
    if (auto found = FindPathNoCase(candidate); found && fs::is_regular_file(*found)) return found;
  }
  return std::nullopt;
}

DynamicLibrary::~DynamicLibrary() { Unload(); }

// The source is left with a null handle, so its destructor does not close the library a second
// time.
DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      path_(std::move(other.path_)),
      error_(std::move(other.error_)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
  if (this != &other) {
    Unload();
    handle_ = std::exchange(other.handle_, nullptr);
    path_ = std::move(other.path_);
    error_ = std::move(other.error_);
  }
  return *this;
}

// The old library goes first, so after a failed Load nothing is loaded.
bool DynamicLibrary::Load(const fs::path& dll_name) {
  Unload();
  error_.clear();
  std::optional<fs::path> found;
  try {
    found = FindSharedObject(dll_name);
  } catch (const AmbiguousPathError& e) {
    error_ = e.what();
    return false;
  }
  if (!found) {
    error_ = "No shared object for " + dll_name.string();
    return false;
  }
  // A bare name would make dlopen search the system paths; keep it in its folder.
  fs::path path = found->has_parent_path() ? *found : fs::path(".") / *found;
  // RTLD_NOW makes unresolved functions fail here rather than at their first call; RTLD_LOCAL
  // keeps the symbols from libraries loaded later.
  handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* reason = ::dlerror();
    error_ = reason ? reason : "dlopen failed";
    return false;
  }
  path_ = path;
  return true;
}

// Addresses obtained from Symbol must not be used after this. The error text stays.
void DynamicLibrary::Unload() {
  if (handle_) ::dlclose(handle_);
  handle_ = nullptr;
  path_.clear();
}

void* DynamicLibrary::Symbol(const std::string& name) const {
  if (!handle_) return nullptr;
  ::dlerror();
  return ::dlsym(handle_, name.c_str());
}

}  // namespace morvis
