#pragma once
// Draws a Scene3D with OpenGL (2.1 or ES 2.0 level, shaders and buffers):
// the two grids as lines, opaque faces first, then the semi-transparent ones
// from the farthest to the nearest, lit by a light that travels with the
// camera (both sides of a face lit alike). Call Initialize and Paint with the
// scene's context current.
#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <memory>
#include <vector>

namespace morvis {

class Scene3D;

class SceneRenderer : protected QOpenGLFunctions {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Compiles the shaders and uploads the scene's geometry. False with a
  /// reason when the context cannot run them.
  bool Initialize(const Scene3D& scene, QString& reason);
  /// Paints the scene into the current framebuffer of `width` × `height`.
  void Paint(const Scene3D& scene, int width, int height);

 private:
  struct FaceRange {
    int first;  // first index in the face index list
    int count;
    QVector3D centre;
    bool transparent;
  };

  QOpenGLShaderProgram face_program_;
  QOpenGLShaderProgram line_program_;
  QOpenGLBuffer face_vertices_{QOpenGLBuffer::VertexBuffer};
  QOpenGLBuffer face_indices_{QOpenGLBuffer::IndexBuffer};
  QOpenGLBuffer line_vertices_{QOpenGLBuffer::VertexBuffer};
  std::vector<unsigned int> indices_;   // triangles of every face, face after face
  std::vector<FaceRange> faces_;
  int fine_lines_ = 0;                  // vertices of the fine grid, then of the coarse one
  int coarse_lines_ = 0;
};

}  // namespace morvis
