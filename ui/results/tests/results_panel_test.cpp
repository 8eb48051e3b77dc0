// The results panel of the result view, offscreen: the step list after a
// solve and after choices, result names, the popup's switches, the
// deformation slider and its animation, and the picture, video and print
// exports read back from their files.
#include <algorithm>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "kernel/global/view_options.h"
#include "kernel/testing/recording_services.h"
#include "solving/results/postprocessor_params.h"
#include "solving/results/result_lists.h"
#include "solving/results/result_view_list.h"
#include "ui/dialogs/oj_spin_box.h"
#include "ui/dialogs/track_bar_ex.h"
#include "ui/results/picture_frame.h"
#include "ui/results/popup_view_parameters.h"
#include "ui/results/results_panel.h"
#include "ui/results/tests/solved_square.h"
#include "ui/testing/gui_test_app.h"
#include "ui/views/view_port_form.h"
#include "ui/views/view_surface_widget.h"
#include "ui/viewport/document/object_2d_view.h"
#include "ui/viewport/engine/view_port.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
std::uint32_t U32(const std::vector<unsigned char>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

class ResultsPanelTest : public ::testing::Test {
 public:
  ResultsPanelTest() {
    testing::GuiApplication();
    ViewOptions() = ViewOptionsRecord{};
    InstallHeadlessResultViewHooks();
    ResultView().Clear();
    ResultView().Visible = false;
    form = std::make_unique<TViewPortForm>(view.get());
    form->resize(420, 300);
    form->MakeResultsPanel = [](TViewPortForm& result_view) { return new TResultsPanel(result_view); };
    form->SetMode(kPostProcessingMode);
    form->show();
    panel = form->ResultsPanel();
    panel->BringForward = [this] { ++brought_forward; };
  }
  ~ResultsPanelTest() override {
    form.reset();
    ViewOptions() = ViewOptionsRecord{};
    InstallHeadlessResultViewHooks();
    ResultView().Clear();
  }

  // Two harmonic steps: u of every node is 0.1 (step 1) or 0.2 (step 2)
  // times x, phi is y.
  void WriteHarmonicSteps(double scale1, double scale2) {
    for (int step : {1, 2}) {
      std::string text = std::to_string(1000 * step) + "\r\n";
      for (int node = 1; node <= 9; ++node) {
        const VertexData& v = *square.document.MeshVertices.GetItem(node);
        text += std::to_string(node) + " " + std::to_string((step == 1 ? scale1 : scale2) * static_cast<double>(v.X)) +
                " 0 0 0 " + std::to_string(static_cast<double>(v.Y)) + " 0 0 0\r\n";
      }
      square.WriteSolverFile("0000000" + std::to_string(step) + ".eg", text);
    }
  }
  // Two modes: mode 1 u = x/10, mode 2 u = -x/10; phi = y in both.
  void WriteModes() {
    std::string modes;
    for (int mode : {1, 2}) {
      modes += "9\r\n";
      for (int node = 1; node <= 9; ++node) {
        const VertexData& v = *square.document.MeshVertices.GetItem(node);
        modes += std::to_string(node) + " " + std::to_string((mode == 1 ? 0.1 : -0.1) * static_cast<double>(v.X)) +
                 " 0 " + std::to_string(static_cast<double>(v.Y)) + "\r\n";
      }
    }
    square.WriteSolverFile("DEFORMf.TXT", modes);
    square.WriteSolverFile("DATA1000.TXT", " 0.12345000000000D+05\r\n 0.23456000000000D+05\r\n");
  }
  int Solve(const char* task, std::uint8_t kind) {
    ViewOptions().TaskType = kind;
    square.document.TaskType = task;
    std::string message;
    const int status = ReadResultLists(task, message);
    EXPECT_EQ(status, 0) << message;
    return status;
  }
  QImage Picture() const { return form->ShapeImage->Surface().Image().copy(); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int i = 0; i < panel->LB_TargetValue->count(); ++i)
      names.push_back(panel->LB_TargetValue->item(i)->text().toStdString());
    return names;
  }

  testing::ScopedRecordingServices services;
  testing::SolvedSquare square;
  std::unique_ptr<ViewDocument> view = MakeDocumentView(square.document);
  std::unique_ptr<TViewPortForm> form;
  TResultsPanel* panel = nullptr;
  int brought_forward = 0;
};

// The panel sits in the result view's side panel, and the view, shown
// again with steps to choose from, gives its focus to the step list.
TEST_F(ResultsPanelTest, TheResultViewHoldsThePanelAndFocusesItsStepList) {
  EXPECT_EQ(form->PostProcScrollBox->widget(), panel);
  WriteHarmonicSteps(0.1, 0.2);
  Solve("HARM", 4);
  ASSERT_TRUE(panel->EigenList->isVisible());
  form->hide();
  form->show();
  EXPECT_EQ(form->focusWidget(), panel->EigenList);
}

// After a solve the list shows the steps, marks the first and the vertices
// hold its values; every later choice, by click or by POSTEG, keeps the list's
// mark and the values together, also across a second solve.
TEST_F(ResultsPanelTest, TheMarkedStepIsTheOneShownAfterEverySolveAndChoice) {
  WriteHarmonicSteps(0.1, 0.2);
  Solve("HARM", 4);
  EXPECT_TRUE(panel->EigenList->isVisibleTo(form.get()));
  EXPECT_EQ(panel->EigenCaption->text().toStdString(), "Номер интервала");
  ASSERT_EQ(panel->EigenList->count(), 2);
  EXPECT_EQ(panel->EigenList->currentRow(), 0);
  EXPECT_NEAR(static_cast<double>(square.Slot(2, 0)), 1.0, 1e-12);  // step 1: 0.1 x at x = 10
  EXPECT_EQ(brought_forward, 1);
  EXPECT_TRUE(form->ScalePanel->isVisibleTo(form.get()));  // the result comes with its scale
  EXPECT_EQ(Names(), (std::vector<std::string>{"u", "v", "phi", "psi", "imu", "imv", "imphi", "impsi", "uvsum"}));
  EXPECT_EQ(panel->LB_TargetValue->currentRow(), 0);

  panel->EigenList->setCurrentRow(1);
  EXPECT_NEAR(static_cast<double>(square.Slot(2, 0)), 2.0, 1e-12);
  ResultView().ItemIndex = 0;  // POSTEG,0
  ResultView().EigenListClick();
  EXPECT_EQ(panel->EigenList->currentRow(), 0);
  EXPECT_NEAR(static_cast<double>(square.Slot(2, 0)), 1.0, 1e-12);

  // A step file spoilt meanwhile: the box names it, no step is marked and
  // the view shows no result (step 1's values are not step 2's).
  square.WriteSolverFile("00000002.eg", "2000\r\n1 x\r\n");
  panel->EigenList->setCurrentRow(1);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_NE(services.messages[0].text.find("00000002.eg, line 2"), std::string::npos) << services.messages[0].text;
  EXPECT_EQ(panel->EigenList->currentRow(), -1);
  EXPECT_FALSE(square.document.Solved);

  // A new solve: its own first step, whatever was chosen before.
  panel->EigenList->setCurrentRow(-1);
  WriteHarmonicSteps(0.5, 0.7);
  Solve("HARM", 4);
  EXPECT_EQ(panel->EigenList->currentRow(), 0);
  EXPECT_NEAR(static_cast<double>(square.Slot(2, 0)), 5.0, 1e-12);
}

// Boxes as the program shows them: modal, so the window under a box loses
// its activation and focus while the box is open and gets them back when the
// user closes it.
// Each box is answered at once; beyond kLimit none is shown any more, so a
// box that keeps coming back ends the test instead of hanging it.
class ModalBoxes : public testing::RecordingServices {
 public:
  static constexpr size_t kLimit = 5;
  ModalBoxes() : scope_(*this) {}
  MessageAnswer MessageBox(const std::string& text, const std::string& caption, MessageButtons buttons,
                           MessageKind kind) override {
    RecordingServices::MessageBox(text, caption, buttons, kind);
    if (messages.size() > kLimit) return MessageAnswer::Ok;
    QWidget* under = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok);
    QTimer::singleShot(20, &box, &QMessageBox::accept);  // the user's OK
    box.exec();
    // The window system gives the window under the box its activation, and
    // so its focus, back (the offscreen platform does not by itself).
    if (under != nullptr) under->activateWindow();
    return MessageAnswer::Ok;
  }

 private:
  ScopedServices scope_;
};

// A mode or step clicked after the mesh was made anew: its results are gone.
// One box says so; the list then marks no entry, and the focus coming back to
// it (when the box closes, or later) loads nothing and shows no other box
// until the user chooses again.
void ChooseAfterANewMesh(ResultsPanelTest& t, const char* second, const char* first) {
  ModalBoxes boxes;
  TResultsPanel& panel = *t.panel;
  ASSERT_EQ(panel.EigenList->count(), 2);
  ASSERT_EQ(panel.EigenList->currentRow(), 0);
  t.form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(t.form.get()));
  panel.EigenList->setFocus(Qt::MouseFocusReason);

  // The mesh made anew (MESH clears the solved flag); the views redraw.
  t.square.document.MeshVertices.AddVertex(2, 2, 0);
  t.square.document.Solved = false;
  t.form->Redraw(true);
  EXPECT_TRUE(panel.EigenList->selectedItems().isEmpty()) << "the picture shows no entry, nor does the list";

  const auto click = [&](int row) {
    QTest::mouseClick(panel.EigenList->viewport(), Qt::LeftButton, {},
                      panel.EigenList->visualItemRect(panel.EigenList->item(row)).center());
    QTest::qWait(150);  // the box closes, the focus comes back
  };
  click(1);
  ASSERT_EQ(boxes.messages.size(), 1u) << boxes.messages.back().text;
  EXPECT_NE(boxes.messages[0].text.find(second), std::string::npos) << boxes.messages[0].text;
  EXPECT_NE(boxes.messages[0].text.find("сетка изменилась"), std::string::npos) << boxes.messages[0].text;
  EXPECT_TRUE(panel.EigenList->selectedItems().isEmpty());
  EXPECT_EQ(ResultView().ItemIndex, -1);

  // The focus going away and coming back chooses nothing.
  panel.LB_TargetValue->setFocus(Qt::TabFocusReason);
  panel.EigenList->setFocus(Qt::ActiveWindowFocusReason);
  QTest::qWait(50);
  EXPECT_EQ(boxes.messages.size(), 1u);

  // The user's next choice is answered again, once: the first entry too,
  // though it was the one loaded before the mesh changed.
  click(0);
  ASSERT_EQ(boxes.messages.size(), 2u) << boxes.messages.back().text;
  EXPECT_NE(boxes.messages[1].text.find(first), std::string::npos) << boxes.messages[1].text;
  EXPECT_TRUE(panel.EigenList->selectedItems().isEmpty());
}

TEST_F(ResultsPanelTest, AModeClickedAfterANewMeshShowsOneBoxAndMarksNoMode) {
  WriteModes();
  Solve("MODAL", 3);
  ChooseAfterANewMesh(*this, "формы 2", "формы 1");
}

TEST_F(ResultsPanelTest, AStepClickedAfterANewMeshShowsOneBoxAndMarksNoStep) {
  for (int step : {1, 2})
    square.WriteTimeStep(step, 0.001 * step, [&](int node) { return std::to_string(step * node) + " 0 0 0"; });
  Solve("TRANS", 5);
  ChooseAfterANewMesh(*this, "шага 2", "шага 1");
}

bool AllWhite(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) != QColor(Qt::white)) return false;
  return true;
}

// A solve that fails leaves no result in the view, and no scale of the
// previous run beside it; the next result brings its scale back.
TEST_F(ResultsPanelTest, AFailedSolveLeavesNoScaleOfThePreviousRun) {
  WriteHarmonicSteps(0.1, 0.2);
  Solve("HARM", 4);
  ASSERT_FALSE(AllWhite(form->Legend()));
  ASSERT_FALSE(AllWhite(form->ScaleImage->pixmap().toImage()));

  square.document.Solved = false;  // what a failed run leaves; the view is then redrawn in full
  form->Redraw(true);
  EXPECT_TRUE(AllWhite(form->Legend()));
  EXPECT_TRUE(AllWhite(form->ScaleImage->pixmap().toImage()));

  square.document.Solved = true;
  Solve("HARM", 4);
  EXPECT_FALSE(AllWhite(form->Legend()));
  EXPECT_FALSE(AllWhite(form->ScaleImage->pixmap().toImage()));
}

TEST_F(ResultsPanelTest, ChoosingAResultNameRedrawsThatResult) {
  WriteHarmonicSteps(0.1, 0.2);
  Solve("HARM", 4);
  const QImage u = Picture();
  panel->LB_TargetValue->setCurrentRow(2);
  EXPECT_EQ(ViewOptions().ResultSlot, 2);
  EXPECT_NE(Picture(), u);
  // A new project empties the list and the names.
  ViewOptions().AvailableResults.reset();
  ResultView().Clear();
  panel->ResetDisplay();
  EXPECT_EQ(panel->EigenList->count(), 0);
  EXPECT_TRUE(Names().empty());
}

TEST_F(ResultsPanelTest, ThePopupSwitchesThePartsOfThePicture) {
  WriteModes();
  Solve("MODAL", 3);
  EXPECT_FALSE(panel->DeformSlider->isEnabled());  // the deformed shape is off on entering the view
  panel->RunPopup = [](TPopupViewParameters& popup) {
    EXPECT_FALSE(popup.DeformPanel->isEnabled());
    popup.ShowDeform->click();
    EXPECT_TRUE(popup.Deform_FE->isEnabled());
    popup.ShowIsolines->setChecked(true);
    popup.ShowScale->setChecked(false);
  };
  panel->ShowPostprocParamsClick();
  EXPECT_TRUE(ViewOptions().ShowDeform);
  EXPECT_TRUE(ViewOptions().ShowIsolines);
  EXPECT_TRUE(ViewOptions().DeformChart);
  EXPECT_FALSE(ViewOptions().ShowScale);
  EXPECT_FALSE(form->ScalePanel->isVisibleTo(form.get()));
  EXPECT_TRUE(panel->DeformSlider->isEnabled());

  panel->RunPopup = [](TPopupViewParameters& popup) {
    popup.ShowDeform->click();  // off again: the deformation panel greys out at once
    EXPECT_FALSE(popup.DeformPanel->isEnabled());
    EXPECT_FALSE(popup.DeformChart->isEnabled());
  };
  panel->ShowPostprocParamsClick();
  EXPECT_FALSE(ViewOptions().ShowDeform);
  EXPECT_FALSE(panel->DeformSlider->isEnabled());
}

// A mode of a modal task, animated: the slider and the spin box follow each
// other, the animation runs from 100 back to 0, and the pictures run through
// one oscillation, the first and the last alike.
TEST_F(ResultsPanelTest, AModeAnimatesThroughOneOscillation) {
  WriteModes();
  Solve("MODAL", 3);
  ASSERT_EQ(panel->EigenList->currentRow(), 0);  // mode 1 loaded
  EXPECT_NEAR(static_cast<double>(square.Slot(2, 0)), 1.0, 1e-12);
  ViewOptions().ShowDeform = true;

  panel->DeformZoom->SetText("150");
  EXPECT_EQ(panel->DeformSlider->value(), 100);
  EXPECT_EQ(ViewOptions().DeformZoom, 100);
  panel->AnimationTick();
  EXPECT_EQ(panel->DeformSlider->value(), 0);
  EXPECT_EQ(panel->DeformZoom->GetIntValue(), 0);
  const QImage first = Picture();
  std::vector<QImage> frames;
  for (int tick = 1; tick <= 100; ++tick) {
    panel->AnimationTick();
    if (tick % 25 == 0) frames.push_back(Picture());
  }
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_NE(frames[0], first);      // a quarter: the largest amplitude one way
  EXPECT_NE(frames[0], frames[2]);  // three quarters: the other way
  EXPECT_EQ(frames[3], first);      // 100: the shape at rest again

  // Each way of stopping gives back the deformation shown before the start.
  panel->DeformSlider->setValue(40);
  panel->SpeedButton1->click();
  EXPECT_TRUE(panel->AnimationRunning());
  for (int tick = 0; tick < 17; ++tick) panel->AnimationTick();
  emit panel->DeformSlider->OnClick();
  EXPECT_FALSE(panel->AnimationRunning());
  EXPECT_EQ(panel->DeformSlider->value(), 40);
  EXPECT_EQ(ViewOptions().DeformZoom, 40);
  EXPECT_EQ(panel->DeformZoom->GetIntValue(), 40);
  emit panel->DeformSlider->OnDblClick();
  EXPECT_TRUE(panel->AnimationRunning());
  panel->AnimationTick();
  panel->SpeedButton1->click();
  EXPECT_FALSE(panel->AnimationRunning());
  EXPECT_EQ(panel->DeformSlider->value(), 40);
}

// The modal list shows circular frequencies as the solver gives them: the
// unit is said under it, with the chosen mode's frequency in Hz, and the
// colour scale of a mode says it shows a shape, not a size.
TEST_F(ResultsPanelTest, TheModalListSaysItsUnitAndTheScaleThatItShowsAShape) {
  WriteModes();  // 12345 and 23456 rad/s
  Solve("MODAL", 3);
  ASSERT_TRUE(panel->EigenHint->isVisibleTo(form.get()));
  EXPECT_EQ(panel->EigenHint->text().toStdString(), "Форма 1: ω = 12345 рад/с, f = 1.96 кГц");
  EXPECT_TRUE(panel->EigenList->toolTip().contains(QString::fromUtf8("рад/с")));
  EXPECT_EQ(form->ScaleCaption->text().toStdString(), "u — форма моды (отн. ед.)");
  panel->EigenList->setCurrentRow(1);
  EXPECT_EQ(panel->EigenHint->text().toStdString(), "Форма 2: ω = 23456 рад/с, f = 3.73 кГц");

  // Steps of a harmonic run have no such line, and their scale has its unit.
  WriteHarmonicSteps(0.1, 0.2);
  Solve("HARM", 4);
  EXPECT_FALSE(panel->EigenHint->isVisibleTo(form.get()));
  EXPECT_EQ(form->ScaleCaption->text().toStdString(), "u, см");
}

// A disc in water: u and v are no unknowns in the water (element 2, the
// upper-left half), which is drawn neutral and said beside the scale rather
// than painted in a colour of the disc's scale; a v of 3E-15 beside a u of
// 1E-7 (round-off: zero by symmetry) keeps its bands and numbers, and its
// scale says that it is round-off.
TEST_F(ResultsPanelTest, AreasWithoutTheUnknownAreNeutralAndRoundOffIsSaid) {
  Composite_List& areas = square.document.Areas;
  if (areas.Count() == 0) areas.AddAreaPoint(true, "", 0, 0, 0);
  areas.GetItem(areas.AddAreaPoint(false, "PZT", 8, 2, 0)).DofFlags = {1, 1, 0, 1, 0, 0};
  areas.GetItem(areas.AddAreaPoint(false, "WATER", 2, 8, 0)).DofFlags = {0, 0, 0, 0, 1, 0};
  square.document.MeshElements.GetItem(2)->Region = 2;
  // Harmonic step: u = 1E-8 x in the disc, an empty -6E-24 at the water's
  // own nodes 4, 8, 9; v = 3E-16 (x - 5); phi = y; psi = x in the water.
  std::string text = "1000\r\n";
  for (int node = 1; node <= 9; ++node) {
    const VertexData& v = *square.document.MeshVertices.GetItem(node);
    const double x = static_cast<double>(v.X), y = static_cast<double>(v.Y);
    const bool water_only = node == 4 || node == 8 || node == 9;
    char line[200];
    std::snprintf(line, sizeof line, "%d %.6E 0 %.6E 0 %.6E 0 %.6E 0\r\n", node, water_only ? -6e-24 : 1e-8 * x,
                  3e-16 * (x - 5), y, x);
    text += line;
  }
  square.WriteSolverFile("00000001.eg", text);
  Solve("HARM", 4);
  form->FitToWindow();
  const auto show = [&](int slot) {
    ViewOptions().ResultSlot = static_cast<std::uint8_t>(slot);
    form->Redraw(true);
    return form->ScaleCaption->text().toStdString();
  };
  const QPoint in_water(form->Port()->WorldToPixelX(2), form->Port()->WorldToPixelY(8));
  const QPoint in_disc(form->Port()->WorldToPixelX(8), form->Port()->WorldToPixelY(2));
  const QRgb neutral = qRgb(192, 192, 192);
  struct Case {
    int slot;
    bool water_neutral, disc_neutral, round_off;
  };
  const Case cases[] = {
      {0, true, false, false},  // u
      {1, true, false, true},   // v: round-off beside u
      {2, true, false, false},  // phi: no unknown of the water either
      {3, false, true, false},  // psi: the water's own unknown
      {8, true, false, false},  // uvsum
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    const std::string caption = show(c.slot);
    const QImage picture = Picture();
    EXPECT_EQ(picture.pixel(in_water) == neutral, c.water_neutral);
    EXPECT_EQ(picture.pixel(in_disc) == neutral, c.disc_neutral);
    EXPECT_EQ(caption.find("серым — области без неизвестной") != std::string::npos, c.water_neutral || c.disc_neutral)
        << caption;
    EXPECT_EQ(caption.find("ошибки округления") != std::string::npos, c.round_off) << caption;
  }
  // The round-off v keeps its 64 bands and its own numbers on the scale.
  show(1);
  const QImage legend = form->ScaleImage->pixmap().toImage();
  std::set<QRgb> swatches;
  for (int y = 3; y < legend.height() - 3; ++y) swatches.insert(legend.pixel(5, y));
  EXPECT_GT(swatches.size(), 32u);
}

// A new project or a new mesh leaves the view empty: no quantity is named
// above a scale that is not there.
TEST_F(ResultsPanelTest, AnEmptyViewNamesNoQuantity) {
  WriteHarmonicSteps(0.1, 0.2);
  Solve("HARM", 4);
  form->Redraw(true);
  ASSERT_EQ(form->ScaleCaption->text().toStdString(), "u, см");
  square.document.Solved = false;  // what NEWFILE and MESH leave
  form->Redraw(true);
  EXPECT_EQ(form->ScaleCaption->text().toStdString(), "");
}

TEST_F(ResultsPanelTest, PicturesCarryTheStripTheScaleAndTheView) {
  WriteModes();
  Solve("MODAL", 3);
  const fs::path file = square.dir / "view";
  ASSERT_TRUE(panel->SavePicture(file.string(), 1));  // no extension: the filter's
  const QImage picture(QString::fromStdString(file.string() + ".bmp"));
  ASSERT_FALSE(picture.isNull());
  const QImage shown = Picture();
  const int ws = form->Legend().width();
  EXPECT_EQ(ws, 100);
  EXPECT_EQ(picture.width(), shown.width() + ws + 20);
  EXPECT_EQ(picture.pixelColor(0, 0), QColor(0, 0, 128));   // the navy strip
  EXPECT_TRUE(ViewOptions().ShowScale);
  // Under the strip the scale's caption (quantity and unit, as the view
  // shows it above the scale), then the whole scale: its top swatch (at 3 in
  // the scale) and its top label below the caption, nothing of it under the strip.
  ASSERT_FALSE(form->ScaleCaption->text().isEmpty());
  int swatch = -1;
  for (int y = 15; y < picture.height() && swatch < 0; ++y)
    if (picture.pixelColor(5, y) == QColor(142, 0, 0)) swatch = y;
  const int scale_top = swatch - 3;
  ASSERT_GT(scale_top, 15 + 8) << "no room for the caption";
  const auto ink_in = [&](int x0, int x1, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (picture.pixelColor(x, y).lightness() < 100) return true;
    return false;
  };
  EXPECT_TRUE(ink_in(0, ws, 15, scale_top));  // the caption's letters
  const QImage& legend = form->Legend();
  int differing = 0;
  for (int y = 0; y < legend.height(); ++y)
    for (int x = 0; x < ws; ++x) differing += picture.pixelColor(x, scale_top + y) != legend.pixelColor(x, y);
  EXPECT_EQ(differing, 0);  // the scale as it stands, labels and all
  // As tall as the view, or as the caption and the whole scale where a long
  // caption wraps to more lines than the view leaves above the scale.
  EXPECT_EQ(picture.height(), 15 + std::max(shown.height(), scale_top - 15 + legend.height()));

  ASSERT_TRUE(panel->SavePicture((square.dir / "view.JPG").string(), 1));  // the extension wins, in any case
  const auto jpeg = ReadBytes(square.dir / "view.JPG");
  ASSERT_GT(jpeg.size(), 4u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  const QImage back = QImage::fromData(jpeg.data(), static_cast<int>(jpeg.size()));
  EXPECT_EQ(back.size(), picture.size());

  EXPECT_FALSE(panel->SavePicture((square.dir / "view.png").string(), 1));
  EXPECT_FALSE(fs::exists(square.dir / "view.png"));
  EXPECT_TRUE(services.messages.empty());
}

// The strip's three texts side by side: every letter of "MORVIS" drawn
// before "R 8" starts at x = 50, whatever face stands in for Arial.
TEST(PictureStrip, EachTextEndsBeforeTheNextBegins) {
  testing::GuiApplication();
  QImage scale(100, 200, QImage::Format_RGB32), view(300, 200, QImage::Format_RGB32);
  scale.fill(Qt::white);
  view.fill(Qt::white);
  const QImage picture = ComposeResultPicture(scale, view, "Beta ( Build 8.1.20.0 )", QImage::Format_RGB32);
  // Columns with ink of one colour, as runs of neighbouring columns (letters).
  const auto letters = [&](auto is_ink, int from, int to) {
    int runs = 0;
    bool before = false;
    for (int x = from; x < to; ++x) {
      bool ink = false;
      for (int y = 0; y < 15; ++y) ink = ink || is_ink(picture.pixelColor(x, y));
      runs += ink && !before;
      before = ink;
    }
    return runs;
  };
  const auto yellow = [](const QColor& c) { return c.red() > 160 && c.green() > 160 && c.blue() < 100; };
  const auto white = [](const QColor& c) { return c.red() > 160 && c.green() > 160 && c.blue() > 160; };
  EXPECT_EQ(letters(yellow, 0, 50), 6);
  EXPECT_EQ(letters(yellow, 50, 150), 0);
  EXPECT_EQ(letters(white, 50, 70), 2);  // "R" and "8"
}

// The video: a box and nothing written while the deformed shape is off; then
// 100 frames of 100 ms, frame v drawn at deformation v, the slider's value
// back afterwards.
TEST_F(ResultsPanelTest, TheVideoHoldsOneOscillationInAHundredFrames) {
  WriteModes();
  Solve("MODAL", 3);
  const fs::path file = square.dir / "mode.avi";
  EXPECT_FALSE(panel->SavePicture(file.string(), 3));
  ASSERT_EQ(services.messages.size(), 1u);
  // The message says where the deformed shape is switched on.
  EXPECT_EQ(services.messages[0].text,
            "Сначала необходимо инициализировать показ перемещения: \"Параметры...\" → \"Показывать перемещение\"");
  EXPECT_FALSE(fs::exists(file));

  ViewOptions().ShowDeform = true;
  panel->SetDeformation(30);
  ASSERT_TRUE(panel->SavePicture(file.string(), 3));
  EXPECT_EQ(ViewOptions().DeformZoom, 30);
  const auto avi = ReadBytes(file);
  ASSERT_GT(avi.size(), 300u);
  EXPECT_EQ(U32(avi, 32), 100'000u);  // microseconds per frame
  EXPECT_EQ(U32(avi, 48), 100u);      // frames
  const QImage frame_size = panel->ComposePicture(QImage::Format_RGB888);
  EXPECT_EQ(U32(avi, 64), static_cast<std::uint32_t>(frame_size.width()));
  EXPECT_EQ(U32(avi, 68), static_cast<std::uint32_t>(frame_size.height()));
  // The frames of one oscillation: 50 and 100 show the shape at rest alike,
  // 25 and 75 its two extremes.
  const size_t movi = 12 + 8 + U32(avi, 16) + 8;
  std::vector<std::vector<unsigned char>> frames;
  for (size_t at = movi + 4; frames.size() < 100;) {
    const std::uint32_t size = U32(avi, at + 4);
    frames.emplace_back(avi.begin() + static_cast<long>(at) + 8, avi.begin() + static_cast<long>(at + 8 + size));
    at += 8 + size + (size % 2);
  }
  EXPECT_EQ(frames[49], frames[99]);
  EXPECT_NE(frames[24], frames[74]);
  EXPECT_NE(frames[24], frames[49]);
}

TEST_F(ResultsPanelTest, PrintingPutsThePictureOnAPage) {
  WriteModes();
  Solve("MODAL", 3);
  const fs::path pdf = square.dir / "printed.pdf";
  panel->ChoosePrinter = [](QPrinter&) { return false; };
  panel->PrintClick();
  EXPECT_FALSE(fs::exists(pdf));
  panel->ChoosePrinter = [&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    return true;
  };
  panel->PrintClick();
  const auto bytes = ReadBytes(pdf);
  ASSERT_GT(bytes.size(), 1000u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "%PDF");
}

}  // namespace
}  // namespace morvis
