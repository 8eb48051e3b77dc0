/*
 * Works out how much memory one process of a run may take. MemoryFiguresNow gathers the raw
 * figures from the system and the environment, and MemoryBoundFor turns them into one number
 * without asking the system again, so it can also be given figures made up by hand. A figure that
 * cannot be read stays 0 or empty, and the calculations treat it as unknown or as no limit.
 */
#include "platform/machine_memory.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/cgroup_memory.h"

namespace morvis {
namespace {

std::optional<std::uint64_t> SoftLimit(int resource) {
  rlimit limit{};
  // A limit that cannot be read counts the same as no limit.
  if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  return static_cast<std::uint64_t>(limit.rlim_cur);
}

// The first and sixth fields of /proc/self/statm (whole size; data and
// stack), in pages, as bytes; zeros when the file cannot be read.
void UsedNow(MemoryFigures& figures) {
  const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  // Zero-filled and read one byte short, so the text always ends in a null character for sscanf.
  char text[160] = {};
  const ssize_t n = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  unsigned long long size = 0, resident = 0, shared = 0, code = 0, libraries = 0, data = 0;
  if (n <= 0 ||
      std::sscanf(text, "%llu %llu %llu %llu %llu %llu", &size, &resident, &shared, &code, &libraries, &data) != 6)
    return;
  const long page = ::sysconf(_SC_PAGESIZE);
  const std::uint64_t page_bytes = page > 0 ? static_cast<std::uint64_t>(page) : 4096;
  figures.address_space_used = size * page_bytes;
  figures.data_used = data * page_bytes;
}

// Stops at 0, because the unsigned subtraction would wrap to a huge room once usage exceeds the
// limit.
std::uint64_t RoomUnder(std::uint64_t limit, std::uint64_t used) { return limit > used ? limit - used : 0; }

// kMemoryBoundVariable in bytes, when it holds a positive whole number.
std::optional<std::uint64_t> BoundSet() {
  const char* text = std::getenv(kMemoryBoundVariable);
  if (text == nullptr || *text == '\0') return std::nullopt;
  std::uint64_t megabytes = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    // Tested before the multiplication, so the number cannot overflow however many digits follow.
    // Any other character, a sign, point or blank included, voids the whole value.
    if (*c < '0' || *c > '9' || megabytes > (UINT64_MAX >> 20) / 10) return std::nullopt;
    megabytes = megabytes * 10 + static_cast<std::uint64_t>(*c - '0');
  }
  if (megabytes == 0 || megabytes > (UINT64_MAX >> 20)) return std::nullopt;
  // From MiB to bytes: 512 gives 536,870,912. The check above ensures that no bits are shifted
  // out.
  return megabytes << 20;
}

}  // namespace

MemoryFigures MemoryFiguresNow() {
  MemoryFigures figures;
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long page_size = ::sysconf(_SC_PAGESIZE);
  if (pages > 0 && page_size > 0)
    figures.physical = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size);
  figures.cgroup = CgroupMemoryLimit();
  figures.address_space = SoftLimit(RLIMIT_AS);
  figures.data = SoftLimit(RLIMIT_DATA);
  // Usage matters only against a limit, so without one /proc is not read and the used figures stay
  // 0.
  if (figures.address_space || figures.data) UsedNow(figures);
  figures.bound_set = BoundSet();
  return figures;
}

// Takes the smallest of the applicable bounds. With 16 GiB physical and a 4 GiB group limit, half
// of the usable memory is 2 GiB; an address-space limit of 3 GiB with 2 GiB in use lowers it to 1
// GiB, and a set bound of 512 MiB to that. The result is 0 when a resource limit is used up.
std::uint64_t MemoryBoundFor(const MemoryFigures& figures) {
  const std::uint64_t usable = UsableMemory(figures);
  std::uint64_t bound = usable > 0 ? usable / 2 : std::uint64_t{1} << 31;
  if (const std::optional<std::uint64_t> room = RoomUnderResourceLimits(figures)) bound = std::min(bound, *room);
  if (figures.bound_set) bound = std::min(bound, *figures.bound_set);
  return bound;
}

std::uint64_t MemoryBoundNow() { return MemoryBoundFor(MemoryFiguresNow()); }

std::uint64_t ResidentBytesNow() {
  const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[160] = {};
  const ssize_t n = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  unsigned long long size = 0, resident = 0;
  if (n <= 0 || std::sscanf(text, "%llu %llu", &size, &resident) != 2) return 0;
  const long page = ::sysconf(_SC_PAGESIZE);
  return resident * static_cast<std::uint64_t>(page > 0 ? page : 4096);
}

std::uint64_t UsableMemory(const MemoryFigures& figures) {
  if (!figures.cgroup) return figures.physical;
  // A physical size of 0 means unknown and must not win the minimum, so the group limit then
  // stands alone.
  return figures.physical > 0 ? std::min(figures.physical, *figures.cgroup) : *figures.cgroup;
}

std::optional<std::uint64_t> RoomUnderResourceLimits(const MemoryFigures& figures) {
  std::optional<std::uint64_t> room;
  if (figures.address_space) room = RoomUnder(*figures.address_space, figures.address_space_used);
  if (figures.data) room = std::min(room.value_or(UINT64_MAX), RoomUnder(*figures.data, figures.data_used));
  return room;
}

}  // namespace morvis
