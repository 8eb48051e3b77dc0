// What the project reader refuses, what it drops, and the values that used to
// be lost or misread: sections in any letter case, old versions, damaged
// files, 3D documents, long interval and layer lists, negative values that
// the layout writes without a blank, and journal texts of every shape.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>

#include <stdexcept>

#include "kernel/document/project/object_2d.h"
#include "kernel/document/project/project_load.h"
#include "kernel/document/format/sdo_format.h"
#include "kernel/document/project/sdo_writer.h"
#include "kernel/global/internal_error.h"
#include "platform/text_case.h"
#include "golden_project.h"
#include "sdo_test_support.h"

namespace morvis {
namespace {

// A unit square: four vertices, four edges.
const std::string kSquare =
    "$Vertex\r\n4\r\n"
    "1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n"
    "2 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n"
    "3 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n"
    "4 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n";

std::string PlainEdge(int n, int a, int b) {
  return PlainEdgeEntry(std::to_string(n), std::to_string(a), std::to_string(b));
}

const std::string kSquareEdges =
    "$Edge\r\n4\r\n" + PlainEdge(1, 1, 2) + PlainEdge(2, 2, 3) + PlainEdge(3, 3, 4) + PlainEdge(4, 4, 1);

// A 5.0 file: what comes before the vertices, then `sections`.
std::string Project(const std::string& sections) {
  return "Shape Description\r\n5.0\r\n$TaskType\r\nSTATPLANE\r\n$LayerMode\r\nPLANE\r\n" + sections;
}

// The sections every 5.0 file ends with, as older writers write them.
const std::string kNoAreas = "$Holes\r\n0\r\n$Areas\r\n0\r\n";
const std::string kTail =
    "$Layers\r\n0\r\n$Description\r\n\r\n$TaskId\r\n0 0\r\n$UndoLevel\r\n1\r\n0\r\n"
    "$CommandLog\r\n\r\n$UndoLog\r\n\r\n$FileName\r\n\r\n\r\n";

// Every refusal names the line and what was expected there, after the
// general message (or the message of its kind).
TEST_F(SdoFileTest, RefusedFilesSayWhyAndShowIt) {
  struct Case {
    const char* name;
    std::string text;
    std::string message;
  };
  const std::string corrupt = "Испорченный файл или неправильный формат\n";
  const std::string header = "строка 1: ожидается заголовок \"Shape Description\"";
  const Case cases[] = {
      {"empty", "", corrupt + "строка 1: файл кончается, а ожидается заголовок \"Shape Description\""},
      {"wrong header", "Shape description\r\n5.0\r\n" + kSquare + kSquareEdges, corrupt + header},
      {"outdated", "Shape Description\r\n3.28\r\n" + kSquare,
       "Устаревшая версия формата SDO:\n3.28\nВоспользуйтесь конвертором.\nстрока 2: ожидается версия 3.3, 4.0 или "
       "5.0"},
      {"no vertices", Project(kSquareEdges),
       "В описании геометрии нет ни одной точки.\nстрока 7: ожидается раздел $Vertex, а стоит \"$Edge\""},
      {"no edges", Project(kSquare + "$Holes\r\n0\r\n"),
       "В описании геометрии нет ни одного ребра.\nстрока 13: ожидается раздел $Edge, а стоит \"$Holes\""},
      {"count beyond the file", Project("$Vertex\r\n2000000000\r\n"),
       corrupt + "строка 8: счётчик раздела $Vertex: 2000000000, а столько строк в оставшейся части файла нет"},
      {"negative count", Project("$Vertex\r\n-1\r\n" + kSquareEdges),
       corrupt + "строка 8: счётчик раздела $Vertex, значение 1: \"-1\", а ожидается целое число от 0"},
      {"section cut short", Project("$Vertex\r\n3\r\n1 0 0 0\r\n"),
       corrupt + "строка 8: счётчик раздела $Vertex: 3, а столько строк в оставшейся части файла нет"},
      {"edge to a missing vertex", Project(kSquare + "$Edge\r\n1\r\n" + PlainEdge(1, 1, 9)),
       corrupt + "строка 15: ребро 1: номер вершины 9 вне 1..4"},
      {"edge to vertex 0", Project(kSquare + "$Edge\r\n1\r\n" + PlainEdge(1, 0, 2)),
       corrupt + "строка 15: ребро 1: номер вершины 0 вне 1..4"},
      {"short interval line", Project(kSquare + "$TimeIntervals\r\n2\r\n0 1 10 1\r\n" + kSquareEdges),
       corrupt + "строка 15: интервалы времени: значений 4, а ожидается 8"},
      {"short layer line", Project(kSquare + kSquareEdges + kNoAreas + "$Layers\r\n3\r\n 1.0 2.0\r\n"),
       corrupt + "строка 49: толщины слоёв: значений 2, а ожидается 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services.messages.clear();
    Object_2D document;
    std::string message;
    EXPECT_FALSE(document.LoadFromFile(WriteProject("bad.sdo", c.text), true, &message));
    EXPECT_EQ(message, c.message);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, c.message);
    EXPECT_EQ(services.messages[0].caption, "MORVIS SDO loader");
  }
  // A file that is not there is no damaged file; nor is a folder of that name.
  std::filesystem::create_directory(dir / "folder.sdo");
  for (const std::string name : {"missing.sdo", "folder.sdo"}) {
    SCOPED_TRACE(name);
    Object_2D document;
    std::string message;
    const std::string file = (dir / name).string();
    EXPECT_FALSE(document.LoadFromFile(file, false, &message));
    EXPECT_EQ(message, "Файл проекта (" + file + (name == "missing.sdo" ? ") не найден" : ") нельзя прочитать"));
  }
}

TEST_F(SdoFileTest, PartsReadBeforeAFailureStayInTheDocumentLoaded) {
  Object_2D document;
  EXPECT_FALSE(document.LoadFromFile(WriteProject("bad.sdo", Project(kSquare)), false));
  EXPECT_EQ(document.Vertices.Count(), 5);
}

TEST_F(SdoFileTest, FaultsOfADamagedFileRaiseOrComeBackAsMessages) {
  const std::string twice = Project(kSquare + "$Edge\r\n2\r\n" + PlainEdge(1, 1, 2) + PlainEdge(2, 2, 1));
  std::string bezier = PlainEdge(1, 1, 2);
  bezier.replace(bezier.find(" 0 0"), 2, " 2");  // curve kind 2
  bezier.insert(bezier.find("\r\n"), " 0 0 0 0 300");
  const std::string step = Project(kSquare + "$Edge\r\n1\r\n" + bezier);

  Object_2D document;
  EXPECT_THROW(document.LoadFromFile(WriteProject("twice.sdo", twice), false), InternalError);
  EXPECT_THROW(document.LoadFromFile(WriteProject("step.sdo", step), false), std::out_of_range);
  std::string message;
  EXPECT_FALSE(LoadProject(document, (dir / "twice.sdo").string(), false, message));
  // Named by the line of the edge that repeats another.
  EXPECT_EQ(message.rfind("InternalError\r\nстрока 22: ", 0), 0u) << message;
  EXPECT_FALSE(LoadProject(document, (dir / "step.sdo").string(), false, message));
  EXPECT_EQ(message, "out_of_range\r\nстрока 15: ApproxStep 300 is out of range 0..255") << message;
}

// An area whose seed point lies in no closed contour is kept, all it holds,
// without a polygon, and the load says so.
TEST_F(SdoFileTest, KeywordsInAnyCaseAndAreasOutsideEveryContour) {
  std::string text = Project(kSquare + kSquareEdges +
                             "$holes\r\n0\r\n$areas\r\n2\r\n"
                             "0.5 0.5 0 1 1 1 0 1 0 0 255 \"inside\" \"\"\r\n"
                             "5 5 0 1 1 1 0 1 0 0 255 \"outside\" \"STEEL\"\r\n" +
                             AsciiLower(kTail));
  text.replace(text.find("$Vertex"), 7, "$vErTeX");
  Object_2D document;
  std::string notes;
  ASSERT_TRUE(document.LoadFromFile(WriteProject("case.sdo", text), true, &notes));
  ASSERT_EQ(document.Areas.Count(), 3);  // the placeholder and both areas
  EXPECT_EQ(document.Areas.GetItem(1).Name, "inside");
  EXPECT_EQ(document.Areas.GetItem(1).MaterialName, "Материал не задан");
  EXPECT_EQ(document.Areas.GetItem(2).Name, "outside");
  EXPECT_EQ(document.Areas.GetItem(2).MaterialName, "STEEL");
  ASSERT_EQ(document.Fields.Count(), 1);
  EXPECT_EQ(document.Fields.GetItem(0)->AreaIndex(), 1);
  EXPECT_EQ(notes,
            "Файл проекта: область \"outside\", точка (5; 5): точка не лежит внутри замкнутого контура. "
            "Загружено без контура");
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, notes);
  EXPECT_EQ(document.LayerCount(), 0);
  EXPECT_EQ(document.FileName, (dir / "case.sdo").string());  // an empty $FileName
}

TEST_F(SdoFileTest, OldestReadableVersionIsTheOneJustBelow33) {
  Object_2D document;
  const std::string text = "Shape Description\r\n3.29\r\n"
                           "$Vertex\r\n2\r\n1 0 0 0 0 0 0 0 0 0 0 0\r\n2 1 0 0 0 0 0 0 0 0 0 0\r\n"
                           "$Edge\r\n1\r\n1 1 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n" +
                           kNoAreas;
  ASSERT_TRUE(document.LoadFromFile(WriteProject("old.sdo", text), true));
  EXPECT_EQ(document.Edges.Count(), 2);
  EXPECT_EQ(document.Edges.GetItem(1)->Conditions.Functions[5], (ConditionFunction{-1, -1, -1, -1}));
}

// Saves and reloads a document through a file; returns the reloaded one.
std::unique_ptr<Object_2D> RoundTrip(Object_2D& document, const std::string& file) {
  EXPECT_TRUE(SaveSdoFile50(document, file));
  auto copy = std::make_unique<Object_2D>();
  EXPECT_TRUE(copy->LoadFromFile(file, true));
  return copy;
}

TEST_F(SdoFileTest, ThreeDimensionalDocumentsKeepEveryVertexAndEdge) {
  Object_2D document;
  document.SetTaskClass(k3DTask);
  document.Clear();
  document.Vertices.AddVertex(0, 0, 0);  // no placeholder: vertex 0 is real
  document.Vertices.AddVertex(1, 0, 2);
  document.Vertices.AddVertex(0, 1, 3);
  document.Edges.AddEdge(0, 1);
  document.Edges.AddEdge(1, 2);
  document.Edges.AddEdge(2, 0);
  document.Vertices.GetItem(1)->NormalEdge = 2;
  document.Vertices.GetItem(1)->Attributes.NormalPosition = 2;

  const auto copy = RoundTrip(document, (dir / "solid.sdo").string());
  EXPECT_EQ(copy->GetTaskClass(), k3DTask);
  ASSERT_EQ(copy->Vertices.Count(), 3);
  EXPECT_EQ(copy->Vertices.GetPoint(2), (Point3{0, 1, 3}));
  ASSERT_EQ(copy->Edges.Count(), 3);
  EXPECT_EQ(copy->Edges.GetItem(0)->V1, 0);
  EXPECT_EQ(copy->Edges.GetItem(2)->V2, 0);
  EXPECT_EQ(copy->Vertices.GetItem(1)->NormalEdge, 2);
  EXPECT_EQ(copy->Areas.Count(), 0);
}

TEST_F(SdoFileTest, LongListsAndNegativeValuesWrittenWithoutBlanks) {
  Object_2D document;
  document.SetTimeIntervalCount(100);  // 400 values on one line
  for (int i = 0; i < 100; ++i) {
    IntervalData& interval = document.TimeIntervals->GetItem(i);
    interval.From = -1.5L * i;
    interval.To = i;
    interval.Steps = i + 1;
    interval.OutputStep = 3;
  }
  document.Layers.Clear();
  for (int i = 0; i < 300; ++i) document.Layers.Add(i % 2 == 0 ? 1.25L : -0.5L);

  const auto copy = RoundTrip(document, (dir / "long.sdo").string());
  ASSERT_EQ(copy->TimeIntervalCount(), 100);
  for (int i = 0; i < 100; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(copy->TimeIntervals->GetItem(i).From, -1.5L * i);
    EXPECT_EQ(copy->TimeIntervals->GetItem(i).Steps, i + 1);
    EXPECT_EQ(copy->TimeIntervals->GetItem(i).OutputStep, 3);
  }
  ASSERT_EQ(copy->LayerCount(), 300);
  EXPECT_EQ(copy->Layers.GetLayer(298)->Thickness, 1.25L);
  EXPECT_EQ(copy->Layers.GetLayer(299)->Thickness, -0.5L);
  EXPECT_EQ(copy->OmegaIntervals, nullptr);
}

TEST_F(SdoFileTest, JournalTextsOfEveryShapeSurvive) {
  Object_2D document;
  document.Description = {"", "$not a keyword", "\\server\\share", "a {brace", "", "end"};
  document.Undo.CommandLog = {"$R=EVAL,2*3", "DEF,A,1 // comment", "CLVAR"};
  document.Undo.UndoLog = {"DEF,A,1\r\nDEF,B,2\r\n", "#force"};
  document.TaskType = "Task {with brace";
  document.Areas.AddAreaPoint(false, "a \"quoted\" name", 5, 5, 0);

  const auto copy = RoundTrip(document, (dir / "texts.sdo").string());
  EXPECT_EQ(copy->Description, document.Description);
  EXPECT_EQ(copy->Undo.CommandLog, document.Undo.CommandLog);
  EXPECT_EQ(copy->Undo.UndoLog, document.Undo.UndoLog);
  EXPECT_EQ(copy->TaskType, document.TaskType);
  const std::string text = Cp1251ToUtf8(dir.Read("texts.sdo"));
  EXPECT_NE(text.find("$CommandLog\r\n\\$R=EVAL,2*3\r\n"), std::string::npos);
  EXPECT_NE(text.find("\"a 'quoted' name\""), std::string::npos);  // a quote would end the name
}

TEST_F(SdoFileTest, EmptyPlaneDocumentLayout) {
  Object_2D document;
  document.TaskType = "STATPLANE";
  document.Undo.SetTaskId(MakeTimeStamp(1000, 2000));
  document.SetLengthUnit(2);
  const std::string text = FormatSdoText(document, SdoVersion::k50, "noname.sdo");
  EXPECT_EQ(text,
            "Shape Description\r\n5.0\r\n$TaskType\r\nSTATPLANE\r\n$LayerMode\r\nPLANE\r\n"
            "$Vertex\r\n0\r\n$Edge\r\n0\r\n$Holes\r\n0\r\n$Areas\r\n0\r\n"
            "$Layers\r\n1\r\n 0.00000000000000E+0000\r\n$Description\r\n\r\n"
            "$TaskId\r\n1000 2000\r\n$UndoLevel\r\n1\r\n0\r\n$CommandLog\r\n\r\n$UndoLog\r\n\r\n"
            "$FileName\r\nnoname.sdo\r\n$Units\r\nCM\r\n");
}

TEST_F(SdoFileTest, AFailedSaveLeavesThePreviousFile) {
  Object_2D document;
  const std::string file = (dir / "keep.sdo").string();
  ASSERT_TRUE(SaveSdoFile50(document, file));
  const std::string before = dir.Read("keep.sdo");
  document.Vertices.AddVertex(std::numeric_limits<long double>::infinity(), 0, 0);
  EXPECT_FALSE(SaveSdoFile50(document, file));
  EXPECT_EQ(dir.Read("keep.sdo"), before);
  ASSERT_FALSE(services.messages.empty());
  EXPECT_EQ(services.messages.back().text, "Ошибка записи файла проекта " + file + ": значение INF нельзя записать в файл проекта");

  EXPECT_FALSE(SaveSdoFile50(document, (dir / "no-such-folder" / "x.sdo").string()));
  EXPECT_EQ(document.FileName, file);  // only a written file names the document
}

// A project file has one encoding: Windows-1251, the writers' code page,
// unless its text needs a character the code page lacks; then UTF-8 behind
// the byte-order mark. "Её" in Windows-1251 (C5 B8) is also well-formed UTF-8
// (Ÿ): deciding line by line would misread it.
TEST_F(SdoFileTest, OneEncodingDecidedOncePerFile) {
  const std::string golden = WriteProject("golden.sdo", golden::ProjectText());
  for (const std::string name : {"Её 1", "α-зона"}) {
    SCOPED_TRACE(name);
    Object_2D document;
    ASSERT_TRUE(document.LoadFromFile(golden, false));
    document.Areas.GetItem(2).Name = name;
    document.Description = {name, "Сталь"};
    const std::string file = (dir / "text.sdo").string();
    ASSERT_TRUE(SaveSdoFile50(document, file));
    const std::string bytes = dir.Read("text.sdo");
    const bool fits = name == "Её 1";
    EXPECT_EQ(bytes.rfind(kUtf8ByteOrderMark, 0) == 0, !fits);
    EXPECT_NE(bytes.find(fits ? Utf8ToCp1251(name) : name), std::string::npos);
    Object_2D copy;
    ASSERT_TRUE(copy.LoadFromFile(file, false));
    EXPECT_EQ(copy.Areas.GetItem(2).Name, name);
    EXPECT_EQ(copy.Description, document.Description);
  }
  // Written by hand in Windows-1251: the line is read in the file's code
  // page, not guessed to be UTF-8.
  std::string text = golden::ProjectText();
  text.replace(text.find("Тестовый проект"), std::string("Тестовый проект").size(), "Её 1");
  Object_2D hand;
  ASSERT_TRUE(hand.LoadFromFile(WriteProject("hand.sdo", text), false));
  EXPECT_EQ(hand.Description.at(0), "Её 1");
}

// A save goes through a link to its target, keeps the file's permissions,
// and says that a name two files share but for their case is ambiguous.
TEST_F(SdoFileTest, SaveThroughALinkKeepsTheModeAndRefusesAnAmbiguousName) {
  Object_2D document;
  document.Vertices.AddVertex(1, 2, 0);
  const auto real = dir.Write("real/project.sdo", "old");
  ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
  std::filesystem::create_symlink(real, dir / "link.sdo");
  ASSERT_TRUE(SaveSdoFile50(document, (dir / "link.sdo").string()));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.sdo"));
  EXPECT_EQ(dir.Read("real/project.sdo").rfind("Shape Description\r\n", 0), 0u);
  EXPECT_EQ(std::filesystem::status(real).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  dir.Write("Twin.sdo", "a");
  dir.Write("TWIN.sdo", "b");
  services.messages.clear();
  EXPECT_FALSE(SaveSdoFile50(document, (dir / "twin.sdo").string()));
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_NE(services.messages[0].text.find("differ only in letter case"), std::string::npos);
  EXPECT_EQ(dir.Read("Twin.sdo"), "a");
  EXPECT_EQ(dir.Read("TWIN.sdo"), "b");
}

}  // namespace
}  // namespace morvis
