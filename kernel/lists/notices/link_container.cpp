/*
 * Links masters to dependants from both ends: the container holds entries pointing at endpoints
 * and sinks, and each sink lists the masters it joined, so whichever side goes first can clear the
 * other. Notices walk the entries backwards by index. While one runs, the depth counter turns
 * removals into dead marks, and a shared flag tells the walk whether the container itself survived
 * the call.
 */
#include "kernel/lists/notices/link_container.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "kernel/services/user_services.h"
#include "platform/format_text.h"

namespace morvis {
namespace {

// A warning box that itself fails must not end a broadcast or a destructor.
void ShowWarning(const std::string& text, const std::string& caption) noexcept {
  try {
    Services().MessageBox(text, caption, MessageButtons::Ok, MessageKind::Warning);
  } catch (...) {
  }
}

}  // namespace

std::int32_t NewLinkIdentity() {
  // Atomic, so concurrent callers get different numbers; counting starts at 1.
  static std::atomic<std::int32_t> next{1};
  return next++;
}

TLinkContainer::TLinkContainer(std::string name) : name_(std::move(name)) {}

TLinkContainer::~TLinkContainer() {
  try {
    // Runs while the container is still fully usable, so subscribers may unlink themselves from
    // inside the call.
    LoseLink();
  } catch (...) {
  }
  *alive_ = false;
  // Sinks that did not unlink drop their pointer here; otherwise their own destructor would later
  // call RemoveLink on a dead container.
  for (const Entry& entry : entries_)
    if (entry.endpoint != nullptr && entry.sink != nullptr) entry.sink->ForgetMaster(this);
}

void TLinkContainer::AddLink(tLinkSink& sink) { entries_.push_back({sink.Name(), &sink.Endpoint(), &sink}); }

void TLinkContainer::RemoveLink(ILinkEndPoint* endpoint) {
  // Takes out the first entry with this endpoint, so an endpoint linked twice stays subscribed
  // through the other one.
  const auto it = std::find_if(entries_.begin(), entries_.end(),
                               [endpoint](const Entry& e) { return e.endpoint == endpoint; });
  if (it == entries_.end()) return;
  if (broadcast_depth_ > 0) {
    it->endpoint = nullptr;  // a running broadcast still walks this vector
    it->sink = nullptr;
    has_dead_entries_ = true;
  } else {
    entries_.erase(it);
  }
}

void TLinkContainer::SweepDeadEntries() {
  // In a nested broadcast the outer loop still relies on its index, so only the outermost one,
  // back at depth 0, may compact the vector.
  if (broadcast_depth_ > 0 || !has_dead_entries_) return;
  std::erase_if(entries_, [](const Entry& e) { return e.endpoint == nullptr; });
  has_dead_entries_ = false;
}

void TLinkContainer::CallEvent(int kind, const tMappingList* mapping) {
  // This local copy keeps the flag readable even after the container and its members are gone.
  const std::shared_ptr<bool> alive = alive_;
  ++broadcast_depth_;
  // Subscribers added during the broadcast are not visited: they were not
  // there when the change happened.
  for (size_t i = entries_.size(); i-- > 0;) {
    // Fetched by index on each round, because a subscriber that links another sink can make the
    // vector reallocate.
    ILinkEndPoint* endpoint = entries_[i].endpoint;
    if (endpoint == nullptr) continue;
    try {
      endpoint->CallEvent(kind, mapping);
    } catch (...) {
      if (*alive) ShowWarning(" Невозможно сделать CallEvent к " + entries_[i].name, "Предупреждение");
    }
    // Leaves without lowering the depth or sweeping, since those members no longer exist.
    if (!*alive) return;  // a subscriber destroyed this master
  }
  --broadcast_depth_;
  SweepDeadEntries();
}

void TLinkContainer::LoseLink() {
  const std::shared_ptr<bool> alive = alive_;
  ++broadcast_depth_;
  for (size_t i = entries_.size(); i-- > 0;) {
    ILinkEndPoint* endpoint = entries_[i].endpoint;
    if (endpoint == nullptr) continue;
    try {
      endpoint->LoseLink();
    } catch (...) {
      ShowWarning(FormatText("Невозможно сделать LoseLink для %s", {entries_[i].name}), "Баг");
    }
    if (!*alive) return;
  }
  --broadcast_depth_;
  SweepDeadEntries();
}

void TLinkContainer::NotifyAdded(int index) {
  if (entries_.empty()) return;
  const tMappingList mapping = AddedMapping(index);
  CallEvent(kMappingEvent, &mapping);
}

void TLinkContainer::NotifyDeleted(int index, int count_after) {
  if (entries_.empty()) return;
  const tMappingList mapping = DeletedMapping(index, count_after);
  CallEvent(kMappingEvent, &mapping);
}

void TLinkContainer::NotifyCleared(int count_before) {
  if (entries_.empty()) return;
  const tMappingList mapping = ClearedMapping(count_before);
  CallEvent(kMappingEvent, &mapping);
}

void TLinkContainer::NotifyChanged() {
  if (entries_.empty()) return;
  CallEvent(kChangedEvent, nullptr);
}

void TLinkContainer::NotifyMapping(const tMappingList& mapping) {
  if (entries_.empty()) return;
  CallEvent(kMappingEvent, &mapping);
}

int TLinkContainer::SubscriberCount() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [](const Entry& e) { return e.endpoint != nullptr; }));
}

tLinkSink::tLinkSink(ILinkEndPoint& endpoint, std::string name) : endpoint_(&endpoint), name_(std::move(name)) {}

tLinkSink::~tLinkSink() { UnlinkAll(); }

void tLinkSink::LinkTo(TLinkContainer& master) {
  masters_.push_back(&master);
  master.AddLink(*this);
}

void tLinkSink::Unlink(TLinkContainer& master) {
  const auto it = std::find(masters_.begin(), masters_.end(), &master);
  if (it == masters_.end()) return;
  // One record here and one entry there go together, which keeps the two sides matched when a
  // master is linked twice.
  masters_.erase(it);
  master.RemoveLink(endpoint_);
}

void tLinkSink::UnlinkAll() {
  while (!masters_.empty()) {
    TLinkContainer* master = masters_.back();
    // Popped before the call, so the loop shrinks on each round and ends.
    masters_.pop_back();
    master->RemoveLink(endpoint_);
  }
}

bool tLinkSink::IsLinkedTo(const TLinkContainer& master) const {
  return std::find(masters_.begin(), masters_.end(), &master) != masters_.end();
}

// Erases all records of the master at once, so a second call for a doubly linked sink finds
// nothing to do.
void tLinkSink::ForgetMaster(TLinkContainer* master) { std::erase(masters_, master); }

}  // namespace morvis
