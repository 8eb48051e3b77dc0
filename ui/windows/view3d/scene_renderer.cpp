/*
 * Uploads a scene's faces and grid lines to OpenGL buffers once and draws them from the current
 * camera on each paint. Initialize must succeed before Paint: it builds the shaders, writes one
 * vertex record per face corner and remembers which indices belong to which face. Paint draws the
 * grids, then puts the face indices in an order that suits the eye's position and sends just those
 * to the graphics card again. Camera and shading changes therefore need no new vertex data.
 */
#include "ui/windows/view3d/scene_renderer.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <tuple>

#include "ui/windows/view3d/scene_3d.h"

namespace morvis {
namespace {

// Per face corner: position, flat normal, smooth normal, colour.
constexpr int kFloatsPerVertex = 13;
// 13 floats of 4 bytes make 52 bytes per corner. The offsets 0, 3, 6 and 9 floats used in Paint
// depend on this layout.
constexpr int kFaceVertexStride = kFloatsPerVertex * static_cast<int>(sizeof(float));

// The normal attribute is fed with either the flat or the smooth normal, so one program serves
// both kinds of shading.
const char* const kFaceVertexShader = R"(
attribute vec3 position;
attribute vec3 normal;
attribute vec4 colour;
uniform mat4 mvp;
uniform mat3 normal_matrix;
varying vec3 eye_normal;
varying vec4 face_colour;
void main() {
  gl_Position = mvp * vec4(position, 1.0);
  eye_normal = normal_matrix * normal;
  face_colour = colour;
}
)";

// A light at the eye: both sides of a face lit alike.
const char* const kFaceFragmentShader = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec3 eye_normal;
varying vec4 face_colour;
void main() {
  float lit = abs(normalize(eye_normal).z);
  gl_FragColor = vec4(face_colour.rgb * (0.35 + 0.65 * lit), face_colour.a);
}
)";

const char* const kLineVertexShader = R"(
attribute vec3 position;
uniform mat4 mvp;
void main() { gl_Position = mvp * vec4(position, 1.0); }
)";

const char* const kLineFragmentShader = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform vec4 colour;
void main() { gl_FragColor = colour; }
)";

using PositionKey = std::tuple<float, float, float>;

}  // namespace

SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() = default;

// Needs a current context, and the function table must be resolved before Paint makes its first gl
// call. Compilation stops at the first failing step.
bool SceneRenderer::Initialize(const Scene3D& scene, QString& reason) {
  initializeOpenGLFunctions();
  if (!face_program_.addShaderFromSourceCode(QOpenGLShader::Vertex, kFaceVertexShader) ||
      !face_program_.addShaderFromSourceCode(QOpenGLShader::Fragment, kFaceFragmentShader) ||
      !face_program_.link() ||
      !line_program_.addShaderFromSourceCode(QOpenGLShader::Vertex, kLineVertexShader) ||
      !line_program_.addShaderFromSourceCode(QOpenGLShader::Fragment, kLineFragmentShader) ||
      !line_program_.link()) {
    reason = face_program_.log() + line_program_.log();
    return false;
  }

  // Smooth normals: the faces' normals summed at each corner position, each
  // turned to agree with the first one there (faces may be wound either way).
  std::map<PositionKey, QVector3D> smooth;
  for (const ScenePolygon& polygon : scene.polygons)
    for (const QVector3D& p : polygon.nodes) {
      // A new position starts from a zero vector, whose dot product is not negative, so the first
      // normal is added unturned. Only corners with exactly equal coordinates share a sum.
      QVector3D& sum = smooth[{p.x(), p.y(), p.z()}];
      // Two faces in one plane wound opposite ways, (0, 0, 1) and (0, 0, -1), add up to (0, 0, 2)
      // instead of cancelling out.
      sum += QVector3D::dotProduct(sum, polygon.normal) < 0 ? -polygon.normal : polygon.normal;
    }

  std::vector<float> vertices;
  faces_.clear();
  indices_.clear();
  for (const ScenePolygon& polygon : scene.polygons) {
    // Triangles count corners within their face, so they are shifted by the corners already
    // written: after a face of 4 corners, triangle 0, 1, 2 becomes 4, 5, 6. Neighbouring faces
    // share no corners because each needs its own flat normal and colour.
    const unsigned int base = static_cast<unsigned int>(vertices.size() / kFloatsPerVertex);
    QVector3D centre;
    for (const QVector3D& p : polygon.nodes) {
      const QVector3D s = smooth[{p.x(), p.y(), p.z()}].normalized();
      for (float v : {p.x(), p.y(), p.z(), polygon.normal.x(), polygon.normal.y(), polygon.normal.z(), s.x(), s.y(),
                      s.z(), polygon.colour.x(), polygon.colour.y(), polygon.colour.z(), polygon.colour.w()})
        vertices.push_back(v);
      centre += p;
    }
    // The mean of the corners stands for the whole face when Paint sorts by distance.
    centre /= static_cast<float>(std::max<size_t>(polygon.nodes.size(), 1));
    const int first = static_cast<int>(indices_.size());
    for (const auto& triangle : polygon.triangles)
      for (int corner : triangle) indices_.push_back(base + static_cast<unsigned int>(corner));
    faces_.push_back({first, static_cast<int>(indices_.size()) - first, centre, polygon.colour.w() < 1.0f});
  }
  face_vertices_.create();
  face_vertices_.bind();
  face_vertices_.allocate(vertices.data(), static_cast<int>(vertices.size() * sizeof(float)));
  face_vertices_.release();
  face_indices_.create();
  // Only created here; Paint fills it on each call, as the order of blended faces changes with the
  // eye.
  face_indices_.setUsagePattern(QOpenGLBuffer::DynamicDraw);

  std::vector<float> lines;
  const auto add_lines = [&lines](const SceneGrid& grid) {
    for (const auto& line : grid.Lines())
      for (const QVector3D& p : line)
        for (float v : {p.x(), p.y(), p.z()}) lines.push_back(v);
  };
  add_lines(scene.fine_grid);
  // Counts vertices, not lines: 10 lines have 20 ends and 60 floats, giving 20. The coarse grid
  // follows in the same buffer and starts at this vertex.
  fine_lines_ = static_cast<int>(lines.size() / 3);
  add_lines(scene.coarse_grid);
  coarse_lines_ = static_cast<int>(lines.size() / 3) - fine_lines_;
  line_vertices_.create();
  line_vertices_.bind();
  line_vertices_.allocate(lines.data(), static_cast<int>(lines.size() * sizeof(float)));
  line_vertices_.release();
  return true;
}

void SceneRenderer::Paint(const Scene3D& scene, int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  // At equal depth the later drawing wins, which lets coarse lines cover the fine ones they
  // coincide with in the plane z = 0.
  glDepthFunc(GL_LEQUAL);
  const QMatrix4x4 view = scene.camera.View();
  // The view acts on a point first, then the projection; the order of the factors matters.
  const QMatrix4x4 mvp = scene.camera.Projection(width, height) * view;

  // The grids.
  line_program_.bind();
  line_program_.setUniformValue("mvp", mvp);
  line_vertices_.bind();
  const int position = line_program_.attributeLocation("position");
  line_program_.enableAttributeArray(position);
  line_program_.setAttributeBuffer(position, GL_FLOAT, 0, 3);
  line_program_.setUniformValue("colour", scene.fine_grid.colour);
  glLineWidth(scene.fine_grid.line_width);
  glDrawArrays(GL_LINES, 0, fine_lines_);
  line_program_.setUniformValue("colour", scene.coarse_grid.colour);
  glLineWidth(scene.coarse_grid.line_width);
  glDrawArrays(GL_LINES, fine_lines_, coarse_lines_);
  line_program_.disableAttributeArray(position);
  line_vertices_.release();
  line_program_.release();
  if (faces_.empty()) return;

  // Opaque faces in list order, the blended ones after them, farthest first.
  const QVector3D eye = scene.camera.Eye();
  std::vector<const FaceRange*> order;
  // The pointers stay valid because faces_ does not change during painting.
  for (const FaceRange& face : faces_) order.push_back(&face);
  std::stable_partition(order.begin(), order.end(), [](const FaceRange* f) { return !f->transparent; });
  // Without blended faces this is the end of the list and the sort has nothing to do.
  const auto blended = std::find_if(order.begin(), order.end(), [](const FaceRange* f) { return f->transparent; });
  std::sort(blended, order.end(), [&](const FaceRange* a, const FaceRange* b) {
    // Squared distances give the same order without a root: 100 comes before 25, so the face at 10
    // is drawn before the one at 5.
    return (a->centre - eye).lengthSquared() > (b->centre - eye).lengthSquared();
  });
  std::vector<unsigned int> sorted;
  sorted.reserve(indices_.size());
  int opaque_count = 0;
  for (const FaceRange* face : order) {
    sorted.insert(sorted.end(), indices_.begin() + face->first, indices_.begin() + face->first + face->count);
    // Counted in indices, as glDrawElements expects, not in faces.
    if (!face->transparent) opaque_count += face->count;
  }

  face_program_.bind();
  face_program_.setUniformValue("mvp", mvp);
  // Brings normals into eye space, where the fragment shader reads z as the cosine towards the
  // viewer: 1 gives the full colour, 0 (edge-on) leaves 0.35 of it.
  face_program_.setUniformValue("normal_matrix", view.normalMatrix());
  face_vertices_.bind();
  // Must stay bound until both draw calls are done, since their last argument is an offset into
  // this buffer.
  face_indices_.bind();
  face_indices_.allocate(sorted.data(), static_cast<int>(sorted.size() * sizeof(unsigned int)));
  const int face_position = face_program_.attributeLocation("position");
  const int normal = face_program_.attributeLocation("normal");
  const int colour = face_program_.attributeLocation("colour");
  face_program_.enableAttributeArray(face_position);
  face_program_.enableAttributeArray(normal);
  face_program_.enableAttributeArray(colour);
  face_program_.setAttributeBuffer(face_position, GL_FLOAT, 0, 3, kFaceVertexStride);
  // Switching the shading only moves the start of the normal: 24 bytes into the record for smooth,
  // 12 for flat.
  face_program_.setAttributeBuffer(normal, GL_FLOAT, (scene.smooth ? 6 : 3) * sizeof(float), 3, kFaceVertexStride);
  face_program_.setAttributeBuffer(colour, GL_FLOAT, 9 * sizeof(float), 4, kFaceVertexStride);
  glDrawElements(GL_TRIANGLES, opaque_count, GL_UNSIGNED_INT, nullptr);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blended faces are still hidden by opaque ones in front, but no longer write depth, so they
  // cannot block each other.
  glDepthMask(GL_FALSE);
  // The blended indices follow the opaque ones and the offset is in bytes: after 6 opaque indices
  // it is 24.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sorted.size()) - opaque_count, GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<std::uintptr_t>(opaque_count) * sizeof(unsigned int)));
  // Has to be restored, because glClear obeys the mask too and the next Paint could not clear the
  // depth buffer.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  face_program_.disableAttributeArray(face_position);
  face_program_.disableAttributeArray(normal);
  face_program_.disableAttributeArray(colour);
  face_indices_.release();
  face_vertices_.release();
  face_program_.release();
}

}  // namespace morvis
