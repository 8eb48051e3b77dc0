#pragma once
// The parameters of the eigen stage, DATA19.TXT as morvis writes it: one value
// per line, integers "(I5)" and reals "(D21.14)" (morvis writes the reals in
// E form; both letters are read).
//
//   1 EigenTaskType  1 band mode, else one pass at one shift
//   2 EquNum         read, no effect
//   3 MaxEigenNum    read, no effect
//   4 MaxIterNum     restart limit of the iteration
//   5 Nev            convergence tolerance
//   6 Shear          shift of a single pass, rad/s
//   7 EigenNum       eigenvalues wanted per pass
//   8 NeedVector     1: eigenvectors wanted
//   9 EigenScheme    part of the spectrum: 1 LA, 2 SA, 3 LM, 4 SM, 5 BE
//  10 W1, 11 W2      band mode only: the band in rad/s
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace morvis::solvers::modal {

struct EigenParameters {
  int EigenTaskType = 0;
  int EquNum = 0;
  int MaxEigenNum = 0;
  int MaxIterNum = 300;
  double Nev = 0.0;
  double Shear = 0.0;
  int EigenNum = 1;
  int NeedVector = 1;
  int EigenScheme = 3;
  double W1 = 0.0;
  double W2 = 0.0;

  bool band_mode() const { return EigenTaskType == 1; }
  bool want_vectors() const { return NeedVector == 1; }
};

/// WHICH for an EigenScheme: "LA", "SA", "LM", "SM", "BE"; two zero bytes for
/// any other value, which dsaupd then refuses (INFO = -5).
std::array<char, 2> WhichFromScheme(int EigenScheme);

/// Reads the text of DATA19.TXT. Lines 10 and 11 are read in band mode only.
/// Records are read as every solver input is (record_file.h): a missing or
/// cut record, or a value that is not a number, gives the error message
/// naming the line and the parameter ("DATA19.TXT, line 4: value 1 ('x') is
/// not an integer (MaxIterNum)").
std::variant<EigenParameters, std::string> ParseEigenParameters(std::string_view text);

/// DATA19.TXT of `folder`, found without regard to case.
std::variant<EigenParameters, std::string> ReadEigenParameters(const std::filesystem::path& folder);

}  // namespace morvis::solvers::modal
