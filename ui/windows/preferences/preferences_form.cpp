/*
 * Builds the preferences dialog, moves PreferenceValues into and out of its controls, and runs the
 * whole load, edit and store sequence. EditPreferences applies the stored values first, then fills
 * the form, runs it, and applies and writes what Collected returns. Radio ids and the combo index
 * serve as the stored numbers or item numbers, so Fill and Collected depend on the numbering the
 * constructor gives the items. The accept override is the gate: the dialog closes with OK only
 * once the tolerance has been read and is positive.
 */
#include "ui/windows/preferences/preferences_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "kernel/services/user_services.h"
#include "ui/dialogs/oj_spin_box.h"
#include "ui/editing/dialog_parts.h"

namespace morvis {
namespace {

// The position is the stored PolynomDegree, so the order must not change, and a further name needs
// the 0 to 4 checks widened in Fill and in ApplyPreferences.
constexpr const char* kInterpolationRuleNames[] = {"SQRT", "Linear", "Bilinear", "Cubic", "Newton"};
constexpr const char* kPrecisionHint = "Влияет только на точность препроцессора";
constexpr const char* kBadPrecision = "Точность должна быть положительным числом";
constexpr const char* kPreferencesDialogCaption = "Настройки";

// The group box owns the radio button; the button group makes the choice exclusive and carries the
// id that Collected reads back.
QRadioButton* AddPreferenceRadio(QGroupBox* group, QButtonGroup* buttons, QLayout* layout, const char* text, int id) {
  auto* button = new QRadioButton(QString::fromUtf8(text), group);
  buttons->addButton(button, id);
  layout->addWidget(button);
  return button;
}

}  // namespace

TPreferencesForm::TPreferencesForm(QWidget* owner) : QDialog(owner) {
  setObjectName("PreferencesForm");
  setWindowTitle(QString::fromUtf8(kPreferencesDialogCaption));
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  QFont font({"MS Sans Serif", "DejaVu Sans", "Sans Serif"});
  font.setPointSize(8);
  setFont(font);
  setFixedSize(480, 331);

  Pages = new QTabWidget(this);
  Pages->setObjectName("PageControl1");

  // ---- "Задача"
  auto* task = new QWidget(Pages);
  TaskClassRG = new QGroupBox(QString::fromUtf8("Класс задачи"), task);
  TaskClassRG->setObjectName("TaskClassRG");
  TaskClassRG->setGeometry(8, 8, 169, 65);
  task_class_ = new QButtonGroup(this);
  auto* task_layout = new QVBoxLayout(TaskClassRG);
  TaskClassItems[0] = AddPreferenceRadio(TaskClassRG, task_class_, task_layout, "Плоская", 0);
  TaskClassItems[1] = AddPreferenceRadio(TaskClassRG, task_class_, task_layout, "Слоистая", 1);
  Dividing_CB = new QCheckBox(QString::fromUtf8("Авторазбиение"), task);
  Dividing_CB->setObjectName("Dividing_CB");
  Dividing_CB->setToolTip(QString::fromUtf8("Обработка пересечения линий"));
  Dividing_CB->move(8, 88);
  auto* precision_label = new QLabel(QString::fromUtf8("Точность вычислений"), task);
  precision_label->move(8, 112);
  precision_label->setToolTip(QString::fromUtf8(kPrecisionHint));
  PrecisionSB = new ojSpinBox(task);
  PrecisionSB->setObjectName("PrecisionSB");
  // Beside its label as wide as the label's font makes it (a fixed column
  // cut "Точность вычислений" short).
  precision_label->adjustSize();
  // A label 120 pixels wide at x 8 puts the box at 136; adjustSize has to come first, as the width
  // is not final before it.
  PrecisionSB->setGeometry(precision_label->x() + precision_label->width() + 8, 109, 153, 17);
  PrecisionSB->SetStep(1e-07);
  PrecisionSB->SetMax(1.0);
  // The range takes in 0, which accept turns down.
  PrecisionSB->SetMin(0);
  PrecisionSB->setToolTip(QString::fromUtf8(kPrecisionHint));
  Pages->addTab(task, QString::fromUtf8("Задача"));

  // ---- "Сцена"
  auto* scene = new QWidget(Pages);
  auto* scene_layout = new QHBoxLayout(scene);
  auto* opengl = new QGroupBox("OpenGL preferences", scene);
  auto* opengl_layout = new QVBoxLayout(opengl);
  OGL_Select_CB = new QCheckBox("OpenGL", opengl);
  OGL_Select_CB->setObjectName("OGL_Select_CB");
  OGL_Select_CB->setToolTip(QString::fromUtf8("Отображение результатов с использованием OpenGL"));
  opengl_layout->addWidget(OGL_Select_CB);
  BitCount_RG = new QGroupBox("Bit/Pixel", opengl);
  BitCount_RG->setObjectName("BitCount_RG");
  BitCount_RG->setToolTip(QString::fromUtf8("Качество изображения"));
  bit_count_ = new QButtonGroup(this);
  auto* bits_layout = new QHBoxLayout(BitCount_RG);
  BitCountItems[0] = AddPreferenceRadio(BitCount_RG, bit_count_, bits_layout, "8", 0);
  BitCountItems[1] = AddPreferenceRadio(BitCount_RG, bit_count_, bits_layout, "16", 1);
  BitCountItems[2] = AddPreferenceRadio(BitCount_RG, bit_count_, bits_layout, "32", 2);
  opengl_layout->addWidget(BitCount_RG);
  Line_Antialiasing_CB = new QCheckBox("Line antialiasing", opengl);
  Line_Antialiasing_CB->setObjectName("Line_Antialiasing_CB");
  Line_Antialiasing_CB->setToolTip(QString::fromUtf8("Антиалиасинг линий (OpenGL)"));
  opengl_layout->addWidget(Line_Antialiasing_CB);
  Full_Antialising_CB = new QCheckBox("Polygon antialiasing", opengl);
  Full_Antialising_CB->setObjectName("Full_Antialising_CB");
  Full_Antialising_CB->setToolTip(QString::fromUtf8("Полигональный антиалиасинг (OpenGL)"));
  opengl_layout->addWidget(Full_Antialising_CB);
  opengl_layout->addStretch();
  scene_layout->addWidget(opengl);
  auto* software = new QGroupBox("w/o OpenGL", scene);
  auto* software_layout = new QVBoxLayout(software);
  software_layout->addWidget(new QLabel("Polynom degree", software));
  PolynomDegree_CB = new QComboBox(software);
  PolynomDegree_CB->setObjectName("PolynomDegree_CB");
  // Adding in array order makes the combo index equal to PolynomDegree.
  for (const char* rule : kInterpolationRuleNames) PolynomDegree_CB->addItem(rule);
  software_layout->addWidget(PolynomDegree_CB);
  software_layout->addStretch();
  scene_layout->addWidget(software);
  Pages->addTab(scene, QString::fromUtf8("Сцена"));

  // ---- bottom panel
  auto* bottom = new QWidget(this);
  bottom->setFixedHeight(41);
  auto* bottom_layout = new QHBoxLayout(bottom);
  CancelButton = new QPushButton("Cancel", bottom);
  OkButton = new QPushButton("OK", bottom);
  OkButton->setDefault(true);
  bottom_layout->addStretch();
  bottom_layout->addWidget(CancelButton);
  bottom_layout->addWidget(OkButton);
  // Goes through the accept override, so the checks there run before the dialog closes.
  connect(OkButton, &QPushButton::clicked, this, &TPreferencesForm::accept);
  connect(CancelButton, &QPushButton::clicked, this, &TPreferencesForm::reject);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Pages);
  layout->addWidget(bottom);
  OkButton->setFocus();
}

void TPreferencesForm::Fill(const PreferenceValues& values) {
  // A stored 3-D class has no item of its own: the group shows "Слоистая".
  TaskClassItems[values.TaskClass <= 0 ? 0 : 1]->setChecked(true);
  Dividing_CB->setChecked(values.Dividing);
  PrecisionSB->SetValue(static_cast<double>(values.Precision));
  OGL_Select_CB->setChecked(values.OpenGL);
  // BitCountItem clamps to 0..2, so an odd stored depth cannot index past the three buttons; 24
  // checks "32".
  BitCountItems[BitCountItem(values.BitsPerPixel)]->setChecked(true);
  Line_Antialiasing_CB->setChecked(values.LineAntialiasing);
  Full_Antialising_CB->setChecked(values.FullAntialiasing);
  // The same fallback as in ApplyPreferences, so for a bad stored degree the dialog shows the rule
  // that is in force.
  PolynomDegree_CB->setCurrentIndex(values.PolynomDegree >= 0 && values.PolynomDegree <= 4 ? values.PolynomDegree : 1);
}

PreferenceValues TPreferencesForm::Collected() const {
  PreferenceValues values;
  // checkedId is -1 with nothing checked, which counts as plane.
  values.TaskClass = task_class_->checkedId() == 1 ? 1 : 0;
  values.OpenGL = OGL_Select_CB->isChecked();
  // The -1 of a group with nothing checked becomes item 0, that is 8 bits; item 1 gives 16.
  values.BitsPerPixel = BitsOfItem(std::max(0, bit_count_->checkedId()));
  values.LineAntialiasing = Line_Antialiasing_CB->isChecked();
  values.FullAntialiasing = Full_Antialising_CB->isChecked();
  values.Dividing = Dividing_CB->isChecked();
  // A combo without a selection has index -1, which is taken as 0.
  values.PolynomDegree = std::max(0, PolynomDegree_CB->currentIndex());
  values.Precision = PrecisionSB->Value();
  return values;
}

void TPreferencesForm::accept() {
  // The tolerance check below reads Value(), so the typed text is parsed before it.
  PrecisionSB->ParseText();
  // Text that is not a number would leave the last tolerance in force unseen.
  if (RefuseUnreadNumber({PrecisionSB}, kPreferencesDialogCaption)) return;
  // A tolerance of 0 would make every vertex match and inside test fail.
  if (!(PrecisionSB->Value() > 0)) {
    // Written as not greater than 0, the test also catches NaN; returning without QDialog::accept
    // keeps the dialog open for correction.
    Services().MessageBox(kBadPrecision, kPreferencesDialogCaption, MessageButtons::Ok, MessageKind::Warning);
    return;
  }
  QDialog::accept();
}

bool EditPreferences(bool dialog, Object_2D* document, QWidget* owner) {
  const PreferenceValues stored = ReadPreferences();
  // Done even without the dialog, and these values remain in force after Cancel, since the form
  // applies nothing itself.
  ApplyPreferences(stored, document);
  if (!dialog) return false;
  TPreferencesForm form(owner);
  form.Fill(stored);
  if (form.exec() != QDialog::Accepted) return false;
  // The form is a local object, so its controls still exist after exec has returned and can be
  // read here; they go when the function ends.
  const PreferenceValues chosen = form.Collected();
  ApplyPreferences(chosen, document);
  WritePreferences(chosen);
  return true;
}

}  // namespace morvis
