#pragma once
// ListRevision: a stamp that a list renews whenever it may have changed, so
// that what is built from a list (the point search over the mesh, say) can
// tell whether it still matches it. Every change the list makes, and every
// writable record it hands out, takes a new stamp; the stamps come from one
// counter for the whole program, so no two states of any lists, even of a
// list freed and another made at its address, ever share one. A writable
// record kept across a comparison and written later escapes it: the lists'
// users fetch a record for each change.
#include <atomic>
#include <cstdint>

namespace morvis {

class ListRevision {
 public:
  ListRevision() : value_(Next()) {}
  ListRevision(const ListRevision&) : value_(Next()) {}
  ListRevision& operator=(const ListRevision&) {
    Renew();
    return *this;
  }

  void Renew() { value_.store(Next(), std::memory_order_relaxed); }
  std::uint64_t Value() const { return value_.load(std::memory_order_relaxed); }

 private:
  static std::uint64_t Next() {
    static std::atomic<std::uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
  }
  std::atomic<std::uint64_t> value_;
};

}  // namespace morvis
