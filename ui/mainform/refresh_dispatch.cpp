/*
 * Turns the bits of a refresh mask into calls on a RefreshTarget; bits are tested independently,
 * so one mask can redraw several windows and zero redraws none.
 */
#include "ui/mainform/refresh_dispatch.h"

#include "kernel/services/user_services.h"

namespace morvis {

void DispatchRefresh(int flags, RefreshTarget& target) {
  if (flags & kRefreshGeometry) target.RedrawView(ViewWindow::kGeometry, false);
  if (flags & kRefreshMesh) target.RedrawView(ViewWindow::kMesh, false);
  if (flags & kRefreshPostprocessing) target.RedrawView(ViewWindow::kResult, true);
  if (flags & kRefreshAreas) {
    target.FillAreaList();
    target.RedrawView(ViewWindow::kAreas, false);
  }
  if (flags & kRefreshMainForm) target.RepaintMainWindow();
}

}  // namespace morvis
