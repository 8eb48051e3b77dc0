#pragma once
// The mesher switch editor "Параметры триангуляции": the 29 switches of
// triangle.ini as two check lists (English and Russian, kept in step) and one
// spin edit for the number of q, a or S. Reading, decoding, encoding and
// writing the file is TriangulatorParams' work; this window only shows it.
#include <QDialog>
#include <filesystem>
#include <string>

#include "preprocessing/triangle/triangulator_params.h"

class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace morvis {

class TTriangulatorParams : public QDialog {
  Q_OBJECT

 public:
  /// Modal results of "Ok" and of "Отмена" (also Escape and the close box).
  static constexpr int kOkResult = 1;
  static constexpr int kCancelResult = -1;

  /// Which of the three numbers the spin edit shows.
  enum class ShownNumber { kNone, kAngle, kArea, kSteiner };

  /// Edits `ini_file` (triangle.ini in "solvers" when empty).
  explicit TTriangulatorParams(QWidget* parent = nullptr, std::filesystem::path ini_file = {});

  /// Makes a new editor for the "solvers" folder and shows it modally.
  static int Execute(QWidget* owner);

  /// LoadIni and DecodeSwitches, as on show and "Восстановить". A file that
  /// cannot be read is reported; the lists then stay as they were.
  void Restore();

  const TriangulatorParams& Params() const { return params_; }
  ShownNumber Shown() const { return shown_; }
  const std::filesystem::path& IniFile() const { return ini_file_; }

  QLabel* Warning() const { return warning_; }
  QTabWidget* Pages() const { return pages_; }
  QListWidget* LineOptions() const { return line_options_; }
  QListWidget* LineOptionsRus() const { return line_options_rus_; }
  QDoubleSpinBox* FloatNum() const { return float_num_; }
  QPushButton* OkButton() const { return ok_button_; }
  QPushButton* RestoreButton() const { return restore_button_; }
  QPushButton* CancelButton() const { return cancel_button_; }

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QListWidget* MakeCheckList(bool russian);
  /// A click (or a check toggled) in `list` on `row`.
  void ListClicked(QListWidget* list, int row);
  /// The check states of `from` copied into `to`.
  void CopyChecks(const QListWidget* from, QListWidget* to);
  /// The lists' check marks from the decoded switches.
  void ShowChecks();
  /// The spin edit's value into the number it shows.
  void StoreShownNumber();
  double* NumberOf(ShownNumber which);
  void ShowNumber(ShownNumber which);
  void OkClicked();

  std::filesystem::path ini_file_;
  TriangulatorParams params_;
  ShownNumber shown_ = ShownNumber::kNone;
  bool syncing_ = false;  // check marks are being set by the window itself

  QLabel* warning_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QListWidget* line_options_ = nullptr;
  QListWidget* line_options_rus_ = nullptr;
  QDoubleSpinBox* float_num_ = nullptr;
  QPushButton* ok_button_ = nullptr;
  QPushButton* restore_button_ = nullptr;
  QPushButton* cancel_button_ = nullptr;
};

/// "Параметры триангулятора" for a task meshed through Triangle (every task
/// type but the one meshed by its plug-in) whose mesher plug-in is loaded:
/// the switch editor of "solvers", modally. Other tasks are left alone.
void EditMesherSwitches(QWidget* owner, const std::string& task_type);

}  // namespace morvis
