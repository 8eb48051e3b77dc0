#pragma once
// TResultsPanel: the right-hand panel of the result view. It lists the result
// names the current solution offers and the natural frequencies, modes or
// steps of a multi-value solution, loads the one chosen, drives the deformed
// shape with a slider and an animation timer, opens the view-parameters
// popup, prints, and saves the view as a BMP or JPEG picture or an AVI video.
//
// The list of steps itself is the solver management's model (ResultView()):
// the panel shows it, forwards a choice to it, and installs the model's
// window hooks while it exists, so POSTEG, POSTVALNAME and SOLVE reach it.
// After a solve it chooses the first entry and brings the view forward, so
// the picture always shows the entry the list marks.
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QElapsedTimer;
class QLabel;
class QListWidget;
class QPrinter;
class QPushButton;
class QTimer;
class QToolButton;

namespace morvis {

class TPopupViewParameters;
class TTrackBarEx;
class TViewPortForm;
class ojSpinBox;

class TResultsPanel : public QWidget {
  Q_OBJECT

 public:
  /// The panel of `form` (the result view), which must outlive it, put in
  /// the form's PostProcScrollBox.
  explicit TResultsPanel(TViewPortForm& form);
  ~TResultsPanel() override;

  /// The result names offered (ViewOptions.AvailableResults), in slot order,
  /// the shown one selected.
  void FillTargetValueList();
  /// Loads the step chosen in EigenList unless it is the one loaded, then
  /// redraws; the animation pauses meanwhile.
  void EigenListClick();
  /// Caption, entries and selection as the list model holds them.
  void SyncStepList();
  /// A new project or task type: the names, the steps (as the model now
  /// holds them) and the deformation at 0 shown afresh.
  void ResetDisplay();
  /// A solution has been read: the list shown, its first entry chosen and
  /// loaded, the first result name offered shown with the colour scale, and
  /// the view brought forward.
  void ShowSolution();

  /// "Параметры...": the popup, then its choices applied.
  void ShowPostprocParamsClick();
  /// The save dialog, then SavePicture.
  void SavePicClick();
  /// A picture (".bmp", ".jpg") or a video (".avi") of the view; a name
  /// without extension gets the one of `filter_index` (1 bmp, 2 jpg, 3 avi);
  /// any other extension writes nothing. False when nothing was written.
  bool SavePicture(std::string file_name, int filter_index);
  /// The print dialog; when accepted, the composed picture on one page.
  void PrintClick();
  /// Whether a video can be made now (the deformed shape is shown); when
  /// not and `tell`, a box says where to switch it on.
  bool VideoPossible(bool tell) const;

  /// The deformation value shown by the slider and the spin box.
  void SetDeformation(int value);
  /// One tick of the animation: the slider one step up, from 100 back to 0.
  void AnimationTick();
  void SetAnimation(bool on);
  bool AnimationRunning() const;

  /// A window that floats over the program (the navigator pad): wherever it
  /// and the panel are, the panel's controls keep clear of it, the part it
  /// covers left empty.
  void KeepClearOf(QWidget* cover);

  /// The composed picture of the view as it stands (strip, scale, view).
  QImage ComposePicture(QImage::Format format) const;

  // ---- what tests and the program may replace ----
  /// The save dialog: file name and filter entry (1..3); nothing when cancelled.
  std::function<std::optional<std::pair<std::string, int>>()> ChooseSaveFile;
  /// The print dialog on `printer`; true when the user accepts.
  std::function<bool(QPrinter& printer)> ChoosePrinter;
  /// Shows the popup where it was placed and returns once it is hidden again.
  std::function<void(TPopupViewParameters& popup)> RunPopup;
  /// Brings the result view forward (the main window's stage 3).
  std::function<void()> BringForward;

  // ---- controls, named as in the window's layout ----
  QToolButton* SavePic = nullptr;
  QToolButton* PrintBtn = nullptr;
  QListWidget* LB_TargetValue = nullptr;
  QPushButton* ShowPostprocParams = nullptr;
  ojSpinBox* DeformZoom = nullptr;
  TTrackBarEx* DeformSlider = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QLabel* EigenCaption = nullptr;
  QListWidget* EigenList = nullptr;
  /// Under a modal list: the unit of its frequencies (rad/s), and the chosen
  /// mode's in Hz.
  QLabel* EigenHint = nullptr;
  QTimer* DeformSliderTimer = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void InstallListHooks();
  void TargetValueClicked(int row);
  void StepChosen(int row);
  void ShowStepHint(int shown);
  void SliderMoved(int value);
  void SpinChanged();
  void EnableDeformation(bool on);
  /// Frames 1..100 of one oscillation into an AVI file.
  bool SaveVideo(const std::string& file_name);
  void ReportPaintProgress(int element, int count);
  /// The margins that keep the controls out of the cover's way.
  void KeepClear();

  TViewPortForm& form_;
  QWidget* form_widget_;  // form_ seen as the widget it stays while its own destructor has run
  bool syncing_ = false;        // widgets are being set from the models
  int deformation_before_animation_ = 0;  // the slider's value when the animation started
  bool mirroring_ = false;      // slider and spin box are settling
  bool owns_hooks_ = false;
  std::unique_ptr<QElapsedTimer> paint_clock_;
  std::unique_ptr<QElapsedTimer> paint_events_clock_;  // since the painting last let the windows work
  bool paint_progress_shown_ = false;
  QPointer<QWidget> cover_;
  std::vector<QPointer<QWidget>> watched_;  // the cover and the panel's ancestors
};

}  // namespace morvis
