// The time-history chart: histories read from step files written by hand,
// the labels and the text export, and the window plotting chosen nodes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kernel/global/view_options.h"
#include "kernel/testing/recording_services.h"
#include "platform/exchange_numbers.h"
#include "solving/results/run_identity.h"
#include "solving/results/solve_watchers.h"
#include "solving/results/step_files.h"
#include "ui/results/tests/solved_square.h"
#include "ui/results/time_history.h"
#include "ui/results/time_history_form.h"
#include "ui/testing/gui_test_app.h"
#include "ui/views/view_port_form.h"
#include "ui/views/view_surface_widget.h"
#include "ui/viewport/document/object_2d_view.h"
#include "ui/viewport/engine/view_port.h"

namespace morvis {
namespace {

using Points = std::vector<std::pair<double, double>>;

Points AsPairs(const std::vector<HistoryPoint>& points) {
  Points pairs;
  for (const HistoryPoint& p : points) pairs.emplace_back(p.x, p.y);
  return pairs;
}

class TimeHistoryTest : public ::testing::Test {
 protected:
  TimeHistoryTest() {
    testing::GuiApplication();
    ViewOptions() = ViewOptionsRecord{};
    // Three time steps; node n has u = n·t, v = -t, phi = 10 n, psi = 1.
    for (int step = 1; step <= 3; ++step) {
      const double t = 0.5 * step;
      square.WriteTimeStep(step, t, [t](int n) {
        return std::to_string(n * t) + " " + std::to_string(-t) + " " + std::to_string(10 * n) + " 1";
      });
    }
  }
  ~TimeHistoryTest() override {
    // Closed also when a check failed, so the later tests start without it.
    if (opened_) opened_->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ViewOptions() = ViewOptionsRecord{};
  }
  /// A click on `node` while no window is active: the window it opens.
  TTimeHistoryPostprocForm* OpenedByClickOn(int node) {
    TimeHistoryNodeHook(node, 0, 10);
    opened_ = TimeHistoryHookTarget();
    return opened_;
  }
  Points Read(int node, int quantity, int kind, long double factor = 1) {
    return AsPairs(ReadNodeHistory(node, quantity, kind, factor, [this](const std::string& text) {
      messages.push_back(text);
    }));
  }

  testing::SolvedSquare square;
  std::vector<std::string> messages;
  QPointer<TTimeHistoryPostprocForm> opened_;
};

TEST_F(TimeHistoryTest, EachQuantityOfANodeOverTheSteps) {
  struct Case {
    int quantity;
    Points points;
  };
  const Case cases[] = {
      {0, {{0.5, 1.0}, {1.0, 2.0}, {1.5, 3.0}}},      // U of node 2
      {1, {{0.5, -0.5}, {1.0, -1.0}, {1.5, -1.5}}},   // V
      {2, {{0.5, 20}, {1.0, 20}, {1.5, 20}}},         // Phi
      {4, {{0.5, 0}, {1.0, 0}, {1.5, 0}}},            // ImU: none in a time run
      {8, {{0.5, std::sqrt(1.25)}, {1.0, std::sqrt(5.0)}, {1.5, std::sqrt(11.25)}}},  // UVSum
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kHistoryQuantities[static_cast<size_t>(c.quantity)]);
    const Points got = Read(2, c.quantity, 5);
    ASSERT_EQ(got.size(), c.points.size());
    for (size_t k = 0; k < got.size(); ++k) {
      EXPECT_DOUBLE_EQ(got[k].first, c.points[k].first);
      EXPECT_NEAR(got[k].second, c.points[k].second, 1e-12);
    }
  }
  // Lengths in the project's unit, potentials as they are.
  EXPECT_DOUBLE_EQ(Read(2, 0, 5, 1000)[0].second, 1000);
  EXPECT_DOUBLE_EQ(Read(2, 2, 5, 1000)[0].second, 20);
  EXPECT_TRUE(messages.empty());

  // Harmonic steps: real and imaginary parts; a derived value from its own file.
  square.WriteSolverFile("00000001.eg", "100\r\n1 1 2 3 4 5 6 7 8\r\n");
  square.WriteSolverFile("00000001UZ_P.eg", "100\r\n1 42\r\n");
  EXPECT_EQ(Read(1, 4, 4), (Points{{100, 2}}));  // ImU
  EXPECT_EQ(Read(1, 7, 4), (Points{{100, 8}}));  // ImPsi
  EXPECT_EQ(Read(1, 9, 4), (Points{{100, 42}}));  // P
}

// A node the run does not have is said once and plots nothing (rather than a
// line of zeros); a step with text where a number belongs is said and
// skipped; the history stops at the first missing step.
TEST_F(TimeHistoryTest, BadStepsAreSaidAndPlotNothingFalse) {
  EXPECT_TRUE(Read(12, 0, 5).empty());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("00000001.tm: no line of node 12"), std::string::npos) << messages[0];

  messages.clear();
  square.WriteSolverFile("00000002.tm", "1.0\r\n1 x 0 0 0\r\n2 y 0 0 0\r\n");
  EXPECT_EQ(Read(2, 0, 5), (Points{{0.5, 1.0}, {1.5, 3.0}}));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("00000002.tm, line 3: expected a node number and 4 values"), std::string::npos)
      << messages[0];

  square.WriteSolverFile("00000002.tm", "1.0\r\n");
  std::filesystem::remove(square.dir / "solvers" / "00000003.tm");
  messages.clear();
  EXPECT_EQ(Read(1, 0, 5), (Points{{0.5, 0.5}}));
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_TRUE(Read(1, 0, 3).empty());  // another task kind: no step files of its own
}

// The chart reads the step files the result view reads, with the same
// reader: the fixed integer fields and the wide layout of a mesh past 99 999
// nodes (its mark line first, node numbers 12 wide), under the names the
// solvers give them (".TM") or in lower case. A step that cannot be read is
// named once, by its file's own name, with what is wrong in it.
TEST_F(TimeHistoryTest, TheChartReadsStepFilesOfEitherLayoutAsTheResultViewDoes) {
  struct Case {
    const char* layout;
    int width;
    const char* extension;
  };
  const Case cases[] = {{"fixed I5", 5, "tm"}, {"wide I12", 12, "TM"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    for (int step = 1; step <= 3; ++step)
      for (const char* extension : {".tm", ".TM"})
        std::filesystem::remove(square.dir / "solvers" / (IntToStr8(step) + extension));
    const auto name = [&](int step) {
      char text[32];
      std::snprintf(text, sizeof text, "%08d.%s", step, c.extension);
      return std::string(text);
    };
    // As the transient solver writes them: E21.14 values, u = n·t, v = -t.
    const auto write_step = [&](int step, const std::string& broken_node_line) {
      const double t = 1e-6 * step;
      char line[160];
      std::string text = c.width == 12 ? "#MORVIS WIDE INTEGERS I12\r\n" : "";
      std::snprintf(line, sizeof line, "%21.14E\r\n", t);
      text += line;
      for (int n = 1; n <= 9; ++n) {
        std::snprintf(line, sizeof line, "%*d %21.14E %21.14E %21.14E %21.14E\r\n", c.width, n, n * t, -t, 0.0, 0.0);
        text += n == 3 && !broken_node_line.empty() ? broken_node_line + "\r\n" : line;
      }
      square.WriteSolverFile(name(step), text);
    };
    for (int step = 1; step <= 3; ++step) write_step(step, "");

    testing::ScopedRecordingServices services;
    ViewOptions().TaskType = 5;
    TTimeHistoryPostprocForm* window = OpenedByClickOn(3);
    ASSERT_NE(window, nullptr);
    std::vector<HistorySeries> shown = window->Series();
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(shown[0].points.size(), 3u);
    EXPECT_TRUE(services.messages.empty()) << services.messages.front().text;
    for (int step = 1; step <= 3; ++step) {
      // The result view loads the same step to the same numbers.
      long double t = 0;
      ASSERT_TRUE(LoadStepFile(step, StepKind::Time, square.document, t));
      const HistoryPoint& point = shown[0].points[static_cast<size_t>(step - 1)];
      EXPECT_DOUBLE_EQ(point.x, 1e-6 * step);
      EXPECT_DOUBLE_EQ(point.x, static_cast<double>(t));
      EXPECT_DOUBLE_EQ(point.y, 3e-6 * step);
      EXPECT_DOUBLE_EQ(point.y, static_cast<double>(square.Slot(3, 0)));
    }

    // Step 2 garbled in node 3's line: one box, naming that file as it is
    // named in the folder and the line; steps 1 and 3 still plotted.
    write_step(2, "    3 0.1E-05 x 0 0");
    TimeHistoryNodeHook(3, 0, 10);
    shown = window->Series();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].points.size(), 2u);
    ASSERT_EQ(services.messages.size(), 1u);
    const std::string& text = services.messages[0].text;
    EXPECT_NE(text.find(name(2) + ", line 4: expected a node number and 4 values"), std::string::npos) << text;
    EXPECT_EQ(text.find(name(1)), std::string::npos) << text;
    window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The quantity list offers what the run's step files hold and nothing else;
// a chart that stays empty says why; the window is named for what x is.
TEST_F(TimeHistoryTest, TheQuantityListOffersOnlyWhatTheStepsHold) {
  const auto listed = [](const TTimeHistoryPostprocForm& window) {
    std::vector<std::string> names;
    for (int i = 0; i < window.cbTargetValue->count(); ++i)
      names.push_back(window.cbTargetValue->itemText(i).toStdString());
    return names;
  };
  testing::ScopedRecordingServices services;
  struct Case {
    int kind;
    std::vector<const char*> extra_files;
    std::vector<std::string> names;
    const char* caption;
  };
  const Case cases[] = {
      {5, {}, {"U", "V", "Phi", "Psi", "UVSum"}, "Временной постпроцессор"},
      {5,
       {"00000001UZ_P.TM", "00000001uz_txx.tm"},
       {"U", "V", "Phi", "Psi", "UVSum", "P", "Txx"},
       "Временной постпроцессор"},
      {4, {}, {"U", "V", "Phi", "Psi", "ImU", "ImV", "ImPhi", "ImPsi", "UVSum"}, "Частотный постпроцессор"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption + std::to_string(c.extra_files.size()));
    for (const char* file : c.extra_files) square.WriteSolverFile(file, "0.5\r\n1 7\r\n");
    ViewOptions().TaskType = static_cast<std::uint8_t>(c.kind);
    TTimeHistoryPostprocForm* window = OpenTimeHistoryWindow();
    std::vector<std::string> expected = c.names;
    EXPECT_EQ(listed(*window), expected);
    EXPECT_EQ(window->windowTitle().toStdString(), c.caption);
    EXPECT_EQ(TimeHistoryHookTarget(), window);
    window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const char* file : c.extra_files) std::filesystem::remove(square.dir / "solvers" / file);
  }

  // A frequency run with no step files left: the node's line is empty and
  // the chart says why, no box.
  ViewOptions().TaskType = 4;
  TTimeHistoryPostprocForm* window = OpenTimeHistoryWindow();
  TimeHistoryNodeHook(2, 0, 10);
  ASSERT_EQ(window->Series().size(), 1u);
  EXPECT_TRUE(window->Series()[0].points.empty());
  EXPECT_NE(window->Note().find("Нет файлов шагов"), std::string::npos) << window->Note();
  EXPECT_EQ(window->ResultChart->axes(Qt::Horizontal).front()->titleText().toStdString(), "Частота, Гц");
  EXPECT_TRUE(services.messages.empty());
  window->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A new run without the quantity plotted: its lines go, and the chart says
// which quantity left the results instead of standing empty without a word.
TEST_F(TimeHistoryTest, LinesOfAQuantityTheNewRunLacksGoWithAWord) {
  testing::ScopedRecordingServices services;
  ViewOptions().TaskType = 5;
  square.WriteSolverFile("00000001UZ_P.TM", "0.5\r\n2 7\r\n");
  TTimeHistoryPostprocForm* window = OpenTimeHistoryWindow();
  const int p = window->cbTargetValue->findText("P");
  ASSERT_GE(p, 0);
  window->cbTargetValue->setCurrentIndex(p);
  window->cbTargetValueSelect(p);
  TimeHistoryNodeHook(2, 0, 10);
  ASSERT_EQ(window->Series().size(), 1u);
  std::filesystem::remove(square.dir / "solvers" / "00000001UZ_P.TM");
  window->ReplotAfterSolve();
  EXPECT_TRUE(window->Series().empty());
  EXPECT_NE(window->Note().find("Величины P нет в результатах нового расчёта"), std::string::npos) << window->Note();
  window->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(HistoryFormats, AxisLabelsAndExportNumbers) {
  const std::pair<double, const char*> labels[] = {
      {1500, "1.50e3"}, {-2.125e-4, "-2.125e-4"}, {0, "0.00e0"}, {1.2345678, "1.234568e0"}, {1e-10, "1.00e-10"}};
  for (const auto& [value, text] : labels) EXPECT_EQ(AxisLabel(value), text) << value;
  EXPECT_EQ(HistoryNumber(1000), "1.00000000000000E+3");
  EXPECT_EQ(HistoryNumber(-0.25), "-2.50000000000000E-1");
}

TEST(HistoryFormats, TextExportHasOneRowPerPointOfTheFirstSeries) {
  const std::vector<HistorySeries> series = {{"2", {{0.5, 1}, {1, 2}}}, {"7", {{0.5, -3}}}};
  EXPECT_EQ(HistoryText("MORVIS", "01.02.2024", "disk.sdo", "FREQUENCY", series),
            "MORVIS results. Date:01.02.2024\n"
            "File: disk.sdo\n\n"
            "FREQUENCY\t2\t7\n"
            "5.00000000000000E-1\t1.00000000000000E+0\t-3.00000000000000E+0\n"
            "1.00000000000000E+0\t2.00000000000000E+0\t\n");  // the shorter series' cell empty
  EXPECT_EQ(HistoryText("MORVIS", "01.02.2024", "disk.sdo", "TIME", {}), "");
  EXPECT_EQ(HistoryXName(4), "FREQUENCY");
  EXPECT_EQ(HistoryXName(5), "TIME");
}

// The window: nodes plotted by clicks through the hook and by typing, the
// quantity switched, a series hidden, and the text export of what is shown.
TEST_F(TimeHistoryTest, TheWindowPlotsChosenNodesAndExportsThem) {
  testing::ScopedRecordingServices services;
  ViewOptions().TaskType = 5;
  TimeHistoryNodeHook(2, 0, 10);  // no window yet: the first click opens one and plots its node
  TTimeHistoryPostprocForm* window = TimeHistoryHookTarget();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle().toStdString(), "Временной постпроцессор");
  EXPECT_EQ(window->Series().size(), 1u);

  TimeHistoryNodeHook(2, 0, 10);  // the same node again: plotted again, not twice
  window->cbElemList->setEditText("3");
  window->cbElemListEnter();
  window->cbElemList->setEditText("abc");
  window->cbElemListEnter();  // not a number: nothing
  std::vector<HistorySeries> shown = window->Series();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].title, "2");
  EXPECT_EQ(shown[1].title, "3");
  EXPECT_DOUBLE_EQ(shown[1].points[2].y, 4.5);  // u of node 3 at t = 1.5
  EXPECT_EQ(window->cbElemList->count(), 2);
  // Each column says its node, quantity and unit; a tab only between cells.
  EXPECT_EQ(window->AsText().substr(window->AsText().find("TIME")),
            "TIME\tУзел 2: U, м\tУзел 3: U, м\n"
            "5.00000000000000E-1\t1.00000000000000E+0\t1.50000000000000E+0\n"
            "1.00000000000000E+0\t2.00000000000000E+0\t3.00000000000000E+0\n"
            "1.50000000000000E+0\t3.00000000000000E+0\t4.50000000000000E+0\n");
  EXPECT_EQ(window->AsText().find('\r'), std::string::npos);
  // The legend names node and quantity; the axes time and the quantity's unit.
  std::vector<std::string> legend;
  for (QAbstractSeries* line : window->ResultChart->series()) legend.push_back(line->name().toStdString());
  EXPECT_EQ(legend, (std::vector<std::string>{"Узел 2: U", "Узел 3: U"}));
  EXPECT_TRUE(window->ResultChart->legend()->isVisible());
  EXPECT_EQ(window->ResultChart->axes(Qt::Horizontal).front()->titleText().toStdString(), "Время, с");
  EXPECT_EQ(window->ResultChart->axes(Qt::Vertical).front()->titleText().toStdString(), "U, м");
  window->AsText1Click();
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), window->AsText());
  const std::vector<std::string> bottom = window->AxisLabels(true);
  ASSERT_FALSE(bottom.empty());
  EXPECT_EQ(bottom.front(), "6.00e-1");  // ticks every 0.2 over 0.5 .. 1.5

  window->cbTargetValue->setCurrentIndex(2);
  window->cbTargetValueSelect(2);  // Phi: every listed node again
  shown = window->Series();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_DOUBLE_EQ(shown[0].points[0].y, 20);
  EXPECT_EQ(window->ResultChart->series().front()->name().toStdString(), "Узел 2: Phi");
  EXPECT_EQ(window->ResultChart->axes(Qt::Vertical).front()->titleText().toStdString(), "Phi, В");

  window->ToolButton5Click();
  ASSERT_EQ(window->Series().size(), 1u);
  EXPECT_EQ(window->Series()[0].title, "3");
  window->cbElemListSelect(window->cbElemList->findText("2"));  // taken out, plotted again on top
  ASSERT_EQ(window->Series().size(), 2u);
  EXPECT_EQ(window->Series()[1].title, "2");

  window->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(TimeHistoryHookTarget(), nullptr);
}

// A solve ending: the open window reads every shown node again from the new
// run, keeps its node list and quantity, and says once in its note (no box)
// which nodes the run has no values for.
TEST_F(TimeHistoryTest, ASolveReplotsTheShownNodesFromTheNewRun) {
  testing::ScopedRecordingServices services;
  ViewOptions().TaskType = 5;
  TTimeHistoryPostprocForm* window = OpenedByClickOn(2);
  ASSERT_NE(window, nullptr);
  TimeHistoryNodeHook(2, 0, 10);
  TimeHistoryNodeHook(3, 0, 10);
  window->cbTargetValue->setCurrentIndex(1);
  window->cbTargetValueSelect(1);  // V: -t
  ASSERT_EQ(window->Series().size(), 2u);
  ASSERT_EQ(window->Series()[0].points.size(), 3u);

  // The second run: two steps at t = 2 and 4, v = -100 n t.
  std::filesystem::remove(square.dir / "solvers" / "00000003.tm");
  for (int step = 1; step <= 2; ++step) {
    const double t = 2.0 * step;
    square.WriteTimeStep(step, t, [t](int n) { return "0 " + std::to_string(-100 * n * t) + " 0 0"; });
  }
  NotifySolveEnded();
  std::vector<HistorySeries> shown = window->Series();
  ASSERT_EQ(shown.size(), 2u);
  for (const HistorySeries& series : shown) {
    SCOPED_TRACE(series.title);
    const double n = std::stod(series.title);
    ASSERT_EQ(series.points.size(), 2u);
    EXPECT_DOUBLE_EQ(series.points[0].x, 2);
    EXPECT_DOUBLE_EQ(series.points[0].y, -200 * n);
    EXPECT_DOUBLE_EQ(series.points[1].x, 4);
    EXPECT_DOUBLE_EQ(series.points[1].y, -400 * n);
  }
  EXPECT_EQ(window->cbElemList->count(), 2);
  EXPECT_EQ(window->QuantityIndex(), 1);
  EXPECT_EQ(window->Note(), "");
  EXPECT_EQ(window->AxisLabels(true).front(), "2.00e0");

  // A run without node 3 (a new mesh): node 2 plotted, node 3 emptied and named.
  for (int step = 1; step <= 2; ++step)
    square.WriteSolverFile("0000000" + std::to_string(step) + ".tm", "7\r\n1 0 -1 0 0\r\n2 0 -2 0 0\r\n");
  NotifySolveEnded();
  shown = window->Series();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].points.size(), 2u);
  EXPECT_TRUE(shown[1].points.empty());
  EXPECT_NE(window->Note().find(": 3"), std::string::npos) << window->Note();

  // A failed run leaves no step at all: every line emptied, said once, no box.
  for (const char* name : {"00000001.tm", "00000002.tm"}) std::filesystem::remove(square.dir / "solvers" / name);
  NotifySolveEnded();
  shown = window->Series();
  ASSERT_EQ(shown.size(), 2u);
  for (const HistorySeries& series : shown) EXPECT_TRUE(series.points.empty()) << series.title;
  EXPECT_FALSE(window->Note().empty());
  EXPECT_TRUE(services.messages.empty());
  EXPECT_EQ(window->cbElemList->count(), 2);

  // Plotting again clears the note.
  square.WriteTimeStep(1, 1.0, [](int n) { return "0 " + std::to_string(n) + " 0 0"; });
  TimeHistoryNodeHook(2, 0, 10);
  EXPECT_EQ(window->Note(), "");
  EXPECT_DOUBLE_EQ(window->Series()[0].points[0].y, 2);

  // Another process sharing the program folder has solved there since: its
  // steps are never plotted as this run's, neither after a solve nor on a click.
  std::string failure;
  ASSERT_TRUE(WriteFolderRunIdentity("SOLVE", failure).has_value()) << failure;
  square.WriteTimeStep(1, 1.0, [](int n) { return "0 " + std::to_string(1000 * n) + " 0 0"; });
  NotifySolveEnded();
  for (const HistorySeries& series : window->Series()) EXPECT_TRUE(series.points.empty()) << series.title;
  EXPECT_NE(window->Note().find("другим запуском"), std::string::npos) << window->Note();
  TimeHistoryNodeHook(2, 0, 10);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_NE(services.messages[0].text.find("другим запуском"), std::string::npos) << services.messages[0].text;
  for (const HistorySeries& series : window->Series()) EXPECT_TRUE(series.points.empty()) << series.title;
  window->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  NotifySolveEnded();  // a closed window no longer listens
}

// Every label of both axes is on the chart as soon as a node is plotted,
// before any event is processed (a copy of the chart is taken at once): here
// a sweep over 100 to 120 kHz, whose x labels all share the exponent 5.
TEST_F(TimeHistoryTest, TheAxesShowTheirLabelsAtOnce) {
  testing::ScopedRecordingServices services;
  ViewOptions().TaskType = 4;
  for (int step = 1; step <= 5; ++step) {
    std::string text = std::to_string(95000 + 5000 * step) + "\r\n";
    for (int node = 1; node <= 9; ++node)
      text += std::to_string(node) + " " + std::to_string(-0.2 * step * node) + " 0 0 0 0 0 0 0\r\n";
    char name[16];
    std::snprintf(name, sizeof name, "%08d.eg", step);
    square.WriteSolverFile(name, text);
  }
  TimeHistoryNodeHook(2, 0, 10);
  TTimeHistoryPostprocForm* window = TimeHistoryHookTarget();
  ASSERT_NE(window, nullptr);
  TimeHistoryNodeHook(2, 0, 10);
  ASSERT_EQ(window->Series().size(), 1u);

  std::set<std::string> shown;
  for (QGraphicsItem* item : window->ChartView->scene()->items())
    if (const auto* text = dynamic_cast<QGraphicsTextItem*>(item); text != nullptr && text->isVisible())
      shown.insert(text->toPlainText().toStdString());
  const std::vector<std::string> bottom = window->AxisLabels(true), left = window->AxisLabels(false);
  EXPECT_EQ(bottom, (std::vector<std::string>{"1.00e5", "1.05e5", "1.10e5", "1.15e5", "1.20e5"}));
  ASSERT_FALSE(left.empty());
  EXPECT_EQ(left.front(), "-2.00e0");  // u of node 2 runs from -0.4 down to -2
  for (const std::string& label : bottom) EXPECT_TRUE(shown.count(label)) << label;
  for (const std::string& label : left) EXPECT_TRUE(shown.count(label)) << label;
  window->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The mesh view of a time task hands a clicked node to the time-history
// windows: the first click opens one and plots its node, the next plots
// another node in the same window.
TEST_F(TimeHistoryTest, ClicksOnTheMeshViewReachTheWindow) {
  testing::ScopedRecordingServices services;
  ViewOptions().TaskType = 5;
  const std::unique_ptr<ViewDocument> view = MakeDocumentView(square.document);
  TViewPortForm form(view.get());
  form.MeshNodePicked = TimeHistoryNodeHook;  // as the main window gives it
  form.resize(400, 300);
  form.SetMode(kMeshMode);
  form.show();
  form.FitToWindow();
  const QPoint node3(form.Port()->WorldToPixelX(10), form.Port()->WorldToPixelY(10));
  QTest::mouseClick(form.ShapeImage, Qt::LeftButton, Qt::NoModifier, node3);
  TTimeHistoryPostprocForm* window = TimeHistoryHookTarget();
  ASSERT_NE(window, nullptr);
  std::vector<HistorySeries> shown = window->Series();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "3");
  ASSERT_EQ(shown[0].points.size(), 3u);
  EXPECT_DOUBLE_EQ(shown[0].points[2].y, 4.5);  // u of node 3 at t = 1.5
  const QPoint node2(form.Port()->WorldToPixelX(10), form.Port()->WorldToPixelY(0));
  QTest::mouseClick(form.ShapeImage, Qt::LeftButton, Qt::NoModifier, node2);
  EXPECT_EQ(TimeHistoryHookTarget(), window);
  shown = window->Series();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].title, "2");
  window->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The nodes of a chart are numbers in one mesh: when that mesh goes (a new
// MESH, another project, an Undo) the chart drops them and says why when the
// next solve ends (after a command the main window asks it at once), and
// never reads the same numbers from the new mesh's run.
TEST_F(TimeHistoryTest, NodesOfAMeshThatIsGoneAreDroppedAndSaid) {
  testing::ScopedRecordingServices services;
  ViewOptions().TaskType = 5;
  TTimeHistoryPostprocForm* window = OpenedByClickOn(2);
  ASSERT_NE(window, nullptr);
  TimeHistoryNodeHook(3, 0, 10);
  ASSERT_EQ(window->Series().size(), 2u);
  NotifySolveEnded();  // the same mesh solved again: the nodes stay
  ASSERT_EQ(window->Series().size(), 2u);

  square.Remesh();
  NotifySolveEnded();
  EXPECT_TRUE(window->Series().empty());
  EXPECT_EQ(window->cbElemList->count(), 0);
  EXPECT_NE(window->Note().find("Сетка изменилась"), std::string::npos) << window->Note();
  EXPECT_NE(window->Note().find("2, 3"), std::string::npos) << window->Note();
  EXPECT_TRUE(services.messages.empty());

  // A node of the new mesh is plotted from the new run.
  TimeHistoryNodeHook(3, 0, 10);
  ASSERT_EQ(window->Series().size(), 1u);
  EXPECT_EQ(window->Series()[0].points.size(), 3u);
  EXPECT_EQ(window->Note(), "");
}

}  // namespace
}  // namespace morvis
