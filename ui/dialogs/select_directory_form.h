#pragma once
// The folder chooser of the package commands: a folder tree above a panel
// with the chosen folder's path, the drive box, OK and "Cancel" (Enter and
// Escape both cancel). It opens on the folder set, its parents unfolded and
// the folder in sight, however long the file system takes to list them.
// Closing hides it; whoever made it frees it.
#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLabel;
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
  /// The chosen folder's whole path, as the panel shows it.
  QLabel* PathLabel() const { return path_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  /// The folder set, unfolded and scrolled into sight (again once the file
  /// system has listed one of its parents).
  void ShowWanted();

  QString wanted_;
  QLabel* path_ = nullptr;
  QFileSystemModel* model_ = nullptr;
  QTreeView* folders_ = nullptr;
  QComboBox* drives_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace morvis
