#pragma once
// The folder chooser of the package commands: a folder tree above a panel
// with the drive box, OK and "Cancel" (Enter and Escape both cancel). Closing
// hides it; whoever made it frees it.
#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QPushButton;
class QTreeView;

namespace morvis {

class TSelectDirectoryForm : public QDialog {
  Q_OBJECT

 public:
  explicit TSelectDirectoryForm(QWidget* owner = nullptr);

  /// Opens the tree at `folder` (before showing it).
  void SetDirectory(const QString& folder);
  /// The chosen folder (after OK).
  QString Directory() const;

  QTreeView* DirectoryList() const { return folders_; }
  QComboBox* DriveBox() const { return drives_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QFileSystemModel* model_ = nullptr;
  QTreeView* folders_ = nullptr;
  QComboBox* drives_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace morvis
