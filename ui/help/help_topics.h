#pragma once
// The help topics: a tree of numbered pages kept as one flat list in
// insertion order, cached in MVContent.txt beside the program, and the
// number of the last update received from the help server.
//
// Cache file: one topic per line, "Id;ParentId;Title;Link;0", CR LF,
// Windows-1251. No quoting: titles and links hold no ";". Fields past the
// fourth are ignored and empty lines skipped; a line whose first two fields
// are not decimal 32-bit integers makes the whole cache refused.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace morvis {

/// One help topic. Roots have Id 0; ParentId -1 means no parent.
struct tMVHint {
  std::int32_t Id = 0;
  std::int32_t ParentId = -1;
  std::string Title;
  std::string Link;

  bool operator==(const tMVHint&) const = default;
};

/// Topics in insertion order. Numbers need not be unique.
class tMVHintList {
 public:
  size_t Count() const { return items_.size(); }
  const tMVHint& Item(size_t i) const;
  const std::vector<tMVHint>& Items() const { return items_; }

  void Append(tMVHint topic) { items_.push_back(std::move(topic)); }
  void Clear() { items_.clear(); }
  /// The last topic numbered `id`, or nullptr.
  tMVHint* Find(std::int32_t id);
  /// Removes every topic numbered `id`; true when one was removed.
  bool Delete(std::int32_t id);

  /// Fills the list from the cache file; a missing file gives the built-in
  /// topics, an empty one an empty list. A file with a line that is not a
  /// topic, or past the bounds of the window (topic_tree.h), gives the
  /// built-in topics too, and the reason.
  std::string Load(const std::filesystem::path& cache, const std::vector<tMVHint>& built_in);
  /// Writes the cache file in one step (a new file renamed over the old),
  /// so a failed write leaves the old cache whole. False when it failed.
  bool Save(const std::filesystem::path& cache) const;

 private:
  std::vector<tMVHint> items_;
};

/// The seven topics of a program without a cache: the site's welcome page as
/// the root, then news, descriptions, downloads, documentation, examples and
/// contacts, each linked to the page of that name under `site_address`.
std::vector<tMVHint> BuiltInHelpTopics(const std::string& site_address);

/// The program's topic list and update number (one each for the whole run).
tMVHintList& HelpTopics();
std::int32_t& LastUpdate();

/// MVContent.txt in the program folder.
std::filesystem::path HelpTopicCache();

/// The named help entries over the program's list, cache and settings.
/// A refused cache is reported in the warnings log, and the update number
/// goes to 0 with the built-in topics. SaveHelpTopics: false when the cache
/// could not be written.
void LoadHelpTopics();
bool SaveHelpTopics();
/// True from a refused cache at start until the list is next saved.
bool HelpCacheRefused();
void ClearHelpTopics();
tMVHint* FindHelpTopic(std::int32_t id);
bool DeleteHelpTopic(std::int32_t id);

/// LastUpdate from (to) the settings value "LastUpdate" of the key
/// "\Software\Halvik\Morvis\MORVISDirect" (absent: 0). A value that cannot
/// be read as a 32-bit integer reads as 0; a failed write shows "Access
/// denied to registry key:" with the key, captioned "MORVIS solver".
void ReadLastUpdate();
void WriteLastUpdate();

/// Program start: the update number from the settings, the topics from the
/// cache. Program end: the cache written, then the update number, which is
/// stored only with a cache that holds its topics; the list emptied. A
/// cache refused at start that no update has replaced is not written over.
void StartHelpTopics();
void EndHelpTopics();

}  // namespace morvis
