// XMLVSL: the series a variable holds, read into lines, and the command
// opening its window or failing with "Неверные данные".
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTabWidget>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>

#include "kernel/command/execution/command_executor.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/command/variables/variable_list.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/testing/recording_services.h"
#include "ui/results/value_series.h"
#include "ui/results/value_series_form.h"
#include "ui/testing/gui_test_app.h"

namespace morvis {
namespace {

using Line = std::vector<std::pair<int, double>>;

// STEPS is passed separately from the entries so that a test can make the two disagree. X is the
// entry's index, and F goes in unescaped, so entries must not contain quotes or markup.
std::string SeriesXml(const std::string& steps, const std::vector<std::string>& f) {
  std::string xml = "<XML DEFAULT=\"DATA\" TYPE=\"ELEVATION\" STEPS=\"" + steps + "\">";
  for (size_t i = 0; i < f.size(); ++i)
    xml += "<P X=\"" + std::to_string(i) + "\" Y=\"0\" F=\"" + f[i] + "\"></P>";
  return xml + "</XML>";
}

// Points keep their index in the whole series, breaks included: in the first case "3" follows a
// BREAK at index 2, so it lands at x = 3, and exponent 1 turns it into 30. Leading or doubled
// breaks produce no empty lines.
TEST(ValueSeries, BreaksCutTheLines) {
  struct Case {
    std::vector<std::string> f;
    std::vector<Line> lines;  // at exponent 1
  };
  const Case cases[] = {
      {{"1", "2", "BREAK", "3"}, {{{0, 10}, {1, 20}}, {{3, 30}}}},
      {{"BREAK", "BREAK", "1.5", "BREAK", "BREAK", "-2"}, {{{2, 15}}, {{5, -20}}}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    std::string error;
    // STEPS is the last index, one less than the entry count. The cast to int comes before the
    // subtraction, so the empty case yields "-1" rather than a wrapped unsigned number, and that
    // text must still parse, to no lines.
    const auto series = ParseValueSeries(SeriesXml(std::to_string(static_cast<int>(c.f.size()) - 1), c.f), error);
    ASSERT_TRUE(series) << error;
    const std::vector<ValueSeriesLine> lines = series->Lines(1);
    // Fatal on mismatch, because the loop below indexes c.lines by the same k.
    ASSERT_EQ(lines.size(), c.lines.size());
    for (size_t k = 0; k < lines.size(); ++k) {
      EXPECT_EQ(lines[k].title, "Серия " + std::to_string(k + 1));
      EXPECT_EQ(lines[k].points, c.lines[k]);
    }
  }
  std::string error;
  // A negative exponent scales down: 4 times 10^-2 is 0.04.
  EXPECT_EQ(ParseValueSeries(SeriesXml("1", {"4", "8"}), error)->Lines(-2)[0].points, (Line{{0, 0.04}, {1, 0.08}}));
}

TEST(ValueSeries, WhatIsNotASeriesSaysSo) {
  const std::string cases[] = {
      "<XML></XML>",                                                      // an undefined variable
      "<XML DEFAULT=\"DATA\" TYPE=\"LIST\" STEPS=\"0\"><P F=\"1\"></P></XML>",
      "<XML DEFAULT=\"data\" TYPE=\"ELEVATION\" STEPS=\"0\"><P F=\"1\"></P></XML>",  // values compared exactly
      SeriesXml("x", {"1"}),
      SeriesXml("3", {"1", "2"}),                                         // more steps than entries
      SeriesXml("1", {"1", "two"}),
  };
  for (const std::string& xml : cases) {
    std::string error;
    EXPECT_FALSE(ParseValueSeries(xml, error)) << xml;
    // rfind with position 0 matches only at the start, so the message may carry further detail
    // after the prefix.
    EXPECT_EQ(error.rfind("Неверные данные", 0), 0u) << error;
  }
}

TEST(ValueSeries, TheCommandOpensOneWindowPerCall) {
  testing::GuiApplication();
  testing::ScopedRecordingServices services;
  Object_2D document;
  // Both registries are reached through global accessors, so they are emptied before registering
  // and again at the end, to keep commands from leaking between tests.
  FormalCommands().Clear();
  CommandHandlers().Clear();
  RegisterValueSeriesCommands();
  VariableList().SetValue("S", SeriesXml("3", {"1", "2", "BREAK", "3"}));
  VariableList().SetValue("BAD", "<XML DEFAULT=\"5\"></XML>");
  const auto run = [&](const std::string& line, std::string& message) {
    std::string result;
    int flags = 0;
    return ExecuteCommandLine(&document, line, result, message, flags, 0, 0);
  };
  // Visibility is checked so that a form already closed but not yet destroyed is not counted.
  const auto windows = [] {
    std::vector<TXMLForm*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* form = qobject_cast<TXMLForm*>(w); form != nullptr && form->isVisible()) found.push_back(form);
    return found;
  };
  std::string message;
  EXPECT_EQ(run("XMLVSL,BAD", message), kCommandFailed);
  EXPECT_EQ(message, "Неверные данные");
  EXPECT_EQ(run("XMLVSL,NOTDEFINED", message), kCommandFailed);
  EXPECT_TRUE(windows().empty());

  ASSERT_EQ(run("XMLVSL,S", message), kCommandDone) << message;
  ASSERT_EQ(run("XMLVSL,S", message), kCommandDone) << message;
  const std::vector<TXMLForm*> open = windows();
  ASSERT_EQ(open.size(), 2u);
  TXMLForm& form = *open[0];
  EXPECT_EQ(form.windowTitle().toStdString(), "Визуализация mXML");
  EXPECT_EQ(form.Notebook->currentIndex(), 1);  // opens on "Value"
  // STEPS 3 means indices 0 to 3, hence four rows: the BREAK entry takes a row too, and the last
  // row holds the final "3".
  EXPECT_EQ(form.StringGrid1->rowCount(), 4);
  EXPECT_EQ(form.StringGrid1->item(3, 3)->text().toStdString(), "3");
  EXPECT_EQ(form.Edit1->text().toStdString(), "1");
  ASSERT_EQ(form.Chart1->series().size(), 2);
  auto* first = qobject_cast<QLineSeries*>(form.Chart1->series()[0]);
  EXPECT_EQ(first->at(1), QPointF(1, 20));
  form.Edit1->setText("0");  // unscaled
  // The series is fetched from the chart again instead of reusing first, which a redraw may have
  // replaced. Exponent 0 multiplies by 1, so 20 becomes 2.
  EXPECT_EQ(qobject_cast<QLineSeries*>(form.Chart1->series()[0])->at(1), QPointF(1, 2));
  form.Edit1->setText("x");  // ignored
  // Text that is not a number leaves the last valid exponent, 0, in force.
  EXPECT_EQ(form.Exponent(), 0);
  form.SpeedButton1Click();
  EXPECT_EQ(form.Notebook->currentIndex(), 0);
  // Each window keeps its own copy of the text.
  VariableList().SetValue("S", SeriesXml("0", {"9"}));
  // Reading the variable again would give a single row here, since its new text has STEPS 0.
  EXPECT_EQ(open[1]->StringGrid1->rowCount(), 4);
  for (TXMLForm* w : open) w->close();
  // No event loop runs in this test, so deletions deferred by closing must be delivered
  // explicitly. The pointers in open must not be used after this.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  FormalCommands().Clear();
  CommandHandlers().Clear();
}

}  // namespace
}  // namespace morvis
