#pragma once
// TFilePreview: while the user browses project files in the open dialog, a
// borderless window beside it shows what the highlighted file holds: format
// version, counts of nodes, edges, areas and layers, the task's date, the
// materials used, the description, and a picture of its areas. Each file is
// loaded into a document of its own that lives only for the call: the
// project open in the main window and the console are never touched.
#include <QWidget>
#include <string>
#include <vector>

class QFileDialog;
class QLabel;
class QTextEdit;

namespace morvis {

class Object_2D;
class ViewSurfaceWidget;
struct TimeStamp;

/// The text box's lines for a loaded document (see PreviewProjectFile).
std::vector<std::string> ProjectSummaryLines(const Object_2D& document);
/// The task's time stamp as the system writes a date and a time.
std::string TimeStampText(const TimeStamp& stamp);

class TFilePreview : public QWidget {
  Q_OBJECT

 public:
  /// Half the screen wide and high.
  explicit TFilePreview(QWidget* parent = nullptr);
  ~TFilePreview() override;

  /// Fills the text box, the label and the picture for one path: a folder
  /// empties the label; a file the loader refuses shows "<!> " before its
  /// name and "Неправильный формат".
  void PreviewProjectFile(const std::string& path);

  /// Shows the preview beside `dialog` while it runs: every newly
  /// highlighted file is previewed, and the preview closes with the dialog.
  void FollowDialog(QFileDialog& dialog);

  QLabel* FileName() const { return file_name_; }
  QTextEdit* Info() const { return info_; }
  ViewSurfaceWidget* DXPreviewImage() const { return picture_; }
  /// The text box's lines.
  std::vector<std::string> InfoLines() const;

 private:
  void ShowBlank();

  QLabel* file_name_;
  QTextEdit* info_;
  ViewSurfaceWidget* picture_;
};

}  // namespace morvis
