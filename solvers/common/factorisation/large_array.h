#pragma once
// Storage for the solvers' big arrays: the matrix pattern and values, and
// the triples handed to the factorisation (hundreds of megabytes on large
// models).
//
// A block of kLargeBlockBytes or more is mapped on its own, aligned to a huge
// page, and the kernel is asked to back it with transparent huge pages: the
// first touch of such an array then costs one page fault per 2 MiB instead
// of one per 4 KiB, which on a virtual machine (where every fault traps to
// the hypervisor) is a large part of building the array at all. Where the
// kernel does not give huge pages the block is ordinary memory. Smaller
// blocks come from the heap, cleared.
//
// Every block therefore comes zeroed, and an element added without a value
// (vector(n), resize(n)) is not written again: in fresh storage it is zero
// at no cost, where a plain vector would pass over the whole array once more
// (hundreds of megabytes). Storage a vector already had (room left by a
// shrink, clear or reserve) keeps what it held: to set elements there, give
// the value (assign(n, value), resize(n, value)).
//
// Throws std::bad_alloc when the memory cannot be had.
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace morvis::solvers {

/// Blocks from this size on are mapped apart with huge pages.
inline constexpr std::size_t kLargeBlockBytes = std::size_t{4} << 20;
/// The huge page size the mapped blocks are aligned to.
inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

namespace large_array_detail {

// A mapped block: its start (aligned), and where its mapping begins (the
// bytes before the start are kept in a header just below it).
struct Header {
  void* mapping;
  std::size_t mapped_bytes;
};

inline void* MapBlock(std::size_t bytes) {
  // Room for the alignment and for the header below the aligned start.
  const std::size_t mapped = bytes + kHugePageBytes + sizeof(Header);
  if (mapped < bytes) throw std::bad_alloc();
  void* mapping = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) throw std::bad_alloc();
  const auto base = reinterpret_cast<std::uintptr_t>(mapping);
  const std::uintptr_t start = (base + sizeof(Header) + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
  // Only advice: without huge pages the block is ordinary memory.
  (void)madvise(reinterpret_cast<void*>(start), bytes, MADV_HUGEPAGE);
  auto* header = reinterpret_cast<Header*>(start) - 1;
  header->mapping = mapping;
  header->mapped_bytes = mapped;
  return reinterpret_cast<void*>(start);
}

inline void UnmapBlock(void* start) {
  const Header header = *(static_cast<Header*>(start) - 1);
  munmap(header.mapping, header.mapped_bytes);
}

}  // namespace large_array_detail

template <class T>
class LargeArrayAllocator {
  static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= alignof(std::max_align_t),
                "for arrays of plain numbers");

 public:
  using value_type = T;

  LargeArrayAllocator() = default;
  template <class U>
  LargeArrayAllocator(const LargeArrayAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    const std::size_t bytes = n * sizeof(T);
    if (bytes >= kLargeBlockBytes) return static_cast<T*>(large_array_detail::MapBlock(bytes));
    void* block = std::calloc(n == 0 ? 1 : n, sizeof(T));
    if (!block) throw std::bad_alloc();
    return static_cast<T*>(block);
  }

  void deallocate(T* p, std::size_t n) noexcept {
    if (n * sizeof(T) >= kLargeBlockBytes)
      large_array_detail::UnmapBlock(p);
    else
      std::free(p);
  }

  /// An element without a value: left as the storage holds it (see the top).
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

  template <class U>
  bool operator==(const LargeArrayAllocator<U>&) const noexcept {
    return true;
  }
};

/// A std::vector over LargeArrayAllocator.
template <class T>
using LargeVector = std::vector<T, LargeArrayAllocator<T>>;

}  // namespace morvis::solvers
