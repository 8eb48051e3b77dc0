#include "platform/cgroup_memory.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace morvis {
namespace {

namespace fs = std::filesystem;

// v1 says "no limit" with the largest multiple of a page below 2^63.
constexpr std::uint64_t kNoLimitFrom = std::uint64_t{1} << 60;
// The files read here are a few lines; a mount table of some thousand mounts
// is still far below this.
constexpr std::size_t kMostBytesRead = std::size_t{4} << 20;

// The file's text; nothing when it cannot be opened or read.
std::optional<std::string> ReadSmallFile(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text;
  char buffer[4096];
  while (text.size() < kMostBytesRead) {
    in.read(buffer, sizeof buffer);
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (!in) break;
  }
  if (in.bad()) return std::nullopt;
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (std::size_t from = 0;;) {
    const std::size_t at = text.find(separator, from);
    parts.emplace_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

bool HasWord(std::string_view list, std::string_view word) {
  for (const std::string& item : Split(list, ','))
    if (item == word) return true;
  return false;
}

// The mount table writes a blank, a tab, a new line and a backslash in a path
// as \040, \011, \012 and \134.
std::string Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto octal = [&](std::size_t k) { return text[k] >= '0' && text[k] <= '7'; };
    if (text[i] == '\\' && i + 3 < text.size() && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
      out += static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

// One hierarchy: where it is mounted, which of its groups the mount shows at
// its top, which group the process is in, and the name of its limit file.
struct Hierarchy {
  std::string mount_root = "/";  // the group at the mount point
  std::string mount_point;       // empty: not mounted (that we know of)
  std::string group;             // empty: the process is in none of it
  const char* limit_file = "";
};

// "36 35 0:32 /root /mount/point rw,relatime shared:9 - cgroup2 cgroup2 rw":
// fields 4 and 5 are the mount's root and point; after the lone "-" come the
// file system, its source and its own options.
void ReadMounts(const fs::path& root, Hierarchy& v2, Hierarchy& v1) {
  const std::optional<std::string> table = ReadSmallFile(root / "proc/self/mountinfo");
  if (!table) return;
  for (const std::string& line : Lines(*table)) {
    const std::vector<std::string> words = Split(line, ' ');
    std::size_t dash = 6;  // the optional fields end at the lone "-"
    while (dash < words.size() && words[dash] != "-") ++dash;
    if (dash + 1 >= words.size()) continue;
    const std::string& type = words[dash + 1];
    const std::string options = dash + 3 < words.size() ? words[dash + 3] : std::string();
    Hierarchy* mounted = type == "cgroup2" ? &v2 : type == "cgroup" && HasWord(options, "memory") ? &v1 : nullptr;
    if (mounted == nullptr || !mounted->mount_point.empty()) continue;  // the first mount of each
    mounted->mount_root = Unescaped(words[3]);
    mounted->mount_point = Unescaped(words[4]);
  }
}

// "0::/user.slice" (v2) and "4:memory:/docker/1f3c" or "5:cpu,memory:/x" (v1).
void ReadGroups(const fs::path& root, Hierarchy& v2, Hierarchy& v1) {
  const std::optional<std::string> groups = ReadSmallFile(root / "proc/self/cgroup");
  if (!groups) return;
  for (const std::string& line : Lines(*groups)) {
    const std::size_t first = line.find(':');
    const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
    if (second == std::string::npos) continue;
    const std::string_view id = std::string_view(line).substr(0, first);
    const std::string_view controllers = std::string_view(line).substr(first + 1, second - first - 1);
    const std::string path = line.substr(second + 1);
    if (id == "0" && controllers.empty())
      v2.group = path;
    else if (HasWord(controllers, "memory"))
      v1.group = path;
  }
}

// The smallest limit in the group's folder and the folders above it up to the
// mount point.
std::optional<std::uint64_t> SmallestOnTheWayUp(const fs::path& root, const Hierarchy& hierarchy) {
  if (hierarchy.group.empty() || hierarchy.mount_point.empty()) return std::nullopt;
  const fs::path top = root / fs::path(hierarchy.mount_point).relative_path();
  // The group's path below the group at the mount point; a group the mount
  // does not show (or a path that climbs) leaves the mount point's own limit.
  fs::path below = fs::path(hierarchy.group)
                       .lexically_normal()
                       .lexically_relative(fs::path(hierarchy.mount_root).lexically_normal());
  if (below.empty() || *below.begin() == "..") below.clear();

  std::optional<std::uint64_t> smallest;
  const auto take = [&](const fs::path& folder) {
    const std::optional<std::string> text = ReadSmallFile(folder / hierarchy.limit_file);
    if (!text) return;
    if (const std::optional<std::uint64_t> limit = CgroupLimitValue(*text))
      smallest = std::min(smallest.value_or(UINT64_MAX), *limit);
  };
  fs::path folder = top;
  take(folder);
  for (const fs::path& part : below) {
    if (part == "." || part.empty()) continue;
    folder /= part;
    take(folder);
  }
  return smallest;
}

}  // namespace

std::optional<std::uint64_t> CgroupLimitValue(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return std::nullopt;
  const std::size_t end = text.find_last_not_of(" \t\r\n") + 1;
  const std::string_view number = text.substr(begin, end - begin);
  std::uint64_t value = 0;
  const auto [at, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // A limit of 0 holds no process at all: not one this process runs under.
  if (error != std::errc() || at != number.data() + number.size() || value == 0 || value >= kNoLimitFrom)
    return std::nullopt;
  return value;
}

std::optional<std::uint64_t> CgroupMemoryLimit(const fs::path& root) {
  Hierarchy v2, v1;
  v2.limit_file = "memory.max";
  v1.limit_file = "memory.limit_in_bytes";
  ReadMounts(root, v2, v1);
  ReadGroups(root, v2, v1);
  // Where the mount table names none (or cannot be read), where systems
  // mount them.
  if (v2.mount_point.empty()) v2.mount_point = "/sys/fs/cgroup";
  if (v1.mount_point.empty()) v1.mount_point = "/sys/fs/cgroup/memory";
  const std::optional<std::uint64_t> a = SmallestOnTheWayUp(root, v2);
  const std::optional<std::uint64_t> b = SmallestOnTheWayUp(root, v1);
  if (a && b) return std::min(*a, *b);
  return a ? a : b;
}

}  // namespace morvis
