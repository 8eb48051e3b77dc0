#include "ui/results/picture_frame.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "kernel/tasks/solver_plugin.h"
#include "platform/number_text.h"

namespace morvis {
namespace {

constexpr int kStripHeight = 15;
constexpr int kStretch = 20;

// The strip's font: its whole line (ascent and descent) 15 px high, as a
// font height is meant on the strip, whatever face stands in for Arial.
QFont CaptionFont(bool bold) {
  QFont font("Arial");
  font.setBold(bold);
  font.setPixelSize(kStripHeight);
  const int line = QFontMetrics(font).height();
  if (line > kStripHeight) font.setPixelSize(std::max(1, kStripHeight * kStripHeight / line));
  return font;
}

// Text with its top-left corner at (x, 0) on a navy ground; with `room` > 0
// a wider face is narrowed so that the text ends before the next one starts.
void StripText(QPainter& painter, int x, int room, const QString& text, const QColor& colour, bool bold) {
  QFont font = CaptionFont(bold);
  const int width = QFontMetrics(font).horizontalAdvance(text);
  if (room > 0 && width > room) font.setStretch(std::max(1, 100 * room / width));
  painter.setFont(font);
  const QRect box(x, 0, painter.fontMetrics().horizontalAdvance(text), kStripHeight);
  painter.fillRect(box, QColor(0, 0, 128));
  painter.setPen(colour);
  painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
}

}  // namespace

std::string PictureCaption(const std::string& file_version, int task_kind, const double* frequency) {
  std::string text = "Beta ( Build " + file_version + " )";
  if (task_kind == kTaskKindModal && frequency != nullptr) text += " Frequency: " + FloatToStr(*frequency, 15);
  return text;
}

QImage ComposeResultPicture(const QImage& scale, const QImage& view, const std::string& caption,
                            QImage::Format format) {
  const int ws = scale.isNull() ? 0 : scale.width(), hs = scale.isNull() ? 0 : scale.height();
  const int wv = view.width(), hv = view.height();
  QImage picture(wv + ws + kStretch, hv + kStripHeight, format);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  if (ws > 0) painter.drawImage(QRect(0, kStripHeight, ws, hs), scale);
  painter.drawImage(QRect(ws, kStripHeight, wv + kStretch, hv), view);
  painter.fillRect(QRect(0, 0, 150, kStripHeight), QColor(0, 0, 128));
  StripText(painter, 1, 48, "MORVIS", QColor(255, 255, 0), true);
  StripText(painter, 50, 19, "R 8", QColor(255, 255, 255), true);
  StripText(painter, 70, 0, QString::fromStdString(caption), QColor(0, 255, 255), false);
  return picture;
}

}  // namespace morvis
