#include "ui/dialogs/select_directory_form.h"

#include <QComboBox>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/resources/small_window_texts.h"

namespace morvis {

TSelectDirectoryForm::TSelectDirectoryForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
  setWindowTitle(texts::kSelectDirectoryCaption);
  resize(223, 390);

  model_ = new QFileSystemModel(this);
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  model_->setRootPath("/");
  folders_ = new QTreeView(this);
  folders_->setModel(model_);
  folders_->setHeaderHidden(true);
  for (int column = 1; column < model_->columnCount(); ++column) folders_->hideColumn(column);

  // The drive list: every mounted volume, by its root.
  drives_ = new QComboBox(this);
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    if (volume.isValid() && volume.isReady()) drives_->addItem(volume.rootPath());
  connect(drives_, &QComboBox::textActivated, this, [this](const QString& root) { SetDirectory(root); });

  ok_ = new QPushButton(texts::kSelectDirectoryOk, this);
  cancel_ = new QPushButton(texts::kSelectDirectoryCancel, this);
  ok_->setAutoDefault(false);
  cancel_->setDefault(true);  // Enter cancels, as Escape does
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  // The file system lists a folder's children on a thread of its own: the
  // folder set comes into sight again once a parent of it is listed.
  connect(model_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
    if (!wanted_.isEmpty() && wanted_.startsWith(loaded)) ShowWanted();
  });
  // A folder the user picks is theirs: the tree no longer moves to the one set.
  connect(folders_, &QTreeView::pressed, this, [this] { wanted_.clear(); });
  path_ = new QLabel(this);
  path_->setObjectName("PathLabel");
  path_->setWordWrap(true);
  path_->setContentsMargins(4, 2, 4, 2);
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
}

void TSelectDirectoryForm::SetDirectory(const QString& folder) {
  const QModelIndex index = model_->index(folder);
  if (!index.isValid()) return;
  wanted_ = model_->filePath(index);
  folders_->setCurrentIndex(index);
  // The drive box names the volume that holds the folder.
  const QString volume = QStorageInfo(wanted_).rootPath();
  if (!volume.isEmpty()) {
    if (drives_->findText(volume) < 0) drives_->addItem(volume);
    drives_->setCurrentIndex(drives_->findText(volume));
  }
  ShowWanted();
}

void TSelectDirectoryForm::ShowWanted() {
  const QModelIndex index = model_->index(wanted_);
  if (!index.isValid()) return;
  for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) folders_->expand(parent);
  folders_->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

QString TSelectDirectoryForm::Directory() const { return model_->filePath(folders_->currentIndex()); }

void TSelectDirectoryForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QWidget* owner = parentWidget())
    move(owner->frameGeometry().center() - QPoint(width() / 2, height() / 2));
  // Scrolled once the tree has its size.
  QTimer::singleShot(0, this, [this] { ShowWanted(); });
}

}  // namespace morvis
