#include "ui/views/view_port_form.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <optional>

#include "kernel/global/result_names.h"
#include "kernel/global/view_options.h"
#include "kernel/services/user_services.h"
#include "kernel/tasks/solver_plugin.h"
#include "ui/editing/dialog_parts.h"
#include "ui/editing/geometry_dialog_set.h"
#include "ui/resources/view_port_texts.h"
#include "ui/viewport/engine/mark_command.h"
#include "ui/viewport/document/object_2d_view.h"
#include "ui/viewport/shading/result_units.h"
#include "ui/viewport/document/view_document.h"
#include "ui/viewport/engine/view_port.h"
#include "ui/viewport/canvas/view_transform.h"
#include "ui/views/area_color_swatch.h"
#include "ui/views/view_surface_widget.h"

namespace morvis {

namespace {

inline constexpr int kScrollRange = 1000;
inline constexpr int kSidePanelWidth = 172;
inline constexpr int kModeWindowWidth = 400;

QToolButton* AddButton(QToolBar* bar, const char* caption, const char* hint) {
  auto* button = new QToolButton(bar);
  button->setText(QString::fromUtf8(caption));
  button->setToolTip(QString::fromUtf8(hint));
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setFixedSize(22, 21);
  bar->addWidget(button);
  return button;
}

QScrollBar* MakeScrollBar(Qt::Orientation orientation, QWidget* parent) {
  auto* bar = new QScrollBar(orientation, parent);
  bar->setRange(-kScrollRange, kScrollRange);
  bar->setPageStep(0);
  return bar;
}

QFrame* MakeSidePanel(QScrollArea*& box, QWidget* parent) {
  auto* panel = new QFrame(parent);
  panel->setMinimumWidth(kSidePanelWidth);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  box = new QScrollArea(panel);
  box->setWidgetResizable(true);
  layout->addWidget(box);
  panel->hide();
  return panel;
}

}  // namespace

TViewPortForm::TViewPortForm(ViewDocument* document, QWidget* parent) : QWidget(parent), document_(document) {
  setWindowTitle(QString::fromUtf8(texts::kGeometryViewCaption));
  resize(664, 471);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  BuildToolBar();
  layout->addWidget(ToolBar);

  auto* body = new QHBoxLayout;
  body->setSpacing(0);
  layout->addLayout(body, 1);

  ScalePanel = new QFrame(this);
  ScalePanel->setFixedWidth(100);
  ScalePanel->setAutoFillBackground(true);
  QPalette white = ScalePanel->palette();
  white.setColor(QPalette::Window, Qt::white);
  ScalePanel->setPalette(white);
  ScaleImage = new QLabel(ScalePanel);
  ScaleImage->setCursor(Qt::ArrowCursor);
  ScaleImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ScaleImage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  // The quantity and its unit above the bands.
  ScaleCaption = new QLabel(ScalePanel);
  ScaleCaption->setObjectName("ScaleCaption");
  ScaleCaption->setWordWrap(true);
  ScaleCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ScaleCaption->setContentsMargins(2, 2, 2, 2);
  auto* scale_layout = new QVBoxLayout(ScalePanel);
  scale_layout->setContentsMargins(0, 0, 0, 0);
  scale_layout->setSpacing(0);
  scale_layout->addWidget(ScaleCaption);
  scale_layout->addWidget(ScaleImage, 1);
  ScalePanel->hide();
  body->addWidget(ScalePanel);

  EditPanel = new QWidget(this);
  EditPanel->setAutoFillBackground(true);
  auto* edit = new QGridLayout(EditPanel);
  edit->setContentsMargins(0, 0, 0, 0);
  edit->setSpacing(0);
  ShapeImage = new ViewSurfaceWidget(EditPanel);
  HorizScroll = MakeScrollBar(Qt::Horizontal, EditPanel);
  VerScroll = MakeScrollBar(Qt::Vertical, EditPanel);
  edit->addWidget(ShapeImage, 0, 0);
  edit->addWidget(VerScroll, 0, 1);
  edit->addWidget(HorizScroll, 1, 0);
  body->addWidget(EditPanel, 1);

  ToolPanel = MakeSidePanel(ScrollBox, this);
  body->addWidget(ToolPanel);
  PostProcPanel = MakeSidePanel(PostProcScrollBox, this);
  PostProcScrollBox->setWidget(new QWidget(PostProcScrollBox));  // the results panel goes here
  body->addWidget(PostProcPanel);

  BuildAreasPanel();
  ConnectAreasPanel();
  FillMaterialNames();

  connect(HorizScroll, &QScrollBar::valueChanged, this, [this](int p) { Scrolled(true, p); });
  connect(VerScroll, &QScrollBar::valueChanged, this, [this](int p) { Scrolled(false, p); });
  ShapeImage->OnResized = [this] { SurfaceResized(); };
  ShapeImage->OnWheel = [this](int delta) { Zoom(delta > 0); };
  ShapeImage->Surface().OnMouseDown = [this](const MouseEventArgs& e) { SurfaceMouseDown(e); };
  auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
  f5->setContext(Qt::WidgetWithChildrenShortcut);
  connect(f5, &QShortcut::activated, this, [this] { Redraw(true); });

  // The surface is set up while the window is made: the engine exists from now on.
  CreateEngine();
}

TViewPortForm::~TViewPortForm() {
  DestroyEngine();
  tool_dialogs_.reset();
}

void TViewPortForm::BuildToolBar() {
  ToolBar = new QToolBar(this);
  ToolBar->setFixedHeight(25);
  ToolBar->setAutoFillBackground(true);
  ToolButton3 = AddButton(ToolBar, texts::kCentreCaption, texts::kCentreHint);
  FitToScreen = AddButton(ToolBar, texts::kFitCaption, texts::kFitHint);
  FitToScreen->setFixedWidth(30);
  ZoomIn = AddButton(ToolBar, texts::kZoomInCaption, texts::kZoomInHint);
  ZoomOut = AddButton(ToolBar, texts::kZoomOutCaption, texts::kZoomOutHint);
  ToolButton4 = AddButton(ToolBar, texts::kOneToOneCaption, texts::kOneToOneHint);
  RefreshBtn = AddButton(ToolBar, texts::kRefreshCaption, texts::kRefreshHint);
  ShowNums = AddButton(ToolBar, texts::kNumbersCaption, texts::kNumbersHint);
  ShowNums->setCheckable(true);
  AreaName = new QLineEdit(ToolBar);
  AreaName->setFixedWidth(224);
  area_name_action_ = ToolBar->addWidget(AreaName);
  AreaColor = new AreaColorSwatch(ToolBar);
  area_color_action_ = ToolBar->addWidget(AreaColor);
  area_name_action_->setVisible(false);
  area_color_action_->setVisible(false);

  connect(ToolButton3, &QToolButton::clicked, this, [this] { CentreView(); });
  connect(FitToScreen, &QToolButton::clicked, this, [this] { FitToWindow(); });
  connect(ZoomIn, &QToolButton::clicked, this, [this] { Zoom(true); });
  connect(ZoomOut, &QToolButton::clicked, this, [this] { Zoom(false); });
  connect(ToolButton4, &QToolButton::clicked, this, [this] { OneToOne(); });
  connect(RefreshBtn, &QToolButton::clicked, this, [this] {
    FollowScrollBars();
    Redraw(true);
  });
  connect(ShowNums, &QToolButton::toggled, this, [this](bool on) {
    if (port_) port_->ShowNumbers = on;
    Redraw(false);
  });
}

void TViewPortForm::Guarded(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    // What would have reached the program's top-level handler.
    Services().MessageBox(e.what(), texts::kInternalErrorCaption, MessageButtons::Ok, MessageKind::Error);
  }
}

void TViewPortForm::CreateEngine() {
  DestroyEngine();
  port_ = std::make_unique<ViewPort>(&ShapeImage->Surface());
  ViewPort& port = *port_;
  port.Document = document_;
  // The window's mode, which it may have been given before this engine
  // existed (a new engine would otherwise start without any mode).
  port.SetMode(mode_);
  Guarded([&] { port.FitAll(); });
  fitted_size_ = ShapeImage->size();
  if (mode_ != kPostProcessingMode) port.HookMouse(true);
  port.OnAfterMouseUp = [this] { AfterEngineMouseUp(); };
  port.LegendImage = &legend_;
  port.ShowCoordinates = [this](long double x, long double y) {
    if (ShowCoordinates) ShowCoordinates(x, y);
  };
  port.ShowNumbers = false;  // the start value deactivation returns to
  if (mode_ == kGeometryMode) SetGeometryViewPort(&port);
  // Edits made in a view of the program's document go through its console's
  // journalled entry.
  if (document_ != nullptr && document_ == &GlobalDocumentView())
    port.SendLine = [](const std::string& line) { return SendToConsole(line); };
  if (tool_dialogs_) tool_dialogs_->Attach(&port);
  // A node clicked in the mesh view of a frequency or time task.
  port.OnMeshNodePick = [this](int node, int edge, int tolerance) {
    if (MeshNodePicked) MeshNodePicked(node, edge, tolerance);
  };
  FollowScrollBars();
  Redraw(true);
}

void TViewPortForm::DestroyEngine() {
  if (!port_) return;
  if (GeometryViewPort() == port_.get()) SetGeometryViewPort(nullptr);
  if (tool_dialogs_) tool_dialogs_->Attach(nullptr);
  port_->UnhookMouse(true);
  ShapeImage->Surface().ReleaseCanvas();
  port_.reset();
}

void TViewPortForm::paintEvent(QPaintEvent*) {
  // Black is the form's own background; its bars and panels keep theirs.
  QPainter(this).fillRect(rect(), Qt::black);
}

void TViewPortForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (event->spontaneous()) return;  // a window brought back by the system keeps its view
  // A view shown again (the stage switched back to it) keeps the zoom and
  // position the user left it at; only the first showing starts afresh.
  std::optional<ViewTransform> kept;
  if (port_ && shown_before_) kept = port_->Transform();
  shown_before_ = true;
  ShapeImage->InitializeSurface();
  CreateEngine();
  if (kept && port_) {
    port_->SetTransform(*kept);
    FollowScrollBars();
    Redraw(true);
  }
  if (ToolPanel->isVisible())
    AreaList->setFocus();
  else if (results_panel_ != nullptr && PostProcPanel->isVisible())
    PostProcScrollBox->widget()->setFocus();  // the panel's step list
}

void TViewPortForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) FormDeactivate();
}

void TViewPortForm::FormDeactivate() {
  // The engine's own repaints draw no numbers until the button is clicked
  // again (full redraws always follow the button).
  if (port_) port_->ShowNumbers = false;
}

void TViewPortForm::Redraw(bool full) {
  // Painting a large mesh lets the windows handle events (while a command
  // reads its results back): a resize then asks again, after this picture.
  if (held_redraws_ > 0 || painting_) {
    pending_redraw_ = std::max(pending_redraw_, full ? 2 : 1);
    return;
  }
  // Nothing of a minimised view is seen; showing it again draws it afresh.
  if (Minimised()) return;
  PaintOnce(full);
  // Asked for while it painted: once more, and no further (a request that
  // every painting made would otherwise never end).
  if (pending_redraw_ != 0) {
    const bool again_full = pending_redraw_ == 2;
    PaintOnce(again_full);
    pending_redraw_ = 0;
  }
}

void TViewPortForm::PaintOnce(bool full) {
  painting_ = true;
  pending_redraw_ = 0;
  try {
    Paint(full);
  } catch (...) {
    painting_ = false;
    throw;
  }
  painting_ = false;
}

void TViewPortForm::RedrawPending() {
  if (pending_redraw_ == 0 || held_redraws_ > 0 || painting_) return;
  const bool full = pending_redraw_ == 2;
  pending_redraw_ = 0;
  Redraw(full);
}

bool TViewPortForm::Minimised() const {
  const auto* frame = qobject_cast<const QMdiSubWindow*>(parentWidget());
  return frame != nullptr && frame->isMinimized();
}

TViewPortForm::HeldRedraws::HeldRedraws(TViewPortForm& form) : form_(&form) { ++form.held_redraws_; }

TViewPortForm::HeldRedraws::~HeldRedraws() {
  if (!form_) return;
  --form_->held_redraws_;
  form_->RedrawPending();
}

void TViewPortForm::Paint(bool full) {
  if (!port_ || !ShapeImage->Surface().CanDraw()) return;
  if (BeforeRedraw) BeforeRedraw(full);
  // The scale is as wide as its panel and as high as the view below its caption.
  // An empty view (a new project, a new mesh: no results) names no quantity.
  if (mode_ == kPostProcessingMode && full) {
    std::string caption;
    if (document_ != nullptr && document_->HasResults()) {
      const int slot = std::min<int>(ViewOptions().ResultSlot, kResultCount - 1);
      caption = ResultCaption(slot, ProjectUnitName().toStdString(), ViewOptions().TaskType == kTaskKindModal);
      // Where the field is not painted, and when its numbers are round-off.
      for (const std::string& note : ResultScopeNotes(port_->ResultScope(), slot)) caption += "\n" + note;
    }
    ScaleCaption->setText(QString::fromStdString(caption));
  }
  const int caption_height = ScaleCaption->text().isEmpty() ? 0 : ScaleCaption->sizeHint().height();
  const QSize legend_size(ScalePanel->width(), std::max(1, ShapeImage->Surface().Height() - caption_height));
  if (full && legend_.size() != legend_size) {
    legend_ = QImage(legend_size, QImage::Format_RGB32);
    legend_.fill(Qt::white);
  }
  ViewPort& port = *port_;
  const bool numbers = port.ShowNumbers;
  port.ShowNumbers = ShowNums->isChecked();
  port.ShowColorScale = full;
  Guarded([&] {
    // The area polygons project with this view's transform.
    if (document_ != nullptr) port.PushTransform(document_->Fields());
    if (mode_ == kPostProcessingMode)
      port.DrawPostProcessing();
    else
      port.Redraw();
  });
  port.ShowColorScale = false;
  if (mode_ == kAreasMode) FillAreaList();
  port.ShowNumbers = numbers;
  ShapeImage->Surface().Flip();
  if (full && ScalePanel->isVisible() && !legend_.isNull()) ScaleImage->setPixmap(QPixmap::fromImage(legend_));
}

void TViewPortForm::FollowScrollBars() {
  if (!port_) return;
  const QSignalBlocker h(HorizScroll), v(VerScroll);
  HorizScroll->setValue(port_->ShiftX());
  VerScroll->setValue(port_->ShiftY());
}

void TViewPortForm::Scrolled(bool horizontal, int position) {
  if (!port_) return;
  ViewPort& port = *port_;
  const bool numbers = port.ShowNumbers;
  port.ShowNumbers = ShowNums->isChecked();
  Guarded([&] { horizontal ? port.ScrollX(position) : port.ScrollY(position); });
  port.ShowNumbers = numbers;
}

void TViewPortForm::Zoom(bool in) {
  if (!port_) return;
  Guarded([&] { in ? port_->ZoomIn() : port_->ZoomOut(); });
  FollowScrollBars();
  Redraw(false);
}

void TViewPortForm::OneToOne() {
  if (!port_) return;
  port_->SetScaleX(1.0L);
  port_->SetScaleY(1.0L);
  FollowScrollBars();
  Redraw(false);
}

void TViewPortForm::CentreView() {
  if (!port_) return;
  port_->CentreOrigin();
  FollowScrollBars();
  Redraw(true);
}

void TViewPortForm::FitToWindow() {
  if (!port_) return;
  // Nothing drawn yet (a new project): the world origin in the middle, so
  // that the axes are in sight, whatever the last project's zoom left.
  Guarded([&] {
    if (document_ != nullptr && !HasDrawing(document_->Vertices()))
      port_->CentreOrigin();
    else
      port_->FitAll();
  });
  fitted_size_ = ShapeImage->size();
  FollowScrollBars();
  Redraw(true);
}

void TViewPortForm::FitIfResizedSinceFit() {
  if (!port_ || !isVisible()) return;
  // The panels' room is settled by the layouts first.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  if (ShapeImage->size() != fitted_size_) FitToWindow();
}

void TViewPortForm::SurfaceResized() {
  if (!port_) return;
  FollowScrollBars();
  Redraw(true);
}

void TViewPortForm::SetMode(int mode) {
  if (mode == mode_) return;
  if (port_) port_->UnhookMouse(true);
  ToolPanel->hide();
  area_name_action_->setVisible(false);
  area_color_action_->setVisible(false);
  mode_ = mode;
  // The drawing-tool windows live while the window is the geometry view.
  if (mode == kGeometryMode && !tool_dialogs_)
    tool_dialogs_ = std::make_unique<GeometryDialogSet>(this);
  else if (mode != kGeometryMode)
    tool_dialogs_.reset();
  if (port_) {
    if (tool_dialogs_) tool_dialogs_->Attach(port_.get());
    port_->SetMode(mode);
    if (mode == kGeometryMode)
      SetGeometryViewPort(port_.get());
    else if (GeometryViewPort() == port_.get())
      SetGeometryViewPort(nullptr);
  }
  const auto widen = [this] {
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    if (width() < kModeWindowWidth) frame->resize(frame->width() + kModeWindowWidth - width(), frame->height());
  };
  switch (mode) {
    case kGeometryMode:
    case kMeshMode:
      if (port_) port_->HookMouse(true);
      setWindowTitle(QString::fromUtf8(mode == kGeometryMode ? texts::kGeometryViewCaption : texts::kMeshViewCaption));
      break;
    case kAreasMode:
      if (port_) port_->HookMouse(true);
      setWindowTitle(QString::fromUtf8(texts::kAreasViewCaption));
      ToolPanel->show();
      ScrollBox->show();
      area_name_action_->setVisible(true);
      area_color_action_->setVisible(true);
      widen();
      break;
    case kPostProcessingMode: {
      setWindowTitle(QString::fromUtf8(texts::kResultViewCaption));
      PostProcPanel->show();
      PostProcScrollBox->show();
      ViewOptionsRecord& options = ViewOptions();
      options.ShowScale = false;
      options.ShowSource = false;
      options.Chart_FE = false;
      options.ShowDeform = false;
      options.Deform_FE = false;
      options.DeformChart = true;
      options.DeformZoom = 0;
      if (results_panel_ == nullptr && MakeResultsPanel) results_panel_ = MakeResultsPanel(*this);
      widen();
      break;
    }
    default:
      break;
  }
}

void TViewPortForm::AfterEngineMouseUp() {
  ShapeImage->Surface().ReleaseCanvas();
  if (RedrawOtherViewPorts) RedrawOtherViewPorts();
}

}  // namespace morvis
