/*
 * Keeps the view's world-to-pixel transform and lends the engine to a surface by swapping its
 * mouse handlers. Zooming, fitting, centring and scrolling all end in the six transform setters,
 * which store the value and pass it on to the area polygons of the current mode, if it has any.
 * Hooking saves the surface's handlers and unhooking puts them back, which the destructor also
 * does when still hooked.
 */
#include "ui/viewport/engine/view_port.h"

#include <stdexcept>

#include "kernel/document/project/model_units.h"
#include "kernel/polygons/skew_fields.h"
#include "ui/viewport/document/view_document.h"

namespace morvis {

namespace {

inline constexpr std::int32_t kDefaultMinorGridColor = 0xCCCCCC;
inline constexpr std::int32_t kDefaultMajorGridColor = 0xB0B0B0;
inline constexpr std::int32_t kDefaultAxisColor = 0xFF8000;

}  // namespace

ViewPort::ViewPort(ViewSurface* surface) : DrawSurface(surface) {
  SetTransform(ViewTransform{});
  SetDefaultColours();
  // The mode is still kNoViewMode here, so this only stores the index: no range check, no call to
  // the dialogs.
  SetUnits(2);
}

ViewPort::~ViewPort() {
  // The surface may outlive this engine: it must not keep calling into it.
  if (hooked_) UnhookMouse(true);
}

void ViewPort::SetDefaultColours() {
  MinorGridColor = kDefaultMinorGridColor;
  MajorGridColor = kDefaultMajorGridColor;
  AxisColor = kDefaultAxisColor;
}

void ViewPort::SetMode(std::int32_t mode) {
  if (mode == mode_) return;
  // The transform is not handed to the new mode's polygons here; they get it from the next setter
  // call or from PushTransform.
  mode_ = mode;
}

void ViewPort::SetUnits(int index) {
  units_index_ = index;
  if (mode_ != kGeometryMode) return;
  if (index < 0 || index > 2) throw std::out_of_range("Range check error");
  if (Dialogs != nullptr) Dialogs->ShowProjectUnit();
}

std::string ViewPort::UnitsCaption() const {
  if (units_index_ < 0 || units_index_ > 2) return {};
  return std::string("(") + LengthUnitShownName(units_index_ + 1) + ")";
}

void ViewPort::HookMouse(bool install) {
  // A second hook would save this engine's own handlers as the owner's, and unhooking could then
  // never give the surface back. Passing false does nothing; UnhookMouse is the way out.
  if (!install || hooked_ || DrawSurface == nullptr) return;
  saved_down_ = DrawSurface->OnMouseDown;
  saved_move_ = DrawSurface->OnMouseMove;
  saved_up_ = DrawSurface->OnMouseUp;
  DrawSurface->OnMouseDown = [this](const MouseEventArgs& e) { MouseDown(e); };
  DrawSurface->OnMouseMove = [this](const MouseEventArgs& e) { MouseMove(e); };
  DrawSurface->OnMouseUp = [this](const MouseEventArgs& e) { MouseUp(e); };
  hooked_ = true;
}

void ViewPort::UnhookMouse(bool restore) {
  // Runs even when nothing is restored. The argument is view_ itself, so the values stay the same
  // and the effect is to hand them to the current mode's polygons again. In the areas and mesh
  // modes this reaches into Document, which must therefore still be alive when a hooked engine is
  // destroyed.
  SetTransform(view_);
  if (!restore || !hooked_ || DrawSurface == nullptr) return;
  // Every handler goes back, empty ones too: a surface left holding this
  // engine's handler would call into it after it is gone.
  DrawSurface->OnMouseDown = saved_down_;
  DrawSurface->OnMouseMove = saved_move_;
  DrawSurface->OnMouseUp = saved_up_;
  hooked_ = false;
}

// In the geometry and post-processing modes, or without a document, the result is nullptr and the
// setters below only store their value.
Skew_fields* ViewPort::ModeFields() const {
  if (Document == nullptr) return nullptr;
  if (mode_ == kAreasMode) return &Document->Fields();
  if (mode_ == kMeshMode) return &Document->MeshFields();
  return nullptr;
}

void ViewPort::SetScaleX(long double value) {
  view_.ScaleX = value;
  if (Skew_fields* f = ModeFields()) f->SetScaleX(value);
}

void ViewPort::SetScaleY(long double value) {
  view_.ScaleY = value;
  if (Skew_fields* f = ModeFields()) f->SetScaleY(value);
}

void ViewPort::SetOriginX(long double value) {
  view_.OriginX = value;
  if (Skew_fields* f = ModeFields()) f->SetOriginX(value);
}

void ViewPort::SetOriginY(long double value) {
  view_.OriginY = value;
  if (Skew_fields* f = ModeFields()) f->SetOriginY(value);
}

void ViewPort::SetShiftX(std::int32_t value) {
  view_.ShiftX = value;
  if (Skew_fields* f = ModeFields()) f->SetShiftX(value);
}

void ViewPort::SetShiftY(std::int32_t value) {
  view_.ShiftY = value;
  if (Skew_fields* f = ModeFields()) f->SetShiftY(value);
}

void ViewPort::SetTransform(const ViewTransform& view) {
  SetScaleX(view.ScaleX);
  SetScaleY(view.ScaleY);
  SetOriginX(view.OriginX);
  SetOriginY(view.OriginY);
  SetShiftX(view.ShiftX);
  SetShiftY(view.ShiftY);
}

void ViewPort::PushTransform(Skew_fields& fields) const {
  fields.SetOriginX(view_.OriginX);
  fields.SetOriginY(view_.OriginY);
  fields.SetScaleX(view_.ScaleX);
  fields.SetScaleY(view_.ScaleY);
  // The shifts too: polygons painted by several views (the source copy, the
  // geometry's own after another view pushed) would otherwise take another
  // view's scroll position.
  fields.SetShiftX(view_.ShiftX);
  fields.SetShiftY(view_.ShiftY);
}

void ViewPort::ZoomIn() { SetTransform(ZoomedIn(view_, Width(), Height())); }

void ViewPort::ZoomOut() { SetTransform(ZoomedOut(view_, Width(), Height())); }

void ViewPort::FitAll() {
  if (Document == nullptr) return;
  // When no fitted transform comes back, the view stays as it was.
  if (const auto fitted = FittedTo(view_, Document->Vertices(), Width(), Height())) SetTransform(*fitted);
}

void ViewPort::CentreOrigin() { SetTransform(CentredOrigin(view_, Width(), Height())); }

// Unlike the zoom and fit calls, scrolling repaints at once, so the caller need not redraw.
void ViewPort::ScrollX(std::int32_t position) {
  SetShiftX(position);
  Redraw();
}

void ViewPort::ScrollY(std::int32_t position) {
  SetShiftY(position);
  Redraw();
}

}  // namespace morvis
