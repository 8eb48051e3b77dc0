#pragma once
// The redraw after a command: the refresh flags of its result name the
// windows, which redraw in a fixed order (flag 1 the geometry view, 4 the
// mesh view, 8 the post-processing view in full, 2 the areas view after its
// area list is refilled, 16 the main window itself).
namespace morvis {

enum class ViewWindow { kGeometry, kMesh, kAreas, kResult };

/// The windows the dispatch redraws; the main window implements it.
class RefreshTarget {
 public:
  virtual ~RefreshTarget() = default;
  virtual void RedrawView(ViewWindow view, bool full) = 0;
  virtual void FillAreaList() = 0;
  virtual void RepaintMainWindow() = 0;
};

void DispatchRefresh(int flags, RefreshTarget& target);

}  // namespace morvis
