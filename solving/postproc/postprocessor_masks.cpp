/*
 * Turns a choice of derived values into the text of the two mask files and puts them in the
 * solvers folder. Digits become bit sets, bit sets become lines of text, and both public write
 * functions send that text through one shared writer. The fixed options are merged in when digits
 * are parsed and again when text is built, so a choice filled in by hand still yields a complete
 * file. The order of the caption tables matters, because a caption's index is its bit number.
 */
#include "solving/postproc/postprocessor_masks.h"

#include <optional>

#include "kernel/tasks/solvers_folder.h"
#include "platform/case_path.h"
#include "platform/exchange_numbers.h"
#include "platform/text_case.h"

namespace morvis {

const std::array<const char*, kNodalMaskOptionCount> kNodalMaskOptions = {
    "U,V",
    "Phi",
    "Eps_xx, Eps_yy, Eps_xy, Ex, Ey",
    "Sigma_xx, Sigma_yy, Sigma_xy, Dx, Dy",
    "Eps_I, Eps_II, Eps_i, Eps_e",
    "Sigma_I,Sigma_II,Sigma_i,Sigma_e",
    "E_max_els, E_max_elech, ...",
    "E_mix_elst, E_mix_elast, ...",
};

// The same digit means different values in the two lists: "3" is index 2, which is Eps_xx and its
// group for nodes but Eps_I and its group for elements.
const std::array<const char*, kElementMaskOptionCount> kElementMaskOptions = {
    "Eps_xx, Eps_yy, Eps_xy, Ex, Ey",
    "Sigma_xx, Sigma_yy, Sigma_xy, Dx, Dy",
    "Eps_I, Eps_II, Eps_i, Eps_e",
    "Sigma_I,Sigma_II,Sigma_i,Sigma_e",
    "E_max_els, E_max_elech, ...",
    "E_mix_elst, E_mix_elast, ...",
};

const std::array<const char*, kNodalMaskOptionCount> kAxisymmetricNodalMaskOptions = {
    "U,V",
    "Phi",
    "Eps_rr, Eps_θθ, Eps_zz, Eps_rz, Er, Ez",
    "Sigma_rr, Sigma_θθ, Sigma_zz, Sigma_rz, Dr, Dz",
    "Eps_I, Eps_II, Eps_III, Eps_i, Eps_e",
    "Sigma_I,Sigma_II,Sigma_III,Sigma_i,Sigma_e",
    "E_max_els, E_max_elech, ...",
    "E_mix_elst, E_mix_elast, ...",
};

// The element options are the nodal ones without the displacements and the potential.
const std::array<const char*, kElementMaskOptionCount> kAxisymmetricElementMaskOptions = [] {
  std::array<const char*, kElementMaskOptionCount> options{};
  // 8 - 6 = 2, so element option 0 takes nodal caption 2 and option 5 takes caption 7, the last
  // one.
  constexpr size_t kNodalOnly = kNodalMaskOptionCount - kElementMaskOptionCount;
  for (size_t k = 0; k < options.size(); ++k) options[k] = kAxisymmetricNodalMaskOptions[k + kNodalOnly];
  return options;
}();

bool AxisymmetricPostprocessor(std::string_view program) {
  // Either slash ends the folder part, and only the start of the name is compared, so
  // "bin\FieldAxi4.exe" matches with its digit and extension.
  const size_t folder = program.find_last_of("/\\");
  if (folder != std::string_view::npos) program.remove_prefix(folder + 1);
  return AsciiLower(program).starts_with("fieldaxi");
}

namespace {

constexpr int kFixedMaskOptions = 3;  // options 0, 1, 2 of both lists

template <size_t N>
void AddFixedMaskOptions(std::bitset<N>& set) {
  for (int k = 0; k < kFixedMaskOptions; ++k) set.set(static_cast<size_t>(k));
}

template <size_t N>
void AddMaskDigits(std::bitset<N>& set, std::string_view digits) {
  // The bound follows the set's size: with N = 6, '6' sets bit 5 while '7' or a comma is passed
  // over, so the index stays below N. A repeated digit changes nothing.
  for (char c : digits)
    if (c >= '1' && c < static_cast<char>('1' + N)) set.set(static_cast<size_t>(c - '1'));
}

std::string MaskLine(long long value) { return IntToStrRight(value, 5) + "\r\n"; }

}  // namespace

PostprocessorMaskChoice PostprocessorMaskChoice::Fixed() {
  PostprocessorMaskChoice choice;
  AddFixedMaskOptions(choice.nodal);
  AddFixedMaskOptions(choice.element);
  return choice;
}

PostprocessorMaskChoice MaskChoiceFromDigits(std::string_view nodal, std::string_view element) {
  PostprocessorMaskChoice choice = PostprocessorMaskChoice::Fixed();
  AddMaskDigits(choice.nodal, nodal);
  AddMaskDigits(choice.element, element);
  return choice;
}

std::string MaskauText(const PostprocessorMaskChoice& choice) {
  std::bitset<kNodalMaskOptionCount> nodal = choice.nodal;
  AddFixedMaskOptions(nodal);
  // Nodal digits "5" give bits 0, 1, 2 and 4, so the count line is 4 - 2 = 2, followed by 0 and 2.
  // The fixed options keep the count at 1 or more.
  std::string text = MaskLine(static_cast<long long>(nodal.count()) - 2);
  for (int k = 2; k < kNodalMaskOptionCount; ++k)
    if (nodal.test(static_cast<size_t>(k))) text += MaskLine(k - 2);
  return text;
}

std::string MaskaeText(const PostprocessorMaskChoice& choice) {
  std::bitset<kElementMaskOptionCount> element = choice.element;
  AddFixedMaskOptions(element);
  std::string text = MaskLine(static_cast<long long>(element.count()));
  for (int k = 0; k < kElementMaskOptionCount; ++k)
    if (element.test(static_cast<size_t>(k))) text += MaskLine(k);
  return text;
}

namespace {

bool WriteMask(const char* name, const std::string& text, std::string& failed_file) {
  bool written = false;
  try {
    written = WriteFileNoCase(SolversFolderPath() / name, text);
  } catch (const std::exception&) {
    written = false;  // two case-variants of the name: neither is replaced
  }
  if (!written) failed_file = std::string("\\solvers\\") + name;
  return written;
}

bool MaskPresent(const char* name) {
  try {
    const std::optional<std::filesystem::path> found = FindPathNoCase(SolversFolderPath() / name);
    return found && std::filesystem::is_regular_file(*found);
  } catch (const std::exception&) {
    return true;  // two case-variants: a choice was made; leave both alone
  }
}

}  // namespace

bool WritePostprocessorMasks(const PostprocessorMaskChoice& choice, std::string& failed_file) {
  failed_file.clear();
  // The second file is not attempted once the first fails, so failed_file names the one that
  // stopped the work.
  return WriteMask("MASKAU.TXT", MaskauText(choice), failed_file) &&
         WriteMask("MASKAE.TXT", MaskaeText(choice), failed_file);
}

bool WriteMissingPostprocessorMasks(std::string& failed_file) {
  failed_file.clear();
  const PostprocessorMaskChoice fixed = PostprocessorMaskChoice::Fixed();
  // Each file is decided on its own: a folder holding only MASKAU.TXT keeps it and gains a fixed
  // MASKAE.TXT.
  return (MaskPresent("MASKAU.TXT") || WriteMask("MASKAU.TXT", MaskauText(fixed), failed_file)) &&
         (MaskPresent("MASKAE.TXT") || WriteMask("MASKAE.TXT", MaskaeText(fixed), failed_file));
}

}  // namespace morvis
