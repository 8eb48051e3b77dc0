// Texts whole and in sight, offscreen in the running program: each dialog
// below, at the size it opens with, shows every label, button, tab, heading
// and entry whole and fits a 1280 × 800 screen, with the unit of every field
// that takes one; and the result view, whatever its size, prints nothing
// under the navigator pad.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QRegularExpression>
#include <QToolButton>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <functional>
#include <memory>

#include "kernel/global/view_options.h"
#include "solving/results/result_view_list.h"
#include "ui/editing/interval_dispatcher.h"
#include "ui/results/post_proc_params_form.h"
#include "ui/results/results_panel.h"
#include "ui/results/time_history_form.h"
#include "ui/shell/mv_console.h"
#include "ui/startup/testing/running_main_window.h"
#include "ui/testing/text_fit.h"
#include "ui/views/view_port_form.h"
#include "ui/windows/navigator/navigator_pad.h"
#include "ui/windows/solverconfig/solver_parameter_dialogs.h"
#include "ui/windows/tests/modal_answers.h"
#include "ui/windows/taskmanager/task_manager.h"
#include "ui/windows/window_actions.h"

namespace morvis {
namespace {

constexpr QSize kSmallScreen(1280, 800);

class WindowTextsTest : public testing::RunningMainWindowTest {
 protected:
  void SetUp() override { StartProgram(/*show=*/false); }

  // Every text whole, the window within the small screen.
  static void ExpectWhole(QWidget& window, const std::string& what) {
    SCOPED_TRACE(what);
    for (const std::string& cut : testing::CutTexts(window)) ADD_FAILURE() << cut;
    EXPECT_LE(window.frameGeometry().width(), kSmallScreen.width());
    EXPECT_LE(window.frameGeometry().height(), kSmallScreen.height() - 40);  // a task bar
  }
};

TEST_F(WindowTextsTest, DialogsShowEveryTextWholeWithItsUnit) {
  struct Case {
    const char* what;
    std::function<std::unique_ptr<QWidget>()> open;
  };
  const Case cases[] = {
      {"eigen solver, interval of frequencies",
       [this] {
         // Opened on chosen frequencies, then switched: the band's rows come in.
         auto dialog = std::make_unique<TData19form>(form);
         dialog->show();
         QApplication::processEvents();
         dialog->FrequencyItems[1]->click();
         return dialog;
       }},
      {"eigen solver, chosen frequencies", [this] { return std::make_unique<TData19form>(form); }},
      {"post-processor, plane", [this] { return std::make_unique<TPostProcParams>(form); }},
      {"post-processor, axisymmetric",
       [this] {
         auto dialog = std::make_unique<TPostProcParams>(form);
         dialog->ShowFieldNames(true);
         return dialog;
       }},
      {"post-processor, element page",
       [this] {
         auto dialog = std::make_unique<TPostProcParams>(form);
         dialog->ShowFieldNames(true);
         dialog->Pages->setCurrentIndex(1);
         return dialog;
       }},
      {"task manager",
       [this] {
         return std::make_unique<TTaskManager>(run.environment.app_dir() / "morvis_tasks.ini",
                                               run.environment.solvers(), form);
       }},
      {"frequency intervals",
       [this] {
         return std::make_unique<TIntervalDispatcher>(IntervalKind::kFrequency, *document,
                                                      [](const std::string&) { return 0; }, form);
       }},
      {"time intervals",
       [this] {
         return std::make_unique<TIntervalDispatcher>(IntervalKind::kTime, *document,
                                                      [](const std::string&) { return 0; }, form);
       }},
  };
  for (const Case& c : cases) {
    std::unique_ptr<QWidget> window = c.open();
    ExpectWhole(*window, c.what);
  }

  // The units: the eigen solver's shift and band are typed in Hz (its input
  // file gets them times 2π), the frequency intervals in Hz, the time
  // intervals in s.
  TData19form eigen;
  eigen.FrequencyItems[1]->click();
  for (QLabel* label : {eigen.W1Label, eigen.W2Label}) EXPECT_TRUE(label->text().endsWith(QString::fromUtf8(", Гц")));
  bool shear_unit = false;
  for (const QLabel* label : eigen.findChildren<QLabel*>())
    shear_unit |=
        label->text().startsWith(QString::fromUtf8("Сдвиг")) && label->text().endsWith(QString::fromUtf8(", Гц"));
  EXPECT_TRUE(shear_unit);
  const struct {
    IntervalKind kind;
    const char* unit;
  } intervals[] = {{IntervalKind::kFrequency, "Гц"}, {IntervalKind::kTime, "с"}};
  for (const auto& i : intervals) {
    TIntervalDispatcher editor(i.kind, *document, [](const std::string&) { return 0; });
    for (int column : {0, 1}) {
      const QString header = editor.IntervalGrid->horizontalHeaderItem(column)->text();
      EXPECT_TRUE(header.endsWith(QString::fromUtf8(", ") + QString::fromUtf8(i.unit))) << header.toStdString();
    }
  }

  // An axisymmetric task's fields by their own names.
  TPostProcParams post;
  post.ShowFieldNames(true);
  EXPECT_EQ(post.NodeOptions->item(2)->text().toStdString(), "Eps_rr, Eps_θθ, Eps_zz, Eps_rz, Er, Ez");
  EXPECT_EQ(post.ElemOptions->item(1)->text().toStdString(), "Sigma_rr, Sigma_θθ, Sigma_zz, Sigma_rz, Dr, Dz");
  post.ShowFieldNames(false);
  EXPECT_EQ(post.NodeOptions->item(2)->text().toStdString(), "Eps_xx, Eps_yy, Eps_xy, Ex, Ey");
}

// The program's button opens the window under the names of the task's own
// post-processor: a body of revolution's (MODALSYMM, fieldaxi4), then a
// plane body's (STATPLANE, fieldplane4).
TEST_F(WindowTextsTest, PostprocessorParametersNameTheFieldsOfTheTasksGeometry) {
  const struct {
    const char* task;
    const char* strains;
  } cases[] = {{"MODALSYMM", "Eps_rr, Eps_θθ, Eps_zz, Eps_rz, Er, Ez"},
               {"STATPLANE", "Eps_xx, Eps_yy, Eps_xy, Ex, Ey"}};
  for (const auto& c : cases) {
    document->TaskType = c.task;
    testing::ModalAnswers answers;  // one each: the window is the same one every time
    std::string shown;
    answers.Then<TPostProcParams>([&](TPostProcParams& window) {
      shown = window.NodeOptions->item(2)->text().toStdString();
      for (const std::string& cut : testing::CutTexts(window)) ADD_FAILURE() << c.task << ": " << cut;
      window.reject();
    });
    form->RunWindowAction("PostprocessorParameters");
    EXPECT_EQ(shown, c.strains) << c.task;
    EXPECT_EQ(answers.unanswered, 0);
  }
}

// The pad sits in the screen's bottom right corner, over the main window
// when that fills the screen: the result view's panel keeps its texts
// (the chosen mode's line above all) clear of it, at every size, maximised
// or placed, and again when the pad is dragged elsewhere.
TEST_F(WindowTextsTest, ResultViewPrintsNothingUnderTheNavigator) {
  TMorvisDaosForm* pad = NavigatorPad(*form);
  ASSERT_NE(pad, nullptr);
  TViewPortForm* view = form->Views().Get(ViewWindow::kResult);
  ASSERT_NE(view, nullptr);
  form->show();
  form->ShowStage(3);
  ViewOptions().TaskType = 3;
  ViewOptions().Frequencies = {718812.9, 1020304.5};
  document->Solved = true;
  ResultViewList& list = ResultView();
  list.EigenCaption = "Собственные частоты";
  list.EigenList = {"1. Частота = 7.18812900e+05", "2. Частота = 1.02030450e+06"};
  list.Visible = true;
  list.ItemIndex = 0;
  TResultsPanel* panel = view->ResultsPanel();
  ASSERT_NE(panel, nullptr);
  panel->SyncStepList();

  for (const QSize screen : {QSize(1200, 800), kSmallScreen, QSize(1024, 640), QSize(1600, 1000)})
    for (const bool maximised : {true, false}) {
      SCOPED_TRACE(std::to_string(screen.width()) + "x" + std::to_string(screen.height()) +
                   (maximised ? " maximised" : " placed"));
      form->setGeometry(0, 0, screen.width(), screen.height());
      auto* frame = qobject_cast<QMdiSubWindow*>(view->parentWidget());
      ASSERT_NE(frame, nullptr);
      if (maximised)
        frame->showMaximized();
      else
        form->ShowStage(3);
      const QRect outer = form->frameGeometry();
      pad->move(outer.right() - pad->width() - 3, outer.bottom() - pad->height() - 3);
      QApplication::processEvents();
      ASSERT_TRUE(panel->EigenHint->isVisibleTo(view));
      EXPECT_EQ(panel->EigenHint->text().toStdString(), "Форма 1: ω = 718812.9 рад/с, f = 114.40 кГц");
      const std::vector<testing::ShownText> texts = testing::ShownTexts(*view);
      bool hint_listed = false;
      for (const testing::ShownText& text : texts) {
        hint_listed |= text.text == panel->EigenHint->text();
        EXPECT_FALSE(text.screen_rect.intersects(pad->frameGeometry())) << text.text.toStdString() << " under the pad";
      }
      EXPECT_TRUE(hint_listed);
      for (const std::string& cut : testing::CutTexts(*panel)) ADD_FAILURE() << cut;
    }
  ViewOptions().Frequencies.clear();
  list.Clear();
}

// The titles of the dialogs the console and the package items open, and the
// chart's copy button with its menu, are the program's own Russian words,
// not the English defaults of the toolkit or of old forms.
TEST_F(WindowTextsTest, TheConsolesDialogsThePackageChooserAndTheChartsCopyAreInRussian) {
  const auto russian = [](const QString& text) {
    return !text.isEmpty() && text.contains(QRegularExpression("[А-Яа-я]")) &&
           !text.contains(QRegularExpression("[A-Za-z]"));
  };
  TMVConsole& console = *run.program.Console();
  console.show();
  struct Case {
    const char* what;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"console: Из файла ...", [&] { console.LoadButton->click(); }},
      {"console: В файл ...", [&] { console.SaveButton->click(); }},
      {"Сохранить пакет", [&] { form->Action("SavePackage")->trigger(); }},
      {"Загрузить пакет", [&] { form->Action("LoadPackage")->trigger(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::ModalAnswers answers;
    QString title;
    answers.Then<QDialog>([&](QDialog& dialog) {
      title = dialog.windowTitle();
      dialog.reject();
    });
    c.open();
    ASSERT_TRUE(answers.Done());
    EXPECT_TRUE(russian(title)) << title.toStdString();
  }

  TTimeHistoryPostprocForm* chart = OpenTimeHistoryWindow();
  ASSERT_NE(chart, nullptr);
  EXPECT_TRUE(russian(chart->AsBitmap->text())) << chart->AsBitmap->text().toStdString();
  ASSERT_NE(chart->AsBitmap->menu(), nullptr);
  for (const QAction* item : chart->AsBitmap->menu()->actions())
    EXPECT_TRUE(russian(item->text())) << item->text().toStdString();
  chart->close();
}

}  // namespace
}  // namespace morvis
