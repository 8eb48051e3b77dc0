/*
 * Walks the user through three pages, a source file, an old format and a target file, and hands
 * the three answers to ConvertOldMaterialBase. The constructor builds the pages first and wires
 * their buttons afterwards, because each page function creates the buttons the constructor
 * connects. Paths stay in the two line edits and the format in the button group until Convert
 * reads them. Before an existing target is replaced, its records are decoded so the question can
 * tell what would be lost, and the same decoding describes the new base after a success.
 */
#include "ui/dialogs/convert_material_form.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "kernel/materials/material_base.h"
#include "kernel/materials/material_messages.h"
#include "kernel/materials/material_record_codec.h"
#include "kernel/services/user_services.h"
#include "platform/format_text.h"

namespace morvis {
namespace {

constexpr const char* kConvertWizardCaption = "Конвертация старых форматов *.mb";
constexpr const char* kConvertWizardWelcome1 = "Вас приветствует мастер конвертации файлов баз данных материалов. Чтобы ";
constexpr const char* kConvertWizardWelcome2 = "начать, выберите исходный файл.";
constexpr const char* kConvertWizardChooseTarget = "Выберите файл результата";
constexpr const char* kConvertWizardFormatGroup = "Из какого формата";
constexpr const char* kConvertWizardSameFile = "Требуется указать отличное от оригинала имя файла";
constexpr const char* kConvertWizardFileFilter = "Базы материалов (*.mb);;Все файлы (*)";
constexpr const char* kConvertWizardPageTitles[] = {"Шаг 1", "Шаг 2", "Шаг 3"};
// The arguments come in this order: file, " этой программы" or an empty string, count, name list.
// The second and last bring their own leading space, so either can be empty without leaving a gap.
constexpr const char* kConvertWizardReplaceBase =
    "Файл результата %s уже есть: это база материалов%s, материалов в ней: %d%s.\r\n"
    "Импорт заменит её целиком, и её материалы пропадут. Заменить?";
constexpr const char* kConvertWizardReplaceFile =
    "Файл результата %s уже есть (%d байт) и не похож на базу материалов.\r\n"
    "Импорт заменит его целиком. Заменить?";
// Keeps a message box readable for a large base; the count in the message still covers all live
// materials.
constexpr std::size_t kConvertWizardNamesShown = 8;
constexpr const char* kConvertWizardWritten = "В файл %s записана база материалов, материалов в ней: %d%s.";

std::filesystem::path ConvertWizardPath(const QString& text) { return std::filesystem::path(text.toStdString()); }

// An edit with its "..." button on one row.
QHBoxLayout* ConvertWizardFileRow(QLineEdit* edit, QPushButton* browse) {
  // Made without a parent: the addLayout call in the page function takes the row over.
  auto* row = new QHBoxLayout;
  row->addWidget(edit, 1);
  browse->setFixedWidth(25);
  row->addWidget(browse);
  return row;
}

// A page's buttons, in order, at the right of its bottom row.
QHBoxLayout* ConvertWizardButtons(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  // The stretch comes first and takes the spare width, which pushes the buttons to the right.
  row->addStretch();
  for (QPushButton* button : buttons) row->addWidget(button);
  return row;
}

// The file dialog of both "..." buttons; the chosen file, or nothing.
QString ConvertWizardFileDialog(QWidget* owner, QFileDialog::AcceptMode mode, const QString& current) {
  QFileDialog dialog(owner);
  dialog.setAcceptMode(mode);
  // A source has to exist already, while a target may be a name still to be created.
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setNameFilter(kConvertWizardFileFilter);
  // A name typed without an extension gets ".mb", so "steel" comes back as "steel.mb".
  dialog.setDefaultSuffix("mb");
  if (!current.isEmpty()) dialog.selectFile(current);
  // Cancel gives an empty string, which both callers take as "leave the edit as it is".
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

// The live materials' names of the base `file`, or nothing when the file is
// no whole number of records or one of them cannot be read.
std::optional<std::vector<std::string>> ConvertWizardLiveNames(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // Binary mode and stream buffer iterators keep each byte as it is; formatted reading would skip
  // bytes that look like blanks.
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  // A file of one and a half records is turned down here. An empty file passes, since 0 divides
  // evenly, and gives an empty list rather than nothing.
  if (bytes.size() % kMaterialRecordSize != 0) return std::nullopt;
  std::vector<std::string> names;
  try {
    for (std::size_t at = 0; at < bytes.size(); at += kMaterialRecordSize) {
      const MaterialRecord record = DecodeMaterialRecord(std::span(bytes).subspan(at, kMaterialRecordSize));
      // A record marked deleted still takes its place in the file, so it counts for the size but
      // not as a material.
      if (record.Deleted == 0) names.push_back(record.Name);
    }
  } catch (const MaterialRecordError&) {
    // One unreadable record discards the names gathered so far: the file is then described by its
    // size, not as a base.
    return std::nullopt;
  }
  return names;
}

// " (A, B, …)": the first names of a base, for a message about it.
std::string ConvertWizardListedNames(const std::vector<std::string>& names) {
  std::string listed;
  // The first name opens the bracket and later ones add a comma. With no names nothing is opened,
  // and the result stays empty.
  for (std::size_t i = 0; i < names.size() && i < kConvertWizardNamesShown; ++i) listed += (i ? ", " : " (") + names[i];
  // Nine names give the first eight and then ", …".
  if (names.size() > kConvertWizardNamesShown) listed += ", …";
  if (!listed.empty()) listed += ")";
  return listed;
}

// Whether an existing `target` may be replaced: the user is asked, told what
// it holds. A missing target, or the source itself under another spelling
// (the converter refuses that), needs no question.
bool ConvertWizardMayReplace(const std::filesystem::path& source, const std::filesystem::path& target) {
  std::error_code error;
  // The comparison is of the files themselves, so "a.mb" and "./a.mb" match here although
  // Convert's comparison of the texts sees two different names.
  if (!std::filesystem::exists(target, error) || std::filesystem::equivalent(source, target, error)) return true;
  std::string question;
  // An empty list still counts as a base, described as holding 0 materials; only a missing list
  // leads to the other question.
  if (const auto names = ConvertWizardLiveNames(target)) {
    const std::string listed = ConvertWizardListedNames(*names);
    const MaterialObject* own = GlobalMaterialBase();
    // The material base the program has loaded may be absent, hence the null test. When the target
    // is that very file, the question says so.
    const bool program_base = own != nullptr && std::filesystem::equivalent(own->FileName(), target, error);
    question = FormatText(kConvertWizardReplaceBase, {target.string(), std::string(program_base ? " этой программы" : ""),
                                                      static_cast<int>(names->size()), listed});
  } else {
    const auto size = std::filesystem::file_size(target, error);
    // A size that cannot be read is shown as 0, since file_size returns no usable number on an
    // error.
    question = FormatText(kConvertWizardReplaceFile, {target.string(), error ? 0LL : static_cast<long long>(size)});
  }
  // Only Yes permits the replacement; any other answer counts as a refusal.
  return Services().MessageBox(question, kMaterialCaption, MessageButtons::YesNo, MessageKind::Question) ==
         MessageAnswer::Yes;
}

}  // namespace

TConvert_material_form::TConvert_material_form(QWidget* owner) : QDialog(owner) {
  setWindowTitle(kConvertWizardCaption);
  resize(460, 220);
  pages_ = new QStackedWidget(this);
  // The order of these three calls fixes the page indexes 0, 1 and 2 that ShowPage, cancel_ and
  // the page titles rely on.
  pages_->addWidget(SourcePage());
  pages_->addWidget(FormatPage());
  pages_->addWidget(TargetPage());
  for (int page = 0; page < 3; ++page) {
    pages_->widget(page)->setWindowTitle(kConvertWizardPageTitles[page]);
    connect(cancel_[page], &QPushButton::clicked, this, &QDialog::reject);
  }
  // next_[page] sits on page `page`, but prev_[page] sits on the page after it. So prev_[0] is on
  // the second page and returns to page 0, and next_[0] on the first page leads to page 1.
  for (int page = 0; page < 2; ++page) {
    connect(next_[page], &QPushButton::clicked, this, [this, page] { ShowPage(page + 1); });
    connect(prev_[page], &QPushButton::clicked, this, [this, page] { ShowPage(page); });
  }
  connect(ok_, &QPushButton::clicked, this, &TConvert_material_form::Convert);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  // Comes last because it makes a button the default one, so the buttons must exist.
  ShowPage(0);
}

// Fills file_name_, cancel_[0] and next_[0]. The path is not checked when the user moves on; it is
// first used in Convert.
QWidget* TConvert_material_form::SourcePage() {
  auto* page = new QWidget;
  file_name_ = new QLineEdit(page);
  file_name_->setObjectName("FileName");
  file_name_browse_ = new QPushButton("...", page);
  connect(file_name_browse_, &QPushButton::clicked, this, &TConvert_material_form::ChooseSource);
  cancel_[0] = new QPushButton("Cancel", page);
  next_[0] = new QPushButton("Next", page);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(kConvertWizardWelcome1, page));
  layout->addWidget(new QLabel(kConvertWizardWelcome2, page));
  layout->addLayout(ConvertWizardFileRow(file_name_, file_name_browse_));
  layout->addStretch();
  layout->addLayout(ConvertWizardButtons({cancel_[0], next_[0]}));
  return page;
}

QWidget* TConvert_material_form::FormatPage() {
  auto* page = new QWidget;
  auto* group = new QGroupBox(kConvertWizardFormatGroup, page);
  // The group is exclusive by default, so choosing one format clears the other.
  formats_ = new QButtonGroup(this);
  auto* group_layout = new QVBoxLayout(group);
  for (const auto& [format, title] : {std::pair{OldMaterialFormat::kMorvis776, "MORVIS 7.76"},
                                      std::pair{OldMaterialFormat::kMorvis779, "MORVIS 7.79"}}) {
    auto* item = new QRadioButton(title, group);
    // The enum value doubles as the button's id: Format casts it back and FormatItem looks the
    // button up by it. Ids must not be negative, because Qt uses -1 for "none checked".
    formats_->addButton(item, static_cast<int>(format));
    group_layout->addWidget(item);
  }
  cancel_[1] = new QPushButton("Cancel", page);
  prev_[0] = new QPushButton("Prev", page);
  next_[1] = new QPushButton("Next", page);
  // No format is guessed: converting in the wrong one writes garbage records.
  next_[1]->setEnabled(false);
  // A change of choice toggles two buttons, one off and one on, so the state is asked afresh
  // instead of being taken from the signal.
  connect(formats_, &QButtonGroup::idToggled, this, [this] { next_[1]->setEnabled(Format().has_value()); });
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(group);
  layout->addStretch();
  layout->addLayout(ConvertWizardButtons({cancel_[1], prev_[0], next_[1]}));
  return page;
}

// Creates ok_ in place of a Next button, which is why next_ has two entries for three pages.
QWidget* TConvert_material_form::TargetPage() {
  auto* page = new QWidget;
  file_res_ = new QLineEdit(page);
  file_res_->setObjectName("FileRes");
  file_res_browse_ = new QPushButton("...", page);
  connect(file_res_browse_, &QPushButton::clicked, this, &TConvert_material_form::ChooseTarget);
  cancel_[2] = new QPushButton("Cancel", page);
  prev_[1] = new QPushButton("Prev", page);
  ok_ = new QPushButton("OK", page);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(kConvertWizardChooseTarget, page));
  layout->addLayout(ConvertWizardFileRow(file_res_, file_res_browse_));
  layout->addStretch();
  layout->addLayout(ConvertWizardButtons({cancel_[2], prev_[1], ok_}));
  return page;
}

void TConvert_material_form::Execute(QWidget* owner) {
  TConvert_material_form wizard(owner);
  wizard.exec();
}

int TConvert_material_form::PageIndex() const { return pages_->currentIndex(); }

std::optional<OldMaterialFormat> TConvert_material_form::Format() const {
  // checkedId is -1 until a radio button is chosen.
  const int id = formats_->checkedId();
  if (id < 0) return std::nullopt;
  return static_cast<OldMaterialFormat>(id);
}

QRadioButton* TConvert_material_form::FormatItem(OldMaterialFormat format) const {
  // A format without a radio button gives null, as qobject_cast passes a null pointer through.
  return qobject_cast<QRadioButton*>(formats_->button(static_cast<int>(format)));
}

// `page` must be 0..2. Page 2 has no entry in next_, so ok_ is its forward button.
void TConvert_material_form::ShowPage(int page) {
  pages_->setCurrentIndex(page);
  // Enter moves on, as the page's forward button.
  if (QPushButton* forward = page < 2 ? next_[page] : ok_) forward->setDefault(true);
}

void TConvert_material_form::ChooseSource() {
  const QString file = ConvertWizardFileDialog(this, QFileDialog::AcceptOpen, file_name_->text());
  if (!file.isEmpty()) file_name_->setText(file);
}

void TConvert_material_form::ChooseTarget() {
  const QString file = ConvertWizardFileDialog(this, QFileDialog::AcceptSave, file_res_->text());
  if (!file.isEmpty()) file_res_->setText(file);
}

void TConvert_material_form::Convert() {
  const QString source = file_name_->text();
  const QString target = file_res_->text();
  // Compares the texts as typed, so two empty edits are refused as well. Other spellings of one
  // file get past this and are left to the later steps.
  if (source == target) {
    Services().MessageBox(kConvertWizardSameFile, kMaterialCaption, MessageButtons::Ok, MessageKind::Warning);
  } else if (const std::optional<OldMaterialFormat> format = Format()) {
    // No: the wizard stays on its last page for another target.
    if (!ConvertWizardMayReplace(ConvertWizardPath(source), ConvertWizardPath(target))) return;
    // The converters say why they fail; a success is said here, with what
    // the new base holds.
    if (ConvertOldMaterialBase(*format, ConvertWizardPath(source), ConvertWizardPath(target))) {
      // Reads the target back from disk, so the count and names come from what was really written.
      // For three live materials the message says 3 and lists them.
      const auto names = ConvertWizardLiveNames(ConvertWizardPath(target));
      // A target that cannot be read back is reported with 0 materials and no list.
      const std::vector<std::string> written = names.value_or(std::vector<std::string>{});
      Services().MessageBox(FormatText(kConvertWizardWritten, {target.toStdString(), static_cast<int>(written.size()),
                                                               ConvertWizardListedNames(written)}),
                            kMaterialCaption, MessageButtons::Ok, MessageKind::Information);
    }
  }
  // Reached after a refusal for equal names and after a failed conversion too; only the early
  // return above keeps the wizard open.
  accept();
}

}  // namespace morvis
