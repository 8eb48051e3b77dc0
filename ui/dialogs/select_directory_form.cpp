/*
 * Lets the user pick a folder from a tree, with a combo box for moving up or to another volume.
 * SetDirectory is the one path for changing the tree's root: the constructor, the combo box and a
 * double click all go through it, and it refreshes the label and the combo box. Directory gives
 * the highlighted folder, or the root when none is highlighted, and the caller can read it after
 * the dialog is accepted.
 */
#include "ui/dialogs/select_directory_form.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/resources/small_window_texts.h"

namespace morvis {

TSelectDirectoryForm::TSelectDirectoryForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
  setWindowTitle(QString::fromUtf8(texts::kSelectDirectoryCaption));
  resize(223, 390);

  model_ = new QFileSystemModel(this);
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  folders_ = new QTreeView(this);
  folders_->setModel(model_);
  folders_->setHeaderHidden(true);
  // Column 0 holds the name; the others, such as size and date, are hidden.
  for (int column = 1; column < model_->columnCount(); ++column) folders_->hideColumn(column);

  drives_ = new QComboBox(this);
  // textActivated is sent only for a choice by the user, so refilling the box in code does not
  // call SetDirectory again.
  connect(drives_, &QComboBox::textActivated, this, [this](const QString& folder) { SetDirectory(folder); });

  ok_ = new QPushButton(texts::kSelectDirectoryOk, this);
  cancel_ = new QPushButton(texts::kSelectDirectoryCancel, this);
  // Buttons in a dialog are auto-default in Qt, so a focused OK would otherwise take Enter over
  // from Cancel.
  ok_->setAutoDefault(false);
  cancel_->setDefault(true);  // Enter cancels, as Escape does
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  // A folder opened with a double click becomes the folder the tree starts at.
  connect(folders_, &QTreeView::doubleClicked, this,
          [this](const QModelIndex& index) { SetDirectory(model_->filePath(index)); });
  path_ = new QLabel(this);
  path_->setObjectName("PathLabel");
  path_->setWordWrap(true);
  path_->setContentsMargins(4, 2, 4, 2);
  // Has to follow setModel, which gives the view a new selection model; a connection made earlier
  // would listen to the old one.
  connect(folders_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { path_->setText(Directory()); });

  auto* panel = new QWidget(this);
  panel->setFixedHeight(74);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ok_);
  buttons->addStretch();
  buttons->addWidget(cancel_);
  auto* panel_layout = new QVBoxLayout(panel);
  panel_layout->addWidget(drives_);
  panel_layout->addLayout(buttons);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(folders_, 1);
  layout->addWidget(path_);
  layout->addWidget(panel);
  // Comes last, as it uses the model, tree, label and combo box made above.
  SetDirectory(QDir::rootPath());
}

void TSelectDirectoryForm::SetDirectory(const QString& folder) {
  const QString path = QDir(folder).absolutePath();
  // A path that is no folder is ignored and the tree keeps what it shows.
  if (!QFileInfo(path).isDir()) return;
  model_->setRootPath(path);  // listed and watched from here down
  const QModelIndex index = model_->index(path);
  if (!index.isValid()) return;
  folders_->setRootIndex(index);
  // Clears the old highlight, which would otherwise win over the new root in Directory.
  folders_->setCurrentIndex(QModelIndex());
  // Set by hand because currentChanged is not sent when there was no highlight to clear.
  path_->setText(Directory());
  FillDriveBox(path);
}

void TSelectDirectoryForm::FillDriveBox(const QString& path) {
  // The folders above the one shown, from the volume's root down to it,
  // then the other volumes: the way up and across.
  QStringList folders;
  // For "/home/user" the list becomes "/", "/home", "/home/user": each parent goes in front, until
  // the root is reached or cdUp fails.
  for (QDir dir(path);; ) {
    folders.prepend(dir.absolutePath());
    if (dir.isRoot() || !dir.cdUp()) break;
  }
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    if (volume.isValid() && volume.isReady() && !folders.contains(volume.rootPath())) folders << volume.rootPath();
  const QSignalBlocker quiet(drives_);
  drives_->clear();
  drives_->addItems(folders);
  // Selects the folder the tree starts at, which the loop above put into the list first.
  drives_->setCurrentIndex(static_cast<int>(folders.indexOf(path)));
}

QString TSelectDirectoryForm::Directory() const {
  const QModelIndex current = folders_->currentIndex();
  // With nothing highlighted the answer is the folder the tree starts at, so accepting at once
  // still gives a folder.
  return model_->filePath(current.isValid() ? current : folders_->rootIndex());
}

// Centres on the owner's outer frame at every show. With the centre at (500, 400) and a size of
// 223 by 390, the corner goes to (389, 205). Without an owner the position is left alone.
void TSelectDirectoryForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QWidget* owner = parentWidget())
    move(owner->frameGeometry().center() - QPoint(width() / 2, height() / 2));
}

}  // namespace morvis
