#pragma once
// ModelRecords: the records of a document's model as they are, to the last
// bit: key points, edges, areas, the time and frequency intervals and the
// time-function values. A project file keeps each real to 15 digits and
// nothing of the vertices' normals, selections or use counts, nor of the
// material records the areas were given; Undo reads a snapshot file and then
// puts these back over what the file gave.
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "kernel/document/values/coeff_list.h"
#include "kernel/document/values/interval_list.h"
#include "kernel/lists/containers/composite_list.h"
#include "kernel/lists/records/edge_data.h"
#include "kernel/lists/records/vertex_data.h"

namespace morvis {

class Object_2D;

class ModelRecords {
 public:
  /// The records of `document` as they are now.
  explicit ModelRecords(const Object_2D& document);

  /// Whether `document` holds the same records.
  bool SameAs(const Object_2D& document) const;

  /// Puts the records back into `document`, just read from a snapshot file
  /// of them: a list the file gave with another count (or, for the edges,
  /// other ends) keeps what the file gave. An area that was linked to the
  /// material base takes its material as the base holds it now (the base is
  /// no part of the undo); one that had none keeps what it had.
  void PutInto(Object_2D& document) const;

  /// About how much memory the copy holds, in bytes.
  std::size_t Bytes() const { return bytes_; }

 private:
  std::size_t CountBytes() const;

  std::vector<std::optional<VertexData>> vertices_;
  std::vector<std::optional<EdgeData>> edges_;
  std::vector<SubAreaPoint> areas_;
  std::vector<IntervalData> time_intervals_, omega_intervals_;
  std::unique_ptr<TCoeffList> coefficients_;
  std::size_t bytes_ = 0;
};

}  // namespace morvis
