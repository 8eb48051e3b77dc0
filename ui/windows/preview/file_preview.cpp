/*
 * Summarises a project file as text and a picture while a file dialog is open. FollowDialog ties
 * the window to the dialog's signals; a newly highlighted path reaches PreviewProjectFile, which
 * clears the previous content and loads the path into a temporary document. On success
 * ProjectSummaryLines turns that document into text and a temporary view port draws it on the
 * picture's surface; on failure the text box carries a message instead.
 */
#include "ui/windows/preview/file_preview.h"

#include <QDate>
#include <QDateTime>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QTextEdit>
#include <QTime>
#include <QVBoxLayout>
#include <exception>
#include <filesystem>
#include <memory>

#include "kernel/document/project/object_2d.h"
#include "kernel/document/project/time_stamp.h"
#include "platform/number_text.h"
#include "ui/viewport/document/object_2d_view.h"
#include "ui/viewport/engine/view_port.h"
#include "ui/views/view_surface_widget.h"

namespace morvis {
namespace {

constexpr const char* kPreviewSeparator = "------------------";
// Julian day of 0001-01-01, the day the time stamps count as 1.
constexpr qint64 kJulianDayOfDayZero = 1721425;

}  // namespace

std::string TimeStampText(const TimeStamp& stamp) {
  // Stamp day 1 gives Julian day 1721426, which is 0001-01-01; day 719163 gives 2440588, which is
  // 1970-01-01.
  const QDate date = QDate::fromJulianDay(kJulianDayOfDayZero + stamp.Date);
  // Milliseconds since midnight: 3600000 reads as 01:00. A value outside the day makes an invalid
  // time, whose text is empty.
  const QTime time = QTime::fromMSecsSinceStartOfDay(stamp.Time);
  const QLocale locale = QLocale::system();
  return (locale.toString(date, QLocale::ShortFormat) + " " + locale.toString(time, QLocale::ShortFormat))
      .toStdString();
}

// Item 0 of the vertex, edge and area lists is left out of the counts, and the material loop
// starts at 1 to match: an Areas.Count() of 4 prints 3 and reads items 1 to 3. The layer count is
// printed unchanged.
std::vector<std::string> ProjectSummaryLines(const Object_2D& document) {
  std::vector<std::string> lines{
      "Shape Description Object",
      "Format version: " + FormatFixed(document.Version, 1),
      kPreviewSeparator,
      "Кол-во узлов  : " + std::to_string(document.Vertices.Count() - 1),
      "Кол-во ребер  : " + std::to_string(document.Edges.Count() - 1),
      "Кол-во подтел : " + std::to_string(document.Areas.Count() - 1),
      "Кол-во слоёв : " + std::to_string(document.LayerCount()),
      "Дата : " + TimeStampText(document.Undo.TaskId),
      kPreviewSeparator,
      "Используемые материалы:",
  };
  // One line per area, repeats included.
  for (int i = 1; i < document.Areas.Count(); ++i) {
    const std::string& material = document.Areas.GetItem(i).MaterialName;
    // An area without a material adds no line, so there can be fewer material lines than areas.
    if (!material.empty()) lines.push_back(material);
  }
  lines.push_back(kPreviewSeparator);
  for (const std::string& line : document.Description) lines.push_back(line);
  return lines;
}

TFilePreview::TFilePreview(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      file_name_(new QLabel(this)),
      info_(new QTextEdit(this)),
      picture_(new ViewSurfaceWidget(this)) {
  setObjectName("FilePreview");
  auto* header = new QLabel(QString::fromUtf8("Предварительный просмотр задачи"), this);
  header->setFrameShape(QFrame::Box);
  header->setStyleSheet("QLabel { color: white; background: rgb(0, 64, 128); }");
  file_name_->setObjectName("FileName");
  QFont name_font({"Tahoma", "DejaVu Sans"});
  name_font.setPixelSize(12);
  name_font.setBold(true);
  file_name_->setFont(name_font);
  info_->setObjectName("Info");
  info_->setReadOnly(true);
  info_->setFrameShape(QFrame::NoFrame);
  info_->setFont(QFont({"Tahoma", "DejaVu Sans"}));
  info_->setStyleSheet("QTextEdit { background: white; }");
  info_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  info_->setFixedWidth(145);
  picture_->setObjectName("DXPreviewImage");
  auto* picture_panel = new QFrame(this);
  picture_panel->setFrameShape(QFrame::Panel);
  picture_panel->setFrameShadow(QFrame::Sunken);
  auto* picture_layout = new QVBoxLayout(picture_panel);
  picture_layout->setContentsMargins(1, 1, 1, 1);
  picture_layout->addWidget(picture_);
  auto* body = new QHBoxLayout();
  body->addWidget(info_);
  body->addWidget(picture_panel, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(header);
  layout->addWidget(file_name_);
  layout->addLayout(body, 1);

  // A 1920 by 1080 screen gives a 960 by 540 window. primaryScreen() can be null, hence the fixed
  // size as a fallback.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    resize(screen->geometry().width() / 2, screen->geometry().height() / 2);
  else
    resize(640, 480);
}

TFilePreview::~TFilePreview() = default;

std::vector<std::string> TFilePreview::InfoLines() const {
  std::vector<std::string> lines;
  const QString text = info_->toPlainText();
  // Splitting an empty text yields one empty string, so without this test a cleared box would
  // report one line instead of none.
  if (text.isEmpty()) return lines;
  for (const QString& line : text.split('\n')) lines.push_back(line.toStdString());
  return lines;
}

void TFilePreview::ShowBlank() {
  picture_->InitializeSurface();
  picture_->update();
}

void TFilePreview::PreviewProjectFile(const std::string& path) {
  namespace fs = std::filesystem;
  // With an error code the test does not throw on a missing or unreadable path; it gives false,
  // and the path goes on to the loader.
  std::error_code error;
  const bool directory = fs::is_directory(path, error);
  info_->clear();
  ShowBlank();
  if (directory) {
    file_name_->clear();
    return;
  }
  const QString name = QString::fromStdString(fs::path(path).filename().string());
  file_name_->setText(name);

  // Declared before the view that is made from it, so it is destroyed after that view.
  auto document = std::make_unique<Object_2D>();
  bool loaded = false;
  try {
    loaded = document->LoadFromFile(path, false);
  } catch (const std::exception&) {
    loaded = false;  // a damaged file: its index faults end here
  }
  if (!loaded) {
    file_name_->setText("<!> " + name);
    info_->setPlainText(QString::fromUtf8("Неправильный формат"));
    ShowBlank();
    return;
  }
  // Joined with '\n', the same character InfoLines splits at to get the lines back.
  QStringList lines;
  for (const std::string& line : ProjectSummaryLines(*document)) lines << QString::fromStdString(line);
  info_->setPlainText(lines.join('\n'));

  // The picture: the file's areas, fitted; the engine and the document go
  // when the call ends, the picture stays on the surface.
  const std::unique_ptr<ViewDocument> view = MakeDocumentView(*document);
  if (picture_->Surface().CanDraw()) {
    // The port gets a raw pointer to the view and lives in the inner scope, so it is gone before
    // the view. The document is set first, then the fit, then the drawing.
    ViewPort port(&picture_->Surface());
    port.Document = view.get();
    port.SetMode(kAreasMode);
    port.FitAll();
    port.Redraw();
  }
  picture_->update();
}

// Meant to be called once per dialog, since a call adds its own connections. Having this window as
// their context, they end when either object is destroyed.
void TFilePreview::FollowDialog(QFileDialog& dialog) {
  move(0, 0);
  show();
  // An empty path leaves the last preview standing.
  connect(&dialog, &QFileDialog::currentChanged, this, [this](const QString& path) {
    if (!path.isEmpty()) PreviewProjectFile(path.toStdString());
  });
  connect(&dialog, &QDialog::finished, this, [this] { hide(); });
}

}  // namespace morvis
