/*
 * Reads the eigen parameters from a text file into an EigenParameters, or returns a message saying
 * why it could not. ReadEigenParameters fetches the text and hands it to ParseEigenParameters,
 * which takes the records strictly in file order through a ParameterReader. Inside the reader
 * errors travel as SolverInputError; they are caught at the end of parsing and become the string
 * alternative of the result. Only form and number range are checked here, so an EigenScheme of 7
 * passes.
 */
#include "solvers/modal/eigen_parameters.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/case_path.h"
#include "solvers/common/exchange/record_file.h"
#include "solvers/common/exchange/solver_error.h"

namespace morvis::solvers::modal {
namespace {

constexpr const char* kFileName = "DATA19.TXT";

// One value per record, read as the other input files are: whole records
// only, a number wider than its field read whole.
class ParameterReader {
 public:
  explicit ParameterReader(std::string_view text) : in_(RecordReader::FromText(kFileName, std::string(text))) {}

  void Integer(const char* name, int& target) {
    static const FortranFormat kI5("(I5)");
    const long long value = Read(name, [&] { return in_.ReadIntegers(kI5, 1)[0]; });
    // Checked while still a long long, because the cast below would silently change a value that
    // does not fit an int. This failure lies outside Read, so it puts the name in the message
    // itself.
    if (value < INT32_MIN || value > INT32_MAX) in_.Fail(std::string(name) + " is out of range");
    target = static_cast<int>(value);
  }
  void Real(const char* name, double& target) {
    static const FortranFormat kD21("(D21.14)");
    target = Read(name, [&] { return in_.ReadReals(kD21, 1)[0]; });
    if (!std::isfinite(target)) in_.Fail(std::string(name) + " is not a finite number");
  }
  /// A real the run does not take: checked when the file holds it.
  void UnusedReal(const char* name) {
    // Without band mode the file may stop after nine records, or hold one or both band limits. A
    // limit that is present must still be a finite number, though its value is dropped.
    double ignored = 0;
    if (in_.RecordsLeft() > 0) Real(name, ignored);
  }
  /// Nothing after the last parameter.
  void End() { in_.ExpectEnd("eigen parameters"); }

 private:
  // The parameter's name goes with any failure of its record.
  template <class Value>
  auto Read(const char* name, Value value) -> decltype(value()) {
    try {
      return value();
    } catch (const SolverInputError& e) {
      // Thrown again as the same type, so that the catch in ParseEigenParameters still takes it.
      throw SolverInputError(std::string(e.what()) + " (" + name + ")");
    }
  }

  RecordReader in_;
};

}  // namespace

std::array<char, 2> WhichFromScheme(int EigenScheme) {
  switch (EigenScheme) {
    case 1: return {'L', 'A'};
    case 2: return {'S', 'A'};
    case 3: return {'L', 'M'};
    case 4: return {'S', 'M'};
    case 5: return {'B', 'E'};
    default: return {'\0', '\0'};
  }
}

std::variant<EigenParameters, std::string> ParseEigenParameters(std::string_view text) {
  EigenParameters p;
  try {
    ParameterReader r(text);
    // The order of these calls is the file format: moving one would assign values to the wrong
    // parameters. EigenTaskType comes first, so band_mode() is already settled when the band
    // limits are reached.
    r.Integer("EigenTaskType", p.EigenTaskType);
    r.Integer("EquNum", p.EquNum);
    r.Integer("MaxEigenNum", p.MaxEigenNum);
    r.Integer("MaxIterNum", p.MaxIterNum);
    r.Real("Nev", p.Nev);
    r.Real("Shear", p.Shear);
    r.Integer("EigenNum", p.EigenNum);
    r.Integer("NeedVector", p.NeedVector);
    r.Integer("EigenScheme", p.EigenScheme);
    if (p.band_mode()) {
      r.Real("W1", p.W1);
      r.Real("W2", p.W2);
    } else {
      r.UnusedReal("W1");
      r.UnusedReal("W2");
    }
    r.End();
  } catch (const SolverInputError& e) {
    return std::string(e.what());
  }
  return p;
}

std::variant<EigenParameters, std::string> ReadEigenParameters(const std::filesystem::path& folder) {
  std::optional<std::string> text;
  try {
    // An exception means the read failed, an empty optional that no such file was found; each gets
    // its own message.
    text = ReadFileNoCase(folder / kFileName);
  } catch (const std::exception& e) {
    return std::string(kFileName) + ": " + e.what();
  }
  if (!text) return std::string(kFileName) + ": the file is missing";
  return ParseEigenParameters(*text);
}

}  // namespace morvis::solvers::modal
