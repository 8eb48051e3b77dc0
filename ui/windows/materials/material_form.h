#pragma once
// TMaterialForm "Редактор материалов": the material base edited record by
// record. On the left the live materials' names and the selected one's type;
// on the right its name and properties on five pages (density and acoustic
// constants, stiffness, piezoelectric matrix, permittivity, damping). OK
// writes the selected material back and hands it to every area of the
// document that uses it; it refuses what MPROP refuses, with MPROP's message
// (material_validation.h), before anything is written.
//
// "Удалить" asks first. Cancel puts the base back as it was when the window
// was opened, keeping only what OK saved since (and what "Перепаковка" made
// final): a deleted material comes back, and so does the material of the
// areas that used it; an added one that was never saved goes.
//
// Values are shown in the units of their controls (density in 10³ kg/m³,
// stiffness and Young's modulus in 10¹⁰ N/m², permittivity in 10⁻¹² F/m) and
// rounded in the grids, but stored exactly: a value whose text the user has
// not changed is written back as it was read, and fields the window does not
// show are kept from the stored record.
#include <QDialog>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "kernel/lists/records/material_record.h"
#include "kernel/materials/material_object.h"
#include "ui/windows/exact_value.h"
#include "ui/windows/materials/material_snapshot.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace morvis {

class Composite_List;
class ojSpinBox;

/// The shortest text that reads back as the same double ("." as the point).
std::string ExactNumberText(double value);

class TMaterialForm : public QDialog {
  Q_OBJECT

 public:
  /// A window over `base` (not owned; nullptr: nothing to edit) whose saved
  /// materials go to `areas` (nullptr: none).
  TMaterialForm(MaterialObject* base, Composite_List* areas, QWidget* owner = nullptr);

  // ---- handlers, named as the form names them ----
  /// Refills the list from the base; no item is selected afterwards.
  void FillNames();
  void NameListClick();
  void BitBtn1Click();   // OK
  void BitBtn2Click();   // Cancel
  void AddBtnClick();
  void DelBtnClick();
  void CloseBtnClick();
  void BitBtn3Click();   // pack
  void MaterialTypeClick();
  /// Young's modulus or Poisson's ratio changed: the stiffness grid takes
  /// their isotropic matrix (nothing for a ratio without one, 0.5 or -1).
  void cf_EChange();
  void DensityChange();
  void ViscosityChange();

  /// The names with their record numbers, as the list shows them.
  const std::vector<MaterialListEntry>& Names() const { return names_; }
  /// The record number behind the selected list item; -1 when none.
  int SelectedRecord() const;
  /// Text of grid cell (column, row) as stored in the cell, and as drawn.
  static std::string CellText(const QTableWidget* grid, int column, int row);
  static std::string DrawnCellText(const std::string& text);

  /// The base as it stands becomes what Cancel returns to (on showing the
  /// window and after packing).
  void TakeSnapshot();

  /// After materials were handed to the areas: the areas view redrawn.
  std::function<void()> areas_changed;

  // ---- controls ----
  QListWidget* NameList = nullptr;
  QGroupBox* MaterialType = nullptr;
  std::array<QRadioButton*, 5> MaterialTypeItems{};
  QPushButton* AddBtn = nullptr;
  QPushButton* DelBtn = nullptr;
  QPushButton* CloseBtn = nullptr;
  QPushButton* BitBtn3 = nullptr;
  QLineEdit* MaterialName = nullptr;
  QTabWidget* PageControl = nullptr;
  QWidget* General = nullptr;
  QWidget* Viscoelastic = nullptr;
  QWidget* Piezomodules = nullptr;
  QWidget* Dielectric = nullptr;
  QWidget* DempferConsts = nullptr;
  ojSpinBox* Density = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  ojSpinBox* Viscosity = nullptr;
  ojSpinBox* Velocity = nullptr;
  QTableWidget* C = nullptr;
  QWidget* IzotropicPanel = nullptr;
  ojSpinBox* cf_E = nullptr;
  ojSpinBox* cf_Nu = nullptr;
  QTableWidget* E = nullptr;
  QTableWidget* Eps = nullptr;
  ojSpinBox* alfa = nullptr;
  ojSpinBox* beta = nullptr;
  QWidget* Panel6 = nullptr;
  ojSpinBox* zetta = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct Shown {
    std::string text;  // what the control showed
    double exact;      // the stored value behind it, in the record's unit
  };

  void BuildLeft(QWidget* panel);
  QWidget* BuildPages();
  void ShowRecord(const MaterialRecord& record);
  void ShowSpin(ojSpinBox* box, double value);
  void ShowGrid(QTableWidget* grid, int columns, int rows, const std::function<double(int c, int r)>& value,
                double scale);
  /// The record the controls hold, over `stored`; false (with a message)
  /// when a changed cell is not a number.
  bool Collect(MaterialRecord& record);
  /// Whether `name` cannot be the name of record `record_index` (named in an
  /// error box): empty, beyond the base's code page, or another live
  /// record's name, which lookups would never reach again.
  bool NameRefused(int record_index, const std::string& name) const;
  double SpinValue(ojSpinBox* box) const;
  bool GridValue(QTableWidget* grid, int column, int row, double scale, double& value) const;
  void SelectPosition(int position);
  void SelectName(const std::string& name);
  void PassMaterialsToAreas();
  /// Whether the user agrees to delete record `record_index` (`name`).
  bool ConfirmDeletion(int record_index, const std::string& name) const;
  /// The page that shows MPROP's property `prop`.
  QWidget* PageOf(const std::string& prop) const;
  int Type() const;

  MaterialObject* base_;
  Composite_List* areas_;
  std::vector<MaterialListEntry> names_;
  QButtonGroup* types_ = nullptr;
  std::vector<ExactSpin> spins_;
  // Per grid, per cell (column * rows + row): what it showed.
  std::vector<std::pair<QTableWidget*, std::vector<Shown>>> grids_;
  bool showing_ = false;
  MaterialSnapshot snapshot_;  // what Cancel returns to
};

}  // namespace morvis
