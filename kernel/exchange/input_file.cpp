#include "kernel/exchange/input_file.h"

#include <filesystem>
#include <system_error>

#include "kernel/exchange/solver_input_error.h"
#include "platform/case_path.h"
#include "platform/exchange_numbers.h"
#include "platform/file_replace.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

InputFileCapture*& CurrentCapture() {
  static InputFileCapture* capture = nullptr;
  return capture;
}

// Beside and renamed, like every file the program writes whole: a write the
// disk cuts short leaves the earlier file, never half of the new one.
FileReplaceOutcome Store(const std::string& name, const std::string& text) {
  FileReplaceOutcome written = ReplaceFileContents(name, text);
  if (written.failure != FileReplaceFailure::kAmbiguousName) return written;
  // Which of the twins a solver would open cannot be told: drop both.
  for (const auto& twin : ListMatchingNoCase(".", name)) {
    std::error_code ec;
    std::filesystem::remove(twin, ec);
  }
  return ReplaceFileContents(name, text);
}

}  // namespace

void WriteInputFile(const std::string& name, const std::string& error_text,
                    const std::function<std::string()>& make) {
  std::string text;
  try {
    text = make();
  } catch (const SolverInputRefusal& e) {
    throw SolverInputFileError(error_text, name + ": " + e.what());
  } catch (const ExchangeNumberError& e) {
    throw SolverInputFileError(error_text,
                               name + ": значение не помещается в 21 позицию числа (" + std::string(e.what()) + ")");
  }
  InputFileCapture* capture = CurrentCapture();
  if (capture) capture->files_[AsciiLower(name)] = text;
  if (capture && !capture->write_) return;
  const FileReplaceOutcome written = Store(name, text);
  if (IsNoRoomFailure(written)) throw SolverInputFileError::NoRoom(error_text, name + ": " + written.reason);
  if (!written) throw SolverInputFileError(error_text);
}

InputFileCapture::InputFileCapture(bool write) : write_(write), outer_(CurrentCapture()) { CurrentCapture() = this; }

InputFileCapture::~InputFileCapture() { CurrentCapture() = outer_; }

}  // namespace morvis
