#pragma once
// The folder chooser of the package commands: a folder tree above a panel
// with the chosen folder's path, the folder box, OK and "Cancel" (Enter and
// Escape both cancel). The tree starts at the folder set and lists the
// folders in it; the box holds the folders above it and the other volumes,
// and a double click opens a folder of the tree: each becomes the folder the
// tree starts at. Closing hides it; whoever made it frees it.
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

  /// The tree starts at `folder` (nothing happens when it is no folder).
  void SetDirectory(const QString& folder);
  /// The chosen folder (after OK): the one picked in the tree, else the one
  /// the tree starts at.
  QString Directory() const;

  QTreeView* DirectoryList() const { return folders_; }
  /// The folders above the one the tree starts at, that folder, the volumes.
  QComboBox* DriveBox() const { return drives_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  /// The chosen folder's whole path, as the panel shows it.
  QLabel* PathLabel() const { return path_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FillDriveBox(const QString& path);

  QLabel* path_ = nullptr;
  QFileSystemModel* model_ = nullptr;
  QTreeView* folders_ = nullptr;
  QComboBox* drives_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace morvis
