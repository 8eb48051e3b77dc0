// The editing windows of the running program, offscreen: conditions set in
// the vertex and edge dialogs and read back with GETCONDITION, intervals and
// time functions edited and written into the solver files, and the geometry
// input dialogs. Every change is a line in the command log.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <string>
#include <vector>

#include "kernel/command/xml/xml_helpers.h"
#include "kernel/document/project/global_document.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/global/editor_preferences.h"
#include "solving/config/solver_parameters.h"
#include "solving/input/interval_file.h"
#include "solving/input/time_function_files.h"
#include "ui/dialogs/oj_spin_box.h"
#include "ui/editing/edge_properties.h"
#include "ui/editing/function_form.h"
#include "ui/editing/geometry_dialog_set.h"
#include "ui/editing/geometry_input_dialogs.h"
#include "ui/editing/interval_dispatcher.h"
#include "ui/editing/vertex_properties.h"
#include "ui/mainform/main_form.h"
#include "ui/startup/testing/running_main_window.h"
#include "ui/testing/project_files.h"
#include "ui/views/view_port_form.h"
#include "ui/views/view_surface_widget.h"

namespace morvis {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

class EditingDialogsTest : public testing::RunningMainWindowTest {
 protected:
  void SetUp() override {
    StartProgram();
    if (HasFatalFailure()) return;
    form->ShowStage(0);
    view = form->Views().Get(ViewWindow::kGeometry);
    ASSERT_NE(view, nullptr);
    tools = view->ToolDialogs();
    ASSERT_NE(tools, nullptr);
    // A square 0..8 x 0..4, drawn by commands; the view at 1/8 per pixel with
    // world (0, 0) at pixel (40, 120).
    for (const char* line : {"KP,0,0", "KP,8,0", "KP,8,4", "KP,0,4", "LINEKP,1,2", "LINEKP,2,3", "LINEKP,3,4",
                             "LINEKP,4,1"})
      ASSERT_EQ(Run(line), 0) << line;
    ViewTransform t;
    t.ScaleX = t.ScaleY = 0.125L;
    t.OriginX = -5;
    t.OriginY = 15;
    view->Port()->SetTransform(t);
    view->Redraw(true);
  }

  std::string Condition(const std::string& type, int number, const char* word) {
    std::string result;
    EXPECT_EQ(Run("GETCONDITION," + type + "," + std::to_string(number), &result), 0);
    return GetXMLAttr(result, word);
  }
  size_t Logged() const { return document->Undo.CommandLog.size(); }
  std::vector<std::string> LoggedSince(size_t from) const {
    return {document->Undo.CommandLog.begin() + static_cast<long>(from), document->Undo.CommandLog.end()};
  }
  void Click(int x, int y) { QTest::mouseClick(view->ShapeImage, Qt::LeftButton, Qt::NoModifier, QPoint(x, y)); }
  static void Type(ojSpinBox* box, const char* text) {
    box->edit()->selectAll();
    QTest::keyClicks(box->edit(), text);
    QTest::keyClick(box->edit(), Qt::Key_Return);
  }

  TViewPortForm* view = nullptr;
  GeometryDialogSet* tools = nullptr;
};

TEST_F(EditingDialogsTest, EdgeConditionsSetInTheDialogReadBackThroughGetcondition) {
  form->Button("SelectMode")->click();  // select mode with the segment tool: edges
  form->Button("EdgeMode")->click();
  Click(72, 119);  // on edge 1, (0, 0)-(8, 0)
  TEdgeProperties* edge = tools->EdgeDialog();
  ASSERT_TRUE(edge->isVisible());
  EXPECT_EQ(edge->EdgeNumber(), 1);

  const size_t before = Logged();
  edge->rows[0].on[0]->click();  // "Нормальное перемещение"
  Type(edge->rows[0].s1[0], "0,25");
  edge->rows[2].variant[0]->click();  // "Заряд": the electrode
  Type(edge->rows[2].s2[0], "100");                             // both ends follow
  edge->ContactNum->SetText("3");
  edge->BitBtn1->click();  // "Применить"
  EXPECT_EQ(LoggedSince(before), (std::vector<std::string>{"MV,1,UN_S1,0.25", "MV,1,PHI_STAMP_S1,100",
                                                           "MV,1,PHI_STAMP_S2,100", "MV,1,CONTACT,3"}));
  EXPECT_EQ(Condition("EDGE", 1, "UN_S1"), "0.25");
  EXPECT_EQ(Condition("EDGE", 1, "UN_S2"), "0");
  EXPECT_EQ(Condition("EDGE", 1, "PHI_STAMP_S2"), "100");
  EXPECT_EQ(Condition("EDGE", 1, "CONTACT"), "3");

  // Applying again without an edit sends nothing; one UNDO takes back the
  // last line only.
  const size_t applied = Logged();
  edge->BitBtn4->click();  // "Ok" of the imaginary page
  EXPECT_EQ(Logged(), applied);
  ASSERT_EQ(Run("UNDO"), 0);
  EXPECT_EQ(Condition("EDGE", 1, "CONTACT"), "");

  // The drawing shows the condition beside its edge: ticks above edge 1.
  view->Redraw(true);
  const QImage& picture = view->ShapeImage->Surface().Image();
  int marks = 0;
  for (int x = 40; x <= 104; ++x)
    for (int y = 114; y <= 119; ++y) marks += picture.pixelColor(x, y) == QColor(0, 0, 0x80);
  EXPECT_GT(marks, 20);
}

TEST_F(EditingDialogsTest, VertexConditionsKeepTheCoordinatesAtFullPrecision) {
  ASSERT_EQ(Run("MOVEKP,3,8.000000000000000001,4.1"), 0);  // beyond the dialog's 7 digits
  const long double x = document->Vertices.GetItem(3)->X;
  form->Button("SelectMode")->click();
  form->Button("VertexMode")->click();
  Click(104, 87);
  TPixelProperties2D* vertex = tools->VertexDialog();
  ASSERT_TRUE(vertex->isVisible());
  EXPECT_EQ(vertex->VertexNumber(), 3);
  EXPECT_EQ(vertex->PixelY->GetText(), "4.100000E+0000");

  const size_t before = Logged();
  vertex->BitBtn1->click();  // "Ok" without an edit
  EXPECT_EQ(Logged(), before);
  vertex->rows[0][2].on->click();  // the force along x
  vertex->rows[0][2].axis->click();
  Type(vertex->rows[0][2].value, "12,5");
  Type(vertex->rows[1][2].value, "-3");  // its imaginary part
  vertex->BitBtn1->click();
  EXPECT_EQ(LoggedSince(before), (std::vector<std::string>{"MV,3,FX,12.5,KP", "MV,3,FX_IM,-3,KP"}));
  EXPECT_EQ(Condition("KP", 3, "FX"), "12.5");
  EXPECT_EQ(Condition("KP", 3, "FX_IM"), "-3");
  EXPECT_EQ(document->Vertices.GetItem(3)->X, x);  // not rounded to what the box shows

  // A coordinate typed in moves the key point by a command line.
  Type(vertex->PixelX, "8,5");
  vertex->BitBtn1->click();
  EXPECT_EQ(document->Vertices.GetItem(3)->X, 8.5L);
  EXPECT_EQ(document->Undo.CommandLog.back(), "MOVEKP,3,8.5,4.1,0");
}

// A box whose text is not a number keeps its last number (shown red): apply,
// add and OK used to take that number silently. Each dialog now names the
// text in an error box and sends nothing; the same press after the text is
// mended sends the line.
TEST_F(EditingDialogsTest, TextThatIsNoNumberIsNamedAndNothingApplied) {
  form->Button("SelectMode")->click();
  form->Button("EdgeMode")->click();
  Click(72, 119);  // edge 1
  TEdgeProperties* edge = tools->EdgeDialog();
  ASSERT_TRUE(edge->isVisible());
  edge->rows[0].on[0]->click();  // "Нормальное перемещение"
  form->Button("VertexMode")->click();
  Click(104, 87);  // key point 3
  TPixelProperties2D* vertex = tools->VertexDialog();
  ASSERT_EQ(vertex->VertexNumber(), 3);
  vertex->rows[0][2].on->click();  // the force along x
  vertex->rows[0][2].axis->click();
  TSelectionPropertiesForm move([](const std::string& l) { return SendToConsole(l).status; });

  struct Case {
    const char* what;
    ojSpinBox* box;
    QPushButton* press;
    const char* caption;
    const char* good;
    const char* sent;
  };
  const Case cases[] = {
      {"edge value", edge->rows[0].s1[0], edge->BitBtn1, "Свойства ребра", "0,5", "MV,1,UN_S1,0.5"},
      {"edge contact group", edge->ContactNum, edge->BitBtn1, "Свойства ребра", "2", "MV,1,CONTACT,2"},
      {"vertex force", vertex->rows[0][2].value, vertex->BitBtn1, "Свойства точки", "7", "MV,3,FX,7,KP"},
      {"vertex coordinate", vertex->PixelX, vertex->BitBtn1, "Свойства точки", "9", "MOVEKP,3,9,4,0"},
      {"line end", tools->LineDialog()->EndY, tools->LineDialog()->AddButton, "Ребро", "4",
       "LINE,1,1,1,4,0,True"},
      {"ellipse radius", tools->CircleDialog()->RadiusX, tools->CircleDialog()->AddButton, "Эллипс", "1",
       "CIRCLE,PLANE,20,20,1,1,0,20,True"},
      {"translation", move.Y, move.ApplyButton, "Операции над выделением", "0", ""},
  };
  for (ojSpinBox* box : {tools->LineDialog()->StartX, tools->LineDialog()->StartY, tools->LineDialog()->EndX})
    Type(box, "1");
  Type(tools->CircleDialog()->X, "20");
  Type(tools->CircleDialog()->Y, "20");
  Type(tools->CircleDialog()->RadiusY, "1");
  Type(tools->CircleDialog()->Steps, "20");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* bad : {"abc", "", "1e", "nan"}) {
      const size_t before = Logged();
      const size_t shown = run.boxes.size();
      c.box->edit()->selectAll();
      QTest::keyClick(c.box->edit(), Qt::Key_Backspace);
      Type(c.box, bad);
      c.press->click();
      EXPECT_EQ(Logged(), before) << bad;
      ASSERT_EQ(run.boxes.size(), shown + 1) << bad;
      EXPECT_EQ(run.boxes.back().caption, c.caption);
      EXPECT_EQ(run.boxes.back().text, std::string("Не число: \"") + bad + "\". Исправьте значение, ничего не применено.");
    }
    const size_t before = Logged();
    Type(c.box, c.good);
    c.press->click();
    if (*c.sent == '\0') {
      EXPECT_EQ(Logged(), before);
    } else {
      ASSERT_EQ(Logged(), before + 1);
      EXPECT_EQ(document->Undo.CommandLog.back(), c.sent);
    }
  }

  // Numbers the edge record cannot hold are named alike: a contact group
  // beyond 32 bits once wrapped to another group's number.
  struct Range {
    ojSpinBox* box;
    const char* typed;
    const char* named;
    const char* shown;  // what the box showed before
  };
  for (const Range& r : {Range{edge->ContactNum, "99999999999", "Контакт.группа: -2147483648..2147483647", "2"},
                         Range{edge->ApproxStep, "300", "Степень аппроксимации: 0..255", "1"}}) {
    const size_t before = Logged();
    Type(r.box, r.typed);
    edge->BitBtn1->click();
    EXPECT_EQ(Logged(), before) << r.typed;
    EXPECT_EQ(run.boxes.back().text, r.named);
    Type(r.box, r.shown);
  }

  // A switched-off vertex component keeps its values whatever its box shows.
  vertex->rows[0][2].on->click();
  Type(vertex->rows[0][2].value, "abc");
  const size_t shown = run.boxes.size();
  vertex->BitBtn1->click();
  EXPECT_EQ(run.boxes.size(), shown);
  EXPECT_EQ(document->Undo.CommandLog.back(), "MV,3,DELETE,FX,KP");

  // The time-function form: neither OK nor another interval takes the text.
  ASSERT_EQ(Run("TIME,0,1"), 0);
  ASSERT_EQ(Run("TIME,1,2"), 0);
  const size_t before = Logged();
  EditEdgeTimeFunction(*document, 1, 0, 1, [](const std::string& l) { return SendToConsole(l).status; }, nullptr,
                       [](TFunctionForm& dialog) {
                         Type(dialog.Boxes[1], "x");
                         Type(dialog.CurInterval, "2");
                         EXPECT_EQ(dialog.CurInterval->GetText(), "1");
                         dialog.okbtn->click();
                         EXPECT_EQ(dialog.result(), QDialog::Rejected);
                         Type(dialog.Boxes[1], "3");
                         dialog.okbtn->click();
                         return dialog.result();
                       });
  EXPECT_EQ(LoggedSince(before), (std::vector<std::string>{"TRAC,1,0,UN,A=0,B=3,W=0,F=0"}));
}

// A number the model's files cannot hold is named as a text that is no
// number is, before anything is sent: the command refused its own line
// only, after the lines before it had gone in, half of the edit applied.
TEST_F(EditingDialogsTest, ANumberNoFileHoldsIsNamedAndNothingApplied) {
  form->Button("SelectMode")->click();
  form->Button("EdgeMode")->click();
  Click(72, 119);  // edge 1
  TEdgeProperties* edge = tools->EdgeDialog();
  ASSERT_TRUE(edge->isVisible());
  edge->rows[0].on[0]->click();  // "Нормальное перемещение"
  Type(edge->rows[0].s1[0], "0,25");
  form->Button("VertexMode")->click();
  Click(104, 87);  // key point 3
  TPixelProperties2D* vertex = tools->VertexDialog();
  ASSERT_TRUE(vertex->isVisible());
  vertex->rows[0][2].on->click();  // the force along x
  vertex->rows[0][2].axis->click();
  Type(vertex->rows[0][2].value, "7");

  struct Case {
    const char* what;
    ojSpinBox* box;
    QPushButton* press;
    const char* caption;
    const char* good;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {"edge value", edge->rows[0].s2[0], edge->BitBtn1, "Свойства ребра", "0,5",
       {"MV,1,UN_S1,0.25", "MV,1,UN_S2,0.5"}},
      {"vertex coordinate", vertex->PixelY, vertex->BitBtn1, "Свойства точки", "4,5",
       {"MOVEKP,3,8,4.5,0", "MV,3,FX,7,KP"}},
      {"vertex force", vertex->rows[1][2].value, vertex->BitBtn1, "Свойства точки", "-2", {"MV,3,FX_IM,-2,KP"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* bad : {"1E200", "-1E-120", "1E100"}) {
      const size_t before = Logged();
      const size_t shown = run.boxes.size();
      Type(c.box, bad);
      c.press->click();
      EXPECT_EQ(LoggedSince(before), std::vector<std::string>{}) << bad;
      ASSERT_EQ(run.boxes.size(), shown + 1) << bad;
      EXPECT_EQ(run.boxes.back().caption, c.caption);
      EXPECT_EQ(run.boxes.back().text, std::string("Число ") + bad +
                                           " не помещается в файлы решателя: нужен 0 или число от 1E-99 до 1E+99 "
                                           "по модулю. Исправьте значение, ничего не применено.");
    }
    const size_t before = Logged();
    Type(c.box, c.good);
    c.press->click();
    EXPECT_EQ(LoggedSince(before), c.sent);
  }

  // The time-function form: neither another interval nor OK takes it.
  ASSERT_EQ(Run("TIME,0,1"), 0);
  ASSERT_EQ(Run("TIME,1,2"), 0);
  const size_t before = Logged();
  EditEdgeTimeFunction(*document, 1, 0, 1, [](const std::string& l) { return SendToConsole(l).status; }, nullptr,
                       [](TFunctionForm& dialog) {
                         Type(dialog.Boxes[0], "2");
                         Type(dialog.Boxes[1], "1E300");
                         Type(dialog.CurInterval, "2");
                         EXPECT_EQ(dialog.CurInterval->GetText(), "1");
                         dialog.okbtn->click();
                         EXPECT_EQ(dialog.result(), QDialog::Rejected);
                         Type(dialog.Boxes[1], "3");
                         dialog.okbtn->click();
                         return dialog.result();
                       });
  EXPECT_EQ(LoggedSince(before), (std::vector<std::string>{"TRAC,1,0,UN,A=2,B=3,W=0,F=0"}));
  EXPECT_EQ(run.boxes.back().caption, "Функция на интервале");
}

// A value box showed only the tail of a load like 1E6 ("000000E+0006"), so
// 1E6 could not be told from 2E6: each box is wide enough for its whole text.
TEST_F(EditingDialogsTest, ValueBoxesShowTheirWholeText) {
  ASSERT_EQ(Run("MV,1,SIGMA_N_S1,-1.25E6"), 0);
  ASSERT_EQ(Run("MV,3,FX,-1.25E6,TYPE=KP"), 0);
  form->Button("SelectMode")->click();
  form->Button("EdgeMode")->click();
  Click(72, 119);  // edge 1
  TEdgeProperties* edge = tools->EdgeDialog();
  ASSERT_TRUE(edge->isVisible());
  form->Button("VertexMode")->click();
  Click(104, 87);  // key point 3
  TPixelProperties2D* vertex = tools->VertexDialog();
  ASSERT_TRUE(vertex->isVisible());
  QCoreApplication::processEvents();
  for (ojSpinBox* box : {edge->rows[3].s1[0], vertex->rows[0][2].value}) {
    SCOPED_TRACE(box->objectName().toStdString());
    const QLineEdit* text = box->edit();
    EXPECT_EQ(text->text().left(2), "-1");
    EXPECT_LE(text->fontMetrics().horizontalAdvance(text->text()) + 4, text->width());
  }
}

TEST_F(EditingDialogsTest, NormalSideAndLinkOfAVertexGoOutAsKpnormal) {
  ASSERT_EQ(Run("KP,4,0.5"), 0);
  ASSERT_EQ(Run("KPS,5,1,MERGE"), 0);  // onto edge 1; its normal (0, -1)
  form->Button("SelectMode")->click();
  form->Button("VertexMode")->click();
  Click(72, 120);
  TPixelProperties2D* vertex = tools->VertexDialog();
  ASSERT_EQ(vertex->VertexNumber(), 5);
  EXPECT_TRUE(vertex->NormalPosition->isEnabled());
  const size_t before = Logged();
  vertex->NormalItems[1]->click();  // "2-1": the normal turns
  vertex->BitBtn1->click();
  vertex->BitBtn3->click();  // "Удалить нормаль"
  EXPECT_FALSE(vertex->NormalPosition->isEnabled());
  vertex->BitBtn1->click();
  EXPECT_EQ(LoggedSince(before), (std::vector<std::string>{"KPNORMAL,5,0,1,2", "KPNORMAL,5,0,1,2,EDGE=0"}));
  EXPECT_EQ(document->Vertices.GetItem(5)->NormalEdge, 0);
  EXPECT_EQ(document->Vertices.GetItem(5)->Attributes.NormalY, 1);

  // Shown again, the group names the stored side; choosing the other side
  // turns the normal back, and the stored side never disagrees with it.
  ASSERT_EQ(Run("KPNORMAL,5,0,1,2,EDGE=1"), 0);
  Click(104, 87);  // key point 3 (side 0)
  EXPECT_TRUE(vertex->NormalItems[0]->isChecked());
  Click(72, 120);  // key point 5 again
  ASSERT_EQ(vertex->VertexNumber(), 5);
  EXPECT_TRUE(vertex->NormalItems[1]->isChecked());
  const size_t shown = Logged();
  vertex->NormalItems[0]->click();
  vertex->BitBtn1->click();
  EXPECT_EQ(LoggedSince(shown), (std::vector<std::string>{"KPNORMAL,5,0,-1,1"}));
  EXPECT_EQ(document->Vertices.GetItem(5)->Attributes.NormalY, -1);
  EXPECT_EQ(document->Vertices.GetItem(5)->Attributes.NormalPosition, 1);
}

TEST_F(EditingDialogsTest, IntervalsFromTheEditorReachTheSolverFile) {
  const auto send = [](const std::string& line) { return SendToConsole(line).status; };
  {
    TIntervalDispatcher editor(IntervalKind::kTime, *document, send);
    Type(editor.IntervalCount, "2");
    ASSERT_EQ(editor.IntervalGrid->rowCount(), 2);
    const char* cells[2][4] = {{"0", "1e-3", "10", "1"}, {"0,001", "3E-3", "20", "2"}};
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 4; ++c) {
        editor.IntervalGrid->setItem(r, c, new QTableWidgetItem);
        editor.IntervalGrid->item(r, c)->setText(cells[r][c]);  // as typed into the cell
      }
    EXPECT_EQ(editor.IntervalGrid->item(1, 0)->text(), "0.001");  // the comma became a point
    editor.IntervalGrid->setCurrentCell(1, 2);  // choosing a row makes it current at once
    EXPECT_EQ(document->CurrentTimeInterval, 1);
    editor.BitBtn2->click();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
  }
  const std::vector<std::string> data18 = Lines(Data18Text(*document, 5, SolverParameters()));
  ASSERT_EQ(data18.size(), 5u);
  EXPECT_EQ(data18[1], "10    1     ");
  EXPECT_EQ(data18[2], " 0.00000000000000E+00  1.00000000000000E-03");
  EXPECT_EQ(data18[3], "20    2     ");
  EXPECT_EQ(data18[4], " 1.00000000000000E-03  3.00000000000000E-03");

  // A cell that does not read is named, and nothing is applied.
  const size_t before = Logged();
  TIntervalDispatcher editor(IntervalKind::kTime, *document, send);
  editor.IntervalGrid->item(0, 1)->setText("2");
  editor.IntervalGrid->item(1, 2)->setText("2.5");
  editor.BitBtn2->click();
  EXPECT_NE(editor.result(), QDialog::Accepted);
  ASSERT_FALSE(run.boxes.empty());
  EXPECT_EQ(run.boxes.back().text, "В ячейке [3:2] записано неправильное значение");
  EXPECT_EQ(run.boxes.back().caption, "MORVIS time dispatcher");
  EXPECT_EQ(editor.IntervalGrid->currentRow(), 1);
  EXPECT_EQ(editor.IntervalGrid->currentColumn(), 2);
  EXPECT_EQ(Logged(), before);
  EXPECT_EQ(document->TimeIntervals->GetItem(0).To, 1e-3L);

  // Fewer intervals keep those that stay.
  Type(editor.IntervalCount, "1");
  editor.BitBtn2->click();
  EXPECT_EQ(LoggedSince(before), (std::vector<std::string>{"TIMECOUNT,1", "TIME,0,2,10,1,NUM=0"}));
}

TEST_F(EditingDialogsTest, TimeFunctionsFromTheFormReachTheSolverFiles) {
  const auto send = [](const std::string& line) { return SendToConsole(line).status; };
  // No time interval yet: the question, declined, changes nothing.
  run.answers.push_back(QMessageBox::Cancel);
  bool opened = false;
  EditEdgeTimeFunction(*document, 2, 0, 1, send, [&] { opened = true; }, [](TFunctionForm&) { return 1; });
  EXPECT_FALSE(opened);
  ASSERT_FALSE(run.boxes.empty());
  EXPECT_EQ(run.boxes.back().text, "Вы должны указать интервалы ...");

  ASSERT_EQ(Run("TIME,0,1"), 0);
  ASSERT_EQ(Run("TIME,1,2"), 0);
  const size_t before = Logged();
  const auto edit = [](TFunctionForm& dialog) {
    Type(dialog.Boxes[0], "2,5");   // a on interval 1
    Type(dialog.CurInterval, "2");  // to interval 2
    Type(dialog.Boxes[1], "7");     // b there
    Type(dialog.CurInterval, "3");  // there is no third: the box goes back
    EXPECT_EQ(dialog.CurInterval->GetText(), "2");
    return static_cast<int>(QDialog::Accepted);
  };
  EditEdgeTimeFunction(*document, 2, 0, 1, send, nullptr, edit);
  EXPECT_EQ(LoggedSince(before), (std::vector<std::string>{"TRAC,2,0,UN,A=2.5,B=0,W=0,F=0",
                                                           "TRAC,2,1,UN,A=0,B=7,W=0,F=0"}));
  EXPECT_EQ(TimeFunctionCoefficientText(*document, false, 0), " 2.50000000000000E+00\r\n 0.00000000000000E+00\r\n");
  EXPECT_EQ(TimeFunctionCoefficientText(*document, false, 1), " 0.00000000000000E+00\r\n 7.00000000000000E+00\r\n");

  // Cancel after editing keeps every value; OK without edits sends nothing.
  const size_t after = Logged();
  EditEdgeTimeFunction(*document, 2, 0, 1, send, nullptr, [](TFunctionForm& dialog) {
    Type(dialog.Boxes[2], "50");
    return static_cast<int>(QDialog::Rejected);
  });
  EditEdgeTimeFunction(*document, 2, 0, 1, send, nullptr, [](TFunctionForm&) { return 1; });
  EXPECT_EQ(Logged(), after);
}

TEST_F(EditingDialogsTest, GeometryInputDialogsSendFullPrecisionLines) {
  const size_t before = Logged();
  TLineDialog* line = tools->LineDialog();
  Type(line->StartX, "0,1");
  Type(line->StartY, "8");
  Type(line->EndX, "4");
  Type(line->EndY, "4");
  line->AddButton->click();
  TCircleDialog* circle = tools->CircleDialog();
  Type(circle->X, "20");
  Type(circle->RadiusX, "1,5");
  Type(circle->RadiusY, "1");
  Type(circle->Steps, "2");  // typed: passed as it is, and refused by the command
  circle->AddButton->click();
  EXPECT_EQ(LoggedSince(before), (std::vector<std::string>{"LINE,0.1,8,4,4,0,True",
                                                           "CIRCLE,PLANE,20,0,1.5,1,0,2,True"}));
  EXPECT_EQ(document->Vertices.Count(), 7);  // the circle drew nothing

  std::vector<std::string> sent;
  TAddKeyPointForm key_point(*document, [&](const std::string& l, std::string& result) {
    sent.push_back(l);
    CommandReply reply = SendToConsole(l);
    result = reply.result;
    return reply.status;
  });
  struct Case {
    const char* text;
    const char* label;
  };
  for (const Case& c : {Case{"1,5 2,25", "Добавлена точка 7"}, Case{"3", "Не хватает координат"},
                        Case{"1 a", "Неизвестная ошибка"}, Case{"1 2 3", "Добавлена точка 8"}}) {
    key_point.Edit1->setText(QString::fromUtf8(c.text));
    key_point.AddPoint();
    EXPECT_EQ(key_point.Label4->text().toStdString(), c.label);
  }
  EXPECT_EQ(sent, (std::vector<std::string>{"$__VERTEX=KP,1.5,2.25,0", "$__VERTEX=KP,1,2,0"}));

  // Two selected edges sharing key point 2 move it once; "&Apply" twice moves once.
  document->Edges.GetItem(1)->Selected = 1;
  document->Edges.GetItem(2)->Selected = 1;
  TSelectionPropertiesForm move([](const std::string& l) { return SendToConsole(l).status; });
  Type(move.X, "0,5");
  move.ApplyButton->click();
  move.ApplyButton->click();
  EXPECT_EQ(document->Undo.CommandLog.back(), "TRANSLATE,0.5,0,0");
  EXPECT_EQ(document->Vertices.GetItem(2)->X, 8.5L);
  EXPECT_EQ(document->Vertices.GetItem(1)->X, 0.5L);
  EXPECT_EQ(document->Vertices.GetItem(4)->X, 0);
}

// Every window that names the length unit names the project's own, for each
// unit (the drawing-tool windows, the unit buttons, the areas panel): set by UNITS while the drawing-tool windows are open, and read with a
// project drawn in another unit than the program's (which only new projects
// take); the labels follow at once and stay when a window is shown again.
TEST_F(EditingDialogsTest, EveryWindowNamesTheProjectsUnit) {
  struct Case {
    const char* command;
    int measure;
    const char* shown;
  };
  const Case cases[] = {{"UNITS,MM", 1, "мм"}, {"UNITS,CM", 2, "см"}, {"UNITS,M", 3, "м"}};
  tools->ShowToolWindows(1 | 4 | 8 | 16);  // vertex, line, rectangle, ellipse
  const auto expect_labels = [&](const Case& c) {
    const std::string shown = c.shown;
    EXPECT_EQ(document->GetLengthUnit(), c.measure);
    EXPECT_EQ(tools->VertexDialog()->Measure->text().toStdString(), shown);
    for (QLabel* unit : {tools->LineDialog()->Unit, tools->RectDialog()->Unit, tools->CircleDialog()->Unit})
      EXPECT_EQ(unit->text().toStdString(), " (" + shown + ") ") << unit->parentWidget()->objectName().toStdString();
    EXPECT_EQ(view->Port()->UnitsCaption(), "(" + shown + ")");
    // The areas panel's maximum element area is in the unit squared.
    EXPECT_EQ(form->Views().Get(ViewWindow::kAreas)->MaxAreaUnit->text().toStdString(), "(" + shown + "²)");
    QRadioButton* item = form->MeasureItems[c.measure - 1];
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(item->text().toStdString(), shown);
    tools->LineDialog()->hide();
    tools->LineDialog()->show();
    EXPECT_EQ(tools->LineDialog()->Unit->text().toStdString(), " (" + shown + ") ");
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    ASSERT_EQ(Run(c.command), 0);
    expect_labels(c);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("opened, drawn with ") + c.command);
    const std::string file = run.File("drawn_" + std::to_string(c.measure) + ".sdo");
    EditorModes().CurrentMeasure = c.measure;
    morvis::testing::WriteProject(file, {});
    EditorModes().CurrentMeasure = c.measure % 3 + 1;
    ASSERT_TRUE(form->Project().OpenProject(file));
    expect_labels(c);
  }
}

TEST_F(EditingDialogsTest, MainWindowOpensTheEditingWindows) {
  // Each drawing tool shows its windows and hides the others.
  struct Case {
    const char* button;
    QWidget* shown;
  };
  const Case cases[] = {{"RectMode", tools->RectDialog()},
                        {"CircleMode", tools->CircleDialog()},
                        {"PolylineMode", tools->LineDialog()},
                        {"VertexMode", tools->VertexDialog()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    form->Button(c.button)->click();
    for (QWidget* window : {static_cast<QWidget*>(tools->RectDialog()), static_cast<QWidget*>(tools->CircleDialog()),
                            static_cast<QWidget*>(tools->LineDialog()), static_cast<QWidget*>(tools->VertexDialog()),
                            static_cast<QWidget*>(tools->EdgeDialog())})
      EXPECT_EQ(window->isVisible(), window == c.shown) << window->objectName().toStdString();
  }
  // The polyline tool button ends a chain in progress.
  view->Port()->PolylineActive = true;
  form->Button("PolylineMode")->click();
  EXPECT_FALSE(view->Port()->PolylineActive);

  form->Action("Transform")->trigger();
  auto* move = form->findChild<TSelectionPropertiesForm*>();
  ASSERT_NE(move, nullptr);
  EXPECT_TRUE(move->isVisible());
  move->CancelButton->click();

  for (const char* item : {"TimeIntervals", "OmegaIntervals"}) {
    SCOPED_TRACE(item);
    QString title;
    QTimer::singleShot(0, [&] {
      if (auto* editor = qobject_cast<TIntervalDispatcher*>(QApplication::activeModalWidget())) {
        title = editor->windowTitle();
        editor->reject();
      }
    });
    form->Action(item)->trigger();
    EXPECT_EQ(title.toStdString(), std::string(item)[0] == 'T' ? "Настройка временных интервалов"
                                                               : "Настройка частотных интервалов");
  }
}

}  // namespace
}  // namespace morvis
