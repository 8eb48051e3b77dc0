#pragma once
// The two mask files that tell the field post-processor which derived values
// to compute, in the "solvers" folder:
//   MASKAU.TXT  nodal values:   count of chosen options minus 2, then k - 2 for
//               every chosen option k >= 2 (options 0 and 1, the displacements
//               and the potential, are always computed and never listed)
//   MASKAE.TXT  element values: count of chosen options, then every chosen k
// one integer per line, right-aligned in 5 columns. Options 0, 1 and 2 of both
// lists are always chosen. They survive the clearing before a solve, so a
// choice stays in force for later runs.
#include <array>
#include <bitset>
#include <filesystem>
#include <string>
#include <string_view>

namespace morvis {

inline constexpr int kNodalMaskOptionCount = 8;
inline constexpr int kElementMaskOptionCount = 6;

/// Captions of the options, by 0-based index (the parameter window's lists).
extern const std::array<const char*, kNodalMaskOptionCount> kNodalMaskOptions;
extern const std::array<const char*, kElementMaskOptionCount> kElementMaskOptions;
/// The same options as a body of revolution's post-processor computes them:
/// r, z and the hoop component θθ in place of x and y, three principal values.
extern const std::array<const char*, kNodalMaskOptionCount> kAxisymmetricNodalMaskOptions;
extern const std::array<const char*, kElementMaskOptionCount> kAxisymmetricElementMaskOptions;

/// Whether the field post-processor a task type names (its "Postprocessor"
/// key) is one of the axisymmetric builds ("fieldaxi", "fieldaxi4"), letter
/// case and folder aside.
bool AxisymmetricPostprocessor(std::string_view program);

struct PostprocessorMaskChoice {
  std::bitset<kNodalMaskOptionCount> nodal;
  std::bitset<kElementMaskOptionCount> element;

  /// Only the options that are always chosen.
  static PostprocessorMaskChoice Fixed();
};

/// The fixed options plus every digit of the texts that names an option
/// ("1".."8" nodal, "1".."6" element: index + 1); other characters are ignored.
PostprocessorMaskChoice MaskChoiceFromDigits(std::string_view nodal, std::string_view element);

/// The file texts (CR LF line ends). The fixed options are added whatever
/// `choice` holds, since the post-processors rely on them.
std::string MaskauText(const PostprocessorMaskChoice& choice);
std::string MaskaeText(const PostprocessorMaskChoice& choice);

/// Writes MASKAU.TXT and MASKAE.TXT into the "solvers" folder (replacing a
/// case-variant of either). False when one cannot be written; `failed_file`
/// then names it ("\solvers\MASKAU.TXT" or "\solvers\MASKAE.TXT").
bool WritePostprocessorMasks(const PostprocessorMaskChoice& choice, std::string& failed_file);

/// Writes the fixed masks in place of a mask file "solvers" lacks (no choice
/// was ever made in this program folder), keeping a mask that is there, so
/// the post-processor always finds both. False when one cannot be written;
/// `failed_file` then names it as above.
bool WriteMissingPostprocessorMasks(std::string& failed_file);

}  // namespace morvis
