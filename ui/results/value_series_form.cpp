/*
 * Runs the command XMLVSL and shows its series as a chart and a table. The handler reads the
 * variable, has the text parsed, and passes the series to ShowValueSeries, which opens a window
 * holding its own copy. FillValueSeries rebuilds both pages from that copy, once at construction
 * and again whenever the scale box accepts a new exponent.
 */
#include "ui/results/value_series_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>

#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/command/variables/variable_list.h"
#include "platform/number_text.h"
#include "ui/results/result_windows.h"

namespace morvis {

// Closing the window deletes it, so a pointer got from ShowValueSeries must not be used after
// that. FillValueSeries comes last because it writes into the chart and the table created above
// it.
TXMLForm::TXMLForm(ValueSeries series, QWidget* parent) : QWidget(parent, Qt::Window), series_(std::move(series)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8("Визуализация mXML"));
  resize(538, 319);
  auto* layout = new QVBoxLayout(this);
  Notebook = new QTabWidget(this);
  Chart1 = new QChart;
  Chart1->setTitle(QString());
  Chart1->setBackgroundBrush(Qt::white);
  Notebook->addTab(new QChartView(Chart1, Notebook), "Default");
  StringGrid1 = new QTableWidget(Notebook);
  StringGrid1->setColumnCount(4);
  StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  Notebook->addTab(StringGrid1, "Value");
  Notebook->setCurrentIndex(1);
  layout->addWidget(Notebook, 1);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel("Scale 10**", this));
  // The box shows the exponent in use (the values start scaled by 10).
  Edit1 = new QLineEdit(QString::number(exponent_), this);
  bottom->addWidget(Edit1);
  SpeedButton1 = new QPushButton(QString::fromUtf8("Страница"), this);
  SpeedButton1->setFlat(true);
  SpeedButton1->setStyleSheet("color: red");
  SpeedButton1->setCursor(Qt::PointingHandCursor);
  bottom->addWidget(SpeedButton1);
  bottom->addStretch();
  layout->addLayout(bottom);

  connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  FillValueSeries();
}

void TXMLForm::FillValueSeries() {
  Chart1->removeAllSeries();
  for (QAbstractAxis* axis : Chart1->axes()) Chart1->removeAxis(axis);
  const int n = static_cast<int>(series_.entries.size());
  StringGrid1->setRowCount(n);
  StringGrid1->setHorizontalHeaderLabels({"", "X", "Y", "F"});
  StringGrid1->setColumnWidth(3, 220);
  for (int i = 0; i < n; ++i) {
    const ValueSeriesEntry& e = series_.entries[static_cast<size_t>(i)];
    // The table shows the entries' own text, "BREAK" rows included, so a change of scale alters
    // the chart but not these cells.
    const QString cells[] = {QString::number(i), QString::fromStdString(e.x), QString::fromStdString(e.y),
                             QString::fromStdString(e.f)};
    for (int c = 0; c < 4; ++c) StringGrid1->setItem(i, c, new QTableWidgetItem(cells[c]));
  }
  for (const ValueSeriesLine& line : series_.Lines(exponent_)) {
    auto* series = new QLineSeries(Chart1);
    series->setName(QString::fromStdString(line.title));
    for (const auto& [x, y] : line.points) series->append(x, y);
    Chart1->addSeries(series);
  }
  // The default axes take their type and range from the series already in the chart, so this must
  // follow the loop that adds them.
  Chart1->createDefaultAxes();
}

void TXMLForm::Edit1Change() {
  const std::optional<long long> k = ParseInteger(Edit1->text().toStdString());
  // The limits keep the power of ten itself within the range of a double. Refused text leaves the
  // exponent and the drawing as they were. Accepted text redraws at once: 2 plots an F of 5 at
  // 500.
  if (!k || *k < -300 || *k > 300) return;
  exponent_ = static_cast<int>(*k);
  FillValueSeries();
}

// The remainder wraps the last page to the first: with two pages, index 1 gives (1 + 1) % 2 = 0.
void TXMLForm::SpeedButton1Click() { Notebook->setCurrentIndex((Notebook->currentIndex() + 1) % Notebook->count()); }

TXMLForm* ShowValueSeries(const ValueSeries& series) {
  auto* window = new TXMLForm(series, ResultWindowsOwner());
  window->show();
  return window;
}

namespace {

int Cmd_XMLVSL(tCommandParametersList& parameters, int&, std::string& message, std::string&, int, std::string&) {
  std::string name;
  try {
    name = parameters.Value("VARNAME");
  } catch (const EParListException&) {
    message = "Неверные данные";
    return kCommandFailed;
  }
  // The parser writes its reason straight into the command's message and clears it on success, so
  // a failure needs only the status.
  const std::optional<ValueSeries> series = ParseValueSeries(VariableList().GetValue(name), message);
  if (!series) return kCommandFailed;
  ShowValueSeries(*series);
  return kCommandDone;
}

}  // namespace

void RegisterValueSeriesCommands() {
  DeclareCommand("XMLVSL,VARNAME;UNDO");
  RegisterCommandProc("XMLVSL", Cmd_XMLVSL);
}

}  // namespace morvis
