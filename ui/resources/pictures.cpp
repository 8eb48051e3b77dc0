/*
 * Paints two fixed-size pictures with QPainter, each function building a new QImage and returning
 * it by value. The functions share no state, and all coordinates are absolute pixels, so changing
 * an image size means moving its shapes too.
 */
#include "ui/resources/pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

#include "ui/resources/program_version.h"

namespace morvis {

QImage AboutPicture() {
  QImage image(450, 300, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient sky(0, 0, 0, 300);
  sky.setColorAt(0, QColor(0, 0, 96));
  sky.setColorAt(1, QColor(0, 64, 128));
  // A QImage made from a size holds uninitialised pixels, so the background has to cover the whole
  // rectangle before anything else is drawn.
  painter.fillRect(image.rect(), sky);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(255, 255, 0));
  QFont title("Verdana");
  // Sized in pixels, not points, so the title keeps its proportion to the 450-pixel picture
  // whatever the screen's DPI.
  title.setPixelSize(64);
  title.setBold(true);
  painter.setFont(title);
  painter.drawText(QRect(0, 60, 450, 90), Qt::AlignCenter, "MORVIS");
  painter.setPen(Qt::white);
  QFont subtitle("Verdana");
  subtitle.setPixelSize(16);
  painter.setFont(subtitle);
  // Wrapped within the picture's width: the subtitle's second line is wider
  // than the picture in the fonts a Linux desktop has.
  painter.drawText(QRect(12, 150, 426, 90), Qt::AlignCenter | Qt::TextWordWrap,
                   QString::fromUtf8("Release " MORVIS_RELEASE "\nпьезоэлектрические тела, метод конечных элементов"));
  return image;
}

QImage BusyPicture() {
  QImage image(69, 96, QImage::Format_RGB32);
  image.fill(QColor(192, 192, 192));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(64, 32, 0), 3));
  painter.drawLine(12, 10, 57, 10);
  painter.drawLine(12, 86, 57, 86);
  // Six corners, clockwise from the top left; the waist is at y = 48, between x = 31 and x = 38.
  const QPolygonF glass({{16, 12}, {53, 12}, {38, 48}, {53, 84}, {16, 84}, {31, 48}});
  painter.setBrush(QColor(224, 240, 255));
  painter.setPen(QPen(Qt::black, 1.5));
  painter.drawPolygon(glass);
  // No outline for the sand: both shapes lie inside the glass, whose black edge is already drawn.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(230, 190, 90));
  painter.drawPolygon(QPolygonF({{22, 20}, {47, 20}, {36, 46}, {33, 46}}));
  painter.drawPolygon(QPolygonF({{34.5, 60}, {48, 82}, {21, 82}}));
  return image;
}

}  // namespace morvis
