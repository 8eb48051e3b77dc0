#pragma once
// The bytes of an output file go out through the system's own calls, so that
// a write that fails keeps the system's reason (a full disk, the file-size
// limit, a folder in the file's place) for the message that names the file.
// The writers of the record and value files (record_file.h, value_columns.h)
// write through it.
#include <filesystem>
#include <string>
#include <string_view>

#include "solvers/common/exchange/solver_error.h"

namespace morvis::solvers {

class OutputFile {
 public:
  OutputFile() = default;
  /// Closes without a check: a failure is already unwinding the run.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  /// Creates or empties `path`; false with error() when it cannot.
  bool Open(const std::filesystem::path& path);
  bool is_open() const { return fd_ >= 0; }
  /// Appends `bytes`. After the first failure nothing more is written: false.
  bool Write(std::string_view bytes);
  /// Closes; false when a write or the close failed.
  bool Close();
  /// The system's error number of the first failure; 0 when none.
  int error() const { return error_; }

 private:
  int fd_ = -1;
  int error_ = 0;
};

/// Output file `name` could not be created or written, the system saying
/// `error`: "<name>: <the system's words>" (after the frame's "Error writing
/// the results: "), the number kept for the exit code.
SolverOutputError OutputFileError(const std::string& name, int error);

}  // namespace morvis::solvers
