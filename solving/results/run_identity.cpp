/*
 * Writes, reads back and removes the small text file in the solvers folder that ties the results
 * there to one run. WriteIdentity lays out the lines that FolderRunIdentity parses: token, holder,
 * then the optional prefixed lines and the unfinished word. A change to the prefixes or to the
 * order of the first two lines must therefore be made on both sides.
 */
#include "solving/results/run_identity.h"

#include <algorithm>
#include <random>
#include <string_view>
#include <system_error>
#include <vector>

#include "kernel/tasks/solvers_folder.h"
#include "platform/case_path.h"
#include "platform/file_replace.h"
#include "platform/folder_lock.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

std::filesystem::path IdentityFilePath() { return SolversFolderPath() / kRunIdentityFileName; }

constexpr std::string_view kMeshPrefix = "mesh ";
constexpr std::string_view kInputsPrefix = "inputs ";
constexpr std::string_view kUnfinishedLine = "unfinished";

// 128 random bits: two runs never draw the same token.
std::string NewToken() {
  std::random_device source;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string token;
  for (int word = 0; word < 4; ++word) {
    std::uint32_t bits = source();
    // Four bits a digit, lowest first: 4 words of 8 digits give the 32 characters IsToken asks
    // for.
    for (int digit = 0; digit < 8; ++digit, bits >>= 4) token += kDigits[bits & 0xF];
  }
  return token;
}

// Upper-case digits are refused too, as NewToken draws from lower-case ones only.
bool IsToken(const std::string& text) {
  if (text.size() != 32) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

std::optional<RunIdentity> FolderRunIdentity() {
  std::optional<std::string> text;
  try {
    text = ReadFileNoCase(IdentityFilePath());
  } catch (const AmbiguousPathError&) {
    return std::nullopt;  // two of them: which is meant cannot be told
  }
  if (!text) return std::nullopt;
  // The token, who made the run, then (since they are named) the mesh and the
  // inputs, or the word that the run did not finish.
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text->size();) {
    // Without a final line end, find gives npos and min clamps it to the size: "ab\ncd" ends at 2,
    // then at 5, and start = 6 stops the loop.
    const std::size_t end = std::min(text->find('\n', start), text->size());
    lines.push_back(Trim(text->substr(start, end - start)));
    start = end + 1;
  }
  RunIdentity identity;
  if (!lines.empty()) identity.token = lines[0];
  if (!IsToken(identity.token)) return std::nullopt;
  if (lines.size() > 1) identity.holder = lines[1];
  // Starting at 2 keeps a holder text that begins like a prefix from being read as one. These
  // lines may come in any order, unknown ones are passed over, and of repeated ones the last
  // counts.
  for (std::size_t k = 2; k < lines.size(); ++k) {
    if (lines[k].starts_with(kMeshPrefix)) identity.mesh = Trim(lines[k].substr(kMeshPrefix.size()));
    if (lines[k].starts_with(kInputsPrefix)) identity.inputs = Trim(lines[k].substr(kInputsPrefix.size()));
    if (lines[k] == kUnfinishedLine) identity.finished = false;
  }
  return identity;
}

namespace {

std::optional<RunIdentity> WriteIdentity(const RunIdentity& identity, std::string& failure) {
  std::string text = identity.token + "\n" + identity.holder + "\n";
  if (!identity.mesh.empty()) text += std::string(kMeshPrefix) + identity.mesh + "\n";
  if (!identity.inputs.empty()) text += std::string(kInputsPrefix) + identity.inputs + "\n";
  // Only the unfinished state is written; a file without the word reads back as finished, the
  // default of RunIdentity.
  if (!identity.finished) text += std::string(kUnfinishedLine) + "\n";
  const FileReplaceOutcome written = ReplaceFileContents(IdentityFilePath(), text);
  if (!written) {
    failure = IdentityFilePath().string() + ": " + written.reason;
    return std::nullopt;
  }
  return identity;
}

}  // namespace

std::optional<RunIdentity> WriteFolderRunIdentity(const std::string& purpose, std::string& failure,
                                                  const std::string& mesh, const std::string& inputs) {
  return WriteIdentity({NewToken(), FolderHolderText(purpose), mesh, inputs, true}, failure);
}

// Draws a token of its own, so the one the folder held before stops matching as soon as this is
// written.
std::optional<RunIdentity> WriteUnfinishedRunIdentity(const std::string& purpose, std::string& failure) {
  return WriteIdentity({NewToken(), FolderHolderText(purpose), {}, {}, false}, failure);
}

bool DiscardFolderRunIdentity() {
  bool all = true;
  // Names differing only in case are all removed, and one that fails does not stop the rest. A
  // file already gone sets no error and counts as removed.
  for (const std::filesystem::path& file : ListMatchingNoCase(SolversFolderPath(), kRunIdentityFileName)) {
    std::error_code error;
    std::filesystem::remove(file, error);
    all = all && !error;
  }
  return all;
}

std::string UnfinishedRunText(const RunIdentity& identity) {
  return "решение в папке solvers не закончено (" + identity.holder + "): его результаты неполные; решите задачу снова";
}

}  // namespace morvis
