/*
 * Lets the user edit the four coefficients of an edge condition's time function, one time interval
 * at a time. EditEdgeTimeFunction reads the values of all intervals, gives the form a copy, and
 * after OK compares the two sets to decide which command lines to send. Edits gather in values_,
 * but the interval being shown is the document's own CurrentTimeInterval, counted from 0, so a
 * switch takes effect in the document at once. While refreshing_ is set, the form's own writes to
 * its boxes are not taken for user input. Call Setup before the form is used, because the handlers
 * do nothing without a document.
 */
#include "ui/editing/function_form.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "kernel/document/project/object_2d.h"
#include "kernel/services/user_services.h"
#include "ui/dialogs/oj_spin_box.h"
#include "ui/editing/dialog_parts.h"
#include "ui/editing/editing_texts.h"

namespace morvis {
namespace {

// The coefficient selected (0 none, 1 a, 2 b, 3 w, 4 f), one for the program.
int selected_coefficient = 0;

// The colours also serve as states, and eventFilter compares them by pointer, not by text. Pass
// Paint only these constants; an equal literal written elsewhere might not match.
constexpr const char* kWindowText = "black";
constexpr const char* kHover = "#0000ff";
constexpr const char* kSelected = "#ff0000";
// The coefficients as the formula writes them: a and b in a serif face, w and
// f as the Greek omega and phi.
constexpr const char* kLetters[4] = {"a", "b", "\u03c9", "\u03c6"};
constexpr const char* kBoxNames[4] = {"a", "b", "w", "f"};

// Builds one letter as rich text, with the edge number below and the interval number above. For c
// = 2, edge 5 and interval 3 it gives an omega with subscript 5 and superscript 3. The interval
// here is the displayed one, counted from 1.
QString Coefficient(int c, int edge, int interval, const char* colour) {
  return QString("<span style=\"color:%1; font-family:'Times New Roman',serif; font-size:14pt\"><i>%2</i>"
                 "<sub>%3</sub><sup>%4</sup></span>")
      .arg(colour, QString::fromUtf8(kLetters[c]), QString::number(edge), QString::number(interval));
}

// Returns a reference, so Refresh can read and BoxChanged can write through the same mapping. An
// index other than 0, 1 or 2 ends up at f.
long double& Member(FunctionValues& v, int c) {
  switch (c) {
    case 0: return v.a;
    case 1: return v.b;
    case 2: return v.w;
    default: return v.f;
  }
}

}  // namespace

TFunctionForm::TFunctionForm(QWidget* parent) : QDialog(parent, Qt::Tool) {
  setObjectName("FunctionForm");
  setWindowTitle(QString::fromUtf8(texts::kFunctionCaption));
  setMouseTracking(true);
  auto* layout = new QVBoxLayout(this);

  auto* formula = new QHBoxLayout;
  FunctionSign = new QLabel(this);
  formula->addWidget(FunctionSign);
  // Piece c stands before letter c, and the closing bracket follows the loop, which gives (t)=(a t
  // + b) cos(2π w t + f).
  const char* between[4] = {"(t)=(", "t +", ") cos(2\u03c0", "t + "};
  for (int c = 0; c < 4; ++c) {
    auto* text = new QLabel(QString::fromUtf8(between[c]), this);
    text->setMouseTracking(true);
    // The plain pieces are watched too: the pointer entering one of them is what turns a blue
    // letter back to black.
    text->installEventFilter(this);
    formula->addWidget(text);
    Letters[c] = new QLabel(this);
    Letters[c]->setObjectName(QString("Letter_") + kBoxNames[c]);
    Letters[c]->setMouseTracking(true);
    Letters[c]->installEventFilter(this);
    formula->addWidget(Letters[c]);
    colours_[c] = kWindowText;
  }
  formula->addWidget(new QLabel(")", this));
  formula->addStretch();
  layout->addLayout(formula);

  auto* boxes = new QHBoxLayout;
  for (int c = 0; c < 4; ++c) {
    boxes->addWidget(new QLabel(QString::fromUtf8(kLetters[c]), this));
    Boxes[c] = MakeNumberBox(this, kBoxNames[c], 16, 0.01, 150);
    // The filter goes on the line edit inside the box, since that is the object eventFilter checks
    // for FocusIn.
    Boxes[c]->edit()->installEventFilter(this);
    boxes->addWidget(Boxes[c]);
    connect(Boxes[c], &ojSpinBox::OnChange, this, [this, c] { BoxChanged(c); });
  }
  layout->addLayout(boxes);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel(QString::fromUtf8(texts::kCurrentIntervalText), this));
  CurInterval = MakeNumberBox(this, "CurInterval", 0, 1, 60);
  bottom->addWidget(CurInterval);
  bottom->addStretch();
  okbtn = new QPushButton("OK", this);
  okbtn->setObjectName("okbtn");
  okbtn->setDefault(true);
  CancelBtn = new QPushButton("Cancel", this);
  CancelBtn->setObjectName("CancelBtn");
  bottom->addWidget(okbtn);
  bottom->addWidget(CancelBtn);
  layout->addLayout(bottom);
  connect(okbtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(CurInterval, &ojSpinBox::OnChange, this, [this] { IntervalChanged(); });
}

// Keeps a pointer to the document, which must outlive the form's use, and owns its copy of the
// values. It fills no box; Refresh does that.
void TFunctionForm::Setup(Object_2D& document, int edge, std::vector<FunctionValues> values) {
  document_ = &document;
  edge_ = edge;
  values_ = std::move(values);
  refreshing_ = true;
  CurInterval->SetMin(1);
  // With no values the range becomes 1..1 instead of the reversed 1..0.
  CurInterval->SetMax(std::max<int>(1, static_cast<int>(values_.size())));
  refreshing_ = false;
}

void TFunctionForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // OK gets the focus, not a coefficient box, whose FocusIn would select its letter.
  okbtn->setFocus();
  Refresh();
}

void TFunctionForm::Refresh() {
  if (document_ == nullptr) return;
  refreshing_ = true;
  // The document counts intervals from 0 and the window from 1, so index 2 is shown as 3. An index
  // outside values_ shows default values.
  const int current = document_->CurrentTimeInterval;
  const bool valid = current >= 0 && current < static_cast<int>(values_.size());
  FunctionSign->setText(QString("<i>f</i><sub>%1</sub><sup>%2</sup>").arg(edge_).arg(current + 1));
  CurInterval->SetValue(current + 1);
  for (int c = 0; c < 4; ++c) {
    FunctionValues shown = valid ? values_[static_cast<size_t>(current)] : FunctionValues{};
    numbers_.Set(Boxes[c], Member(shown, c));
    colours_[c] = kWindowText;
    Paint(c, kWindowText);
  }
  // The letters have just been painted black. If the old selection were kept, SelectCoefficient
  // would return early for that letter and leave it black.
  selected_coefficient = 0;
  refreshing_ = false;
}

void TFunctionForm::Paint(int c, const char* colour) {
  colours_[c] = colour;
  const int interval = document_ != nullptr ? document_->CurrentTimeInterval + 1 : 1;
  Letters[c]->setText(Coefficient(c, edge_, interval, colour));
}

void TFunctionForm::BoxChanged(int c) {
  // An empty or unreadable text is not taken, so values_ keeps the last good number until
  // RefuseUnapplied looks at the box.
  if (refreshing_ || document_ == nullptr || Boxes[c]->GetText().empty() || !Boxes[c]->TextValid()) return;
  const int current = document_->CurrentTimeInterval;
  if (current < 0 || current >= static_cast<int>(values_.size())) return;
  Member(values_[static_cast<size_t>(current)], c) = numbers_.Get(Boxes[c]);
}

void TFunctionForm::IntervalChanged() {
  if (refreshing_ || document_ == nullptr || !CurInterval->TextValid()) return;
  const int k = CurInterval->GetIntValue();
  if (k == document_->CurrentTimeInterval + 1) return;  // a key press that changed nothing
  // Another interval's values would replace a text that was never taken.
  const bool unread = k >= 1 && k <= static_cast<int>(values_.size()) && RefuseUnapplied();
  // With three intervals, typing 5 puts the current number back in the box. The same happens when
  // a coefficient box is refused; that check runs only for a k within range.
  if (!unread && k >= 1 && k <= static_cast<int>(values_.size())) {
    // The document must switch first, because Refresh takes the interval from it.
    document_->SetCurrentTimeInterval(k - 1);
    Refresh();
  } else {
    refreshing_ = true;
    CurInterval->SetValue(document_->CurrentTimeInterval + 1);
    refreshing_ = false;
  }
}

// The range check runs only once every box has been found readable.
bool TFunctionForm::RefuseUnapplied() {
  return RefuseUnreadNumber({Boxes[0], Boxes[1], Boxes[2], Boxes[3]}, texts::kFunctionCaption) ||
         RefuseNumberBeyondFiles({Boxes[0], Boxes[1], Boxes[2], Boxes[3]}, numbers_, texts::kFunctionCaption);
}

// The OK button is connected to QDialog::accept, which is virtual, so the click arrives here.
void TFunctionForm::accept() {
  if (RefuseUnapplied()) return;
  QDialog::accept();
}

// Takes 1..4, with 0 kept for no selection, while the letters and boxes are indexed 0..3; hence
// the c - 1.
void TFunctionForm::SelectCoefficient(int c) {
  if (c < 1 || c > 4 || selected_coefficient == c) return;
  for (int i = 0; i < 4; ++i) Paint(i, kWindowText);
  Paint(c - 1, kSelected);
  selected_coefficient = c;
}

bool TFunctionForm::eventFilter(QObject* watched, QEvent* event) {
  for (int c = 0; c < 4; ++c) {
    if (watched == Letters[c]) {
      // Only a black letter turns blue, so the selected one stays red under the pointer.
      if (event->type() == QEvent::Enter && colours_[c] == kWindowText) Paint(c, kHover);
      if (event->type() == QEvent::MouseButtonPress) {
        SelectCoefficient(c + 1);
        // Setting the focus brings a FocusIn that selects the same coefficient again;
        // SelectCoefficient returns at once for it.
        Boxes[c]->edit()->setFocus();
      }
    } else if (watched == Boxes[c]->edit() && event->type() == QEvent::FocusIn) {
      SelectCoefficient(c + 1);
    }
  }
  if (event->type() == QEvent::Enter && qobject_cast<QLabel*>(watched) != nullptr) {
    // Over the rest of the formula the blue ones go back.
    bool letter = false;
    for (QLabel* l : Letters) letter = letter || watched == l;
    if (!letter)
      for (int c = 0; c < 4; ++c)
        if (colours_[c] == kHover) Paint(c, kWindowText);
  }
  return QDialog::eventFilter(watched, event);
}

void EditEdgeTimeFunction(Object_2D& document, int edge, int k, int kind,
                          const std::function<int(const std::string&)>& send,
                          const std::function<void()>& open_time_intervals,
                          const std::function<int(TFunctionForm&)>& run, QWidget* parent) {
  // Repeats until the document has intervals or the user declines. Without a way to open the
  // editor it gives up after the first OK.
  while (document.TimeIntervalCount() == 0) {
    if (Services().MessageBox(texts::kNeedIntervals, texts::kTimeDispatcherBox, MessageButtons::OkCancel,
                              MessageKind::Warning) != MessageAnswer::Ok)
      return;
    document.SetCurrentTimeInterval(0);
    if (!open_time_intervals) return;
    open_time_intervals();
  }
  const int intervals = document.TimeIntervalCount();
  if (document.CurrentTimeInterval < 0 || document.CurrentTimeInterval >= intervals) document.SetCurrentTimeInterval(0);
  // Edge numbers run from 1 to Count() - 1, so a count of 5 means edges 1 to 4. For another number
  // the form starts from default values.
  const EdgeData* record =
      edge >= 1 && edge < document.Edges.Count() ? std::as_const(document.Edges).GetItem(edge) : nullptr;
  std::vector<FunctionValues> before(static_cast<size_t>(intervals));
  if (record != nullptr)
    for (int i = 0; i < intervals; ++i)
      before[static_cast<size_t>(i)] = FunctionValuesAt(record->Conditions, k, document.Coefficients.get(), i);

  TFunctionForm form(parent);
  form.Setup(document, edge, before);
  // Fills the boxes even if `run` answers the form without showing it; showEvent would refresh it
  // again.
  form.Refresh();
  if (!run || run(form) != QDialog::Accepted) return;
  for (int i = 0; i < intervals; ++i) {
    const FunctionValues& after = form.Values()[static_cast<size_t>(i)];
    // Unchanged intervals send nothing, so OK without edits leaves no command lines.
    if (after == before[static_cast<size_t>(i)]) continue;
    const std::string line = TracLine(edge, i, k, kind, after);
    if (!line.empty() && send) send(line);
  }
}

}  // namespace morvis
