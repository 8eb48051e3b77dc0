#pragma once
// Shared objects in place of the DLLs the program loaded by name. A name given
// as "tri_main.dll" is looked for as written, then as "tri_main.so" and
// "libtri_main.so" (all without regard to case) in the same folder.
#include <filesystem>
#include <optional>
#include <string>

namespace morvis {

/// The shared object that stands for a DLL name; empty when none exists.
std::optional<std::filesystem::path> FindSharedObject(const std::filesystem::path& dll_name);

/// One loaded shared object; unloaded when destroyed.
class DynamicLibrary {
 public:
  DynamicLibrary() = default;
  ~DynamicLibrary();
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;
  DynamicLibrary(DynamicLibrary&& other) noexcept;
  DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;

  /// Loads the library standing for `dll_name`; false with error() set on failure.
  bool Load(const std::filesystem::path& dll_name);
  void Unload();
  bool loaded() const { return handle_ != nullptr; }

  /// Address of an exported routine; nullptr when it is missing.
  void* Symbol(const std::string& name) const;

  template <class Function>
  Function* Routine(const std::string& name) const {
    return reinterpret_cast<Function*>(Symbol(name));
  }

  const std::string& error() const { return error_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  void* handle_ = nullptr;
  std::filesystem::path path_;
  std::string error_;
};

}  // namespace morvis
