/*
 * Keeps exact copies of a document's model records and lays them over a document that has just
 * been read from a file. The constructor copies the lists index by index, null places included, so
 * position i in the copy is item i of the document. SameAs compares everything kept with the
 * document. PutInto treats vertices, edges with their coefficients, each interval list and areas
 * as separate groups: a group whose shape no longer fits is left as the file gave it, while the
 * others are still restored.
 */
#include "kernel/document/project/model_records.h"

#include "kernel/document/project/object_2d.h"
#include "kernel/materials/material_base.h"
#include "kernel/materials/material_lookup.h"

namespace morvis {
namespace {

// A null item becomes an empty optional instead of being skipped: a list of A, null, C gives three
// places, and C keeps index 2.
template <class List, class Record>
std::vector<std::optional<Record>> RecordsOf(const List& list) {
  std::vector<std::optional<Record>> all;
  all.reserve(static_cast<size_t>(list.Count()));
  for (int i = 0; i < list.Count(); ++i) {
    const Record* item = list.GetItem(i);
    all.push_back(item != nullptr ? std::optional(*item) : std::nullopt);
  }
  return all;
}

// Whether the list holds records that `same` finds equal to the kept ones,
// item for item.
template <class List, class Record, class Same>
bool SameItems(const List& list, const std::vector<std::optional<Record>>& kept, Same same) {
  if (list.Count() != static_cast<int>(kept.size())) return false;
  for (int i = 0; i < list.Count(); ++i) {
    const Record* item = list.GetItem(i);
    const std::optional<Record>& was = kept[static_cast<size_t>(i)];
    // A place must be empty on both sides or filled on both, and `same` is called only for filled
    // ones. PutInto relies on this when it dereferences the kept record for each item that is not
    // null.
    if ((item == nullptr) != !was.has_value() || (item != nullptr && !same(*item, *was))) return false;
  }
  return true;
}

// A missing list gives an empty vector, so SameAs finds no difference between no interval list and
// one without intervals.
std::vector<IntervalData> IntervalsOf(const TIntervalList* list) {
  std::vector<IntervalData> all;
  for (int i = 0; list != nullptr && i < list->Count(); ++i) all.push_back(list->GetItem(i));
  return all;
}

// Intervals are overwritten in place and never added or removed; a missing list or another count
// leaves the document's intervals alone.
void CopyIntervalsInto(const std::vector<IntervalData>& kept, TIntervalList* list) {
  if (list == nullptr || list->Count() != static_cast<int>(kept.size())) return;
  for (int i = 0; i < list->Count(); ++i) list->GetItem(i) = kept[static_cast<size_t>(i)];
}

// Two missing lists are equal, a missing one and an empty one are not. The next number counts too,
// since records added later would be numbered differently.
bool SameCoefficients(const TCoeffList* a, const TCoeffList* b) {
  if (a == nullptr || b == nullptr) return a == b;
  if (a->Count() != b->Count() || a->NextNumber() != b->NextNumber()) return false;
  for (int i = 0; i < a->Count(); ++i) {
    const CoeffData& x = a->GetItem(i);
    const CoeffData& y = b->GetItem(i);
    if (x.Number != y.Number || x.Values.Count() != y.Values.Count()) return false;
    for (int k = 0; k < x.Values.Count(); ++k)
      if (x.Values.GetItem(k) != y.Values.GetItem(k)) return false;
  }
  return true;
}

}  // namespace

ModelRecords::ModelRecords(const Object_2D& document)
    : vertices_(RecordsOf<Vertex_List, VertexData>(document.Vertices)),
      edges_(RecordsOf<Edge_List, EdgeData>(document.Edges)),
      time_intervals_(IntervalsOf(document.TimeIntervals.get())),
      omega_intervals_(IntervalsOf(document.OmegaIntervals.get())) {
  // Starts at 0, so the placeholder area is kept as well and the indexes and counts match the
  // document's.
  for (int i = 0; i < document.Areas.Count(); ++i) areas_.push_back(document.Areas.GetItem(i));
  if (document.Coefficients) {
    coefficients_ = std::make_unique<TCoeffList>();
    coefficients_->Assign(*document.Coefficients);
  }
  bytes_ = CountBytes();
}

bool ModelRecords::SameAs(const Object_2D& document) const {
  const auto equal = [](const auto& a, const auto& b) { return a == b; };
  if (!SameItems(document.Vertices, vertices_, equal) || !SameItems(document.Edges, edges_, equal)) return false;
  if (document.Areas.Count() != static_cast<int>(areas_.size())) return false;
  for (int i = 0; i < document.Areas.Count(); ++i)
    if (!(document.Areas.GetItem(i) == areas_[static_cast<size_t>(i)])) return false;
  return IntervalsOf(document.TimeIntervals.get()) == time_intervals_ &&
         IntervalsOf(document.OmegaIntervals.get()) == omega_intervals_ &&
         SameCoefficients(document.Coefficients.get(), coefficients_.get());
}

void ModelRecords::PutInto(Object_2D& document) const {
  // The file gave the same points with their reals cut to 15 digits.
  if (SameItems(document.Vertices, vertices_, [](const VertexData&, const VertexData&) { return true; }))
    for (int i = 0; i < document.Vertices.Count(); ++i)
      if (VertexData* vertex = document.Vertices.GetItem(i)) *vertex = *vertices_[static_cast<size_t>(i)];
  // The edges name their time functions by the coefficient records' numbers:
  // the two come back together.
  const auto same_ends = [](const EdgeData& a, const EdgeData& b) { return a.V1 == b.V1 && a.V2 == b.V2; };
  // One edge with other ends keeps the whole list from being restored: a kept edge from 3 to 5
  // does not fit one from 5 to 3. The coefficients then stay as the file gave them too.
  if (SameItems(document.Edges, edges_, same_ends)) {
    for (int i = 0; i < document.Edges.Count(); ++i)
      if (EdgeData* edge = document.Edges.GetItem(i)) *edge = *edges_[static_cast<size_t>(i)];
    // When no coefficients were kept, those of the document are left as they are.
    if (coefficients_) {
      if (!document.Coefficients) document.Coefficients = std::make_unique<TCoeffList>();
      document.Coefficients->Assign(*coefficients_);
    }
  }
  CopyIntervalsInto(time_intervals_, document.TimeIntervals.get());
  CopyIntervalsInto(omega_intervals_, document.OmegaIntervals.get());

  // An area that was linked to the base takes its material as the base
  // holds it now; one that had none keeps what it had.
  const bool same_areas = static_cast<int>(areas_.size()) == document.Areas.Count();
  // With another count the loop does not run at all, because kept area i could then belong to a
  // different area of the document.
  for (int i = 0; same_areas && i < document.Areas.Count(); ++i)
    document.Areas.GetItem(i) = areas_[static_cast<size_t>(i)];
  RelinkAreaMaterials(GlobalMaterialBase(), document.Areas, same_areas);
}

std::size_t ModelRecords::CountBytes() const {
  // Capacity is used instead of size, since room reserved but not filled is held in memory too.
  std::size_t bytes = sizeof(ModelRecords) + vertices_.capacity() * sizeof(std::optional<VertexData>) +
                      edges_.capacity() * sizeof(std::optional<EdgeData>) + areas_.capacity() * sizeof(SubAreaPoint) +
                      (time_intervals_.capacity() + omega_intervals_.capacity()) * sizeof(IntervalData);
  // A vertex's element numbers lie in a heap block of their own, which the size of the record does
  // not include.
  for (const auto& vertex : vertices_)
    if (vertex) bytes += vertex->Elements.capacity() * sizeof(std::int32_t);
  for (int i = 0; coefficients_ && i < coefficients_->Count(); ++i)
    bytes += sizeof(CoeffData) + static_cast<std::size_t>(coefficients_->GetItem(i).Values.Count()) *
                                     (sizeof(long double) + 2 * sizeof(void*));
  return bytes;
}

}  // namespace morvis
