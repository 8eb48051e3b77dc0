#pragma once
// TLayerManager "Слои": edits the layer stack of a layered task — the number
// of layers, each layer's height and number of sub-layers, and the current
// layer — in a grid with one row per layer. OK rebuilds the document's layer
// list directly (no command line, nothing journalled); Cancel changes nothing.
// A cell that is not a number, or is negative, is named in an error box and
// OK stores nothing: such a text once became a height of 0 without a word.
// An empty cell counts as 0.
#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QTableWidget;
class QPushButton;

namespace morvis {

class Object_2D;
class ojSpinBox;

/// A height text as OK reads it: a decimal number ("," taken as the point)
/// of 0 or more; nothing for any other text.
std::optional<long double> LayerHeightOfText(const std::string& text);
/// A sub-layer text: an integer of 0 or more (at most the 32-bit range);
/// nothing for any other text.
std::optional<std::int32_t> SubLayersOfText(const std::string& text);

class TLayerManager : public QDialog {
  Q_OBJECT

 public:
  /// A window over the document's layers (the document must outlive it).
  explicit TLayerManager(Object_2D& document, QWidget* owner = nullptr);

  ojSpinBox* IntervalCount = nullptr;         // number of layers
  ojSpinBox* CurrentOmegaInterval = nullptr;  // current layer, from 1
  QTableWidget* IntervalGrid = nullptr;       // row i - 1 holds layer i
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

  /// The texts of layer row `row` (from 1): column 1 the height, 2 the sub-layers.
  std::string CellText(int row, int column) const;
  void SetCellText(int row, int column, const std::string& text);
  /// The number of grid rows, the heading row included.
  int GridRowCount() const;
  /// The layer row selected in the grid (from 1); 0 when none.
  int SelectedRow() const;

  /// After OK has stored the layers: the view windows redrawn (not refitted).
  std::function<void()> redraw_views;

 public slots:
  void accept() override;

 private:
  void Fill();
  void CountChanged();
  void CurrentChanged();
  void CellChosen(int row);
  /// Selects cell (row, column) of the grid and says it holds a bad value.
  void NameBadCell(int row, int column);

  Object_2D& document_;
  // What each row showed when the window was filled, and the exact value
  // behind it: an untouched cell stores the value itself, not its text.
  struct ShownLayer {
    std::string height_text;
    long double height;
  };
  std::vector<ShownLayer> shown_;
  bool syncing_ = false;
};

}  // namespace morvis
