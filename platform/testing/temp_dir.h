#pragma once
// A fresh folder for one test, removed with everything in it afterwards.
#include <filesystem>
#include <string>
#include <string_view>

namespace morvis::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  /// Writes a file below the folder (creating sub-folders) and returns its path.
  std::filesystem::path Write(std::string_view name, std::string_view bytes) const;
  /// Contents of a file below the folder; empty when missing.
  std::string Read(std::string_view name) const;

 private:
  std::filesystem::path path_;
};

/// Changes the current folder for the lifetime of the object.
class ScopedCurrentDir {
 public:
  explicit ScopedCurrentDir(const std::filesystem::path& folder);
  ~ScopedCurrentDir();

 private:
  std::filesystem::path previous_;
};

}  // namespace morvis::testing
