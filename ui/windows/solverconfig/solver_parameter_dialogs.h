#pragma once
// The four dialogs of the solver parameters: "DATA1.TXT parameters",
// "DATA17.TXT parameters", "DATA18.TXT parameters" and TData19form (the
// eigenvalue solver's). Each shows its part of SolverParameters and, on "Ok",
// takes the values into the record and writes its settings sub-key; "Cancel"
// changes nothing. A value outside its range, or a text that is not a
// number, is refused with a message and the dialog stays open. Reals that
// are not touched are written back exactly as they were.
#include <QDialog>
#include <vector>

#include "ui/windows/exact_value.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace morvis {

struct SolverParametersRecord;

/// One field of a parameter dialog: its label, the value it edits (a settings
/// value name of the dialog's sub-key) and where the record keeps it.
struct SolverParameterField {
  const char* label;
  const char* value_name;
  std::int32_t SolverParametersRecord::*integer = nullptr;
  long double SolverParametersRecord::*real = nullptr;
  const char* hint = nullptr;  // what the number means, shown under the field
};

/// The dialogs of DATA1.TXT, DATA17.TXT and DATA18.TXT: a column of numbers.
class TSolverParameterDialog : public QDialog {
  Q_OBJECT

 public:
  /// `number` 1, 17 or 18.
  explicit TSolverParameterDialog(int number, QWidget* owner = nullptr);

  /// The spin box of a field, by its value name.
  ojSpinBox* Field(const char* value_name) const;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 public slots:
  void accept() override;

 private:
  struct Row {
    SolverParameterField field;
    ExactSpin spin;
  };
  int number_;
  const char* sub_key_;
  std::vector<Row> rows_;
};

/// "DATA19.TXT parameters": the eigenvalue solver.
class TData19form : public QDialog {
  Q_OBJECT

 public:
  explicit TData19form(QWidget* owner = nullptr);

  QGroupBox* Frequencies = nullptr;          // " Частоты: "
  QRadioButton* FrequencyItems[2] = {};      // "Выборочно", "Интервал"
  ojSpinBox* EquNum = nullptr;
  ojSpinBox* MaxEigenNum = nullptr;
  ojSpinBox* MaxIterNum = nullptr;
  ojSpinBox* EigenNum = nullptr;
  QLineEdit* Nev = nullptr;                  // "Точность"
  QLineEdit* Shear = nullptr;                // "Сдвиг"
  QCheckBox* NeedVector = nullptr;
  QGroupBox* Scheme = nullptr;               // " Схема решателя "
  QRadioButton* SchemeItems[5] = {};         // LA, SA, LM, SM, BE
  ojSpinBox* W1 = nullptr;
  ojSpinBox* W2 = nullptr;
  QLabel* W1Label = nullptr;
  QLabel* W2Label = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 public slots:
  void accept() override;

 private:
  void FrequenciesClicked();

  QButtonGroup* frequencies_ = nullptr;
  QButtonGroup* scheme_ = nullptr;
  ExactEdit nev_;
  ExactEdit shear_;
  ExactSpin w1_;
  ExactSpin w2_;
};

/// The four dialogs, modal; true when "Ok" stored the values.
bool ShowData1ParametersDialog(QWidget* owner);
bool ShowData17ParametersDialog(QWidget* owner);
bool ShowData18ParametersDialog(QWidget* owner);
bool ShowData19ParametersDialog(QWidget* owner);

/// "Параметры решателя" for a task kind whose plug-in has no window of its
/// own: the dialogs of the parameters its solver reads, one after the other
/// (kinds 1 and 2: DATA1; 3: DATA19; 4 and 5: DATA1, DATA17, DATA18), until
/// one is cancelled. Other kinds have none: false.
bool EditSolverParametersOfTaskKind(QWidget* owner, int task_kind);

}  // namespace morvis
