#pragma once
// Making and storing one solver input file. The text is made whole in memory
// and written at once into the current folder (the caller has switched to
// "solvers"), so a refused file leaves nothing half-written behind.
#include <functional>
#include <string>
#include <string_view>

namespace morvis {

/// Lines of an input file, each ended by CR LF.
class InputText {
 public:
  void Line(std::string_view line = {}) {
    text_ += line;
    text_ += "\r\n";
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

/// Writes `name` in the current folder with the text `make` returns. A file
/// of the same name in another letter case (left by a solver, which writes
/// upper case) is replaced instead of getting a twin; when two case-variants
/// are there, both go. Raises SolverInputFileError(error_text) when the file
/// cannot be written, and with a reason naming the file when `make` refuses
/// the data (SolverInputRefusal) or meets a number the 21-column form cannot
/// hold.
void WriteInputFile(const std::string& name, const std::string& error_text,
                    const std::function<std::string()>& make);

}  // namespace morvis
