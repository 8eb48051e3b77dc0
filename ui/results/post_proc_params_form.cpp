/*
 * Shows two check lists, one a tab, and turns their check marks into the two bit masks that OK
 * writes. Row number and bit number are the same, so the order of the caption arrays fixes the
 * meaning of the masks, and renaming must not reorder rows. GreyFixedEntries runs again after each
 * change that could disturb the first three rows, and FitContents runs again whenever captions or
 * fonts may have changed.
 */
#include "ui/results/post_proc_params_form.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "kernel/services/user_services.h"
#include "platform/format_text.h"
#include "ui/results/result_texts.h"

namespace morvis {
namespace {

constexpr int kFixedEntries = 3;

// The check state has to be set even though it is Unchecked: an item without one shows no box.
template <std::size_t N>
QListWidget* CheckList(const std::array<const char*, N>& captions, QWidget* parent) {
  auto* list = new QListWidget(parent);
  for (const char* caption : captions) {
    auto* item = new QListWidgetItem(QString::fromUtf8(caption), list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  return list;
}

// Only the texts change, so the choices survive. The blocker keeps each setText from raising
// itemChanged and running GreyFixedEntries.
template <std::size_t N>
void Rename(QListWidget* list, const std::array<const char*, N>& captions) {
  const QSignalBlocker block(list);
  for (int i = 0; i < list->count() && i < static_cast<int>(N); ++i)
    list->item(i)->setText(QString::fromUtf8(captions[static_cast<std::size_t>(i)]));
}

// Anything but Unchecked counts, so the partially checked fixed rows are included: with only row 4
// ticked by the user, bits 0, 1, 2 and 4 are set.
template <std::size_t N>
std::bitset<N> Chosen(const QListWidget* list) {
  std::bitset<N> chosen;
  for (int i = 0; i < list->count() && i < static_cast<int>(N); ++i)
    chosen[static_cast<std::size_t>(i)] = list->item(i)->checkState() != Qt::Unchecked;
  return chosen;
}

}  // namespace

TPostProcParams::TPostProcParams(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8("Параметры постпроцессора"));
  auto* layout = new QVBoxLayout(this);
  Pages = new QTabWidget(this);
  NodeOptions = CheckList(kNodalMaskOptions, Pages);
  ElemOptions = CheckList(kElementMaskOptions, Pages);
  Pages->addTab(NodeOptions, QString::fromUtf8("Узловые результаты"));
  Pages->addTab(ElemOptions, QString::fromUtf8("Элементные результаты"));
  layout->addWidget(Pages, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OkButton = new QPushButton("OK", this);
  AllButton = new QPushButton("&All", this);
  buttons->addWidget(OkButton);
  buttons->addWidget(AllButton);
  layout->addLayout(buttons);
  GreyFixedEntries();
  FitContents();

  // Connected after the lists are filled and greyed, so building them raises no calls.
  for (QListWidget* list : {NodeOptions, ElemOptions})
    connect(list, &QListWidget::itemChanged, this, [this] { GreyFixedEntries(); });
  connect(AllButton, &QPushButton::clicked, this, [this] { AllClick(); });
  connect(OkButton, &QPushButton::clicked, this, [this] {
    // The dialog closes only when both masks were written; otherwise the choices stay on screen
    // for another try.
    if (OkClick()) accept();
  });
}

// The blocker is essential: setFlags raises itemChanged, which is connected to this method, and
// would call it again without end.
void TPostProcParams::GreyFixedEntries() {
  for (QListWidget* list : {NodeOptions, ElemOptions}) {
    const QSignalBlocker block(list);
    for (int i = 0; i < kFixedEntries && i < list->count(); ++i) {
      QListWidgetItem* item = list->item(i);
      item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::PartiallyChecked);
    }
  }
}

void TPostProcParams::ShowFieldNames(bool axisymmetric) {
  Rename(NodeOptions, axisymmetric ? kAxisymmetricNodalMaskOptions : kNodalMaskOptions);
  Rename(ElemOptions, axisymmetric ? kAxisymmetricElementMaskOptions : kElementMaskOptions);
  FitContents();
}

// Measured when shown, with the fonts and style the window has then.
void TPostProcParams::showEvent(QShowEvent* event) {
  FitContents();
  QDialog::showEvent(event);
}

// The width is the larger of contents and title. With entries 250, tabs 300, margins 9 + 9 and a
// title of 200 + 110, it is max(max(258, 300) + 18, 310) = 318.
void TPostProcParams::FitContents() {
  int entries = 0;
  for (QListWidget* list : {NodeOptions, ElemOptions})
    entries = std::max(entries, list->sizeHintForColumn(0) + 2 * list->frameWidth() + 8);
  QFont bold = font();
  bold.setBold(true);
  // The title bar's buttons take some 110 pixels beside the title.
  constexpr int kTitleBarButtons = 110;
  const int title = QFontMetrics(bold).horizontalAdvance(windowTitle()) + kTitleBarButtons;
  const QMargins margins = layout()->contentsMargins();
  // Both tabs in sight beside each other, with the pages' frame.
  const int tabs = Pages->tabBar()->sizeHint().width() + 12;
  const int width = std::max({std::max(entries + 8, tabs) + margins.left() + margins.right(), title});
  // Tall enough to show all nodal rows without scrolling: 10 rows of 18 pixels with a 1 pixel
  // frame need 180 + 2 + 4 = 186.
  const int rows = NodeOptions->count() * NodeOptions->sizeHintForRow(0) + 2 * NodeOptions->frameWidth() + 4;
  setMinimumWidth(width);
  NodeOptions->setMinimumHeight(rows);
  // Never shrinks the window: a size the user has enlarged is kept when the dialog is shown again
  // or renamed.
  resize(std::max(width, this->width()), std::max(height(), sizeHint().height()));
}

PostprocessorMaskChoice TPostProcParams::Choice() const {
  return {Chosen<kNodalMaskOptionCount>(NodeOptions), Chosen<kElementMaskOptionCount>(ElemOptions)};
}

// Changes only the page in front. Setting the state from code ignores the missing checkable flag,
// so the fixed rows become fully checked too, and GreyFixedEntries must follow to restore them;
// with signals blocked, nothing else would call it.
void TPostProcParams::AllClick() {
  auto* list = qobject_cast<QListWidget*>(Pages->currentWidget());
  if (list == nullptr) return;
  {
    const QSignalBlocker block(list);
    for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(Qt::Checked);
  }
  GreyFixedEntries();
}

bool TPostProcParams::OkClick() {
  std::string failed;
  // On failure `failed` supplies the file name for the message, and false keeps the window open.
  if (WritePostprocessorMasks(Choice(), failed)) return true;
  Services().MessageBox(FormatText(texts::kFileAccessError, {failed}), texts::kPostprocessorCaption,
                        MessageButtons::Ok, MessageKind::Error);
  return false;
}

}  // namespace morvis
