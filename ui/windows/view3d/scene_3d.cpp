/*
 * Turns a set of area polygons into a scene that can be drawn without going back to the model, and
 * does the camera's arithmetic. FromFields measures the vertices, lays both grids and the camera
 * over that extent, then takes each polygon's corners, has TriangulatePolygon cut them and stores
 * the face with its normal and colour. Triangles refer to corners by index, so a face's corner
 * list must keep its order. Camera moves change only the camera's own fields; View and Projection
 * derive the matrices from them on each call.
 */
#include "ui/windows/view3d/scene_3d.h"

#include <GL/glu.h>

#include <QQuaternion>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kernel/lists/containers/vertex_list.h"
#include "kernel/polygons/skew_fields.h"

namespace morvis {
namespace {

// The camera's carrier stands this high above the model's plane.
constexpr float kCameraCarrierHeight = 400;

// Newell's method: sums a term for each edge, the closing one included, so concave and slightly
// uneven polygons work too. The length is twice the area, and zero means no area. The unit square
// (0,0), (1,0), (1,1), (0,1) gives (0, 0, 2); the reverse order gives (0, 0, -2).
QVector3D NewellNormal(const std::vector<QVector3D>& nodes) {
  QVector3D n;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const QVector3D& a = nodes[i];
    const QVector3D& b = nodes[(i + 1) % nodes.size()];
    n += QVector3D((a.y() - b.y()) * (a.z() + b.z()), (a.z() - b.z()) * (a.x() + b.x()),
                   (a.x() - b.x()) * (a.y() + b.y()));
  }
  return n;
}

// ---- GLU tessellation: corners in, triangles of corner indices out.
struct Tessellation {
  std::vector<QVector3D>* nodes;
  std::vector<std::array<GLdouble, 3>>* coordinates;
  // Corners of the triangle being collected; emptied after every third one.
  std::vector<int> pending;
  std::vector<std::array<int, 3>> triangles;
  // A callback cannot return an error to the caller, so it is noted here and checked once the
  // tessellator is done.
  bool failed = false;
};

// The primitive type can be ignored because a registered edge flag callback makes GLU send
// separate triangles, never fans or strips. TessVertex relies on that when it groups corners by
// three.
void GLAPIENTRY TessBegin(GLenum, void*) {}
void GLAPIENTRY TessEnd(void*) {}
void GLAPIENTRY TessEdgeFlag(GLboolean, void*) {}  // asks for plain triangles
void GLAPIENTRY TessError(GLenum, void* data) { static_cast<Tessellation*>(data)->failed = true; }

void GLAPIENTRY TessVertex(void* vertex, void* data) {
  auto* t = static_cast<Tessellation*>(data);
  // The pointer is a corner index in disguise and must never be dereferenced.
  t->pending.push_back(static_cast<int>(reinterpret_cast<std::intptr_t>(vertex)));
  if (t->pending.size() == 3) {
    t->triangles.push_back({t->pending[0], t->pending[1], t->pending[2]});
    t->pending.clear();
  }
}

// Crossing edges make new corners; their index travels as the vertex data.
void GLAPIENTRY TessCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* data) {
  auto* t = static_cast<Tessellation*>(data);
  // Appends to the working copy of the corners, so the new index is the old size: with 4 corners
  // the first crossing gets index 4.
  t->nodes->emplace_back(static_cast<float>(coords[0]), static_cast<float>(coords[1]),
                         static_cast<float>(coords[2]));
  *out = reinterpret_cast<void*>(static_cast<std::intptr_t>(t->nodes->size() - 1));
}

}  // namespace

std::vector<std::array<QVector3D, 2>> SceneGrid::Lines() const {
  std::vector<std::array<QVector3D, 2>> lines;
  // Written this way round to refuse NaN as well; with a step of zero the loops below would never
  // end.
  if (!(step > 0)) return lines;
  // Lines from the minimum on, while they lie within the range.
  for (int k = 0;; ++k) {
    // Multiplying instead of adding the step repeatedly keeps rounding errors from piling up.
    const float x = xmin + static_cast<float>(k) * step;
    // The small allowance keeps a line that falls on the edge despite rounding: 0 to 20 by 5 gives
    // 0, 5, 10, 15 and 20.
    if (x > xmax + step * 1e-4f) break;
    lines.push_back({QVector3D(x, ymin, 0), QVector3D(x, ymax, 0)});
  }
  for (int k = 0;; ++k) {
    const float y = ymin + static_cast<float>(k) * step;
    if (y > ymax + step * 1e-4f) break;
    lines.push_back({QVector3D(xmin, y, 0), QVector3D(xmax, y, 0)});
  }
  return lines;
}

QVector3D Camera3D::Direction() const { return (target - Eye()).normalized(); }

// Works on the offset from target to eye, so the target stays put. The side axis is taken after
// the turn, because it depends on where the eye has moved to.
void Camera3D::MoveAroundTarget(float pitch, float turn) {
  QVector3D offset = Eye() - target;
  const QQuaternion turning = QQuaternion::fromAxisAndAngle(up, turn);
  offset = turning.rotatedVector(offset);
  QVector3D side = QVector3D::crossProduct(-offset, up).normalized();
  // Looking straight along the up vector leaves no side direction, and any rotation needs an axis.
  if (side.isNull()) side = QVector3D(1, 0, 0);
  const QQuaternion pitching = QQuaternion::fromAxisAndAngle(side, pitch);
  offset = pitching.rotatedVector(offset);
  // The up vector pitches along with the eye, so the two keep their angle and the view can pass
  // over the top without flipping.
  up = pitching.rotatedVector(up).normalized();
  // The position is stored relative to the carrier, so the carrier is taken off again.
  position = target + offset - carrier;
}

void Camera3D::Wheel(int step, bool ctrl, bool shift) {
  if (ctrl) {
    depth_of_view += static_cast<float>(step);
  } else if (shift) {
    position += static_cast<float>(step) * Direction();
  } else {
    // A scale of zero or below would turn the picture into a point or inside out.
    const float scaled = scene_scale + static_cast<float>(step) / 20.0f;
    // From 0.04 a step of -1 would give -0.01, so the scale stays at 0.04.
    if (scaled > 0) scene_scale = scaled;
  }
}

QMatrix4x4 Camera3D::View() const {
  QMatrix4x4 view;
  view.lookAt(Eye(), target, up);
  return view;
}

QMatrix4x4 Camera3D::Projection(int width, int height) const {
  const float far_plane = std::max(depth_of_view, 1.0f);
  const float near_plane = far_plane / 1000.0f;
  // Pixels per unit of offset over distance. With focal length 40 and scale 2 it is 720, so a
  // point 100 aside at distance 400 appears 180 pixels from the centre. The lower limit on the
  // scale avoids a division by zero.
  const float magnification = focal_length * std::max(scene_scale, 1e-6f) * kPixelsPerFocalUnit;
  const float half_width = near_plane * (static_cast<float>(std::max(width, 1)) / 2) / magnification;
  const float half_height = near_plane * (static_cast<float>(std::max(height, 1)) / 2) / magnification;
  QMatrix4x4 projection;
  projection.frustum(-half_width, half_width, -half_height, half_height, near_plane, far_plane);
  return projection;
}

std::vector<std::array<int, 3>> TriangulatePolygon(const std::vector<QVector3D>& nodes) {
  if (nodes.size() < 3) return {};
  const QVector3D normal = NewellNormal(nodes);
  if (normal.length() <= 0) return {};
  if (nodes.size() == 3) return {{0, 1, 2}};
  std::vector<QVector3D> corners = nodes;
  std::vector<std::array<GLdouble, 3>> coordinates;
  // GLU keeps pointers to these coordinates until the polygon ends, so the array is filled
  // completely before the first one is handed over; growing it later could move them.
  for (const QVector3D& p : nodes) coordinates.push_back({p.x(), p.y(), p.z()});
  Tessellation t{&corners, &coordinates, {}, {}, false};
  GLUtesselator* tess = gluNewTess();
  if (tess == nullptr) return {};
  gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(TessBegin));
  gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr>(TessEnd));
  gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(TessVertex));
  gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr>(TessEdgeFlag));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(TessCombine));
  gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(TessError));
  // Gives GLU the plane to work in; otherwise it would estimate a normal from the corners itself.
  gluTessNormal(tess, normal.x(), normal.y(), normal.z());
  // The address of t comes back as the data argument of each callback.
  gluTessBeginPolygon(tess, &t);
  gluTessBeginContour(tess);
  for (size_t i = 0; i < coordinates.size(); ++i)
    gluTessVertex(tess, coordinates[i].data(), reinterpret_cast<void*>(static_cast<std::intptr_t>(i)));
  gluTessEndContour(tess);
  gluTessEndPolygon(tess);
  gluDeleteTess(tess);
  // Crossing corners added by the tessellator are not part of the face's own
  // corners; a face that needs them is drawn without its crossing parts.
  std::erase_if(t.triangles, [&](const std::array<int, 3>& tri) {
    // For a face of 4 corners index 4 or above came from TessCombine and would point past the
    // corners the caller holds.
    return std::any_of(tri.begin(), tri.end(), [&](int i) { return i >= static_cast<int>(nodes.size()); });
  });
  if (t.failed) return {};
  return t.triangles;
}

// Red is the lowest byte: 0x0080FF gives red 1, green about 0.5 and blue 0.
QVector4D ColourOf(std::int32_t colour, float alpha) {
  const auto channel = [&](int shift) { return static_cast<float>((colour >> shift) & 0xFF) / 255.0f; };
  return QVector4D(channel(0), channel(8), channel(16), std::clamp(alpha, 0.0f, 1.0f));
}

Scene3D Scene3D::FromFields(const Skew_fields& fields) {
  Scene3D scene;
  const Vertex_List* vertices = fields.Vertices();
  bool first = true;
  if (vertices != nullptr) {
    // Item 0 is the placeholder, so measuring starts at 1; empty slots are skipped.
    for (int i = 1; i < vertices->Count(); ++i) {
      if (vertices->GetItem(i) == nullptr) continue;
      const Point3 p = vertices->GetPoint(i);
      const float x = static_cast<float>(p.x), y = static_cast<float>(p.y);
      if (first) {
        // The first vertex sets the extent outright, or the initial zeros would pull the origin
        // into it.
        scene.xmin = scene.xmax = x;
        scene.ymin = scene.ymax = y;
        first = false;
        continue;
      }
      scene.xmin = std::min(scene.xmin, x);
      scene.xmax = std::max(scene.xmax, x);
      scene.ymin = std::min(scene.ymin, y);
      scene.ymax = std::max(scene.ymax, y);
    }
  }
  const float cx = (scene.xmin + scene.xmax) / 2, cy = (scene.ymin + scene.ymax) / 2;
  float size = std::max(scene.xmax - scene.xmin, scene.ymax - scene.ymin);
  scene.has_extent = !first && size > 0;
  if (!scene.has_extent) {
    // Nothing to measure: a unit square about the centre keeps the view sane.
    size = 1;
    scene.xmin = cx - 0.5f;
    scene.xmax = cx + 0.5f;
    scene.ymin = cy - 0.5f;
    scene.ymax = cy + 0.5f;
  }
  // Both grids start at the same corner, so every fourth fine line lies under a coarse one.
  scene.fine_grid = {scene.xmin, scene.xmax, scene.ymin, scene.ymax, 5, QVector4D(0.45f, 0.45f, 0.45f, 1), 1};
  scene.coarse_grid = {scene.xmin, scene.xmax, scene.ymin, scene.ymax, 20, QVector4D(0.329f, 0.329f, 0.329f, 1), 2};
  scene.camera.target = QVector3D(cx, cy, 0);
  scene.camera.position = QVector3D(cx, cy, 0);
  scene.camera.carrier = QVector3D(0, 0, kCameraCarrierHeight);
  // Makes the larger side start at the same size on screen for any model: size · 40 · (400 / size)
  // · 9 / 400 = 360 pixels.
  scene.camera.scene_scale = kCameraCarrierHeight / size;

  for (int f = 0; f < fields.Count(); ++f) {
    const Skew_field* field = fields.GetItem(f);
    if (field == nullptr || field->Factor() == 0) continue;
    ScenePolygon polygon;
    // The corners as the model holds them now (a layered build has moved the
    // vertices to their heights since the polygon was made).
    for (const SimpleVertex& corner : field->Vertices().Items()) {
      // A corner without a valid vertex number falls back to the point stored in the polygon.
      const Point3 p = vertices != nullptr && corner.VertexIndex > 0 && corner.VertexIndex < vertices->Count()
                           ? vertices->GetPoint(corner.VertexIndex)
                           : corner.Point;
      polygon.nodes.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
    }
    polygon.triangles = TriangulatePolygon(polygon.nodes);
    if (polygon.triangles.empty()) continue;
    const QVector3D normal = NewellNormal(polygon.nodes);
    polygon.normal = normal.length() > 0 ? normal.normalized() : QVector3D(0, 0, 1);
    polygon.colour = ColourOf(field->GetColor(), static_cast<float>(field->Factor()));
    scene.polygons.push_back(std::move(polygon));
  }
  return scene;
}

}  // namespace morvis
