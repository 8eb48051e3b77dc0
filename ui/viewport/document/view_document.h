#pragma once
// What a view port reads of the project document: the geometry lists, the
// area records and polygons, the mesh lists and the few task-wide values that
// decide what is drawn. The windows reach the live document through the
// adapter of object_2d_view.h; tests build the lists themselves.
//
// The lists come back writable because painting area polygons updates their
// screen points, and the areas panel and the command S change records in place.
#include <cstdint>

namespace morvis {

class Composite_List;
class Edge_List;
class Element_List_Old;
class Skew_fields;
class TCoeffList;
class Vertex_List;

class ViewDocument {
 public:
  virtual ~ViewDocument() = default;

  virtual Vertex_List& Vertices() = 0;
  virtual Edge_List& Edges() = 0;
  virtual Composite_List& Areas() = 0;
  /// One area polygon per area record after the placeholder, in record order.
  virtual Skew_fields& Fields() = 0;

  virtual Vertex_List& MeshVertices() = 0;
  virtual Edge_List& MeshEdges() = 0;
  virtual Element_List_Old& MeshElements() = 0;
  virtual Skew_fields& MeshFields() = 0;

  /// The area polygons of the saved source geometry; nullptr without one.
  virtual Skew_fields* SourceFields() = 0;

  /// 0 PLANE, 1 LAYERS, 2 3D.
  virtual std::uint8_t TaskClass() const = 0;
  /// A vertex lies on the current layer when its z equals this number.
  virtual std::int32_t CurrentLayer() const = 0;
  virtual bool Meshed() const = 0;
  /// Nodal results have been read into the mesh vertices.
  virtual bool HasResults() const = 0;
  /// Project units per metre (1000 for a millimetre project): results are
  /// stored in metres and their lengths shown in the project's unit.
  virtual long double LengthUnitFactor() const { return 1.0L; }

  /// The time-function coefficients the edge dialog copies between edges
  /// (nullptr: none) and the number of time intervals they have values for.
  virtual const TCoeffList* Coefficients() const { return nullptr; }
  virtual int TimeIntervalCount() const { return 0; }
};

}  // namespace morvis
