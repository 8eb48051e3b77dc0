// The view-port window offscreen: its modes, tool bar and scroll bars, the
// wheel and F5, the areas panel, the command S seen in the geometry view, and
// failures inside its event handlers.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <functional>
#include <stdexcept>

#include "kernel/command/execution/command_executor.h"
#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/global/view_options.h"
#include "kernel/lists/records/material_record.h"
#include "kernel/materials/material_base.h"
#include "kernel/testing/recording_services.h"
#include "platform/testing/temp_dir.h"
#include "ui/dialogs/oj_spin_box.h"
#include "ui/testing/gui_test_app.h"
#include "ui/views/area_color_swatch.h"
#include "ui/views/view_port_form.h"
#include "ui/views/view_surface_widget.h"
#include "ui/viewport/canvas/colour_value.h"
#include "ui/viewport/engine/mark_command.h"
#include "ui/viewport/document/object_2d_view.h"
#include "ui/viewport/testing/view_test_document.h"
#include "ui/viewport/engine/view_port.h"

namespace morvis {
namespace {

// Gives a colour value the same string form that Pixel returns, so that the tests compare strings
// and a failure prints both colours legibly.
std::string Name(std::int32_t colour) { return QColorOf(colour).name().toStdString(); }

class ViewPortFormTest : public ::testing::Test {
 protected:
  // No widget may be built before the application object exists. This body runs before the members
  // of a derived fixture are constructed, so the form member of AreasPanelTest already finds the
  // application in place.
  ViewPortFormTest() { testing::GuiApplication(); }

  /// A picture pixel of the window's surface.
  static std::string Pixel(TViewPortForm& form, int x, int y) {
    // Reads the surface's stored picture and not the screen. The coordinates are therefore the
    // ones WorldToPixelX and WorldToPixelY return.
    return form.ShapeImage->Surface().Image().pixelColor(x, y).name().toStdString();
  }
  // Turns the wheel over the widget; a delta of 120 is one notch of an ordinary mouse wheel,
  // positive away from the user. sendEvent delivers synchronously, so callers can check the result
  // on the next line.
  static void Wheel(QWidget* widget, int delta) {
    QWheelEvent event(QPointF(10, 10), widget->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
  }

  // Collects the message boxes in messages and takes the replies queued in answers, so that a test
  // never waits for a user.
  testing::ScopedRecordingServices services;
  testing::ViewTestDocument doc;
};

TEST_F(ViewPortFormTest, ToolBarCarriesItsButtons) {
  TViewPortForm form(&doc);
  struct Button {
    QToolButton* button;
    const char* caption;
    const char* hint;
  };
  const Button buttons[] = {
      {form.ToolButton3, "o", "В центр координат"},
      {form.FitToScreen, " [ ] ", "Растянуть изображение на все окно"},
      {form.ZoomIn, "+", "Увеличить изображение"},
      {form.ZoomOut, "-", "Уменьшить изображение"},
      {form.ToolButton4, "%", "Масштаб 1:1"},
      {form.RefreshBtn, "*", "Перерисовать окно"},
      {form.ShowNums, "#", "Показывать номера узлов"},
  };
  for (const Button& b : buttons) {
    EXPECT_EQ(b.button->text().toStdString(), b.caption);
    EXPECT_EQ(b.button->toolTip().toStdString(), b.hint);
  }
  EXPECT_TRUE(form.ShowNums->isCheckable());
  EXPECT_EQ(form.HorizScroll->minimum(), -1000);
  EXPECT_EQ(form.VerScroll->maximum(), 1000);
  EXPECT_EQ(form.HorizScroll->pageStep(), 0);
  // SetMode has not been called yet: this is the title a fresh window starts with, the same as the
  // geometry mode's caption in the next test.
  EXPECT_EQ(form.windowTitle().toStdString(), "Плоская область");
}

TEST_F(ViewPortFormTest, EachModeHasItsCaptionAndPanel) {
  // The options are shared by the whole process. They start here with the opposite of what the
  // result view has to set, so that its changes show; ShowVectorResults and ShowIsolines are on
  // because they must survive the switch.
  ViewOptionsRecord& options = ViewOptions();
  options.ShowScale = options.ShowSource = options.Chart_FE = options.ShowDeform = options.Deform_FE = true;
  options.ShowVectorResults = options.ShowIsolines = true;
  options.DeformChart = false;
  options.DeformZoom = 40;

  struct Case {
    int mode;
    const char* caption;
    bool areas_panel, results_panel, hooked;
  };
  const Case cases[] = {
      {kGeometryMode, "Плоская область", false, false, true},
      {kMeshMode, "Разбиение области", false, false, true},
      {kAreasMode, "Подобласти", true, false, true},
      {kPostProcessingMode, "Постпроцессорная обработка результата", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // A new window for each mode, so that no panel, title or width is left over from the case
    // before.
    TViewPortForm form(&doc);
    form.resize(300, 300);
    form.SetMode(c.mode);
    EXPECT_EQ(form.windowTitle().toStdString(), c.caption);
    // The window is not shown in this test, so isVisible() would be false for the panel in any
    // mode. isVisibleTo(&form) tells whether it would appear once the window does.
    EXPECT_EQ(form.ToolPanel->isVisibleTo(&form), c.areas_panel);
    // A widget placed in a tool bar is shown and hidden through the action that wraps it, so the
    // action's visibility is what counts for the name box and the swatch.
    for (QAction* action : form.ToolBar->actions()) {
      QWidget* widget = form.ToolBar->widgetForAction(action);
      if (widget == form.AreaName || widget == form.AreaColor) {
        EXPECT_EQ(action->isVisible(), c.areas_panel);
      }
    }
    EXPECT_EQ(form.PostProcPanel->isVisibleTo(&form), c.results_panel);
    EXPECT_EQ(form.Port()->Mode(), c.mode);
    EXPECT_EQ(form.Port()->MouseHooked(), c.hooked);
    // The window was set to 300 pixels; the modes with a side panel have to widen it to at least
    // 400.
    EXPECT_GE(form.width(), c.areas_panel || c.results_panel ? 400 : 300);
  }
  // Entering the result view turns the overlays off and the bands on.
  EXPECT_FALSE(options.ShowScale || options.ShowSource || options.Chart_FE || options.ShowDeform || options.Deform_FE);
  EXPECT_TRUE(options.DeformChart);
  EXPECT_EQ(options.DeformZoom, 0);
  EXPECT_TRUE(options.ShowVectorResults && options.ShowIsolines);
  // Puts the shared options back to their defaults for the tests that follow.
  options = ViewOptionsRecord{};
}

TEST_F(ViewPortFormTest, ANewEngineKeepsTheWindowsMode) {
  TViewPortForm form(&doc);
  form.SetMode(kAreasMode);
  form.show();
  form.hide();
  // After hiding and showing again the port is asked for anew through Port(), not through a
  // pointer kept from before, and must still be in the areas mode with the mouse hooked.
  form.show();
  EXPECT_EQ(form.Port()->Mode(), kAreasMode);
  EXPECT_TRUE(form.Port()->MouseHooked());
}

TEST_F(ViewPortFormTest, NavigationMovesTheViewAndTheScrollBarsFollow) {
  doc.Vertex(0, 0);
  doc.Vertex(10, 5);
  TViewPortForm form(&doc);
  form.SetMode(kGeometryMode);
  form.resize(500, 400);
  form.show();
  ViewPort& port = *form.Port();
  const int w = form.ShapeImage->width();

  form.ToolButton3->click();
  // A pixel column is (x - OriginX) / ScaleX - ShiftX, so with the origin at 0 a shift of -w/2
  // puts world zero in the middle: for w = 500 the shift is -250 and the column 250.
  EXPECT_EQ(port.ShiftX(), -w / 2);
  EXPECT_EQ(form.HorizScroll->value(), port.ShiftX());
  EXPECT_EQ(form.VerScroll->value(), port.ShiftY());

  // setValue emits the same valueChanged signal as dragging the slider, so this takes the path
  // from the scroll bar to the view, the reverse of the check above.
  form.HorizScroll->setValue(15);  // the user scrolls
  EXPECT_EQ(port.ShiftX(), 15);

  // The scale is in world units per pixel, so zooming in divides it by 1.5. From here it goes s,
  // s/1.5 by the button, s by the wheel down, s/1.5 by the wheel up, and s by the other button.
  // The tolerance absorbs the rounding of the repeated factors.
  const long double scale = port.ScaleX();
  form.ZoomIn->click();
  EXPECT_NEAR(static_cast<double>(port.ScaleX()), static_cast<double>(scale / 1.5L), 1e-12);
  EXPECT_EQ(form.HorizScroll->value(), 0);  // the zoom took the scroll position into the origin
  Wheel(form.ShapeImage, -120);
  EXPECT_NEAR(static_cast<double>(port.ScaleX()), static_cast<double>(scale), 1e-12);
  Wheel(form.ShapeImage, 120);
  EXPECT_NEAR(static_cast<double>(port.ScaleX()), static_cast<double>(scale / 1.5L), 1e-12);
  form.ZoomOut->click();
  EXPECT_NEAR(static_cast<double>(port.ScaleX()), static_cast<double>(scale), 1e-12);

  form.ToolButton4->click();
  EXPECT_EQ(port.ScaleX(), 1);
  EXPECT_EQ(port.ScaleY(), 1);

  form.FitToScreen->click();
  const int left = port.WorldToPixelX(0);  // the model's left edge, with room for labels
  EXPECT_GT(left, 10);
  // World (0, 0) is the first vertex, so this pixel is the centre of its square. Black here shows
  // that the picture was painted with the transform the port now reports.
  EXPECT_EQ(Pixel(form, left, port.WorldToPixelY(0)), Name(kBlack));
}

TEST_F(ViewPortFormTest, F5AndTheNumbersButtonRedraw) {
  TViewPortForm form(&doc);
  form.SetMode(kGeometryMode);
  form.resize(300, 200);
  form.show();
  // setFocus gives a widget the keyboard focus only while its window is active, so the key press
  // below has to wait for that.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  doc.Vertex(1, 1);
  doc.Vertex(2, 2);
  form.FitToWindow();
  const int x = form.Port()->WorldToPixelX(2), y = form.Port()->WorldToPixelY(2);
  // The new vertex lies midway between the two fitted ones and so inside the picture. Its pixel is
  // checked before and after F5, which ties the change to the key press.
  const int v = doc.Vertex(1.5L, 1.5L);  // not drawn until the next redraw
  const int vx = form.Port()->WorldToPixelX(1.5L), vy = form.Port()->WorldToPixelY(1.5L);
  EXPECT_NE(Pixel(form, vx, vy), Name(kBlack));
  form.ShapeImage->setFocus();
  QTest::keyClick(form.ShapeImage, Qt::Key_F5);
  EXPECT_EQ(Pixel(form, vx, vy), Name(kBlack));
  EXPECT_GT(v, 0);

  // Four pixels right of and below the vertex is outside the small square and inside the large
  // one, so this one pixel tells the two sizes apart.
  EXPECT_EQ(Pixel(form, x + 4, y + 4), Name(kWhite));
  form.ShowNums->click();
  EXPECT_EQ(Pixel(form, x + 4, y + 4), Name(kBlack));  // the larger squares of numbered vertices
}

// A document that breaks on demand, as a damaged model would in the middle of
// a redraw: the window must report it, not let it unwind through Qt.
class FailingViewDocument : public testing::ViewTestDocument {
 public:
  static constexpr const char* kFailure = "Список вершин повреждён";
  // Switched on just around the event under test; building the model, the first painting and the
  // recovery run with it off.
  bool fail = false;

  // Both overrides check the flag before they delegate, so with fail off the class behaves exactly
  // as ViewTestDocument.
  Vertex_List& Vertices() override {
    Check();
    return ViewTestDocument::Vertices();
  }
  Skew_fields& Fields() override {
    Check();
    return ViewTestDocument::Fields();
  }

 private:
  void Check() const {
    if (fail) throw std::runtime_error(kFailure);
  }
};

TEST_F(ViewPortFormTest, FailuresInsideQtEventsShowAViewportBoxAndTheWindowGoesOn) {
  FailingViewDocument model;
  model.Vertex(0, 0);
  model.Vertex(10, 5);
  struct Case {
    const char* event;
    std::function<void(TViewPortForm&)> fire;
  };
  // The failing call starts from a real Qt event in each entry, since an exception must be caught
  // before it reaches Qt's dispatcher. The scroll bar gets a key instead of a setValue call for
  // the same reason: a direct call would unwind into the test and not through an event.
  const Case cases[] = {
      {"mouse move (the coordinates handler fails)",
       [](TViewPortForm& form) {
         const QPointF at(20, 20);
         QMouseEvent move(QEvent::MouseMove, at, form.ShapeImage->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
         QApplication::sendEvent(form.ShapeImage, &move);
       }},
      {"wheel", [](TViewPortForm& form) { Wheel(form.ShapeImage, 120); }},
      {"F5",
       [](TViewPortForm& form) {
         form.ShapeImage->setFocus();
         QTest::keyClick(form.ShapeImage, Qt::Key_F5);
       }},
      {"scroll bar key", [](TViewPortForm& form) { QTest::keyClick(form.HorizScroll, Qt::Key_Right); }},
      {"refresh button", [](TViewPortForm& form) { QTest::mouseClick(form.RefreshBtn, Qt::LeftButton); }},
      {"numbers button", [](TViewPortForm& form) { QTest::mouseClick(form.ShowNums, Qt::LeftButton); }},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // The recorder lives through the whole loop, so it is emptied before each window; otherwise
    // the count of one below would include earlier cases.
    services.messages.clear();
    TViewPortForm form(&model);
    form.SetMode(kGeometryMode);
    form.resize(300, 200);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.FitToWindow();
    // The mouse-move case depends on this handler to fail, as the failure is raised here and not
    // by an accessor of the document. It looks at the same flag, so moves outside the tested event
    // do no harm.
    form.ShowCoordinates = [&model](long double, long double) {
      if (model.fail) throw std::runtime_error(FailingViewDocument::kFailure);
    };
    // Kept just to compare addresses afterwards: reporting a failure must not replace the engine.
    const ViewPort* engine = form.Port();

    // The events are delivered before fire returns, so the flag covers the handler and is off
    // again before any later painting.
    model.fail = true;
    c.fire(form);
    model.fail = false;
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, FailingViewDocument::kFailure);
    EXPECT_EQ(services.messages[0].caption, "MORVIS viewport");
    EXPECT_EQ(services.messages[0].buttons, MessageButtons::Ok);

    // Still open, the same engine, and the next redraw paints the model.
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Port(), engine);
    // The numbers case may leave its button down. Switching it off lets the probe below meet a
    // plain vertex square without a number.
    form.ShowNums->setChecked(false);
    // The model is shared by the cases and keeps the vertices added to it. k moves the probe to x
    // = 1, 2, up to 6 for the sixth case, so the pixel cannot be black from an earlier vertex; y =
    // 2 keeps it within the fitted 10 x 5 model.
    const long double x = 1 + k++, y = 2;
    model.Vertex(x, y);
    QTest::mouseClick(form.RefreshBtn, Qt::LeftButton);
    EXPECT_EQ(Pixel(form, form.Port()->WorldToPixelX(x), form.Port()->WorldToPixelY(y)), Name(kBlack));
    form.ZoomIn->click();
    // Still one message: neither the refresh nor the zoom after the failure reported another.
    EXPECT_EQ(services.messages.size(), 1u);
  }
}

// Two areas side by side and a hole, in a 300 x 200 areas view.
class AreasPanelTest : public ViewPortFormTest {
 protected:
  AreasPanelTest() {
    doc.Loop({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    doc.Loop({{6, 0}, {10, 0}, {10, 4}, {6, 4}});
    doc.Loop({{0, 6}, {4, 6}, {4, 8}, {0, 8}});
    doc.Area(2, 2, "Левая", 0x00C000);
    doc.Area(8, 2, "Правая", 0xC00000);
    doc.Area(2, 7, "Дыра", 0x0000C0);
    // The numberings differ: list rows and fields count from 0, area records from 1. The
    // right-hand area is row 1, field 1 and record 2, while the hole is row 2, field 2 and record
    // 3. areas.Count() includes record 0 and is 4 for these three areas.
    doc.fields.GetItem(2)->SetHole(1);
    doc.areas.GetItem(2).MaterialName = "PZT";
    // Values of its own for the first area, so that the selection test can recognise them in the
    // boxes and the refusal test can see them restored.
    doc.areas.GetItem(1).MaxTriangleArea = 2.5L;
    doc.areas.GetItem(1).RotationAngle = 0.25L;
    form.resize(600, 400);
    form.SetMode(kAreasMode);
    form.show();
    // Fitted after the window is shown and in its mode, when the surface has its real size;
    // PressAt and the pixel probes rely on the resulting transform.
    form.FitToWindow();
  }

  /// A left press on the areas view at a world point.
  void PressAt(long double x, long double y) {
    // The point is converted with the transform of the moment, so a press still hits the same
    // world point after a zoom or a scroll.
    const QPoint at(form.Port()->WorldToPixelX(x), form.Port()->WorldToPixelY(y));
    QTest::mouseClick(form.ShapeImage, Qt::LeftButton, Qt::NoModifier, at);
  }
  void Select(int row) { form.AreaList->setCurrentRow(row); }
  void Unselect() {
    // Item views receive their mouse events on the viewport widget, not on the list itself. A
    // right press there drops the selection, which leaves the current row at -1.
    QTest::mouseClick(form.AreaList->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
  }

  // Declared in the derived class, so it is built after doc and destroyed before it; the window
  // must not outlive the document it points to. At this moment doc is still empty, and the
  // constructor body fills it before entering the areas mode.
  TViewPortForm form{&doc};
};

TEST_F(AreasPanelTest, ListShowsEveryRecordWithItsMaterial) {
  ASSERT_EQ(form.AreaList->count(), 3);
  EXPECT_EQ(form.AreaList->item(0)->text().toStdString(), "Левая   (Материал не задан)");
  EXPECT_EQ(form.AreaList->item(1)->text().toStdString(), "Правая   (PZT)");
  EXPECT_EQ(form.AreaList->item(2)->text().toStdString(), "Дыра   (Материал не задан)");
  EXPECT_FALSE(form.Ux->isEnabled());  // nothing selected yet
  EXPECT_FALSE(form.MaxArea->Enabled());
}

TEST_F(AreasPanelTest, SelectingAnEntryShowsItsRecord) {
  Select(0);
  EXPECT_EQ(form.AreaName->text().toStdString(), "Левая");
  // The boxes stand for DofFlags in the order Ux, Uy, Uz, Phi, Psi, Thau. The area has {1, 1, 0,
  // 1, 0, 0}, so Ux, Uy and Phi are ticked.
  EXPECT_TRUE(form.Ux->isEnabled() && form.Ux->isChecked());
  EXPECT_TRUE(form.Uy->isChecked());
  EXPECT_FALSE(form.Uz->isChecked());
  EXPECT_TRUE(form.Phi->isChecked());
  EXPECT_FALSE(form.Psi->isChecked() || form.Thau->isChecked());
  EXPECT_DOUBLE_EQ(form.MaxArea->Value(), 2.5);
  EXPECT_DOUBLE_EQ(form.AngleValue->Value(), 0.25);
  EXPECT_EQ(doc.areas.GetItem(1).MaxTriangleArea, 2.5L);  // showing a record writes nothing back
  EXPECT_FALSE(form.AreaColor->Hatched());
  EXPECT_EQ(ColourValueOf(form.AreaColor->Colour()), 0x00C000);
  EXPECT_FALSE(form.MarkHole->isChecked());
  EXPECT_EQ(doc.fields.GetItem(0)->Selected(), 1);
  EXPECT_EQ(doc.fields.GetItem(1)->Selected(), 0);

  Select(2);  // the hole
  EXPECT_TRUE(form.AreaColor->Hatched());
  EXPECT_TRUE(form.MarkHole->isChecked());
  // A hole has no material or mesh of its own to describe, so its conditions and element bound
  // cannot be edited.
  EXPECT_FALSE(form.ConditionMask->isEnabled());
  EXPECT_FALSE(form.MaxArea->Enabled());
}

TEST_F(AreasPanelTest, EditsChangeTheSelectedRecordOnly) {
  Select(1);
  // The two clicks flip the first and the last flag: {1, 1, 0, 1, 0, 0} becomes {0, 1, 0, 1, 0,
  // 1}.
  form.Ux->click();
  form.Thau->click();
  // One number is typed with a comma and the other with a point; both must be read as decimal
  // separators.
  form.MaxArea->SetText("0,75");
  form.AngleValue->SetText("1.5");
  const SubAreaPoint& right = doc.areas.GetItem(2);
  EXPECT_EQ(right.DofFlags, (std::array<std::int32_t, 6>{0, 1, 0, 1, 0, 1}));
  EXPECT_DOUBLE_EQ(static_cast<double>(right.MaxTriangleArea), 0.75);
  EXPECT_DOUBLE_EQ(static_cast<double>(right.RotationAngle), 1.5);
  EXPECT_EQ(doc.areas.GetItem(1).DofFlags, (std::array<std::int32_t, 6>{1, 1, 0, 1, 0, 0}));
}

// A negative bound, which the mesher would take as none, is refused and the
// box shows the area's bound again; 0 (the mesher's default) is taken.
TEST_F(AreasPanelTest, ANegativeMaximumElementAreaIsRefused) {
  Select(0);
  struct Case {
    const char* typed;
    long double stored;
    const char* shown;
    size_t messages;
  };
  // The cases build on each other. -5 leaves the 2.5 set by the fixture, 0 is stored, -0,5 leaves
  // that 0, and 1,5 is stored. A refused entry is replaced by the record's value in the box's own
  // format, hence 2.50000000E+0000, while an accepted one stays as typed.
  for (const Case& c : {Case{"-5", 2.5L, "2.50000000E+0000", 1}, Case{"0", 0, "0", 0},
                        Case{"-0,5", 0, "0", 1}, Case{"1,5", 1.5L, "1,5", 0}}) {
    SCOPED_TRACE(c.typed);
    services.messages.clear();
    form.MaxArea->SetText(c.typed);
    EXPECT_EQ(doc.areas.GetItem(1).MaxTriangleArea, c.stored);
    EXPECT_EQ(form.MaxArea->GetText(), c.shown);
    EXPECT_EQ(services.messages.size(), c.messages);
  }
}

// A bound or an angle the solver input files cannot carry is refused naming
// the value, and the box shows the area's value again. Before, it was kept,
// and a project saved with it could not be opened again.
TEST_F(AreasPanelTest, AValueTheSolverFilesCannotCarryIsRefused) {
  Select(0);
  form.MaxArea->SetText("1,5");
  form.AngleValue->SetText("30");
  const SubAreaPoint& area = doc.areas.GetItem(1);
  // 1E200 lies above the upper limit of 1E+99 and 1E-120 below the lower one of 1E-99. Both are
  // ordinary floating-point numbers, so it is the range check that has to refuse them, not the
  // parsing.
  for (const char* typed : {"1E200", "1E-120"}) {
    SCOPED_TRACE(typed);
    services.messages.clear();
    form.MaxArea->SetText(typed);
    form.AngleValue->SetText(typed);
    EXPECT_EQ(area.MaxTriangleArea, 1.5L);
    EXPECT_EQ(area.RotationAngle, 30.0L);
    // Comparing the whole list also fixes the order and the number of messages: one for the bound,
    // then one for the angle.
    EXPECT_EQ(services.MessageTexts(),
              (std::vector<std::string>{"Максимальная площадь элемента " + std::string(typed) +
                                            " не помещается в файлы решателя: нужен 0 или число от 1E-99 до 1E+99",
                                        "Угол " + std::string(typed) +
                                            " не помещается в файлы решателя: нужен 0 или число от 1E-99 до 1E+99 "
                                            "по модулю"}));
  }
}

TEST_F(AreasPanelTest, WithoutASelectionEditsChangeNothing) {
  Select(0);
  Unselect();
  EXPECT_EQ(form.AreaList->currentRow(), -1);
  EXPECT_FALSE(form.Ux->isEnabled());
  // click() does nothing on a disabled button, so the box must be enabled first for its handler to
  // run at all.
  form.Ux->setEnabled(true);  // even a control reached somehow stores nothing
  form.Ux->click();
  form.MaxArea->SetEnabled(true);
  form.MaxArea->SetText("99");
  // Starts at 1 because record 0 does not describe an area.
  for (int i = 1; i < doc.areas.Count(); ++i) {
    EXPECT_EQ(doc.areas.GetItem(i).DofFlags, (std::array<std::int32_t, 6>{1, 1, 0, 1, 0, 0})) << i;
    EXPECT_NE(doc.areas.GetItem(i).MaxTriangleArea, 99) << i;
  }
  // One character is typed, so one message is expected. The list also shows that the edits of the
  // flag and the bound above were dropped without a message.
  QTest::keyClicks(form.AreaName, "x");
  EXPECT_EQ(services.MessageTexts(), std::vector<std::string>{"Сначала необходимо выбрать область"});
}

TEST_F(AreasPanelTest, RedrawsKeepTheSelection) {
  Select(1);
  form.ZoomIn->click();
  form.RefreshBtn->click();
  EXPECT_EQ(form.AreaList->currentRow(), 1);
  // The highlighted row alone would not prove much; the click shows that edits still reach record
  // 2 after the redraws.
  form.Ux->click();
  EXPECT_EQ(doc.areas.GetItem(2).DofFlags[0], 0);
}

TEST_F(AreasPanelTest, NameEditsAndEnter) {
  Select(0);
  form.AreaName->clear();
  QTest::keyClicks(form.AreaName, "Top");
  // Typing changes the record at once, but the list keeps the old caption until Return is pressed.
  EXPECT_EQ(doc.areas.GetItem(1).Name, "Top");
  EXPECT_EQ(form.AreaList->item(0)->text().toStdString(), "Левая   (Материал не задан)");
  QTest::keyClick(form.AreaName, Qt::Key_Return);
  EXPECT_EQ(form.AreaList->item(0)->text().toStdString(), "Top   (Материал не задан)");
}

TEST_F(AreasPanelTest, ColourAndHoleMark) {
  Select(0);
  // Takes the place of the colour dialog. It is offered the neutral grey and not the area's
  // present green.
  form.ChooseColor = [](const QColor& initial) -> std::optional<QColor> {
    EXPECT_EQ(initial, QColor(0x80, 0x80, 0x80));
    return QColor(Qt::black);
  };
  QTest::mouseClick(form.AreaColor, Qt::LeftButton);
  // Black is not stored as chosen: the record, the polygon and the swatch must agree on the
  // lighter 0x606060.
  EXPECT_EQ(doc.areas.GetItem(1).Color, 0x606060);
  EXPECT_EQ(doc.fields.GetItem(0)->GetColor(), 0x606060);
  EXPECT_EQ(ColourValueOf(form.AreaColor->Colour()), 0x606060);

  // The hole mark is kept twice, in the record and in the polygon, and both must change together.
  form.MarkHole->click();
  EXPECT_EQ(doc.areas.GetItem(1).IsHole, 1);
  EXPECT_EQ(doc.fields.GetItem(0)->IsHole(), 1);
  EXPECT_TRUE(form.AreaColor->Hatched());
  form.MarkHole->click();
  EXPECT_EQ(doc.areas.GetItem(1).IsHole, 0);
  EXPECT_FALSE(form.AreaColor->Hatched());
}

TEST_F(AreasPanelTest, AreasPictureFollowsTheSelection) {
  Select(0);
  const int x = form.Port()->WorldToPixelX(3), y = form.Port()->WorldToPixelY(3);
  int hatch = 0;
  // A single pixel could fall between two hatch lines, so thirteen neighbours in a row are
  // examined: at least one must differ from the plain fill while the area is selected, and none
  // once it is not. The point (3, 3) keeps clear of the seed point at (2, 2) and of the edges.
  for (int i = -6; i <= 6; ++i) hatch += Pixel(form, x + i, y) != Name(0x00C000);
  EXPECT_GT(hatch, 0);  // the selected area is hatched
  Select(1);
  for (int i = -6; i <= 6; ++i) EXPECT_EQ(Pixel(form, x + i, y), Name(0x00C000));
}

TEST_F(AreasPanelTest, PressingAnAreaSelectsItsEntry) {
  PressAt(8, 1);
  EXPECT_EQ(form.AreaList->currentRow(), 1);
  EXPECT_EQ(form.AreaName->text().toStdString(), "Правая");
  EXPECT_EQ(form.ShapeImage->toolTip().toStdString(), "ZOrder=0");
  // (5, 5) lies in the gap: the lower areas end at x = 4 and start again at x = 6, and the hole
  // begins at y = 6.
  PressAt(5, 5);  // outside every area: the kernel keeps the field selected
  EXPECT_EQ(form.AreaList->currentRow(), 1);
}

TEST_F(AreasPanelTest, AddButtonAddsTheAreaAroundTheNextPress) {
  doc.Loop({{6, 6}, {10, 6}, {10, 8}, {6, 8}});
  form.AddArea->click();
  EXPECT_TRUE(form.Port()->AddAreaPending);
  form.AddArea->click();  // released again: no area wished for
  EXPECT_FALSE(form.Port()->AddAreaPending);
  form.AddArea->click();
  // (8, 7) is inside the loop just added, which has no area yet. The press uses up the request, so
  // the button comes up by itself and the new area becomes the selected entry.
  PressAt(8, 7);
  EXPECT_FALSE(form.AddArea->isChecked());
  ASSERT_EQ(form.AreaList->count(), 4);
  EXPECT_EQ(form.AreaList->item(3)->text().toStdString(), "\tБез имени   (Материал не задан)");
  EXPECT_EQ(form.AreaList->currentRow(), 3);
}

TEST_F(AreasPanelTest, StepsWrapAroundTheList) {
  // Nothing is selected at first, so the row is -1 and the step forward leads to 0. The step back
  // from 0 wraps to the last row, 2, and the next one forward wraps to 0 again.
  form.GoNext->click();
  EXPECT_EQ(form.AreaList->currentRow(), 0);
  form.GoPrev->click();
  EXPECT_EQ(form.AreaList->currentRow(), 2);
  form.GoNext->click();
  EXPECT_EQ(form.AreaList->currentRow(), 0);
  EXPECT_EQ(form.AreaName->text().toStdString(), "Левая");
}

TEST_F(AreasPanelTest, DeleteAsksAndRemovesRecordAndPolygon) {
  Select(1);
  // The replies are queued before the click because the question is asked while the click is being
  // handled. After No the records must be untouched, so the same entry can be deleted by the
  // second click.
  services.answers.push_back(MessageAnswer::No);
  form.DelArea->click();
  EXPECT_EQ(doc.areas.Count(), 4);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, "Вы действительно хотите удалить описание подобласти \"Правая\" ?");
  EXPECT_EQ(services.messages[0].caption, "MORVIS composite manager");

  services.answers.push_back(MessageAnswer::Yes);
  form.DelArea->click();
  EXPECT_EQ(doc.areas.Count(), 3);
  EXPECT_EQ(doc.fields.Count(), 2);
  // The records close up after the deletion: the hole moves from record 3 to record 2.
  EXPECT_EQ(doc.areas.GetItem(2).Name, "Дыра");
  ASSERT_EQ(form.AreaList->count(), 2);
  EXPECT_EQ(form.AreaList->currentRow(), -1);
  EXPECT_FALSE(form.Ux->isEnabled());
  EXPECT_FALSE(form.AngleValue->Enabled());
}

TEST_F(ViewPortFormTest, DeletingTheOnlyAreaLeavesAnEmptyDisabledPanel) {
  doc.Loop({{0, 0}, {4, 0}, {4, 4}});
  // The loop is a triangle below the diagonal y = x, and (3, 1) is inside it. The (2, 2) used for
  // the squares would lie on the slanted edge.
  doc.Area(3, 1, "Одна", 0x00C000);
  TViewPortForm form(&doc);
  form.SetMode(kAreasMode);
  form.show();
  form.FitToWindow();
  form.AreaList->setCurrentRow(0);
  form.DelArea->click();  // answered Yes
  EXPECT_EQ(form.AreaList->count(), 0);
  EXPECT_FALSE(form.Ux->isEnabled());
  EXPECT_FALSE(form.MaxArea->Enabled());
  EXPECT_EQ(doc.fields.Count(), 0);
}

TEST_F(AreasPanelTest, ChoosingAMaterialCopiesItsRecord) {
  testing::TempDir folder;
  InitializeMaterialBase(folder / "Materials.mb");
  MaterialObject& base = *GlobalMaterialBase();
  // WriteCurrent fills the current record, so the base has to move to the newly appended one
  // first; otherwise an existing material would be overwritten.
  const auto add = [&](const char* name, std::int32_t type) {
    MaterialRecord r = DefaultMaterialRecord();
    r.Name = name;
    r.TYPE = type;
    r.DENS = 1000;
    base.AppendEmpty();
    base.GoLast();
    base.WriteCurrent(r);
  };
  add("Удалён", kIsotropicMaterial);
  base.SetCurrentIndex(0);
  base.DeleteCurrent();  // record 0 is no longer listed: positions and record numbers differ
  add("PZT", kPiezoceramicMaterial);
  add("Вода", kAcousticMedium);
  // The window was built before this base existed, so its list of names is filled by hand here.
  form.FillMaterialNames();
  ASSERT_EQ(form.AreaMaterialName->count(), 2);

  // activated is the signal for a choice made by the user; setting the index from code would not
  // send it.
  emit form.AreaMaterialName->activated(1);  // nothing selected
  EXPECT_EQ(services.MessageTexts(), std::vector<std::string>{"Please select AREA"});
  EXPECT_EQ(doc.areas.GetItem(1).MaterialName, "Материал не задан");

  Select(0);
  emit form.AreaMaterialName->activated(1);
  const SubAreaPoint& left = doc.areas.GetItem(1);
  EXPECT_EQ(left.MaterialName, "Вода");
  // Position 1 in the box is record 2 of the base, because the deleted record 0 is skipped in the
  // box but still counted in the base.
  EXPECT_EQ(left.MaterialIndex, 2);
  EXPECT_EQ(left.Material.TYPE, kAcousticMedium);
  EXPECT_EQ(left.DofFlags, (std::array<std::int32_t, 6>{0, 0, 0, 0, 1, 0}));
  EXPECT_EQ(form.AreaList->item(0)->text().toStdString(), "Левая   (Вода)");
  EXPECT_EQ(form.AreaList->currentRow(), 0);
  EXPECT_TRUE(form.Psi->isChecked());
  EXPECT_FALSE(form.Ux->isChecked());

  emit form.AreaMaterialName->activated(0);
  EXPECT_EQ(left.MaterialName, "PZT");
  EXPECT_EQ(left.MaterialIndex, 1);
  EXPECT_EQ(left.DofFlags, (std::array<std::int32_t, 6>{0, 0, 0, 0, 1, 0}));  // only a medium sets flags
  // Releases the global base while the temporary folder with its file still exists, and leaves
  // none behind for other tests.
  FinalizeMaterialBase();
}

TEST_F(ViewPortFormTest, PressesOnTheResultViewChangeNothing) {
  doc.Loop({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  doc.Area(2, 2, "Одна", 0x00C000);
  // Cleared explicitly, so that a press which selected the polygon would be noticed.
  doc.fields.GetItem(0)->SetSelected(0);
  TViewPortForm form(&doc);
  form.resize(400, 300);
  form.SetMode(kPostProcessingMode);
  form.show();
  form.FitToWindow();
  const QPoint inside(form.Port()->WorldToPixelX(1), form.Port()->WorldToPixelY(1));
  const std::string before = Pixel(form, inside.x(), inside.y());
  QTest::mouseClick(form.ShapeImage, Qt::LeftButton, Qt::NoModifier, inside);
  EXPECT_EQ(doc.fields.GetItem(0)->Selected(), 0);
  EXPECT_EQ(Pixel(form, inside.x(), inside.y()), before);
}

TEST_F(ViewPortFormTest, CommandSMarksAnEdgeAndAKeyPointInTheGeometryView) {
  Object_2D document;
  for (auto [x, y] : {std::pair{0, 0}, {4, 0}, {4, 4}}) document.Vertices.AddVertex(x, y, 0);
  document.Edges.AddEdge(1, 2);
  document.Edges.AddEdge(2, 3);
  document.Edges.AddEdge(3, 1);
  const std::unique_ptr<ViewDocument> view = MakeDocumentView(document);
  // Both registries are global, so they are emptied before the view-port commands are registered
  // and again at the end.
  FormalCommands().Clear();
  CommandHandlers().Clear();
  RegisterViewPortCommands();
  {
    // The inner block closes the window before the check on GeometryViewPort() and well before
    // view and document are destroyed.
    TViewPortForm form(view.get());
    form.resize(300, 200);
    form.SetMode(kGeometryMode);
    form.show();
    form.FitToWindow();
    ASSERT_EQ(GeometryViewPort(), form.Port());
    const ViewPort& port = *form.Port();
    // The command changes the marks and merely returns a refresh flag; painting is left to the
    // caller, so the helper redraws before the pixels are read.
    const auto run = [&](const char* line) {
      std::string result, message;
      int flags = 0;
      EXPECT_EQ(ExecuteCommandLine(&document, line, result, message, flags, 0, 0), kCommandDone) << message;
      EXPECT_EQ(flags, kRefreshGeometry);
      form.Redraw(true);  // what the refresh flag asks of the geometry view
    };
    // Edge 1 runs from (0, 0) to (4, 0), so its middle (2, 0) is clear of the vertex squares at
    // the ends. Key point 3 is at (4, 4).
    const int edge_x = port.WorldToPixelX(2), edge_y = port.WorldToPixelY(0);
    const int kp_x = port.WorldToPixelX(4), kp_y = port.WorldToPixelY(4);
    EXPECT_EQ(Pixel(form, edge_x, edge_y), Name(kBlack));
    run("S,1");
    EXPECT_EQ(port.SelectedEdge, 1);
    EXPECT_EQ(Pixel(form, edge_x, edge_y), Name(0x0000FF));
    run("S,3,TYPE=KP");
    EXPECT_EQ(port.SelectedVertex, 3);
    EXPECT_EQ(Pixel(form, kp_x, kp_y), Name(0x0000FF));
    // Without TYPE the number means an edge. Naming the marked edge again takes the mark off, so
    // SelectedEdge returns to 0.
    run("S,1");
    EXPECT_EQ(Pixel(form, edge_x, edge_y), Name(kBlack));
    EXPECT_EQ(port.SelectedEdge, 0);
  }
  EXPECT_EQ(GeometryViewPort(), nullptr);  // a closed window leaves no engine behind
  FormalCommands().Clear();
  CommandHandlers().Clear();
  // document is local to this test, so the global pointer must not keep its address.
  CurrentDocument = nullptr;
}

}  // namespace
}  // namespace morvis
