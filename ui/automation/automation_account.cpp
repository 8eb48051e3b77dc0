/*
 * Turns a password into a salted PBKDF2 key, keeps that key with the account name in the settings
 * store, and later checks offered credentials against it. Storing and reading both ask the store
 * for its privacy refusal first, so a key is neither written to nor believed from a place the
 * store objects to. Matching works only on the parsed copy that reading returns, so the settings
 * can be read once and the slow derivation done elsewhere.
 */
#include "ui/automation/automation_account.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <optional>
#include <stdexcept>

#include "platform/number_text.h"
#include "platform/settings_store.h"

namespace morvis {
namespace {

constexpr const char* kPasswordScheme = "pbkdf2-sha256";
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;

QByteArray DeriveKey(const std::string& password, const QByteArray& salt, int iterations) {
  return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, QByteArray::fromStdString(password), salt,
                                           iterations, kKeyBytes);
}

// Nothing when the text is not a stored key of the known form.
std::optional<StoredAutomationAccount> ParseStored(const std::string& name, const std::string& text) {
  // Base64 text holds no colon, so an intact value such as "pbkdf2-sha256:200000:<salt>:<key>"
  // splits into exactly four parts; an empty value gives one part and is rejected.
  const QList<QByteArray> parts = QByteArray::fromStdString(text).split(':');
  if (parts.size() != 4 || parts[0] != kPasswordScheme) return std::nullopt;
  const std::optional<long long> iterations = ParseInteger(parts[1].toStdString());
  // The upper bound keeps the narrowing to int below in range.
  if (!iterations || *iterations < 1 || *iterations > 100000000) return std::nullopt;
  StoredAutomationAccount stored;
  stored.name = name;
  stored.iterations = static_cast<int>(*iterations);
  stored.salt = QByteArray::fromBase64(parts[2]).toStdString();
  stored.key = QByteArray::fromBase64(parts[3]).toStdString();
  // Decoding skips characters outside the base64 alphabet instead of failing, so damage shows here
  // only as a missing salt or a key that is not 32 bytes long.
  if (stored.salt.empty() || stored.key.size() != static_cast<size_t>(kKeyBytes)) return std::nullopt;
  return stored;
}

}  // namespace

bool ConstantTimeEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  // Differing bits pile up, so one mismatch is never lost: 0x41 ^ 0x43 leaves 0x02 set whatever
  // follows.
  for (size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

void StoreAutomationAccount(const std::string& name, const std::string& password, int iterations) {
  if (name.empty() || password.empty()) throw std::invalid_argument("the account needs a name and a password");
  if (iterations < 1) throw std::invalid_argument("the iteration count must be positive");
  QByteArray salt(kSaltBytes, '\0');
  // Filled as four 32-bit words, so the salt size must stay a multiple of 4.
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
  const QByteArray key = DeriveKey(password, salt, iterations);
  const std::string stored = std::string(kPasswordScheme) + ":" + std::to_string(iterations) + ":" +
                             salt.toBase64().toStdString() + ":" + key.toBase64().toStdString();
  // Asked before either write, so a refusal leaves the earlier account as it was.
  if (const std::string why = Settings().PrivacyRefusal(); !why.empty())
    throw SettingsWriteError("The automation key is not kept in " + Settings().file().string() +
                             ", where another user could read or replace it: " + why);
  Settings().WriteString(kAutomationKey, "Name", name);
  Settings().WriteString(kAutomationKey, "Password", stored);
}

std::optional<StoredAutomationAccount> ReadAutomationAccount() {
  // A key in a folder another user could have made first may be theirs.
  if (!Settings().PrivacyRefusal().empty()) return std::nullopt;
  const std::optional<std::string> stored_name = Settings().Read(kAutomationKey, "Name");
  const std::optional<std::string> stored_text = Settings().Read(kAutomationKey, "Password");
  if (!stored_name || stored_name->empty() || !stored_text) return std::nullopt;
  return ParseStored(*stored_name, *stored_text);
}

bool MatchesAutomationAccount(const std::optional<StoredAutomationAccount>& account, const std::string& name,
                              const std::string& password) {
  if (!account) return false;
  // Uses the count stored with the account, not the current default, so changing the default keeps
  // old accounts valid.
  const QByteArray key = DeriveKey(password, QByteArray::fromStdString(account->salt), account->iterations);
  const bool name_matches = ConstantTimeEqual(name, account->name);
  const bool key_matches =
      ConstantTimeEqual(std::string_view(key.constData(), static_cast<size_t>(key.size())), account->key);
  // Both comparisons have already run; joining the calls directly with && would skip the second
  // when the name differs.
  return name_matches && key_matches;
}

bool CheckAutomationAccount(const std::string& name, const std::string& password) {
  return MatchesAutomationAccount(ReadAutomationAccount(), name, password);
}

}  // namespace morvis
