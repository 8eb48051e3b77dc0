#pragma once
// Making and storing one solver input file. The text is made whole in memory
// and written at once into the current folder (the caller has switched to
// "solvers"), so a refused file leaves nothing half-written behind.
#include <functional>
#include <map>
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

/// While one lives, every input file made is also kept here: what a solver
/// reads of a run, to tell later which model the run's results belong to.
/// Made with `write` false, the files reach no disk at all (what a model
/// would hand a solver, compared with what was handed). The innermost one
/// made keeps them.
class InputFileCapture {
 public:
  explicit InputFileCapture(bool write);
  ~InputFileCapture();
  InputFileCapture(const InputFileCapture&) = delete;
  InputFileCapture& operator=(const InputFileCapture&) = delete;

  /// Lower-cased name -> text, as the solver finds them (names match case-free).
  const std::map<std::string, std::string>& files() const { return files_; }

 private:
  friend void WriteInputFile(const std::string&, const std::string&, const std::function<std::string()>&);
  bool write_;
  InputFileCapture* outer_;
  std::map<std::string, std::string> files_;
};

}  // namespace morvis
