#pragma once
// Where the help browser reaches out to, and how patiently: values of the
// settings key "\Software\Halvik\Morvis\MORVISDirect" (the key that also
// holds "LastUpdate"), each with a default used when it is absent.
//
//   UpdateAddress  the help server's update program; "?getupdates=N" is added
//   SearchAddress  a search engine's query address with one "%s" for the
//                  encoded query
//   SiteFilter     host name of the product's web site, added to searches
//   SiteAddress    the site's welcome page; the built-in topics link below it
//   UpdateTimeout  milliseconds an update request may take in all
//   UpdateMaxBytes the largest update answer accepted
#include <cstdint>
#include <string>

namespace morvis {

inline constexpr const char* kHelpSettingsKey = "\\Software\\Halvik\\Morvis\\MORVISDirect";

struct HelpSettings {
  std::string update_address;
  std::string search_address;
  std::string site_filter;
  std::string site_address;
  int timeout_ms = 0;
  std::int64_t max_bytes = 0;
};

/// The settings in force (defaults for what is absent or not a number).
HelpSettings ReadHelpSettings();

}  // namespace morvis
