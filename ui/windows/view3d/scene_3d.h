#pragma once
// The 3-D view's scene without any drawing: built once from a set of area
// polygons (one picture, never refreshed from the document), it holds the
// model's extent, two reference grids over it, the polygons as coloured,
// semi-transparent faces cut into triangles, and the camera with the moves
// the mouse and the wheel make.
//
// Camera: a carrier ("CameraDummyCube") at (0, 0, 400) holds the camera,
// which looks at the target at the centre of the model's extent; "scene
// scale" magnifies the picture, "depth of view" is the far clipping
// distance and the focal length sets the field of view.
#include <QMatrix4x4>
#include <QVector3D>
#include <QVector4D>
#include <array>
#include <vector>

namespace morvis {

class Skew_fields;

/// A face of the model: its corners, their triangles (corner indices) and
/// its colour, alpha being the polygon's factor (1 opaque).
struct ScenePolygon {
  std::vector<QVector3D> nodes;
  std::vector<std::array<int, 3>> triangles;
  QVector4D colour;
  QVector3D normal;  // unit; (0, 0, 1) for a face too small to tell
};

/// Grid lines in the plane z = 0 over [xmin, xmax] × [ymin, ymax] every `step`.
struct SceneGrid {
  float xmin = -100, xmax = 100, ymin = -100, ymax = 100;
  float step = 5;
  QVector4D colour;
  float line_width = 1;
  /// The two ends of every line: lines x = const first, then y = const.
  std::vector<std::array<QVector3D, 2>> Lines() const;
};

class Camera3D {
 public:
  QVector3D carrier{0, 0, 400};  // "CameraDummyCube"
  QVector3D position{0, 0, 0};   // relative to the carrier
  QVector3D target{0, 0, 0};     // "TargetDummyCube"
  QVector3D up{0, 1, 0};
  float depth_of_view = 600;
  float focal_length = 40;
  float scene_scale = 2;

  QVector3D Eye() const { return carrier + position; }
  /// Unit vector from the eye to the target.
  QVector3D Direction() const;
  /// Turns the eye around the target: `turn` degrees about the up vector,
  /// then `pitch` degrees about the side vector (the distance stays).
  void MoveAroundTarget(float pitch, float turn);
  /// The carrier moved along z.
  void MoveCarrierZ(float dz) { carrier.setZ(carrier.z() + dz); }
  /// One wheel notch (`step` +1 or -1): with Ctrl the depth of view, with
  /// Shift the eye along its direction, else the scene scale by step / 20.
  void Wheel(int step, bool ctrl, bool shift);

  QMatrix4x4 View() const;
  /// Perspective for a viewport of `width` × `height` pixels: a point at
  /// distance d and lateral offset s appears s · focal length · scene scale ·
  /// kPixelsPerFocalUnit / d pixels from the centre.
  QMatrix4x4 Projection(int width, int height) const;

  static constexpr float kPixelsPerFocalUnit = 9.0f;
};

class Scene3D {
 public:
  /// The scene of a set of area polygons (fields with factor 0 left out).
  static Scene3D FromFields(const Skew_fields& fields);

  /// Extent of the model's vertices 1 .. count − 1 in x and y.
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  /// False when there is no vertex beyond the placeholder or the extent has
  /// no size: the grids and the camera then frame a unit square about the
  /// centre.
  bool has_extent = false;
  SceneGrid fine_grid;    // "XYZGrid"
  SceneGrid coarse_grid;  // "XYZGridMid"
  std::vector<ScenePolygon> polygons;
  Camera3D camera;
  bool smooth = false;    // shade model: flat unless "S" was pressed
};

/// The corners' triangles of a planar polygon in 3-D (concave ones too);
/// empty when it has no area.
std::vector<std::array<int, 3>> TriangulatePolygon(const std::vector<QVector3D>& nodes);

/// A Windows colour value $BBGGRR as red, green, blue from 0 to 1 and `alpha`.
QVector4D ColourOf(std::int32_t colour, float alpha);

}  // namespace morvis
