#include "ui/results/results_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <numbers>

#include "kernel/command/execution/command_executor.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/global/result_names.h"
#include "kernel/global/view_options.h"
#include "kernel/services/user_services.h"
#include "kernel/tasks/solver_plugin.h"
#include "platform/format_text.h"
#include "platform/number_text.h"
#include "platform/text_case.h"
#include "solving/results/result_view_list.h"
#include "ui/dialogs/oj_spin_box.h"
#include "ui/dialogs/track_bar_ex.h"
#include "ui/resources/version_reader.h"
#include "ui/results/avi_writer.h"
#include "ui/results/bmp_writer.h"
#include "ui/results/jpeg_writer.h"
#include "ui/results/picture_frame.h"
#include "ui/results/popup_view_parameters.h"
#include "ui/results/result_texts.h"
#include "ui/viewport/engine/view_port.h"
#include "ui/views/view_port_form.h"
#include "ui/views/view_surface_widget.h"

namespace morvis {
namespace {

constexpr int kAnimationMs = 100;
constexpr int kVideoFrames = 100;
constexpr std::uint32_t kVideoFrameMicroseconds = 100'000;  // 10 frames per second
constexpr int kPictureQuality = 95;
// A painting that has taken this long shows its progress.
constexpr int kSlowPaintMs = 300;
// How often a painting inside a command lets the windows handle their events.
constexpr int kPaintEventsMs = 25;
constexpr int kPanelWidth = 240;

// Where the deformed shape a video needs is switched on.
constexpr const char* kShowDeformWhere = ": \"Параметры...\" → \"Показывать перемещение\"";
// The modal list gives circular natural frequencies, as the solver writes
// them; the shift of the modal solver is typed in Hz, so the unit is said.
constexpr const char* kModalListUnit = "Собственные частоты ω в рад/с (f = ω/2π)";
constexpr const char* kModalListChosen = "Форма %d: ω = %s рад/с, f = %s";

// f in Hz with the unit that keeps it short: "114.04 кГц".
std::string HertzText(double hertz) {
  if (std::fabs(hertz) >= 1e6) return FormatText("%.3f МГц", {hertz / 1e6});
  if (std::fabs(hertz) >= 1e3) return FormatText("%.2f кГц", {hertz / 1e3});
  return FormatText("%.2f Гц", {hertz});
}

TResultsPanel*& PanelWithHooks() {
  static TResultsPanel* panel = nullptr;
  return panel;
}

void ShowFileError(const std::string& file) {
  Services().MessageBox(FormatText(texts::kFileAccessError, {file}), texts::kPostprocessorCaption, MessageButtons::Ok,
                        MessageKind::Error);
}

}  // namespace

TResultsPanel::TResultsPanel(TViewPortForm& form)
    : QWidget(form.PostProcScrollBox),
      form_(form),
      form_widget_(&form),
      paint_clock_(std::make_unique<QElapsedTimer>()),
      paint_events_clock_(std::make_unique<QElapsedTimer>()) {
  BuildControls();
  // The view's focus, when it is shown, goes to the step list.
  setFocusProxy(EigenList);
  // Wide enough for the step list's entries ("1) 0.70724931620119E+05").
  form.PostProcPanel->setMinimumWidth(kPanelWidth);
  ChooseSaveFile = [this]() -> std::optional<std::pair<std::string, int>> {
    QFileDialog dialog(this, QString::fromUtf8(texts::kSaveDialogTitle), ".", QString::fromUtf8(texts::kSaveDialogFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    // A video needs the deformed shape: said as soon as its type is chosen,
    // before a file name is asked for, and the type goes back.
    QString last_filter = dialog.selectedNameFilter();
    bool reverting = false;
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
      if (reverting) return;
      if (dialog.nameFilters().indexOf(filter) == 2 && !VideoPossible(true)) {
        reverting = true;
        dialog.selectNameFilter(last_filter);
        reverting = false;
        return;
      }
      last_filter = filter;
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const int filter = static_cast<int>(dialog.nameFilters().indexOf(dialog.selectedNameFilter())) + 1;
    return std::pair{QFile::encodeName(dialog.selectedFiles().front()).toStdString(), filter};
  };
  ChoosePrinter = [this](QPrinter& printer) {
    QPrintDialog dialog(&printer, this);
    return dialog.exec() == QDialog::Accepted;
  };
  RunPopup = [](TPopupViewParameters& popup) { popup.ExecAt(popup.pos()); };
  InstallListHooks();
  // Entering the result view: the deformation follows ShowDeform (off).
  EnableDeformation(ViewOptions().ShowDeform);
  SyncStepList();
  FillTargetValueList();
  form.PostProcScrollBox->setWidget(this);
}

TResultsPanel::~TResultsPanel() {
  if (owns_hooks_ && PanelWithHooks() == this) {
    PanelWithHooks() = nullptr;
    InstallHeadlessResultViewHooks();
  }
}

void TResultsPanel::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* buttons = new QHBoxLayout;
  SavePic = new QToolButton(this);
  SavePic->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  SavePic->setToolTip(QString::fromUtf8(texts::kSavePictureHint));
  SavePic->setFixedSize(31, 31);
  PrintBtn = new QToolButton(this);
  PrintBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  PrintBtn->setToolTip(QString::fromUtf8(texts::kPrintHint));
  PrintBtn->setFixedSize(31, 31);
  buttons->addWidget(SavePic);
  buttons->addWidget(PrintBtn);
  buttons->addStretch();
  layout->addLayout(buttons);

  layout->addWidget(new QLabel(QString::fromUtf8(texts::kResultNamesLabel), this));
  LB_TargetValue = new QListWidget(this);
  LB_TargetValue->setFixedHeight(120);
  layout->addWidget(LB_TargetValue);
  ShowPostprocParams = new QPushButton(QString::fromUtf8(texts::kParametersCaption), this);
  layout->addWidget(ShowPostprocParams);

  auto* deformation = new QHBoxLayout;
  DeformZoom = new ojSpinBox(this);
  DeformZoom->SetHigherPart(4);
  DeformZoom->SetDecimalPart(0);
  DeformZoom->SetStep(1);
  DeformZoom->SetValue(0);
  DeformZoom->setMaximumWidth(90);
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setText(QString::fromUtf8(texts::kAnimationCaption));
  SpeedButton1->setToolTip(QString::fromUtf8(texts::kAnimationHint));
  deformation->addWidget(DeformZoom, 1);
  deformation->addWidget(SpeedButton1);
  layout->addLayout(deformation);
  DeformSlider = new TTrackBarEx(this);
  DeformSlider->setRange(0, 100);
  DeformSlider->setPageStep(1);
  DeformSlider->setTickPosition(QSlider::NoTicks);
  layout->addWidget(DeformSlider);

  EigenCaption = new QLabel(this);
  EigenCaption->hide();
  layout->addWidget(EigenCaption);
  // The chosen mode's line under the heading, above the list: in a short
  // window it stays in sight while the list's end scrolls.
  EigenHint = new QLabel(this);
  EigenHint->setObjectName("EigenHint");
  EigenHint->setWordWrap(true);
  EigenHint->hide();
  layout->addWidget(EigenHint);
  // The step list takes the rest of the panel, at least 30 pixels.
  EigenList = new QListWidget(this);
  EigenList->setMinimumHeight(30);
  EigenList->hide();
  layout->addWidget(EigenList, 1);
  layout->addStretch(0);  // the room below the controls while the list is hidden

  DeformSliderTimer = new QTimer(this);
  DeformSliderTimer->setInterval(kAnimationMs);

  connect(LB_TargetValue, &QListWidget::currentRowChanged, this, [this](int row) { TargetValueClicked(row); });
  // A step is loaded when the user selects it (click, keys), not when the
  // list merely gets a current row: a list that gets the focus back with no
  // current row (after the box of a step that could not be loaded) makes
  // its first row current by itself, and that must not load it.
  connect(EigenList, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem*> selected = EigenList->selectedItems();
    if (!selected.isEmpty()) StepChosen(EigenList->row(selected.front()));
  });
  connect(ShowPostprocParams, &QPushButton::clicked, this, [this] { ShowPostprocParamsClick(); });
  connect(SavePic, &QToolButton::clicked, this, [this] { SavePicClick(); });
  connect(PrintBtn, &QToolButton::clicked, this, [this] { PrintClick(); });
  connect(DeformSlider, &QSlider::valueChanged, this, [this](int value) { SliderMoved(value); });
  connect(DeformZoom, &ojSpinBox::OnChange, this, [this] { SpinChanged(); });
  connect(DeformSlider, &TTrackBarEx::OnDblClick, this, [this] { SetAnimation(true); });
  connect(DeformSlider, &TTrackBarEx::OnClick, this, [this] { SetAnimation(false); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SetAnimation(!AnimationRunning()); });
  connect(DeformSliderTimer, &QTimer::timeout, this, [this] {
    // Only while the program is in front, as the timer of the old windows did.
    if (QGuiApplication::applicationState() == Qt::ApplicationActive) AnimationTick();
  });
}

void TResultsPanel::InstallListHooks() {
  ResultViewList& view = ResultView();
  view.FillTargetValueList = [this] { FillTargetValueList(); };
  view.Redraw = [this](int) {
    SyncStepList();
    form_.Redraw(true);
  };
  view.EigenListClick = [this] {
    SyncStepList();
    EigenListClick();
  };
  view.SolutionRead = [this] { ShowSolution(); };
  view.SolutionReadDraws = true;
  PanelWithHooks() = this;
  owns_hooks_ = true;
  form_.BeforeRedraw = [this](bool) {
    SyncStepList();
    if (ViewPort* port = form_.Port())
      port->OnPaintProgress = [this](int element, int count) { ReportPaintProgress(element, count); };
  };
}

void TResultsPanel::ReportPaintProgress(int element, int count) {
  if (element < 0) {
    if (paint_progress_shown_) Services().CloseProgress();
    paint_progress_shown_ = false;
    paint_clock_->invalidate();
    paint_events_clock_->invalidate();
    return;
  }
  // The first picture of a solution read back is painted inside the command
  // (SOLVE): the windows go on repainting meanwhile and Стоп is heard, while
  // whatever the user starts is refused as it is while the solver runs.
  // Outside a command nothing is refused, so nothing is let in either.
  if (CommandsInProgress() > 0) {
    if (!paint_events_clock_->isValid()) paint_events_clock_->start();
    if (paint_events_clock_->elapsed() >= kPaintEventsMs) {
      Services().ProcessEvents();
      paint_events_clock_->restart();
    }
  }
  if (!paint_clock_->isValid()) paint_clock_->start();
  if (paint_clock_->elapsed() < kSlowPaintMs || count <= 0) return;
  paint_progress_shown_ = true;
  Services().ShowProgress(static_cast<int>(100LL * element / count));
}

void TResultsPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  KeepClear();
}

void TResultsPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  KeepClearOf(cover_);
}

void TResultsPanel::KeepClearOf(QWidget* cover) {
  for (const QPointer<QWidget>& widget : watched_)
    if (widget) widget->removeEventFilter(this);
  watched_.clear();
  cover_ = cover;
  if (cover != nullptr) watched_.emplace_back(cover);
  // The panel moves on the screen with any of its ancestors, the main window
  // and the view's frame among them.
  for (QWidget* ancestor = parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget())
    watched_.emplace_back(ancestor);
  for (const QPointer<QWidget>& widget : watched_) widget->installEventFilter(this);
  KeepClear();
}

bool TResultsPanel::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
      KeepClear();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void TResultsPanel::KeepClear() {
  // The side panel's frame keeps the strip the cover takes empty: its scroll
  // box ends above the cover (or starts below it) and scrolls what does not
  // fit, so nothing it shows lies under the cover.
  // While the view is taken down its windows still hide and move, and the
  // view is no longer one.
  if (qobject_cast<TViewPortForm*>(form_widget_) == nullptr) return;
  QWidget* frame = form_.PostProcPanel;
  if (frame == nullptr || frame->layout() == nullptr) return;
  QMargins margins;
  const QRect seen(frame->mapToGlobal(QPoint(0, 0)), frame->size());
  if (cover_ && cover_->isVisible() && frame->isVisible()) {
    const QRect covered = cover_->frameGeometry().intersected(seen);
    constexpr int kGap = 4;
    if (!covered.isEmpty()) {
      if (covered.center().y() >= seen.center().y())
        margins.setBottom(seen.bottom() - covered.top() + 1 + kGap);
      else
        margins.setTop(covered.bottom() - seen.top() + 1 + kGap);
    }
  }
  if (frame->layout()->contentsMargins() == margins) return;
  // The strip left empty looks like the rest of the window, not like the view.
  frame->setAutoFillBackground(true);
  QPalette plain = frame->palette();
  plain.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
  frame->setPalette(plain);
  frame->layout()->setContentsMargins(margins);
}

// ---- result names ----

void TResultsPanel::FillTargetValueList() {
  const QSignalBlocker block(LB_TargetValue);
  LB_TargetValue->clear();
  const ViewOptionsRecord& options = ViewOptions();
  for (int slot = 0; slot < kResultCount; ++slot) {
    if (!options.AvailableResults[static_cast<size_t>(slot)]) continue;
    auto* item = new QListWidgetItem(QString::fromUtf8(kResultNames[static_cast<size_t>(slot)]), LB_TargetValue);
    if (slot == options.ResultSlot) LB_TargetValue->setCurrentItem(item);
  }
}

void TResultsPanel::TargetValueClicked(int row) {
  if (row < 0) return;
  const int slot = FindResultName(LB_TargetValue->item(row)->text().toStdString());
  if (slot < 0) return;
  ViewOptions().ResultSlot = static_cast<std::uint8_t>(slot);
  form_.Redraw(true);
}

// ---- steps ----

void TResultsPanel::SyncStepList() {
  const ResultViewList& view = ResultView();
  const QSignalBlocker block(EigenList);
  EigenCaption->setText(QString::fromStdString(view.EigenCaption));
  EigenCaption->setVisible(view.Visible);
  EigenList->setVisible(view.Visible);
  bool same = EigenList->count() == static_cast<int>(view.EigenList.size());
  for (int i = 0; same && i < EigenList->count(); ++i)
    same = EigenList->item(i)->text().toStdString() == view.EigenList[static_cast<size_t>(i)];
  if (!same) {
    EigenList->clear();
    for (const std::string& entry : view.EigenList) EigenList->addItem(QString::fromStdString(entry));
  }
  // A document without a solution (the mesh made anew, a failed run) shows
  // no result, so no entry is marked beside the empty picture either.
  const Object_2D* document = ResultDocument();
  const int shown = document != nullptr && document->Solved ? view.ItemIndex : -1;
  EigenList->setCurrentRow(shown);
  if (shown < 0) EigenList->clearSelection();
  ShowStepHint(shown);
}

void TResultsPanel::ShowStepHint(int shown) {
  const ViewOptionsRecord& options = ViewOptions();
  const bool modal = options.TaskType == kTaskKindModal && EigenList->isVisibleTo(this);
  EigenHint->setVisible(modal);
  const QString unit = modal ? QString::fromUtf8(kModalListUnit) : QString();
  EigenCaption->setToolTip(unit);
  EigenList->setToolTip(unit);
  if (!modal) return;
  if (shown < 0 || static_cast<size_t>(shown) >= options.Frequencies.size()) {
    EigenHint->setText(unit);
    return;
  }
  const double omega = options.Frequencies[static_cast<size_t>(shown)];
  EigenHint->setText(QString::fromStdString(
      FormatText(kModalListChosen, {shown + 1, FloatToStr(omega, 7), HertzText(omega / (2 * std::numbers::pi))})));
}

void TResultsPanel::StepChosen(int row) {
  if (row < 0) return;
  ResultViewList& view = ResultView();
  view.ItemIndex = row;
  view.StepFailure.clear();
  // Without a solution in the document every choice is loaded (or said to
  // be impossible), the step loaded before included.
  if (const Object_2D* document = ResultDocument(); document != nullptr && !document->Solved)
    ViewOptions().CurrentStep = -1;
  EigenListClick();
  // Chosen here, so said here (POSTEG says it in its status instead).
  if (!view.StepFailure.empty())
    Services().MessageBox(view.StepFailure, "MORVIS postprocessor", MessageButtons::Ok, MessageKind::Error);
}

void TResultsPanel::EigenListClick() {
  ResultViewList& view = ResultView();
  if (view.EigenList.empty() || view.ItemIndex == ViewOptions().CurrentStep) return;
  const bool animating = AnimationRunning();
  DeformSliderTimer->stop();  // no tick between the loading and the drawing
  LoadChosenResultStep();
  SyncStepList();
  form_.Redraw(true);
  if (animating) DeformSliderTimer->start();
}

void TResultsPanel::ResetDisplay() {
  SetAnimation(false);
  {
    const QSignalBlocker block(DeformSlider);
    DeformSlider->setValue(ViewOptions().DeformZoom);
  }
  mirroring_ = true;
  DeformZoom->SetValue(DeformSlider->value());
  mirroring_ = false;
  FillTargetValueList();
  SyncStepList();
}

void TResultsPanel::ShowSolution() {
  // The scale panel shown, the view brought forward and the picture drawn:
  // painted once, at the end.
  const TViewPortForm::HeldRedraws once(form_);
  ResultViewList& view = ResultView();
  ViewOptionsRecord& options = ViewOptions();
  SyncStepList();
  if (!view.EigenList.empty()) {
    view.ItemIndex = 0;
    EigenListClick();
  }
  // The first result the task offers, with its scale.
  for (int slot = 0; slot < kResultCount; ++slot)
    if (options.AvailableResults[static_cast<size_t>(slot)]) {
      options.ResultSlot = static_cast<std::uint8_t>(slot);
      break;
    }
  options.ShowScale = true;
  form_.ScalePanel->show();
  FillTargetValueList();
  if (BringForward) BringForward();
  // The scale takes its room from the drawing: a view fitted without it (a
  // project opened before its first solve) would run off the right edge.
  form_.FitIfResizedSinceFit();
  form_.Redraw(true);
}

// ---- deformation and animation ----

void TResultsPanel::EnableDeformation(bool on) {
  DeformSlider->setEnabled(on);
  DeformZoom->SetEnabled(on);
}

void TResultsPanel::SetDeformation(int value) { DeformSlider->setValue(value); }

void TResultsPanel::SliderMoved(int value) {
  if (!mirroring_) {
    mirroring_ = true;
    DeformZoom->SetValue(value);
    mirroring_ = false;
  }
  ViewOptions().DeformZoom = DeformSlider->value();
  form_.Redraw(false);
}

void TResultsPanel::SpinChanged() {
  if (mirroring_ || !DeformZoom->TextValid()) return;
  mirroring_ = true;
  try {
    DeformSlider->setValue(DeformZoom->GetIntValue());  // the slider keeps it within 0..100
  } catch (const std::exception&) {
    // A number beyond 32 bits: the slider stays where it is.
  }
  mirroring_ = false;
  ViewOptions().DeformZoom = DeformSlider->value();
  form_.Redraw(false);
}

void TResultsPanel::AnimationTick() { DeformSlider->setValue(DeformSlider->value() >= 100 ? 0 : DeformSlider->value() + 1); }

void TResultsPanel::SetAnimation(bool on) {
  if (on == AnimationRunning()) return;
  if (on) {
    deformation_before_animation_ = DeformSlider->value();
    DeformSliderTimer->start();
  } else {
    DeformSliderTimer->stop();
    // The animation ran through the whole oscillation; the picture goes back
    // to the deformation the user had chosen.
    DeformSlider->setValue(deformation_before_animation_);
  }
}

bool TResultsPanel::AnimationRunning() const { return DeformSliderTimer->isActive(); }

// ---- view parameters ----

void TResultsPanel::ShowPostprocParamsClick() {
  ViewOptionsRecord& options = ViewOptions();
  TPopupViewParameters popup(&form_);
  popup.Load(options);
  EnableDeformation(popup.ShowDeform->isChecked());
  // Below the button, or above it where the screen ends.
  const QPoint corner = ShowPostprocParams->mapToGlobal(QPoint(0, 0));
  int top = corner.y() + ShowPostprocParams->height();
  const QScreen* screen = ShowPostprocParams->screen();
  if (screen != nullptr && top + popup.sizeHint().height() > screen->geometry().bottom())
    top = corner.y() - popup.sizeHint().height();
  popup.move(corner.x(), top);
  if (RunPopup) RunPopup(popup);

  EnableDeformation(popup.ShowDeform->isChecked());
  options.DeformZoom = DeformSlider->value();
  const bool scale_changed = popup.ShowScale->isChecked() != options.ShowScale;
  popup.Store(options);
  if (scale_changed) {
    form_.ScalePanel->setVisible(options.ShowScale);
    form_.RefreshBtn->click();
  }
  form_.Redraw(true);
}

// ---- pictures, video, printing ----

QImage TResultsPanel::ComposePicture(QImage::Format format) const {
  const ViewOptionsRecord& options = ViewOptions();
  const bool has_frequency =
      options.CurrentStep >= 0 && static_cast<size_t>(options.CurrentStep) < options.Frequencies.size();
  const double* frequency = has_frequency ? &options.Frequencies[static_cast<size_t>(options.CurrentStep)] : nullptr;
  const std::string caption = PictureCaption(VersionReader::FileVersion(), options.TaskType, frequency);
  // The scale goes with its caption, which says the quantity and its unit.
  return ComposeResultPicture(form_.Legend(), form_.ShapeImage->Surface().Image(), caption, format,
                              form_.ScaleCaption->text().toStdString());
}

void TResultsPanel::SavePicClick() {
  if (!ChooseSaveFile) return;
  const auto chosen = ChooseSaveFile();
  if (!chosen) return;
  SavePicture(chosen->first, chosen->second);
}

bool TResultsPanel::SavePicture(std::string file_name, int filter_index) {
  if (std::filesystem::path(file_name).extension().empty()) {
    static const char* const kExtensions[] = {".bmp", ".jpg", ".avi"};
    if (filter_index >= 1 && filter_index <= 3) file_name += kExtensions[filter_index - 1];
  }
  const std::string extension = AsciiUpper(std::filesystem::path(file_name).extension().string());
  if (extension != ".BMP" && extension != ".JPG" && extension != ".AVI") return false;
  // Every picture carries the colour scale, drawn for this picture.
  ViewOptions().ShowScale = true;
  form_.ScalePanel->show();
  if (extension == ".AVI") return SaveVideo(file_name);
  form_.Redraw(true);
  const QImage picture = ComposePicture(QImage::Format_RGB32);
  bool written = false;
  try {
    written = extension == ".JPG" ? WriteJpegFile(picture, file_name, kPictureQuality, false)
                                  : WriteBmpFile(picture, file_name);
  } catch (const std::exception&) {
    written = false;
  }
  if (!written) ShowFileError(file_name);
  return written;
}

bool TResultsPanel::SaveVideo(const std::string& file_name) {
  ViewOptionsRecord& options = ViewOptions();
  if (!VideoPossible(true)) return false;
  const bool animating = AnimationRunning();
  DeformSliderTimer->stop();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Services().ShowProgress(1);
  bool written = false;
  try {
    form_.Redraw(true);
    const QImage first = ComposePicture(QImage::Format_RGB888);
    AviWriter video(file_name, first.width(), first.height(), kVideoFrameMicroseconds);
    for (int frame = 1; frame <= kVideoFrames; ++frame) {
      Services().ShowProgress(frame * 100 / 110);
      options.DeformZoom = frame;
      form_.Redraw(true);
      video.AddFrame(EncodeJpeg(ComposePicture(QImage::Format_RGB888), kPictureQuality));
      Services().ProcessEvents();
    }
    Services().ShowProgress(105 * 100 / 110);
    video.Close();
    written = true;
  } catch (const std::exception& error) {
    Services().MessageBox(error.what(), texts::kPostprocessorCaption, MessageButtons::Ok, MessageKind::Error);
  }
  // Whatever happened: the indicator goes, the deformation and cursor come back.
  Services().CloseProgress();
  options.DeformZoom = DeformSlider->value();
  QApplication::restoreOverrideCursor();
  form_.Redraw(true);
  if (animating) DeformSliderTimer->start();
  return written;
}

bool TResultsPanel::VideoPossible(bool tell) const {
  if (ViewOptions().ShowDeform) return true;
  if (tell)
    Services().MessageBox(std::string(texts::kShowDeformFirst) + kShowDeformWhere, texts::kPostprocessorCaption,
                          MessageButtons::Ok, MessageKind::Warning);
  return false;
}

void TResultsPanel::PrintClick() {
  QPrinter printer;
  if (!ChoosePrinter || !ChoosePrinter(printer)) return;
  ViewOptions().ShowScale = true;
  form_.ScalePanel->show();
  form_.Redraw(true);
  const QImage picture = ComposePicture(QImage::Format_RGB32);
  QPainter painter;
  if (!painter.begin(&printer)) {
    ShowFileError(printer.outputFileName().toStdString());
    return;
  }
  // The whole picture on the page, its proportions kept.
  const QRect page = painter.viewport();
  const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
  painter.setViewport(page.x(), page.y(), size.width(), size.height());
  painter.setWindow(picture.rect());
  painter.drawImage(0, 0, picture);
}

}  // namespace morvis
