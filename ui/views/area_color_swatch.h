#pragma once
// The colour swatch of the areas panel (AreaColor): the area's colour filled
// solid, or a black diagonal cross for a hole. A press is passed on.
#include <QColor>
#include <QWidget>
#include <functional>

namespace morvis {

class AreaColorSwatch : public QWidget {
  Q_OBJECT

 public:
  explicit AreaColorSwatch(QWidget* parent = nullptr);

  void ShowSolid(const QColor& colour);
  void ShowHatched();
  bool Hatched() const { return hatched_; }
  const QColor& Colour() const { return colour_; }

  std::function<void(Qt::MouseButton)> OnPressed;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QColor colour_{0x80, 0x80, 0x80};
  bool hatched_ = false;
};

}  // namespace morvis
