#pragma once
// The wizard "Конвертация старых форматов *.mb": three pages (source file,
// old format, target file) in front of the converters of old material bases.
// The window only gathers the two paths and the format; the conversion and
// its messages are the converters' work.
#include <QDialog>
#include <optional>

#include "kernel/materials/old_material_bases.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace morvis {

class TConvert_material_form : public QDialog {
  Q_OBJECT

 public:
  explicit TConvert_material_form(QWidget* owner = nullptr);

  /// Makes a new wizard, shows it modally and frees it ("Импорт материалов").
  static void Execute(QWidget* owner);

  /// The page shown: 0 "Шаг 1", 1 "Шаг 2", 2 "Шаг 3".
  int PageIndex() const;
  /// The format chosen in "Из какого формата"; nothing until one is chosen.
  std::optional<OldMaterialFormat> Format() const;

  /// OK: converts when the two paths differ, refuses when they are equal;
  /// the wizard closes in either case. A target that exists is replaced only
  /// after the user, told how many materials it holds, says Yes; after No
  /// nothing is written and the wizard stays open.
  void Convert();

  QStackedWidget* Pages() const { return pages_; }
  QLineEdit* FileName() const { return file_name_; }
  QLineEdit* FileRes() const { return file_res_; }
  QRadioButton* FormatItem(OldMaterialFormat format) const;
  /// The buttons of page `page` (0..2); a page lacks the ones it does not show.
  QPushButton* CancelButton(int page) const { return cancel_[page]; }
  QPushButton* NextButton(int page) const { return page < 2 ? next_[page] : nullptr; }
  QPushButton* PrevButton(int page) const { return page > 0 ? prev_[page - 1] : nullptr; }
  QPushButton* OkButton() const { return ok_; }

 private:
  QWidget* SourcePage();
  QWidget* FormatPage();
  QWidget* TargetPage();
  void ShowPage(int page);
  void ChooseSource();
  void ChooseTarget();

  QStackedWidget* pages_ = nullptr;
  QLineEdit* file_name_ = nullptr;
  QLineEdit* file_res_ = nullptr;
  QPushButton* file_name_browse_ = nullptr;
  QPushButton* file_res_browse_ = nullptr;
  QButtonGroup* formats_ = nullptr;
  QPushButton* cancel_[3] = {};
  QPushButton* next_[2] = {};
  QPushButton* prev_[2] = {};
  QPushButton* ok_ = nullptr;
};

}  // namespace morvis
