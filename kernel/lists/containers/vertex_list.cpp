/*
 * Owns the vertex records and reports changes in two ways. Adding, removing and clearing send
 * notices, so that followers can renumber their indices, while every edit of a record in place
 * only renews the revision stamp. Readers that cache results compare stamps; holders of indices
 * rely on the notices. MeshVertex_List links itself to a second vertex list, mainly to learn when
 * that list goes away.
 */
#include "kernel/lists/containers/vertex_list.h"

#include <cmath>

#include "kernel/global/internal_error.h"
#include "kernel/lists/notices/list_index_error.h"
#include "kernel/lists/geometry/tolerance.h"
#include "kernel/services/user_services.h"

namespace morvis {

Vertex_List::Vertex_List() : ListNotices("VERTEX") {}

Vertex_List::~Vertex_List() {
  // Clear runs the followers' handlers, and an exception from one must not leave the destructor.
  // During destruction the virtual call resolves to this class's own Clear.
  try {
    Clear();
  } catch (...) {
  }
}

void Vertex_List::CheckIndex(int i) const {
  if (i < 0 || i >= Count()) MORVIS_INDEX_ERROR("Vertex", i);
}

VertexData* Vertex_List::GetItem(int i) {
  CheckIndex(i);
  // The stamp is renewed at hand-out, not at the write, so fetch the record again for a later
  // change. Callers that only read should use the const overload, which leaves the stamp alone.
  revision_.Renew();  // the caller may change the record
  return items_[static_cast<size_t>(i)].get();
}

const VertexData* Vertex_List::GetItem(int i) const {
  CheckIndex(i);
  return items_[static_cast<size_t>(i)].get();
}

void Vertex_List::SetItem(int i, std::unique_ptr<VertexData> record) {
  // A null record is accepted and makes the item empty.
  MORVIS_CHECK(i >= 0 && i < Count(), "Vertex_List.SetItem");
  revision_.Renew();
  items_[static_cast<size_t>(i)] = std::move(record);
}

int Vertex_List::Add(std::unique_ptr<VertexData> record) {
  revision_.Renew();
  items_.push_back(record ? std::move(record) : std::make_unique<VertexData>());
  const int index = Count() - 1;
  NotifyAdded(index);
  return index;
}

int Vertex_List::AddVertexWithAttributes(const VertexAttributes& attributes, long double x, long double y,
                                         long double z) {
  auto record = std::make_unique<VertexData>();
  record->X = x;
  record->Y = y;
  record->Z = z;
  record->Attributes = attributes;
  const int index = Add(std::move(record));
  NotifyChanged();
  return index;
}

int Vertex_List::AddVertex(long double x, long double y, long double z) {
  return AddVertexWithAttributes(VertexAttributes{}, x, y, z);
}

int Vertex_List::AddPoint(const Point3& point) { return AddVertex(point.x, point.y, point.z); }

Point3 Vertex_List::GetPoint(int i) const {
  // This method is const, so the const GetItem is chosen and reading a position does not renew the
  // stamp.
  const VertexData* v = GetItem(i);
  if (v == nullptr) return {};
  return {v->X, v->Y, v->Z};
}

void Vertex_List::SetAttributes(int i, const VertexData& source) {
  MORVIS_CHECK(i >= 0 && i < Count(), "Vertex_List.SetAttributes");
  revision_.Renew();
  if (VertexData* v = items_[static_cast<size_t>(i)].get()) v->Attributes = source.Attributes;
}

void Vertex_List::Delete(int i) {
  if (i < 0 || i >= Count()) ThrowListIndexError(i);
  revision_.Renew();
  VertexData* v = items_[static_cast<size_t>(i)].get();
  if (v == nullptr) return;
  // A UseCount of 2 drops to 1 and the vertex stays; 1 drops to 0 and it goes; 0 goes at once. The
  // erase shifts later vertices down by one, which followers learn from the notice.
  if (v->UseCount > 0) --v->UseCount;
  if (v->UseCount != 0) return;
  items_.erase(items_.begin() + i);
  NotifyDeleted(i);
}

void Vertex_List::Clear() {
  revision_.Renew();
  const int before = Count();
  items_.clear();
  NotifyCleared(before);
}

void Vertex_List::Assign(const Vertex_List& other) {
  // The source must be a different list, because this empties the target first. Display values,
  // the planar flag and the base count are not copied.
  Clear();
  SetCapacity(other.Count());
  for (const auto& item : other.items_) {
    if (item) {
      Add(std::make_unique<VertexData>(*item));
    } else {
      // Add would replace a null by a default record, so the empty item is pushed directly and
      // keeps its number.
      items_.push_back(nullptr);
      NotifyAdded(Count() - 1);
    }
  }
}

void Vertex_List::SetCapacity(int n) {
  // A negative n would turn into a huge size_t, hence the test.
  if (n > 0) items_.reserve(static_cast<size_t>(n));
}

int Vertex_List::FindNearestVertex(bool add, std::uint8_t mode, long double x, long double y, long double z,
                                   int start) {
  const long double t = GeometryTolerance();
  long double best = 1e200L;
  int result = -1;
  // start counts only in mode 1, which can therefore also return item 0.
  const int first = mode == 1 ? (start < 0 ? 0 : start) : 1;
  for (int i = first; i < Count(); ++i) {
    const VertexData* v = items_[static_cast<size_t>(i)].get();
    if (v == nullptr) continue;
    // Strictly inside the box: a point exactly one tolerance away is another point.
    const bool inside = v->X - t < x && x < v->X + t && v->Y - t < y && y < v->Y + t && v->Z - t < z &&
                        z < v->Z + t;
    if (!inside) continue;
    // The box lets through points up to √3 tolerances away: with tolerance 0.01, offsets of 0.009
    // on all three axes pass at a distance of about 0.0156.
    const long double d = std::sqrt((v->X - x) * (v->X - x) + (v->Y - y) * (v->Y - y) + (v->Z - z) * (v->Z - z));
    // The strict comparison keeps the lowest index when distances are equal.
    if (d < best) {
      best = d;
      result = i;
    }
  }
  if (result == -1 && add) return AddVertex(x, y, z);
  return result;
}

void Vertex_List::SetNormal(int i, int side, int p, int q) {
  MORVIS_CHECK(i >= 0 && i < Count(), "Vertex_List.SetNormal");
  revision_.Renew();
  VertexData* v = items_[static_cast<size_t>(i)].get();
  if (v == nullptr) return;
  long double nx = 0;
  long double ny = 0;
  try {
    const Point3 a = GetPoint(p);
    const Point3 b = GetPoint(q);
    // The difference runs from q to p, and z is ignored. For p = (0, 0) and q = (4, 0), side 2
    // gives (0, 1) and any other side gives (0, -1).
    const long double dx = a.x - b.x;
    const long double dy = a.y - b.y;
    nx = side == 2 ? dy : -dy;
    ny = side == 2 ? -dx : dx;
    const long double length = std::sqrt(nx * nx + ny * ny);
    if (length != 0) {
      nx /= length;
      ny /= length;
    }
  } catch (const InternalError&) {
    nx = 0;  // a bad p or q gives no normal
    ny = 0;
  }
  v->Attributes.NormalX = nx;
  v->Attributes.NormalY = ny;
}

MeshVertex_List::MeshVertex_List(Vertex_List& geometry) : geometry_(&geometry) {
  sink_.LinkTo(geometry.LinkSource());
}

// Unlinks while the object is still whole, before sink_ and the base list are destroyed.
MeshVertex_List::~MeshVertex_List() { sink_.UnlinkAll(); }

void MeshVertex_List::LoseLink() {
  // From here on Geometry() returns null, so its callers must be ready for that.
  geometry_ = nullptr;
  Services().MessageBox("Потеряна свзь вершин сетки с вершинами в исходной геометрии", "Баг", MessageButtons::Ok,
                        MessageKind::Warning);
}

}  // namespace morvis
