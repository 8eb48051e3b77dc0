#pragma once
// TPreferencesForm "Настройки": the preferences in two pages, "Задача" (task
// class, automatic splitting, tolerance) and "Сцена" (OpenGL drawing and the
// software interpolation rule), with OK and Cancel. EditPreferences loads the
// stored values, puts them in force and, when asked, lets the user change them.
#include <QDialog>

#include "ui/windows/preferences/preferences.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace morvis {

class Object_2D;
class ojSpinBox;

class TPreferencesForm : public QDialog {
  Q_OBJECT

 public:
  explicit TPreferencesForm(QWidget* owner = nullptr);

  /// Shows the values in the controls.
  void Fill(const PreferenceValues& values);
  /// The values the controls hold.
  PreferenceValues Collected() const;

  QTabWidget* Pages = nullptr;
  QGroupBox* TaskClassRG = nullptr;
  QRadioButton* TaskClassItems[2] = {};
  QCheckBox* Dividing_CB = nullptr;
  ojSpinBox* PrecisionSB = nullptr;
  QCheckBox* OGL_Select_CB = nullptr;
  QGroupBox* BitCount_RG = nullptr;
  QRadioButton* BitCountItems[3] = {};
  QCheckBox* Line_Antialiasing_CB = nullptr;
  QCheckBox* Full_Antialising_CB = nullptr;
  QComboBox* PolynomDegree_CB = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 public slots:
  void accept() override;

 private:
  QButtonGroup* task_class_ = nullptr;
  QButtonGroup* bit_count_ = nullptr;
};

/// Loads the stored preferences and puts them in force (the document's task
/// class among them). With `dialog` it then shows TPreferencesForm modally;
/// on OK the values taken from it are put in force and written (a write
/// failure is shown; the values stay in force). True when OK was pressed.
bool EditPreferences(bool dialog, Object_2D* document, QWidget* owner = nullptr);

}  // namespace morvis
