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

constexpr int kCaptionMargin = 2;  // as the view's caption label has

// The scale's caption box, `width` wide: its wrapped lines with their margins.
int CaptionHeight(const QString& text, int width) {
  const QFontMetrics metrics{QFont()};
  const QRect lines = metrics.boundingRect(QRect(0, 0, std::max(1, width - 2 * kCaptionMargin), 10000),
                                           Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
  return lines.height() + 2 * kCaptionMargin;
}

}  // namespace

std::string PictureCaption(const std::string& file_version, int task_kind, const double* frequency) {
  std::string text = "Beta ( Build " + file_version + " )";
  if (task_kind == kTaskKindModal && frequency != nullptr) text += " Frequency: " + FloatToStr(*frequency, 15);
  return text;
}

QImage ComposeResultPicture(const QImage& scale, const QImage& view, const std::string& caption,
                            QImage::Format format, const std::string& scale_caption) {
  const int ws = scale.isNull() ? 0 : scale.width(), hs = scale.isNull() ? 0 : scale.height();
  const int wv = view.width(), hv = view.height();
  const QString scale_text = QString::fromStdString(scale_caption);
  const int hc = ws > 0 && !scale_text.isEmpty() ? std::max(CaptionHeight(scale_text, ws), hv - hs) : 0;
  QImage picture(wv + ws + kStretch, std::max(hv, hc + hs) + kStripHeight, format);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  if (hc > 0) {
    painter.setFont(QFont());
    painter.setPen(Qt::black);
    painter.drawText(QRect(kCaptionMargin, kStripHeight + kCaptionMargin, ws - 2 * kCaptionMargin,
                           hc - 2 * kCaptionMargin),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, scale_text);
  }
  if (ws > 0) painter.drawImage(QRect(0, kStripHeight + hc, ws, hs), scale);
  painter.drawImage(QRect(ws, kStripHeight, wv + kStretch, hv), view);
  painter.fillRect(QRect(0, 0, 150, kStripHeight), QColor(0, 0, 128));
  StripText(painter, 1, 48, "MORVIS", QColor(255, 255, 0), true);
  StripText(painter, 50, 19, "R 8", QColor(255, 255, 255), true);
  StripText(painter, 70, 0, QString::fromStdString(caption), QColor(0, 255, 255), false);
  return picture;
}

}  // namespace morvis
