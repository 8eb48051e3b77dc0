#include "solving/results/run_identity.h"

#include <random>
#include <system_error>

#include "kernel/tasks/solvers_folder.h"
#include "platform/case_path.h"
#include "platform/file_replace.h"
#include "platform/folder_lock.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

std::filesystem::path IdentityFilePath() { return SolversFolderPath() / kRunIdentityFileName; }

// 128 random bits: two runs never draw the same token.
std::string NewToken() {
  std::random_device source;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string token;
  for (int word = 0; word < 4; ++word) {
    std::uint32_t bits = source();
    for (int digit = 0; digit < 8; ++digit, bits >>= 4) token += kDigits[bits & 0xF];
  }
  return token;
}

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
  const std::size_t end = text->find('\n');
  RunIdentity identity;
  identity.token = Trim(text->substr(0, end));
  if (end != std::string::npos) identity.holder = Trim(text->substr(end + 1));
  if (!IsToken(identity.token)) return std::nullopt;
  return identity;
}

std::optional<RunIdentity> WriteFolderRunIdentity(const std::string& purpose, std::string& failure) {
  RunIdentity identity{NewToken(), FolderHolderText(purpose)};
  const FileReplaceOutcome written =
      ReplaceFileContents(IdentityFilePath(), identity.token + "\n" + identity.holder + "\n");
  if (!written) {
    failure = IdentityFilePath().string() + ": " + written.reason;
    return std::nullopt;
  }
  return identity;
}

bool DiscardFolderRunIdentity() {
  bool all = true;
  for (const std::filesystem::path& file : ListMatchingNoCase(SolversFolderPath(), kRunIdentityFileName)) {
    std::error_code error;
    std::filesystem::remove(file, error);
    all = all && !error;
  }
  return all;
}

}  // namespace morvis
