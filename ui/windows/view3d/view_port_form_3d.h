#pragma once
// TViewPortForm3D: a picture of a set of area polygons in 3-D — the faces
// semi-transparent in their areas' colours over two reference grids — that
// the user orbits (left button), approaches (right button) and zooms (wheel;
// Ctrl: depth of view, Shift: the eye along its direction); "F" and "S"
// switch flat and smooth shading. The scene is built once when the window is
// made and never follows the document. Not modal; several may be open; each
// frees itself when closed. Without an OpenGL context the window shows a
// message in place of the picture.
#include <QImage>
#include <QOpenGLWidget>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <memory>

#include "ui/windows/view3d/scene_3d.h"

class QLabel;
class QStatusBar;

namespace morvis {

class SceneRenderer;
class Skew_fields;

/// The scene viewer: draws the scene with SceneRenderer.
class GLSceneViewer : public QOpenGLWidget {
  Q_OBJECT

 public:
  GLSceneViewer(Scene3D& scene, QWidget* parent);
  ~GLSceneViewer() override;
  /// Why the scene cannot be drawn in this context; empty while it can.
  const QString& Failure() const { return failure_; }

 protected:
  void initializeGL() override;
  void paintGL() override;

 private:
  Scene3D& scene_;
  std::unique_ptr<SceneRenderer> renderer_;
  QString failure_;
};

class TViewPortForm3D : public QWidget {
  Q_OBJECT

 public:
  /// The window over `fields` (read now, not kept), owned by `owner`.
  TViewPortForm3D(QWidget* owner, const Skew_fields& fields);
  ~TViewPortForm3D() override;

  /// Whether an OpenGL context can be made here (asked once per window).
  static bool OpenGLAvailable();
  /// Replaces the question (tests); nullptr asks the platform again.
  static void SetOpenGLProbe(std::function<bool()> probe);

  Scene3D& Scene() { return scene_; }
  /// The picture viewer; nullptr when there is no OpenGL.
  GLSceneViewer* Viewer() const { return viewer_; }
  /// The text shown in place of the picture without OpenGL; nullptr otherwise.
  QLabel* Message() const { return message_; }
  QStatusBar* StatusBar() const { return status_; }
  QWidget* RightPanel() const { return right_panel_; }
  /// The picture as drawn now (null without OpenGL).
  QImage Picture();

  /// "TViewPortForm3D.LastMouse": the last mouse position over the viewer.
  QPoint LastMouse;

  // What the viewer's mouse and the form's wheel and keys do.
  void ViewerMouseDown(const QPoint& at);
  void ViewerMouseMove(const QPoint& at, Qt::MouseButtons buttons);
  void WheelTurned(int delta, Qt::KeyboardModifiers keys);
  void KeyTyped(QChar key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Redraw();

  Scene3D scene_;
  GLSceneViewer* viewer_ = nullptr;
  QLabel* message_ = nullptr;
  QStatusBar* status_ = nullptr;
  QWidget* right_panel_ = nullptr;
};

}  // namespace morvis
