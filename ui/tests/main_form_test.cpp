// The main window of the running program, offscreen: the command lines its
// menu items and tool buttons send, its four commands, the console behind
// it, and the project files through its menu.
#include "ui/mainform/main_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QApplication>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "kernel/document/project/global_document.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/document/project/sdo_writer.h"
#include "kernel/global/editor_preferences.h"
#include "kernel/materials/material_base.h"
#include "platform/testing/temp_dir.h"
#include "ui/results/results_panel.h"
#include "ui/results/time_history_form.h"
#include "ui/shell/mv_console.h"
#include "ui/startup/testing/running_program.h"
#include "ui/testing/project_files.h"
#include "ui/viewport/engine/view_port.h"
#include "ui/views/view_port_form.h"
#include "ui/views/view_surface_widget.h"

namespace morvis {
namespace {

using Sent = std::vector<std::pair<std::string, int>>;

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.Start());
    form = run.program.MainForm();
    ASSERT_NE(form, nullptr);
  }

  // Replaces the sender: lines are recorded, not run.
  void RecordLines() {
    form->SetLineSender([this](const std::string& line, int journal) { sent.emplace_back(line, journal); });
  }

  // The menu item at a path of texts ("Задача/Вычислить"), '&' ignored.
  QAction* MenuItem(const std::string& path) {
    QList<QAction*> items = form->menuBar()->actions();
    QAction* found = nullptr;
    size_t start = 0;
    while (start <= path.size()) {
      const size_t slash = path.find('/', start);
      const std::string text = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      found = nullptr;
      for (QAction* item : items)
        if (item->text().remove('&').toStdString() == text) found = item;
      if (found == nullptr) return nullptr;
      if (slash == std::string::npos) break;
      items = found->menu() ? found->menu()->actions() : QList<QAction*>{};
      start = slash + 1;
    }
    return found;
  }

  int Run(const std::string& line) {
    int status = -1;
    std::string result;
    Object_2D* document = GlobalDocument();
    document->Console.ExecCommand(document, line, status, 1, result);
    return status;
  }

  morvis::testing::RunningProgram run;
  TMainForm* form = nullptr;
  Sent sent;
};

TEST_F(MainFormTest, MenuItemsSendTheirCommandLines) {
  RecordLines();
  struct Case {
    const char* path;
    Sent lines;
  };
  const Case cases[] = {
      {"Правка/Вернуть", {{"UNDO", 1}}},
      {"Задача/Генерация разбиения", {{"MESH,false", 1}}},
      {"Задача/Вычислить", {{"SOLVE,false", 1}}},
      {"Задача/Постпроцессор", {{"POSTPROC", 1}}},
      {"Задача/Решить задачу", {{"MESH,false", 1}, {"SOLVE,false", 1}}},
      {"Просмотр/Плоская область", {{"SWIN,PREPROC", 1}}},
      {"Просмотр/Подобласти", {{"SWIN,AREAS", 1}}},
      {"Просмотр/Конечноэлеметная сетка", {{"SWIN,MESH", 1}}},
      {"Просмотр/Результат", {{"SWIN,POST", 1}}},
      {"Просмотр/Списки/Ключевые точки", {{"SWIN,KP", 1}}},
      {"Просмотр/Списки/Ребра", {{"SWIN,EDGE", 1}}},
      {"Просмотр/Списки/Узлы", {{"SWIN,NODE", 1}}},
      {"Просмотр/Списки/Ребра (разбиение)", {{"SWIN,MESHEDGE", 1}}},
      {"Просмотр/Списки/Элементы", {{"SWIN,ELEM", 1}}},
      // Items that work on the document directly send nothing.
      {"Правка/Выделить всё", {}},
      {"Окна/Уложить черепицей", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    sent.clear();
    QAction* item = MenuItem(c.path);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(sent, c.lines);
  }
  // Loading a package copies it into the exchange folder, then reads the mesh
  // and the solution; saving one only copies.
  std::vector<std::pair<std::string, std::string>> copies;
  ASSERT_TRUE(MenuItem("Инструменты/Загрузить пакет")->isEnabled());  // the start-up binds the copy
  form->SetSolverFileCopier([&](const std::string& from, const std::string& to) {
    copies.emplace_back(from, to);
    return true;
  });
  form->Dialogs().package_folder = [](const std::string&) { return std::optional<std::string>("/data/package"); };
  sent.clear();
  MenuItem("Инструменты/Загрузить пакет")->trigger();
  EXPECT_EQ(sent, (Sent{{"MESH,true", 1}, {"SOLVE,true", 1}}));
  sent.clear();
  MenuItem("Инструменты/Сохранить пакет")->trigger();
  EXPECT_TRUE(sent.empty());
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0].first, "/data/package");
  EXPECT_EQ(copies[0].second, copies[1].first);  // the exchange folder
  EXPECT_EQ(copies[1].second, "/data/package");

  // The model import sends the file chosen in its dialog.
  form->Dialogs().import_model = [] { return std::optional<std::string>("/data/model.3ds"); };
  sent.clear();
  form->Action("Menu_Import")->trigger();
  EXPECT_EQ(sent, (Sent{{"IMPORT,/data/model.3ds", 1}}));
}

TEST_F(MainFormTest, ToolButtonsSendTheirCommandLines) {
  RecordLines();
  struct Case {
    const char* button;
    Sent lines;
  };
  const Case cases[] = {
      {"ToolButton4", {{"POSTPROC", 1}}},     {"Show3D", {{"EXPORTG3D", 1}}},
      {"VertexListBtn", {{"SWIN,NODE", 1}}},  {"EdgeListBtn", {{"SWIN,MESHEDGE", 1}}},
      {"ElemListBtn", {{"SWIN,ELEM", 1}}},    {"KPListBtn", {{"SWIN,KP", 1}}},
      {"EdgeSourceListBtn", {{"SWIN,EDGE", 1}}}, {"ShowResult", {{"SOLVE,false", 1}}},
      {"BuildMesh", {{"MESH,false", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    sent.clear();
    QToolButton* button = form->Button(c.button);
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(sent, c.lines);
    EXPECT_TRUE(button->isEnabled());  // the solve and mesh buttons come back
  }
  sent.clear();
  form->Action("ContinuePopupItem")->trigger();
  EXPECT_EQ(sent, (Sent{{"SOLVE,true", 1}}));
  // The area tool in insert mode adds a plane.
  sent.clear();
  form->Button("AddMode")->click();
  form->Button("AreaMode")->click();
  EXPECT_EQ(sent, (Sent{{"ADDPLANE", 1}}));
  EXPECT_TRUE(form->Button("SelectMode")->isChecked());
}

TEST_F(MainFormTest, ToolButtonsShowTheToolState) {
  form->Button("CircleMode")->click();
  EXPECT_TRUE(form->Button("CircleMode")->isChecked());
  EXPECT_TRUE(form->Button("AddMode")->isChecked());
  EXPECT_FALSE(form->Button("SelectMode")->isChecked());
  EXPECT_FALSE(form->Button("EdgeMode")->isChecked());
  EXPECT_EQ(EditorModes().PrimitivesMode, 7);
  EXPECT_EQ(EditorModes().EditMode, 3);
  // A click on the circle button again keeps it down.
  form->Button("CircleMode")->click();
  EXPECT_TRUE(form->Button("CircleMode")->isChecked());
}

TEST_F(MainFormTest, SwinShowsAStageOrFailsInTheConsole) {
  ASSERT_EQ(Run("SWIN,POST"), 0);
  auto frame = [&](ViewWindow view) {
    return qobject_cast<QMdiSubWindow*>(form->Views().Get(view)->parentWidget());
  };
  EXPECT_FALSE(frame(ViewWindow::kResult)->isMinimized());
  EXPECT_TRUE(frame(ViewWindow::kGeometry)->isMinimized());
  EXPECT_TRUE(frame(ViewWindow::kAreas)->isMinimized());
  EXPECT_TRUE(frame(ViewWindow::kMesh)->isMinimized());
  EXPECT_EQ(form->PageControl1->currentIndex(), 3);
  ASSERT_EQ(Run("SWIN,AREAS"), 0);
  EXPECT_FALSE(frame(ViewWindow::kAreas)->isMinimized());
  EXPECT_TRUE(frame(ViewWindow::kResult)->isMinimized());
  EXPECT_EQ(form->PageControl1->currentIndex(), 1);

  EXPECT_EQ(Run("SWIN,FOO"), 2);
  const std::string top = run.program.Console()->model().CommandText();
  EXPECT_EQ(top.substr(0, top.find('\n')), "Error> COMMAND: (FAIL) Неверный параметр FOO ");
  ASSERT_FALSE(run.boxes.empty());
  EXPECT_EQ(run.boxes.back().caption, "MORVIS Error occured in COMMAND");
}

TEST_F(MainFormTest, FitAllRefitsTheViewsAndUnitsShowsAndSetsTheUnit) {
  GlobalDocument()->Vertices.AddVertex(-40, 10, 0);
  GlobalDocument()->Vertices.AddVertex(120, 70, 0);
  TViewPortForm* geometry = form->Views().Get(ViewWindow::kGeometry);
  ASSERT_EQ(Run("FITALL"), 0);
  const long double fitted = geometry->Port()->ScaleX();
  geometry->Port()->ZoomIn();
  ASSERT_NE(geometry->Port()->ScaleX(), fitted);
  EXPECT_EQ(Run("FITALL"), 0);
  EXPECT_EQ(geometry->Port()->ScaleX(), fitted);
  EXPECT_EQ(Run("REFRESH"), 0);

  EXPECT_EQ(Run("UNITS,NAME=MM"), 0);
  EXPECT_TRUE(form->MeasureItems[0]->isChecked());
  EXPECT_EQ(GlobalDocument()->GetLengthUnit(), 1);
  EXPECT_EQ(EditorModes().CurrentMeasure, 1);
  EXPECT_EQ(geometry->Port()->UnitsIndex(), 0);
  EXPECT_EQ(Run("UNITS,NAME=KM"), 2);
  EXPECT_TRUE(form->MeasureItems[0]->isChecked());

  // A click on the radio group sets the unit the solve scales by.
  form->MeasureItems[2]->click();
  EXPECT_EQ(GlobalDocument()->GetLengthUnit(), 3);
  EXPECT_EQ(EditorModes().CurrentMeasure, 3);
  EXPECT_EQ(geometry->Port()->UnitsIndex(), 2);
}

TEST_F(MainFormTest, AnOpenedProjectShowsItsOwnUnitAndANewOneTheProgramsUnit) {
  ASSERT_EQ(Run("UNITS,NAME=CM"), 0);
  EditorModes().CurrentMeasure = 1;  // the project is drawn in millimetres
  morvis::testing::WriteProject(run.File("mm.sdo"), {{"steel"}});
  EditorModes().CurrentMeasure = 2;

  ASSERT_TRUE(form->Project().OpenProject(run.File("mm.sdo")));
  EXPECT_EQ(GlobalDocument()->GetLengthUnit(), 1);  // what the solve scales by
  EXPECT_TRUE(form->MeasureItems[0]->isChecked());
  EXPECT_EQ(form->Views().Get(ViewWindow::kGeometry)->Port()->UnitsIndex(), 0);
  EXPECT_EQ(EditorModes().CurrentMeasure, 2);  // the program keeps its own

  ASSERT_TRUE(form->Project().NewProject(kPlaneTask));
  EXPECT_EQ(GlobalDocument()->GetLengthUnit(), 2);
  EXPECT_TRUE(form->MeasureItems[1]->isChecked());
}

TEST_F(MainFormTest, TheConsoleEchoesRecallsAndReportsErrors) {
  TMVConsole* console = run.program.Console();
  console->CommandEdit->setText("HELP");
  QTest::keyClick(console->CommandEdit, Qt::Key_Return);
  // Newest first: HELP's listing above its echo.
  const QStringList commands = console->CommandMemo->toPlainText().split('\n');
  EXPECT_TRUE(commands.contains("Command> HELP"));
  EXPECT_TRUE(commands.first().startsWith("Result> "));
  EXPECT_EQ(console->LogMemo->toPlainText().trimmed().split('\n').last(), "HELP");
  EXPECT_EQ(console->CommandEdit->text(), "");
  QTest::keyClick(console->CommandEdit, Qt::Key_Up);
  QTest::keyClick(console->CommandEdit, Qt::Key_Up);
  EXPECT_EQ(console->CommandEdit->text(), "HELP");

  run.boxes.clear();
  console->CommandEdit->setText("FOO");
  QTest::keyClick(console->CommandEdit, Qt::Key_Return);
  // "Error> where: (kind) message " at the top of the command page and at
  // the end of the output page, and the box of the same error.
  const QString error = console->CommandMemo->toPlainText().split('\n').first();
  EXPECT_TRUE(error.startsWith("Error> COMMAND: (")) << error.toStdString();
  EXPECT_TRUE(error.contains("FOO"));
  EXPECT_TRUE(error.endsWith(' '));
  EXPECT_EQ(console->OutputMemo->toPlainText().split('\n', Qt::SkipEmptyParts).last(), error);
  ASSERT_EQ(run.boxes.size(), 1u);
  EXPECT_EQ(run.boxes[0].caption, "MORVIS Error occured in COMMAND");
  const QString kind = error.section('(', 1).section(')', 0, 0);
  const QString message = error.section(") ", 1).chopped(1);
  EXPECT_EQ(run.boxes[0].text, ("Error class: " + kind + "\n" + message).toStdString());
}

TEST_F(MainFormTest, OpenSaveAndSaveAsThroughTheMenu) {
  MaterialObject& base = *GlobalMaterialBase();
  morvis::testing::AddMaterial(base, "STEEL", 7800);
  morvis::testing::WriteProject(run.File("model.sdo"), {{"steel"}, {"nothing"}}, "TRANSPLANE");
  form->Dialogs().open_project = [&] { return std::optional(run.File("model.sdo")); };
  MenuItem("Файл/Считать задачу")->trigger();

  Object_2D& document = *GlobalDocument();
  EXPECT_EQ(document.Areas.GetItem(1).MaterialName, "STEEL");
  EXPECT_EQ(document.Areas.GetItem(1).Material.DENS, 7800);
  EXPECT_EQ(document.Areas.GetItem(2).MaterialName, "nothing (=0)");
  EXPECT_EQ(form->windowTitle().toStdString(), "MORVIS Release 8.1 Проект (" + run.File("model.sdo") + ")");
  EXPECT_EQ(form->TaskTypeCB->currentText(), "TRANSPLANE");
  EXPECT_TRUE(form->Button("IntervalBtn")->isEnabled());  // a time task

  // Save as 4.0 under a new name, then save again silently.
  form->Dialogs().save_project_as = [&] { return std::optional(std::make_pair(run.File("copy.sdo"), 2)); };
  MenuItem("Файл/Сохранить как...")->trigger();
  EXPECT_EQ(document.FileName, run.File("copy.sdo"));
  EXPECT_TRUE(std::filesystem::exists(run.File("copy.sdo")));
  int asked = 0;
  form->Dialogs().save_project = [&] { return ++asked, std::optional<std::string>(); };
  MenuItem("Файл/Сохранить задачу")->trigger();
  EXPECT_EQ(asked, 0);

  // A new plane project asks before dropping the drawing; an unnamed one
  // asks for a name when saved, and a cancelled dialog writes nothing.
  run.answers = {QMessageBox::Ok};
  MenuItem("Файл/Новая задача/Плоская")->trigger();
  EXPECT_EQ(run.boxes.back().text, "Текущая задача будет удалена из памяти. Продолжить?");
  EXPECT_EQ(document.FileName, "noname.sdo");
  EXPECT_EQ(document.Vertices.Count(), 1);
  EXPECT_EQ(form->windowTitle().toStdString(), "MORVIS Release 8.1 Проект (noname.sdo)");
  MenuItem("Файл/Сохранить задачу")->trigger();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(document.FileName, "noname.sdo");
}

TEST_F(MainFormTest, TheQmgButtonWritesTheGeometryFile) {
  morvis::testing::ScopedCurrentDir here(run.environment.app_dir());
  form->RunWindowAction("QmgFile");
  EXPECT_TRUE(std::filesystem::exists(run.environment.app_dir() / "qmgdata.txt"));
  ASSERT_FALSE(run.boxes.empty());
  EXPECT_EQ(run.boxes.back().text, "Done");
}

TEST_F(MainFormTest, TheCommentWindowEditsTheDescription) {
  Object_2D& document = *GlobalDocument();
  document.Description = {"first line"};
  QAction* comment = MenuItem("Задача/Комментарий");
  comment->trigger();  // checked: the window opens in the client area
  auto* memo = form->ClientArea()->findChild<QPlainTextEdit*>();
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(memo->toPlainText(), "first line");
  memo->setPlainText("first line\nsecond line");
  comment->trigger();  // unchecked: the text goes back into the document
  EXPECT_EQ(document.Description, (std::vector<std::string>{"first line", "second line"}));
}

// The text of an open comment window is the project's: a save writes it
// (it once reached the document only when the window closed), and another
// project opened meanwhile shows its own text and keeps it when the window
// closes (the window once wrote the first project's text into it).
TEST_F(MainFormTest, TheOpenCommentWindowIsSavedAndFollowsTheProject) {
  const std::string first = run.File("first.sdo");
  const std::string second = run.File("second.sdo");
  morvis::testing::WriteProject(second, {{"steel"}});
  ASSERT_EQ(Run("LOADFILE," + second), 0);
  GlobalDocument()->Description = {"второй проект"};
  MenuItem("Файл/Сохранить задачу")->trigger();
  ASSERT_EQ(Run("NEWFILE"), 0);

  QAction* comment = MenuItem("Задача/Комментарий");
  comment->trigger();
  auto* memo = form->ClientArea()->findChild<QPlainTextEdit*>();
  ASSERT_NE(memo, nullptr);
  memo->setPlainText(QString::fromUtf8("Стержень ПЗТ\n\n$Vertex"));
  form->Dialogs().save_project_as = [&] { return std::optional(std::make_pair(first, 3)); };
  MenuItem("Файл/Сохранить как...")->trigger();
  ASSERT_EQ(Run("LOADFILE," + first), 0);
  EXPECT_EQ(GlobalDocument()->Description, (std::vector<std::string>{"Стержень ПЗТ", "", "$Vertex"}));
  EXPECT_EQ(memo->toPlainText().toStdString(), "Стержень ПЗТ\n\n$Vertex");

  ASSERT_EQ(Run("LOADFILE," + second), 0);
  EXPECT_EQ(memo->toPlainText().toStdString(), "второй проект");
  ASSERT_EQ(Run("NEWFILE"), 0);
  EXPECT_EQ(memo->toPlainText().toStdString(), "");
  ASSERT_EQ(Run("LOADFILE," + second), 0);
  comment->trigger();  // closed: the second project keeps its own text
  EXPECT_EQ(GlobalDocument()->Description, (std::vector<std::string>{"второй проект"}));
}

TEST_F(MainFormTest, ClosingWithUnsavedChangesAsksFirst) {
  Object_2D& document = *GlobalDocument();
  document.Vertices.AddVertex(3, 4, 0);
  bool closed = false;
  QObject::connect(form, &TMainForm::Closed, [&] { closed = true; });

  run.answers = {QMessageBox::Cancel};
  form->close();
  EXPECT_FALSE(closed);
  EXPECT_EQ(document.Vertices.Count(), 2);
  EXPECT_EQ(run.boxes.back().text, "Проект \"noname.sdo\" изменён. Сохранить изменения?");

  run.answers = {QMessageBox::No};
  form->close();
  EXPECT_TRUE(closed);
  EXPECT_EQ(document.Vertices.Count(), 1);  // the document is reset on the way out
}

// The bytes of a file, to see whether a save touched it.
std::string FileBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(MainFormTest, AnOpenedCopySavesBackToItselfNotToTheFileNamedInside) {
  // The project was saved at one place and then copied: its $FileName
  // section names the first place.
  morvis::testing::WriteProject(run.File("first.sdo"), {{"steel"}});
  std::filesystem::create_directories(run.File("moved"));
  const std::string copy = run.File("moved/copy.sdo");
  struct Way {
    const char* name;
    std::function<void()> open;
  };
  const Way ways[] = {
      {"menu", [&] {
         form->Dialogs().open_project = [&] { return std::optional(copy); };
         MenuItem("Файл/Считать задачу")->trigger();
       }},
      {"LOADFILE", [&] { ASSERT_EQ(Run("LOADFILE," + copy), 0); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    std::filesystem::copy_file(run.File("first.sdo"), copy, std::filesystem::copy_options::overwrite_existing);
    const std::string first_bytes = FileBytes(run.File("first.sdo"));
    const std::string copy_bytes = FileBytes(copy);
    way.open();
    EXPECT_EQ(GlobalDocument()->FileName, copy);
    EXPECT_EQ(form->windowTitle().toStdString(), "MORVIS Release 8.1 Проект (" + copy + ")");

    ASSERT_EQ(Run("KP,50,50"), 0);
    MenuItem("Файл/Сохранить задачу")->trigger();
    EXPECT_NE(FileBytes(copy), copy_bytes);  // the file opened has the edit
    EXPECT_EQ(FileBytes(run.File("first.sdo")), first_bytes);
  }
}

TEST_F(MainFormTest, AProjectOpenedFarFromTheOriginEndsFittedToItsDrawing) {
  // Drawn a kilometre away from where a fresh view looks: shown unfitted it
  // would be a speck off the screen.
  Object_2D far;
  const int a = far.Vertices.AddVertex(1000, 2000, 0);
  const int b = far.Vertices.AddVertex(1040, 2030, 0);
  far.Edges.AddEdge(a, b);
  SaveSdoFile50(far, run.File("far.sdo"));
  const ViewPort* port = form->Views().GeometryPort();
  ASSERT_NE(port, nullptr);
  const long double before_x = port->OriginX(), before_y = port->OriginY();
  form->Dialogs().open_project = [&] { return std::optional(run.File("far.sdo")); };
  MenuItem("Файл/Считать задачу")->trigger();
  ASSERT_EQ(GlobalDocument()->Vertices.Count(), 3);
  EXPECT_TRUE(port->OriginX() != before_x || port->OriginY() != before_y);
  const long double scale = port->ScaleX(), origin_x = port->OriginX(), origin_y = port->OriginY();
  form->FitAllViews();
  EXPECT_EQ(port->ScaleX(), scale);
  EXPECT_EQ(port->OriginX(), origin_x);
  EXPECT_EQ(port->OriginY(), origin_y);
}

TEST_F(MainFormTest, OpeningWithUnsavedChangesAsksAndCancelKeepsTheEdit) {
  morvis::testing::WriteProject(run.File("other.sdo"), {{"steel"}});
  int dialogs = 0;
  form->Dialogs().open_project = [&] { return ++dialogs, std::optional(run.File("other.sdo")); };
  ASSERT_EQ(Run("KP,3,4"), 0);
  Object_2D& document = *GlobalDocument();
  const int drawn = document.Vertices.Count();

  run.boxes.clear();
  run.answers = {QMessageBox::Cancel};
  MenuItem("Файл/Считать задачу")->trigger();
  ASSERT_EQ(run.boxes.size(), 1u);
  EXPECT_EQ(run.boxes[0].text, "Проект \"noname.sdo\" изменён. Сохранить изменения?");
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(document.Vertices.Count(), drawn);
  EXPECT_EQ(document.FileName, "noname.sdo");

  run.answers = {QMessageBox::No};
  MenuItem("Файл/Считать задачу")->trigger();
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(document.FileName, run.File("other.sdo"));
  // Opened and untouched: no question the next time.
  run.boxes.clear();
  MenuItem("Файл/Считать задачу")->trigger();
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_EQ(dialogs, 2);
}

TEST_F(MainFormTest, ADamagedNumberIsRefusedAndTheModelKept) {
  morvis::testing::WriteProject(run.File("good.sdo"), {{"steel"}});
  std::string text = FileBytes(run.File("good.sdo"));
  const size_t vertices = text.find("$Vertex\r\n");
  ASSERT_NE(vertices, std::string::npos);
  const size_t line = text.find("\r\n", vertices + 9) + 2;  // the first vertex, after the count line
  text.replace(line, text.find("\r\n", line) - line, "1 1a.5 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
  std::ofstream(run.File("damaged.sdo"), std::ios::binary) << text;

  ASSERT_EQ(Run("KP,3,4"), 0);
  Object_2D& document = *GlobalDocument();
  const int drawn = document.Vertices.Count();
  form->Dialogs().open_project = [&] { return std::optional(run.File("damaged.sdo")); };
  run.boxes.clear();
  run.answers = {QMessageBox::No};
  MenuItem("Файл/Считать задачу")->trigger();
  ASSERT_EQ(run.boxes.size(), 2u);  // the unsaved question, then the refusal
  EXPECT_EQ(run.boxes[1].text,
            "Испорченный файл или неправильный формат\n"
            "строка 9: вершина 1, значение 2: \"1A.5\", а ожидается вещественное число");
  EXPECT_EQ(document.Vertices.Count(), drawn);
  EXPECT_EQ(document.Vertices.GetItem(drawn - 1)->X, 3);
  EXPECT_EQ(document.FileName, "noname.sdo");
}

TEST_F(MainFormTest, UndoKeepsTheConsolePages) {
  TMVConsole* console = run.program.Console();
  ASSERT_EQ(Run("KP,1,1"), 0);
  ASSERT_EQ(Run("KP,2,2"), 0);
  const QString history = console->LogMemo->toPlainText();
  ASSERT_TRUE(history.contains("KP,2,2"));
  MenuItem("Правка/Вернуть")->trigger();
  MenuItem("Правка/Вернуть")->trigger();
  EXPECT_EQ(GlobalDocument()->Vertices.Count(), 1);  // both points undone
  EXPECT_TRUE(console->LogMemo->toPlainText().startsWith(history));
  const QString commands = console->CommandMemo->toPlainText();
  EXPECT_TRUE(commands.contains("Command> KP,1,1"));
  EXPECT_TRUE(commands.contains("Command> KP,2,2"));
  // A new project still starts a clean record.
  ASSERT_TRUE(form->Project().NewProject(kPlaneTask));
  EXPECT_TRUE(console->LogMemo->toPlainText().isEmpty());
}

TEST_F(MainFormTest, MeshAndSolveBringTheirViewsForward) {
  auto minimised = [&](ViewWindow view) {
    return qobject_cast<QMdiSubWindow*>(form->Views().Get(view)->parentWidget())->isMinimized();
  };
  struct Case {
    std::string line;
    ViewWindow shown;
    int page;
  };
  // In a command file the last of them wins, whatever follows.
  const std::string file = run.File("steps.inp");
  std::ofstream(file) << "MESH,false\r\nSOLVE,true\r\nDEF,A,1\r\n";
  const Case cases[] = {
      {"MESH,false", ViewWindow::kMesh, 2},
      {"SOLVE,true", ViewWindow::kResult, 3},
      {"$M=MESH,false", ViewWindow::kMesh, 2},
      {"RUN," + file, ViewWindow::kResult, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(Run("SWIN,PREPROC"), 0);
    Run(c.line);
    EXPECT_FALSE(minimised(c.shown));
    for (ViewWindow other : {ViewWindow::kGeometry, ViewWindow::kAreas, ViewWindow::kMesh, ViewWindow::kResult})
      if (other != c.shown) {
        EXPECT_TRUE(minimised(other));
      }
    EXPECT_EQ(form->PageControl1->currentIndex(), c.page);
  }
  // Other commands leave the views where they are.
  ASSERT_EQ(Run("SWIN,AREAS"), 0);
  ASSERT_EQ(Run("KP,1,1"), 0);
  EXPECT_FALSE(minimised(ViewWindow::kAreas));
}

// The main window gives its views what the result windows add to them: the
// result view its panel, and the mesh view of a frequency or time task its
// node clicks, the first of which opens a time-history window.
TEST_F(MainFormTest, TheViewsCarryTheResultWindowsParts) {
  TViewPortForm* result = form->Views().Get(ViewWindow::kResult);
  ASSERT_NE(result->ResultsPanel(), nullptr);
  EXPECT_EQ(result->PostProcScrollBox->widget(), result->ResultsPanel());
  ASSERT_EQ(Run("SSOL,HARMSYMM"), 0);
  ASSERT_EQ(Run("SWIN,MESH"), 0);
  ASSERT_EQ(TimeHistoryHookTarget(), nullptr);
  ViewSurfaceWidget* mesh = form->Views().Get(ViewWindow::kMesh)->ShapeImage;
  QTest::mouseClick(mesh, Qt::LeftButton, Qt::NoModifier, mesh->rect().center());
  TTimeHistoryPostprocForm* window = TimeHistoryHookTarget();
  ASSERT_NE(window, nullptr);
  window->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MainFormTest, TheConsoleComesBackAfterAnErrorBoxOfItsOwnLine) {
  TMVConsole* console = run.program.Console();
  form->show_console();
  // The box takes the focus away, as a box of the main window does.
  run.program.Services().SetMessageBoxRunner([&](QMessageBox&) {
    form->activateWindow();
    QApplication::processEvents();
    return static_cast<int>(QMessageBox::Ok);
  });
  console->CommandEdit->setText("FOO");
  QTest::keyClick(console->CommandEdit, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), console);

  // A failure of a line the console did not send leaves the focus alone.
  form->activateWindow();
  QApplication::processEvents();
  Run("FOO");
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), form);
}

TEST_F(MainFormTest, TheShownViewFollowsTheMainWindowsSize) {
  form->showNormal();
  form->resize(800, 600);
  QApplication::processEvents();
  form->ShowStage(0);
  auto* frame = qobject_cast<QMdiSubWindow*>(form->Views().Get(ViewWindow::kGeometry)->parentWidget());
  QWidget* room = form->ClientArea()->viewport();
  for (const QSize size : {QSize(800, 600), QSize(1200, 900), QSize(700, 500)}) {
    SCOPED_TRACE(size.width());
    form->resize(size);
    QApplication::processEvents();
    EXPECT_EQ(frame->geometry().left(), 0);
    EXPECT_EQ(frame->geometry().right(), room->width() - 1);  // its scroll bar and buttons in sight
    EXPECT_LE(frame->geometry().bottom(), room->height() - 1);
    EXPECT_GT(frame->height(), room->height() / 2);
  }
  // Zoom and position survive a switch to another view and back.
  ViewPort* port = form->Views().GeometryPort();
  ViewTransform zoomed;
  zoomed.ScaleX = zoomed.ScaleY = 0.02L;
  zoomed.OriginX = 3;
  zoomed.OriginY = 7;
  port->SetTransform(zoomed);
  for (int stage : {1, 2, 3}) {
    SCOPED_TRACE(stage);
    form->ShowStage(stage);
    QApplication::processEvents();
    form->ShowStage(0);
    QApplication::processEvents();
    port = form->Views().GeometryPort();  // the view makes its engine anew when shown
    EXPECT_EQ(port->ScaleX(), 0.02L);
    EXPECT_EQ(port->OriginX(), 3);
    EXPECT_EQ(port->OriginY(), 7);
  }
  // A view the user has moved stays where it was put.
  frame->move(40, 30);
  form->resize(900, 700);
  QApplication::processEvents();
  EXPECT_EQ(frame->pos(), QPoint(40, 30));
}

}  // namespace
}  // namespace morvis
