// The areas panel of the areas view: the list of area and hole records and
// the editors of the selected record. Entry i of the list stands for record
// i + 1 of the area list (record 0 is the placeholder) and for area polygon i.
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "kernel/command/registry/command_handlers.h"
#include "kernel/lists/containers/composite_list.h"
#include "kernel/lists/records/material_record.h"
#include "kernel/materials/material_base.h"
#include "kernel/polygons/skew_fields.h"
#include "kernel/services/user_services.h"
#include "platform/exchange_numbers.h"
#include "platform/format_text.h"
#include "ui/dialogs/oj_spin_box.h"
#include "ui/editing/dialog_parts.h"
#include "ui/resources/view_port_texts.h"
#include "ui/viewport/canvas/colour_value.h"
#include "ui/viewport/document/area_records.h"
#include "ui/viewport/document/mesher_area_bound.h"
#include "ui/viewport/document/view_document.h"
#include "ui/viewport/engine/view_port.h"
#include "ui/views/area_color_swatch.h"
#include "ui/views/view_port_form.h"
#include "ui/views/view_surface_widget.h"

namespace morvis {

namespace {

inline constexpr std::int32_t kNoColourReplacement = 0x010101;

QLabel* Label(const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setWordWrap(true);
  return label;
}

ojSpinBox* SpinBox(double step, QWidget* parent) {
  auto* box = new ojSpinBox(parent);
  box->SetStep(step);
  box->setMinimumHeight(20);
  return box;
}

// A value typed into `box` that no file can hold: the box shows the area's
// `kept` value again and the user is told `refusal` (with the text typed).
bool RefusedBeyondFiles(ojSpinBox* box, long double kept, const char* refusal) {
  if (FitsExchangeFiles(box->Value())) return false;
  const std::string typed = box->GetText();
  {
    const QSignalBlocker quiet(box);
    box->SetValue(static_cast<double>(kept));
  }
  Services().MessageBox(FormatText(refusal, {typed}), texts::kMorvisCaption, MessageButtons::Ok, MessageKind::Error);
  return true;
}

}  // namespace

void TViewPortForm::BuildAreasPanel() {
  auto* content = new QWidget(ScrollBox);
  auto* column = new QVBoxLayout(content);

  ConditionMask = new QGroupBox(QString::fromUtf8(texts::kConditionMaskTitle), content);
  auto* mask = new QGridLayout(ConditionMask);
  Ux = new QCheckBox(ConditionMask);
  Uy = new QCheckBox(ConditionMask);
  Uz = new QCheckBox(ConditionMask);
  const char* axes[] = {"X", "Y", "Z"};
  QCheckBox* displacements[] = {Ux, Uy, Uz};
  for (int k = 0; k < 3; ++k) {
    auto* axis = new QLabel(QString::fromUtf8(axes[k]), ConditionMask);
    axis->setAlignment(Qt::AlignCenter);
    mask->addWidget(axis, 0, k, Qt::AlignCenter);
    mask->addWidget(displacements[k], 1, k, Qt::AlignCenter);
  }
  Phi = new QCheckBox(ConditionMask);
  Psi = new QCheckBox(ConditionMask);
  Thau = new QCheckBox(ConditionMask);
  mask->addWidget(Phi, 2, 0);
  mask->addWidget(Label(texts::kPhiLabel, ConditionMask), 2, 1, 1, 2);
  mask->addWidget(Psi, 3, 0);
  mask->addWidget(Label(texts::kPsiLabel, ConditionMask), 3, 1, 1, 2);
  mask->addWidget(Thau, 4, 0);
  mask->addWidget(Label(texts::kThauLabel, ConditionMask), 4, 1, 1, 2);
  mask->addWidget(Label(texts::kMaxAreaLabel, ConditionMask), 5, 0, 1, 3);
  MaxArea = SpinBox(1.0, ConditionMask);
  mask->addWidget(MaxArea, 6, 0, 1, 2);
  MaxAreaUnit = Label("", ConditionMask);
  MaxAreaUnit->setObjectName("MaxAreaUnit");
  ShowLengthUnit();
  mask->addWidget(MaxAreaUnit, 6, 2);
  MesherBound = Label("", ConditionMask);
  MesherBound->setObjectName("MesherBound");
  mask->addWidget(MesherBound, 7, 0, 1, 3);
  mask->addWidget(Label(texts::kAngleLabel, ConditionMask), 8, 0, 1, 3);
  AngleValue = SpinBox(0.01, ConditionMask);
  mask->addWidget(AngleValue, 9, 0, 1, 2);
  mask->addWidget(Label(texts::kAngleUnit, ConditionMask), 9, 2);
  column->addWidget(ConditionMask);
  QCheckBox* flags[] = {Ux, Uy, Uz, Phi, Psi, Thau};
  for (int k = 0; k < 6; ++k) flags_[k] = flags[k];

  AreaMaterialName = new QComboBox(content);
  AreaMaterialName->setEditable(false);
  column->addWidget(AreaMaterialName);
  MarkHole = new QToolButton(content);
  MarkHole->setText(QString::fromUtf8(texts::kMarkHoleCaption));
  MarkHole->setCheckable(true);
  MarkHole->setAutoRaise(true);  // flat
  MarkHole->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  column->addWidget(MarkHole);

  auto* buttons = new QGridLayout;
  AddArea = new QPushButton(QString::fromUtf8(texts::kAddAreaCaption), content);
  AddArea->setCheckable(true);
  DelArea = new QPushButton(QString::fromUtf8(texts::kDeleteAreaCaption), content);
  DelArea->setToolTip(QString::fromUtf8(texts::kDeleteAreaHint));
  GoPrev = new QPushButton(QString::fromUtf8(texts::kPreviousAreaCaption), content);
  GoPrev->setToolTip(QString::fromUtf8(texts::kPreviousAreaHint));
  GoNext = new QPushButton(QString::fromUtf8(texts::kNextAreaCaption), content);
  GoNext->setToolTip(QString::fromUtf8(texts::kNextAreaHint));
  buttons->addWidget(AddArea, 0, 0);
  buttons->addWidget(DelArea, 0, 1);
  buttons->addWidget(GoPrev, 1, 0);
  buttons->addWidget(GoNext, 1, 1);
  column->addLayout(buttons);

  // The list takes what height is left, at least 30 px; below that the
  // panel scrolls.
  AreaList = new QListWidget(content);
  AreaList->setMinimumHeight(30);
  AreaList->viewport()->installEventFilter(this);
  column->addWidget(AreaList, 1);
  ScrollBox->setWidget(content);
  SetAreaEditorsEnabled(false);
}

void TViewPortForm::ConnectAreasPanel() {
  for (int k = 0; k < 6; ++k)
    connect(flags_[k], &QCheckBox::clicked, this, [this, k](bool checked) { FlagClicked(k, checked); });
  connect(MaxArea, &ojSpinBox::OnChange, this, [this] { MaxAreaChanged(); });
  connect(AngleValue, &ojSpinBox::OnChange, this, [this] { AngleChanged(); });
  connect(AreaName, &QLineEdit::textEdited, this, [this] { AreaNameEdited(); });
  connect(AreaName, &QLineEdit::returnPressed, this, [this] { AreaNameEntered(); });
  AreaColor->OnPressed = [this](Qt::MouseButton button) { AreaColorPressed(button); };
  connect(MarkHole, &QToolButton::clicked, this, [this](bool down) { MarkHoleClicked(down); });
  connect(AreaMaterialName, &QComboBox::activated, this, [this](int position) { MaterialChosen(position); });
  connect(AddArea, &QPushButton::clicked, this, [this](bool down) {
    // Only while the button is down: releasing it takes the wish back.
    if (Port() != nullptr) Port()->AddAreaPending = down;
  });
  connect(DelArea, &QPushButton::clicked, this, [this] { DeleteAreaClicked(); });
  connect(GoPrev, &QPushButton::clicked, this, [this] { StepArea(-1); });
  connect(GoNext, &QPushButton::clicked, this, [this] { StepArea(1); });
  connect(AreaList, &QListWidget::currentRowChanged, this, [this] { AreaListClick(); });
}

bool TViewPortForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == AreaList->viewport() && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    {
      const QSignalBlocker blocker(AreaList);
      AreaList->setCurrentRow(-1);
    }
    AreaListClick();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TViewPortForm::FillMaterialNames() {
  const QSignalBlocker blocker(AreaMaterialName);
  AreaMaterialName->clear();
  materials_.clear();
  if (MaterialObject* base = GlobalMaterialBase(); base != nullptr && base->Opened()) materials_ = base->GetNames();
  for (const MaterialListEntry& entry : materials_) AreaMaterialName->addItem(QString::fromStdString(entry.Name));
  AreaMaterialName->setCurrentIndex(-1);
}

int TViewPortForm::SelectedEntry() const { return AreaList->currentRow(); }

void TViewPortForm::SetAreaEditorsEnabled(bool on) {
  for (QCheckBox* flag : flags_) flag->setEnabled(on);
  MaxArea->SetEnabled(on);
  AngleValue->SetEnabled(on);
  ShowMesherBound();
}

void TViewPortForm::ShowMesherBound() {
  if (MesherBound == nullptr) return;
  // Without a record chosen, what an area without a value of its own gets.
  double own = 0;
  const int entry = SelectedEntry();
  if (document_ != nullptr && entry >= 0 && entry + 1 < document_->Areas().Count())
    own = static_cast<double>(document_->Areas().GetItem(entry + 1).MaxTriangleArea);
  const MesherBoundNote note = MesherBoundNoteFor(own, ProjectUnitName().toStdString());
  MesherBound->setText(QString::fromStdString(note.text));
  // Kept readable while the mask is disabled (a hole): the palette's text
  // colour, red where the switch and not the area's value bounds the mesh.
  MesherBound->setStyleSheet(note.overrides ? "color: #c00000;" : "");
}

void TViewPortForm::FillAreaList() {
  if (document_ == nullptr) return;
  // The selection survives a refill that keeps the number of records (a
  // redraw, a zoom, a material change): losing it silently turned the next
  // edits of flags, area and angle into no-ops.
  const int previous = AreaList->currentRow();
  const int previous_count = AreaList->count();
  {
    const QSignalBlocker blocker(AreaList);
    AreaList->clear();
    const Composite_List& areas = document_->Areas();
    for (int i = 1; i < areas.Count(); ++i) AreaList->addItem(QString::fromStdString(AreaListText(areas.GetItem(i))));
    if (previous >= 0 && AreaList->count() == previous_count) AreaList->setCurrentRow(previous);
  }
  // The editors show the record as the document has it now (an undo, a
  // command of a file may have changed it), not as it was when chosen.
  if (AreaList->currentRow() < 0)
    SetAreaEditorsEnabled(false);
  else
    ShowAreaRecord(AreaList->currentRow() + 1);
}

void TViewPortForm::AreaListClick() {
  if (AreaList->count() == 0) return;
  ShowArea(SelectedEntry() + 1);
}

void TViewPortForm::ShowArea(int i) {
  if (document_ == nullptr || i < 1 || i >= document_->Areas().Count()) {
    SetAreaEditorsEnabled(false);
    return;
  }
  document_->Fields().Select(i - 1);
  if (document_->Areas().GetItem(i).Color == 0) document_->Areas().GetItem(i).Color = kNoColourReplacement;
  if (ViewPort* port = Port(); port != nullptr && ShapeImage->Surface().CanDraw()) {
    try {
      port->DrawAreas();
    } catch (const std::exception&) {
      // The panel shows the record whether or not the picture could be drawn.
    }
    ShapeImage->Surface().Flip();
  }
  ShowAreaRecord(i);
}

void TViewPortForm::ShowAreaRecord(int i) {
  if (document_ == nullptr || i < 1 || i >= document_->Areas().Count()) {
    SetAreaEditorsEnabled(false);
    return;
  }
  const SubAreaPoint& area = document_->Areas().GetItem(i);
  {
    const QSignalBlocker name(AreaName), material(AreaMaterialName), max_area(MaxArea), angle(AngleValue);
    AreaName->setText(QString::fromStdString(area.Name));
    // AREAM gives the name as the command line wrote it (upper case).
    AreaMaterialName->setCurrentIndex(
        AreaMaterialName->findText(QString::fromStdString(area.MaterialName), Qt::MatchFixedString));
    SetAreaEditorsEnabled(true);
    for (int k = 0; k < 6; ++k) flags_[k]->setChecked(area.DofFlags[static_cast<size_t>(k)] > 0);
    MaxArea->SetValue(static_cast<double>(area.MaxTriangleArea));
    AngleValue->SetValue(static_cast<double>(area.RotationAngle));
  }
  if (!area.IsHole) {
    AreaColor->ShowSolid(QColorOf(area.Color));
    ConditionMask->setEnabled(true);
    MarkHole->setChecked(false);
  } else {
    AreaColor->ShowHatched();
    ConditionMask->setEnabled(false);
    SetAreaEditorsEnabled(false);
    MarkHole->setChecked(true);
  }
}

void TViewPortForm::FlagClicked(int flag, bool checked) {
  const int entry = SelectedEntry();
  if (document_ == nullptr || entry < 0) return;
  if (Port() != nullptr && Port()->SendLine) {
    // Echoed, journalled and undoable like every other edit.
    Port()->SendLine(AreaSwitchLine(entry + 1, flag, checked));
    return;
  }
  document_->Areas().GetItem(entry + 1).DofFlags[static_cast<size_t>(flag)] = checked ? 1 : 0;
}

void TViewPortForm::ShowLengthUnit() {
  if (MaxAreaUnit != nullptr) MaxAreaUnit->setText("(" + ProjectUnitName() + "²)");
  ShowMesherBound();
}

void TViewPortForm::MaxAreaChanged() {
  const int entry = SelectedEntry();
  if (document_ == nullptr || entry < 0) return;
  if (!MaxArea->TextValid()) return;
  SubAreaPoint& area = document_->Areas().GetItem(entry + 1);
  if (MaxArea->Value() < 0) {
    // The mesher takes a negative bound as none: the area would be meshed as
    // coarsely as it goes, without a word. 0 stays the mesher's default.
    {
      const QSignalBlocker quiet(MaxArea);
      MaxArea->SetValue(static_cast<double>(area.MaxTriangleArea));
    }
    Services().MessageBox(texts::kNegativeMaxArea, texts::kMorvisCaption, MessageButtons::Ok, MessageKind::Error);
    return;
  }
  if (RefusedBeyondFiles(MaxArea, area.MaxTriangleArea, texts::kMaxAreaOutOfFiles)) return;
  Guarded([&] { area.MaxTriangleArea = MaxArea->Value(); });
  ShowMesherBound();
}

void TViewPortForm::AngleChanged() {
  const int entry = SelectedEntry();
  if (document_ == nullptr || entry < 0) return;
  SubAreaPoint& area = document_->Areas().GetItem(entry + 1);
  if (RefusedBeyondFiles(AngleValue, area.RotationAngle, texts::kAngleOutOfFiles)) return;
  Guarded([&] { area.RotationAngle = AngleValue->Value(); });
}

void TViewPortForm::AreaNameEdited() {
  const int entry = SelectedEntry();
  if (document_ == nullptr || entry < 0) {
    Services().MessageBox(texts::kSelectAreaFirst, texts::kMorvisCaption);
    return;
  }
  document_->Areas().GetItem(entry + 1).Name = CutAreaName(AreaName->text().toStdString());
}

void TViewPortForm::AreaNameEntered() {
  const int entry = SelectedEntry();
  if (document_ == nullptr || entry < 0) {
    Services().MessageBox(texts::kSelectAreaFirst, texts::kMorvisCaption);
    return;
  }
  SubAreaPoint& area = document_->Areas().GetItem(entry + 1);
  area.Name = CutAreaName(AreaName->text().toStdString());
  AreaList->item(entry)->setText(QString::fromStdString(AreaListText(area)));
  AreaList->setFocus();
}

void TViewPortForm::AreaColorPressed(Qt::MouseButton button) {
  const int entry = SelectedEntry();
  if (button != Qt::LeftButton || document_ == nullptr || entry < 0) return;
  const QColor grey(0x80, 0x80, 0x80);
  const std::optional<QColor> chosen = ChooseColor ? ChooseColor(grey) : [&]() -> std::optional<QColor> {
    const QColor c = QColorDialog::getColor(grey, this);
    return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
  }();
  if (!chosen) return;
  const std::int32_t colour = ChosenAreaColour(ColourValueOf(*chosen));
  document_->Areas().GetItem(entry + 1).Color = colour;
  Skew_fields& fields = document_->Fields();
  if (entry < fields.Count()) fields.GetItem(entry)->SetColor(colour);
  AreaColor->ShowSolid(QColorOf(colour));
  ShowArea(entry + 1);
}

void TViewPortForm::MarkHoleClicked(bool down) {
  const int entry = SelectedEntry();
  if (document_ == nullptr || entry < 0) {
    MarkHole->setChecked(!down);  // nothing to mark: the button does not claim otherwise
    return;
  }
  document_->Areas().GetItem(entry + 1).IsHole = down ? 1 : 0;
  Skew_fields& fields = document_->Fields();
  if (entry < fields.Count()) fields.GetItem(entry)->SetHole(down ? 1 : 0);
  ShowArea(entry + 1);
}

void TViewPortForm::MaterialChosen(int position) {
  const int entry = SelectedEntry();
  if (document_ == nullptr || entry < 0) {
    Services().MessageBox(texts::kPleaseSelectArea, texts::kMorvisCaption);
    return;
  }
  if (position < 0 || position >= static_cast<int>(materials_.size())) return;
  const MaterialListEntry& material = materials_[static_cast<size_t>(position)];
  if (const std::optional<std::string> line = AreaMaterialLine(entry + 1, material.Name);
      line && Port() != nullptr && Port()->SendLine) {
    // Echoed, journalled and undoable; its refresh refills the list and shows
    // the record again. An acoustic medium keeps only Psi switched on.
    if (Port()->SendLine(*line).status != kCommandDone) return;
    const SubAreaPoint& area = document_->Areas().GetItem(entry + 1);
    if (area.Material.TYPE == kAcousticMedium)
      for (const std::string& flag_line : AcousticSwitchLines(entry + 1, area.DofFlags)) Port()->SendLine(flag_line);
    return;
  }
  // A name a command line cannot carry (a comma or a semicolon in it) is
  // given directly, as a view without a console does.
  MaterialRecord record;
  MaterialObject* base = GlobalMaterialBase();
  if (base == nullptr || !base->Opened()) return;
  Guarded([&] {
    base->SetCurrentIndex(material.Index);
    if (!base->ReadCurrent(record)) return;
    // The record number, not the position in the box: the two differ once
    // the base holds deleted records, and every other user of the index
    // (meshing, the solver files, packing the base) reads a record number.
    AssignAreaMaterial(document_->Areas().GetItem(entry + 1), material.Name, material.Index, record);
  });
  FillAreaList();
  Redraw(false);
  if (SelectedEntry() >= 0) ShowArea(SelectedEntry() + 1);  // the flags an acoustic medium changed
}

void TViewPortForm::DeleteAreaClicked() {
  const int entry = SelectedEntry();
  if (document_ == nullptr || entry < 0) return;
  Composite_List& areas = document_->Areas();
  const std::string question = FormatText(texts::kDeleteAreaQuestion, {areas.GetItem(entry + 1).Name});
  if (Services().MessageBox(question, texts::kCompositeManagerCaption, MessageButtons::YesNo,
                            MessageKind::Question) != MessageAnswer::Yes)
    return;
  Guarded([&] {
    areas.Delete(entry + 1);
    Skew_fields& fields = document_->Fields();
    if (entry < fields.Count()) fields.Delete(entry);
  });
  {
    const QSignalBlocker blocker(AreaList);
    delete AreaList->takeItem(entry);
    AreaList->setCurrentRow(-1);
  }
  ShowArea(0);
  Redraw(false);
}

void TViewPortForm::StepArea(int direction) {
  const int count = AreaList->count();
  if (count == 0) return;
  const int row = SelectedEntry();
  int next;
  if (direction < 0)
    next = row <= 0 ? count - 1 : row - 1;
  else
    next = row >= count - 1 ? 0 : row + 1;
  {
    const QSignalBlocker blocker(AreaList);
    AreaList->setCurrentRow(next);
  }
  AreaListClick();
}

void TViewPortForm::SurfaceMouseDown(const MouseEventArgs& event) {
  // The areas view's own handler. In the result view nothing is hooked, but
  // a press there must not repaint the areas over the result.
  if (mode_ != kAreasMode || event.Button != Qt::LeftButton || document_ == nullptr) return;
  AddArea->setChecked(false);
  FillAreaList();
  const Skew_fields& fields = document_->Fields();
  int selected = -1;
  for (int i = 0; i < fields.Count() && selected < 0; ++i)
    if (fields.GetItem(i)->Selected()) selected = i;
  {
    const QSignalBlocker blocker(AreaList);
    AreaList->setCurrentRow(selected < AreaList->count() ? selected : -1);
  }
  if (selected >= 0)
    ShapeImage->setToolTip(QString::fromUtf8(texts::kZOrderHint) + QString::number(fields.GetItem(selected)->Level()));
  AreaListClick();
}

}  // namespace morvis
