#pragma once
// The one account that may drive morvis from another program. It lives in
// the settings key "\Software\Halvik\Morvis\Automation": "Name" in clear,
// "Password" as a salted PBKDF2-HMAC-SHA256 key, written
// "pbkdf2-sha256:<iterations>:<salt, base64>:<key, base64>". The password
// itself is never stored. Without an account nobody is authorised.
#include <optional>
#include <string>
#include <string_view>

namespace morvis {

inline constexpr const char* kAutomationKey = "\\Software\\Halvik\\Morvis\\Automation";
inline constexpr int kAutomationIterations = 200000;

/// Stores the account with a fresh random salt, replacing any other.
/// Raises SettingsWriteError when the settings cannot be written and
/// std::invalid_argument for an empty name or password.
void StoreAutomationAccount(const std::string& name, const std::string& password,
                            int iterations = kAutomationIterations);

/// The account as stored: its name and the salted key of its password.
struct StoredAutomationAccount {
  std::string name;
  int iterations = 0;
  std::string salt;
  std::string key;
};

/// The configured account; nothing when there is none or its stored key is
/// not of the known form.
std::optional<StoredAutomationAccount> ReadAutomationAccount();

/// True when `account` is there and both name and password match it. The
/// key is compared in constant time, and derived even when the name does not
/// match, so timing tells nothing of either. Touches no setting: it may run
/// on any thread.
bool MatchesAutomationAccount(const std::optional<StoredAutomationAccount>& account, const std::string& name,
                              const std::string& password);

/// MatchesAutomationAccount against the configured account.
bool CheckAutomationAccount(const std::string& name, const std::string& password);

/// Byte comparison whose time depends only on the lengths.
bool ConstantTimeEqual(std::string_view a, std::string_view b);

}  // namespace morvis
