// Damaged project files through LOADFILE: each one is refused with status 2
// and the open project stays as it was, or it is loaded whole; never a part
// of it. The damage is that of files cut short, edited by hand or written by
// a failing program: counts that disagree with their lines, sections out of
// place, numbers that are not numbers or do not fit, a file cut at any line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <span>

#include "command_test_support.h"
#include "golden_project.h"
#include "kernel/document/project/project_load.h"
#include "kernel/document/format/sdo_format.h"
#include "kernel/document/project/sdo_writer.h"
#include "kernel/global/editor_preferences.h"

namespace morvis {
namespace {

// `text` with its only occurrence of `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The golden project as files of earlier releases and other installations
// have it: the line after the file name empty, none of this program's own
// sections after it.
std::string LegacyGolden() {
  const std::string text = golden::ProjectText();
  return text.substr(0, text.find("$PhiS2")) + "\r\n";
}

class DamagedProjectTest : public DocumentCommandTest {
 protected:
  // Where Load writes the file it loads. A loaded project is named after the
  // file read, so a whole file read on its own compares equal only from here.
  static constexpr const char* kLoadedName = "damaged.sdo";

  void SetUp() override {
    DocumentCommandTest::SetUp();
    saved_modes_ = EditorModes();
    EditorModes().CurrentMeasure = 2;  // the program in cm, the golden project in mm
    // The open project: something of its own that a partial load would lose.
    ASSERT_EQ(File("ADDV,7,8").status, 0);
    document->Description = {"open project"};
    document->FileName = "open.sdo";
    open_text_ = Text(*document);
  }
  void TearDown() override {
    EditorModes() = saved_modes_;
    DocumentCommandTest::TearDown();
  }

  static std::string Text(const Object_2D& d) { return FormatSdoText(d, SdoVersion::k50, d.FileName); }

  // What LOADFILE makes of a file, and whether the document shows it whole
  // (`whole` the text of the intact file loaded) or untouched.
  Outcome Load(const std::string& bytes, const std::string& name = kLoadedName) {
    const std::string file = dir.Write(name, bytes).string();
    return File("LOADFILE," + file + ",0");
  }
  void ExpectRefusedAndKept(const Outcome& out) {
    EXPECT_EQ(out.status, 2);
    EXPECT_FALSE(out.message.empty());
    EXPECT_EQ(Text(*document), open_text_);
  }
  // The intact file's document, read on its own.
  static std::string WholeText(const std::string& file) {
    Object_2D whole;
    std::string message;
    EXPECT_TRUE(LoadProject(whole, file, false, message)) << message;
    return Text(whole);
  }
  void RestoreOpenProject() {
    ASSERT_TRUE(document->LoadFromFile(dir.Write("open-again.sdo", Utf8ToCp1251(open_text_)).string(), false));
    document->FileName = "open.sdo";
    ASSERT_EQ(Text(*document), open_text_);
  }

  std::string open_text_;
  EditorPreferences saved_modes_;
};

// The golden project with vertex lines 2 and 3 in each other's place: read
// by position, its edges would cross into a bow-tie.
std::string GoldenWithVertexLinesSwapped() {
  std::vector<std::string> lines = golden::kProjectLines;
  const auto vertex = std::find(lines.begin(), lines.end(), "$Vertex");
  EXPECT_NE(vertex, lines.end());
  std::iter_swap(vertex + 3, vertex + 4);  // after the keyword and the count: lines 1, 2, 3
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

TEST_F(DamagedProjectTest, EachDamageIsRefusedAndTheOpenProjectStays) {
  const std::string golden = golden::ProjectText();
  const std::string corrupt = "Испорченный файл или неправильный формат";
  const std::string coefficients = " 1.00000000000000E+0000  2.00000000000000E+0000 \r\n";
  const std::string time_intervals =
      "$TimeIntervals\r\n2\r\n 0.00000000000000E+0000  1.00000000000000E-0003 100 10 1.00000000000000E-0003  "
      "2.00000000000000E-0003 50 5\r\n";
  std::string layers_before_areas = golden;
  {
    const std::string layers = "$Layers\r\n2\r\n 1.00000000000000E+0000 2.50000000000000E+0000\r\n";
    layers_before_areas = Replaced(layers_before_areas, layers, "");
    layers_before_areas = Replaced(layers_before_areas, "$Areas\r\n", layers + "$Areas\r\n");
  }
  const std::string second_potential = "1  7.50000000000000E+0001 -2.50000000000000E+0000\r\n";
  const std::string sub_layers = "$SubLayers\r\n2\r\n3 0\r\n";
  const std::string phi_after_sub_layers =
      Replaced(Replaced(golden, "$PhiS2\r\n1\r\n" + second_potential, ""), sub_layers,
               sub_layers + "$PhiS2\r\n1\r\n" + second_potential);
  struct Case {
    const char* name;
    std::string text;
    std::string why;  // the line and what was expected there, after the general message
  };
  const Case cases[] = {
      {"an edge count one too small", Replaced(golden, "$Edge\r\n11\r\n", "$Edge\r\n10\r\n"),
       "строка 101: ожидается раздел $Holes, а стоит \"11 10 7 0  0.00000000000000E+0000  0.000...\""},
      {"an edge count one too large", Replaced(golden, "$Edge\r\n11\r\n", "$Edge\r\n12\r\n"),
       "строка 108: раздел $HOLES не на своём месте, а ожидается ребро 12"},
      {"a count beyond 32 bits", Replaced(golden, "$Vertex\r\n10\r\n", "$Vertex\r\n2147483648\r\n"),
       "строка 8: счётчик раздела $Vertex, значение 1: \"2147483648\", а ожидается целое число"},
      {"a count beyond the file", Replaced(golden, "$Holes\r\n1\r\n", "$Holes\r\n99999\r\n"),
       "строка 109: счётчик раздела $Holes: 99999, а столько строк в оставшейся части файла нет"},
      {"$Layers before $Areas", layers_before_areas, "строка 111: ожидается раздел $Areas, а стоит \"$Layers\""},
      {"a section twice", Replaced(golden, "$Areas\r\n", "$Holes\r\n0\r\n$Areas\r\n"),
       "строка 111: ожидается раздел $Areas, а стоит \"$Holes\""},
      {"a section missing", Replaced(golden, "$TaskId\r\n43200000 739000\r\n", ""),
       "строка 124: ожидается раздел $TaskId, а стоит \"$UndoLevel\""},
      {"the lowest undo level", Replaced(golden, "$UndoLevel\r\n3\r\n3\r\n", "$UndoLevel\r\n-2147483648\r\n3\r\n"),
       "строка 127: счётчик снимков, значение 1: \"-2147483648\", а ожидается целое число от 0"},
      {"an undo level beyond 32 bits",
       Replaced(golden, "$UndoLevel\r\n3\r\n3\r\n", "$UndoLevel\r\n3\r\n2147483648\r\n"),
       "строка 128: уровень отмены, значение 1: \"2147483648\", а ожидается целое число"},
      {"a number that is not one", Replaced(golden, "4  2.00000000000000E+0001  1.0", "4  2.00000000000000X+0001  1.0"),
       "строка 12: вершина 4, значение 2: \"2.00000000000000X+0001\", а ожидается вещественное число"},
      // A partial number read as its leading part would move the vertex.
      {"letters inside a coordinate", Replaced(golden, "4  2.00000000000000E+0001  1.0", "4  1a.5  1.0"),
       "строка 12: вершина 4, значение 2: \"1A.5\", а ожидается вещественное число"},
      {"letters after a coordinate", Replaced(golden, "4  2.00000000000000E+0001  1.0", "4  1.5x  1.0"),
       "строка 12: вершина 4, значение 2: \"1.5X\", а ожидается вещественное число"},
      {"a sign alone", Replaced(golden, "4  2.00000000000000E+0001  1.0", "4  -  1.0"),
       "строка 12: вершина 4, значение 2: \"-\", а ожидается вещественное число"},
      {"a point alone", Replaced(golden, "4  2.00000000000000E+0001  1.0", "4  .  1.0"),
       "строка 12: вершина 4, значение 2: \".\", а ожидается вещественное число"},
      {"an exponent without digits", Replaced(golden, "4  2.00000000000000E+0001  1.0", "4  1.5E  1.0"),
       "строка 12: вершина 4, значение 2: \"1.5E\", а ожидается вещественное число"},
      {"a vertex number with letters", Replaced(golden, "\r\n2 2 3 0 ", "\r\n2 2 3b 0 "),
       "строка 38: ребро 2, значение 3: \"3B\", а ожидается целое число"},
      {"a real where a vertex number goes", Replaced(golden, "\r\n2 2 3 0 ", "\r\n2 2 3.0 0 "),
       "строка 38: ребро 2, значение 3: \"3.0\", а ожидается целое число"},
      {"a count with letters", Replaced(golden, "$Vertex\r\n10\r\n", "$Vertex\r\n10x\r\n"),
       "строка 8: счётчик раздела $Vertex, значение 1: \"10X\", а ожидается целое число"},
      {"a version with letters", Replaced(golden, "\r\n5.0\r\n", "\r\n5.0a\r\n"),
       "строка 2: версия формата, значение 1: \"5.0A\", а ожидается версия 3.3, 4.0 или 5.0"},
      {"a real beyond the machine's", Replaced(golden, "5  1.00000000000000E+0001  1.0", "5  1.0E+9999  1.0"),
       "строка 13: вершина 5, значение 2: \"1.0E+9999\", а ожидается вещественное число меньше 1E+100 по модулю"},
      {"a vertex kind out of range", Replaced(golden, "0 0 2 0\r\n", "0 0 7 0\r\n"),
       "строка 12: вершина 4, значение 15: \"7\", а ожидается целое число от 0 до 2"},
      {"a value missing from a line",
       Replaced(golden, " 1.25000000000000E+0000  0.00000000000000E+0000 0 0 2 0", " 1.25000000000000E+0000 0 0 2 0"),
       "строка 12: вершина 4: значений 15, а ожидается 16"},
      {"fewer coefficients than intervals", Replaced(golden, coefficients, " 1.00000000000000E+0000 \r\n"),
       "строка 29: коэффициенты A функции Un ребра 1: значений 1, а ожидается 2"},
      {"more coefficients than intervals",
       Replaced(golden, coefficients, " 1.00000000000000E+0000  2.00000000000000E+0000  3.00000000000000E+0000 \r\n"),
       "строка 29: коэффициенты A функции Un ребра 1: значений 3, а ожидается 2"},
      // Without the intervals no value has a place: none may be dropped.
      {"coefficients without $TimeIntervals", Replaced(golden, time_intervals, ""),
       "строка 26: коэффициенты A функции Un ребра 1: значений 2, а ожидается 0"},
      {"two vertex lines swapped", GoldenWithVertexLinesSwapped(),
       "строка 10: вершина под номером 3, а по порядку это вершина 2"},
      {"a vertex number repeated", Replaced(golden, "\r\n3  2.00000000000000E+0001 ", "\r\n2  2.00000000000000E+0001 "),
       "строка 11: вершина под номером 2, а по порядку это вершина 3"},
      {"a keyword where a coefficient block is", Replaced(golden, "Saving_coefficients", "$Areas"),
       "строка 28: раздел $AREAS не на своём месте, а ожидается функция времени Un ребра 1"},
      {"a word where a coefficient block is", Replaced(golden, "Saving_coefficients", "Some_coefficients"),
       "строка 28: функция времени Un ребра 1: \"SOME_COEFFICIENTS\", а ожидается None_coefficients или "
       "Saving_coefficients"},
      {"lines after the last section", golden + "\r\nleft over\r\n",
       "строка 155: \"left over\", а после последнего раздела ожидается конец файла"},
      {"the last line cut", golden.substr(0, golden.size() - 3),
       "строка 153: последняя строка оборвана: нет конца строки"},  // "$Units", "M": metres
      {"the unit line missing", Replaced(golden, "$Units\r\nMM\r\n", "$Units\r\n"),
       "строка 153: файл кончается, а ожидается единица длины"},
      {"own sections without $Units", Replaced(golden, "$Units\r\nMM\r\n", ""),
       "строка 152: ожидается раздел $Units, а файл кончается"},
      {"a NUL byte", Replaced(golden, "Конец описания", std::string("Конец\0описания", 27)),
       "строка 122: байты, которые не являются текстом (NUL или не UTF-8), а ожидается строка описания"},
      {"a version that is no number", Replaced(golden, "\r\n5.0\r\n", "\r\nfive\r\n"),
       "строка 2: версия формата, значение 1: \"FIVE\", а ожидается версия 3.3, 4.0 или 5.0"},
      // The second ends' potentials name edges by their number in the file.
      {"a second potential of an edge past the last", Replaced(golden, "\r\n1  7.5", "\r\n12  7.5"),
       "строка 142: номер ребра 12 вне 1..11"},
      {"a second potential of edge 0", Replaced(golden, "\r\n1  7.5", "\r\n0  7.5"),
       "строка 142: номер ребра 0 вне 1..11"},
      {"an edge's second potential twice", Replaced(golden, "$PhiS2\r\n1\r\n" + second_potential,
                                                    "$PhiS2\r\n2\r\n" + second_potential + second_potential),
       "строка 143: ребро 1 названо в разделе второй раз"},
      {"a second potential without its imaginary part", Replaced(golden, second_potential, "1  7.50000000000000E+0001\r\n"),
       "строка 142: потенциал второго конца 1: значений 2, а ожидается 3"},
      {"more second potentials counted than listed", Replaced(golden, "$PhiS2\r\n1\r\n", "$PhiS2\r\n2\r\n"),
       "строка 143: раздел $VERTEXAXES не на своём месте, а ожидается потенциал второго конца 2"},
      {"the second potentials after the sub-layers", phi_after_sub_layers,
       "строка 149: ожидается раздел $Units, а стоит \"$PhiS2\""},
  };
  // Values the interval commands refuse are refused as the command refuses
  // them: a count, a number of steps or an output step past its bound.
  const Case bounds[] = {
      {"SUB past its bound", Replaced(golden, "E-0003 100 10 ", "E-0003 2000000000 10 "),
       "строка 21: Слишком большое значение SUB=2000000000 (не больше 999999)"},
      {"SHOW past its bound", Replaced(golden, " 50 5\r\n", " 50 1000000\r\n"),
       "строка 21: Слишком большое значение SHOW=1000000 (не больше 999999)"},
      {"too many time intervals", Replaced(golden, "$TimeIntervals\r\n2\r\n", "$TimeIntervals\r\n100001\r\n"),
       "строка 20: Слишком много интервалов времени: 100001 (не больше 100000)"},
      {"a frequency SUB past its bound", Replaced(golden, "E+0003 10 1\r\n", "E+0003 1000000 1\r\n"),
       "строка 24: Слишком большое значение SUB=1000000 (не больше 999999)"},
      {"too many frequency intervals", Replaced(golden, "$OmegaIntervals\r\n1\r\n", "$OmegaIntervals\r\n100001\r\n"),
       "строка 23: Слишком много интервалов частот: 100001 (не больше 100000)"},
      {"another header", Replaced(golden, "Shape Description", "Shape description"),
       "строка 1: ожидается заголовок \"Shape Description\""},
      {"an empty file", "", "строка 1: файл кончается, а ожидается заголовок \"Shape Description\""},
      {"an unknown layer mode", Replaced(golden, "$LayerMode\r\nLAYERS", "$LayerMode\r\nSPHERE"),
       "строка 6: \"SPHERE\", а ожидается PLANE, LAYERS или 3D"},
      {"an unknown unit", Replaced(golden, "$Units\r\nMM\r\n", "$Units\r\nFT\r\n"),
       "строка 153: единица длины \"FT\" неизвестна"},
      {"an edge to a vertex past the last", Replaced(golden, "\r\n2 2 3 0 ", "\r\n2 2 99 0 "),
       "строка 38: ребро 2: номер вершины 99 вне 1..10"},
  };
  for (const std::span<const Case> table : {std::span<const Case>(cases), std::span<const Case>(bounds)})
    for (const Case& c : table) {
      SCOPED_TRACE(c.name);
      const Outcome out = Load(Utf8ToCp1251(c.text));
      ExpectRefusedAndKept(out);
      EXPECT_EQ(out.message, corrupt + "\n" + c.why);
    }

  // Marked as UTF-8 but holding Windows-1251 bytes.
  ExpectRefusedAndKept(Load(kUtf8ByteOrderMark + Utf8ToCp1251(golden)));
  // Two files whose names differ only in case: which one is meant cannot be told.
  // (Command lines are upper-cased: neither is spelled so.)
  dir.Write("Twin.sdo", Utf8ToCp1251(golden));
  dir.Write("twin.SDO", Utf8ToCp1251(golden));
  const Outcome twins = File("LOADFILE," + (dir / "twin.sdo").string() + ",0");
  ExpectRefusedAndKept(twins);
  EXPECT_NE(twins.message.find("differ only in letter case"), std::string::npos) << twins.message;
}

// A file cut at any line (or anywhere in its last lines) is refused; only the
// whole file loads (a last CR without its LF still ends the last line), and
// then as the file holds it. So for the layout of earlier releases, which
// this program still reads.
TEST_F(DamagedProjectTest, AFileCutAtAnyLineIsRefusedAndOnlyTheWholeFileLoads) {
  // The two layouts share everything before $FileName: the earlier one is
  // cut only where it differs.
  for (const bool legacy : {false, true}) {
    const std::string bytes = Utf8ToCp1251(legacy ? LegacyGolden() : golden::ProjectText());
    const std::string whole = WholeText(dir.Write(kLoadedName, bytes).string());
    const size_t from = legacy ? bytes.find("$FileName") : 0;
    ASSERT_NE(from, std::string::npos);
    std::vector<size_t> cuts;
    for (size_t at = from; at < bytes.size(); ++at)
      if (bytes[at] == '\n' || at + 40 >= bytes.size()) cuts.push_back(at + 1);
    if (!legacy) cuts.push_back(0);
    bool whole_loaded = false;
    for (size_t cut : cuts) {
      SCOPED_TRACE(cut);
      const Outcome out = Load(bytes.substr(0, cut));
      if (out.status == 2) {
        ASSERT_EQ(Text(*document), open_text_);
        continue;
      }
      ASSERT_EQ(out.status, 0) << out.message;
      EXPECT_EQ(Text(*document), whole);  // the whole file, or it less its last line feed
      whole_loaded = whole_loaded || cut == bytes.size();
      RestoreOpenProject();
    }
    EXPECT_TRUE(whole_loaded);
  }
}

// The 1-based number of the only line of `text` that holds `fragment`.
long LineOf(const std::string& text, const std::string& fragment) {
  const size_t at = text.find(fragment);
  EXPECT_NE(at, std::string::npos) << fragment;
  EXPECT_EQ(text.find(fragment, at + 1), std::string::npos) << fragment;
  long line = 1;
  for (size_t i = 0; i < at && at != std::string::npos; ++i) line += text[i] == '\n';
  return line;
}

// What no writer writes, though the tokens would read: hexadecimal numbers,
// a version the reader does not know, coefficient-record and edge numbers no
// writer gives, a task type the task file does not describe. Each is refused
// naming its line, and the open project stays. Before, each loaded.
TEST_F(DamagedProjectTest, WhatNoWriterWritesIsRefusedNamingItsLine) {
  dir.Write("morvis_tasks.ini", "[STATPLANE]\r\nSolver=s.slv\r\n[HARMSYMM]\r\nSolver=h.slv\r\n");
  const std::string golden = golden::ProjectText();
  const std::string corrupt = "Испорченный файл или неправильный формат\n";
  const std::string vertex4 = "4  2.00000000000000E+0001  1.0";
  const std::string first_functions = "0 1 2 3 -1 -1 ";
  const std::string axis = "2 1  1.00000000000000E+0000  0.00000000000000E+0000 1\r\n";
  struct Case {
    const char* name;
    std::string from, to;
    std::string why;  // after "строка N: "; empty: the message is `message`
    std::string message = {};
  };
  const Case cases[] = {
      {"a hexadecimal coordinate", vertex4, "4  0x10  1.0", "число \"0X10\" записано не десятичными цифрами"},
      {"a hexadecimal contact group", "0 1 0 1 0 0 0 0 FALSE", "0x1 1 0 1 0 0 0 0 FALSE",
       "число \"0X1\" записано не десятичными цифрами"},
      {"a condition kind after $", "0 0 2 0\r\n", "0 0 $2 0\r\n", "число \"$2\" записано не десятичными цифрами"},
      {"a function number with a letter", first_functions, "0 X1 2 3 -1 -1 ",
       "число \"X1\" записано не десятичными цифрами"},
      {"a function number that is a real", first_functions, "0 1.5 2 3 -1 -1 ",
       "ребро 1, значение 39: \"1.5\", а ожидается целое число"},
      {"a function number with letters after it", first_functions, "0 1 2Z 3 -1 -1 ",
       "ребро 1, значение 40: \"2Z\", а ожидается целое число"},
      {"a function number below -1", first_functions, "0 -5 2 3 -1 -1 ",
       "номер записи коэффициентов -5 (бывает -1 или номер записи от 0)"},
      {"an edge out of its number", "\r\n2 2 3 0 ", "\r\n7 2 3 0 ", "ребро под номером 7, а по порядку это ребро 2"},
      {"an axis tied to an edge past the last", axis, "2 1  1.00000000000000E+0000  0.00000000000000E+0000 12\r\n",
       "номер ребра 12 вне 0..11"},
      {"an axis tied to edge -1", axis, "2 1  1.00000000000000E+0000  0.00000000000000E+0000 -1\r\n",
       "номер ребра -1 вне 0..11"},
      {"version 9.9", "\r\n5.0\r\n", "\r\n9.9\r\n", "версия формата 9.9 неизвестна (известны 3.3, 4.0 и 5.0)"},
      {"version 100000000", "\r\n5.0\r\n", "\r\n100000000\r\n",
       "версия формата 100000000 неизвестна (известны 3.3, 4.0 и 5.0)"},
      {"version 4.5", "\r\n5.0\r\n", "\r\n4.5\r\n", "версия формата 4.5 неизвестна (известны 3.3, 4.0 и 5.0)"},
      {"a version line of two values", "\r\n5.0\r\n", "\r\n5.0 1\r\n",
       "версия формата 5.0 1 неизвестна (известны 3.3, 4.0 и 5.0)"},
      {"a hexadecimal version", "\r\n5.0\r\n", "\r\n0x5\r\n", "число \"0X5\" записано не десятичными цифрами"},
      // Spelled-out infinities and NaNs were never numbers to the reader.
      {"a coordinate spelled NAN", vertex4, "4  NAN  1.0",
       "вершина 4, значение 2: \"NAN\", а ожидается вещественное число"},
      {"a coordinate spelled INF", vertex4, "4  -INF  1.0",
       "вершина 4, значение 2: \"-INF\", а ожидается вещественное число"},
      {"a task type no task describes", "$TaskType\r\nSTATPLANE\r\n", "$TaskType\r\nNOSUCHTASK\r\n", "",
       "Тип задачи \"NOSUCHTASK\" (строка 4) не описан в morvis_tasks.ini.\n"
       "Известные типы задач: STATPLANE, HARMSYMM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = Replaced(golden, c.from, c.to);
    const Outcome out = Load(Utf8ToCp1251(text));
    ExpectRefusedAndKept(out);
    const std::string damaged_line = c.to.substr(c.to.find_first_not_of("\r\n"));
    EXPECT_EQ(out.message, c.message.empty() ? corrupt + "строка " + std::to_string(LineOf(text, damaged_line)) +
                                                   ": " + c.why
                                             : c.message);
  }

  // What the writers write loads: the task type in another letter case, an
  // empty one (a project begun without a task file), 3.3 within a hundredth.
  const Case loaded[] = {
      {"the task type in lower case", "$TaskType\r\nSTATPLANE\r\n", "$TaskType\r\nstatplane\r\n", ""},
      {"no task type", "$TaskType\r\nSTATPLANE\r\n", "$TaskType\r\n\r\n", ""},
      {"an edge tied to no axis", axis, "2 1  1.00000000000000E+0000  0.00000000000000E+0000 0\r\n", ""},
  };
  for (const Case& c : loaded) {
    SCOPED_TRACE(c.name);
    const Outcome out = Load(Utf8ToCp1251(Replaced(golden, c.from, c.to)));
    EXPECT_EQ(out.status, 0) << out.message;
    RestoreOpenProject();
  }
  // Without a task file no task type can be told from another: the project loads.
  std::filesystem::remove(dir / "morvis_tasks.ini");
  const Outcome untold = Load(Utf8ToCp1251(Replaced(golden, "$TaskType\r\nSTATPLANE\r\n", "$TaskType\r\nANY\r\n")));
  EXPECT_EQ(untold.status, 0) << untold.message;
  EXPECT_EQ(document->TaskType, "ANY");
}

// A real no solver input file could carry, in any real field, is refused
// naming its line and the value: it would only fail a MESH or a SOLVE later,
// far from where it stands. Before, each loaded.
TEST_F(DamagedProjectTest, ARealTheSolverFilesCannotCarryIsRefusedNamingItsLine) {
  const std::string golden = golden::ProjectText();
  const std::string corrupt = "Испорченный файл или неправильный формат\n";
  const std::string expected = "вещественное число меньше 1E+100 по модулю";
  struct Case {
    const char* name;
    std::string from, to;
    std::string part;  // the line's part and the value's place
    std::string value;
  };
  const Case cases[] = {
      {"a coordinate", "4  2.00000000000000E+0001  1.0", "4  1.0E+4932  1.0", "вершина 4, значение 2", "1.0E+4932"},
      {"a vertex force", "-5.50000000000000E+0000", "-1.00000000000000E+0100", "вершина 4, значение 7",
       "-1.00000000000000E+0100"},
      {"an edge's potential", " 1.00000000000000E+0002 ", " 1.0E+400 ", "ребро 1, значение 9", "1.0E+400"},
      {"the second end's potential", "1  7.50000000000000E+0001 -2.5", "1  0.5E+0309 -2.5",
       "потенциал второго конца 1, значение 2", "0.5E+0309"},
      {"an impedance", "TRUE  1.50000000000000E+0006", "TRUE  1.50000000000000E+0106", "ребро 3, значение 36",
       "1.50000000000000E+0106"},
      {"a Bezier control point", " 2.50000000000000E+0000  2.50000000000000E+0001  7.5",
       " 2.50000000000000E+0200  2.50000000000000E+0001  7.5", "ребро 3, значение 63", "2.50000000000000E+0200"},
      {"a time interval's end", "E-0003  2.00000000000000E-0003 50 5", "E-0003  1.00000000000000E+0400 50 5",
       "интервалы времени, значение 6", "1.00000000000000E+0400"},
      {"a frequency", " 1.00000000000000E+0003  2.00000000000000E+0003 10 1", " 1.0E+100  2.00000000000000E+0003 10 1",
       "интервалы частот, значение 1", "1.0E+100"},
      {"a time function's coefficient", "6.00000000000000E+0001 ", "-9.999999999999999E+0099 ",
       "коэффициенты W функции Un ребра 1, значение 2", "-9.999999999999999E+0099"},
      {"a hole", " 4.50000000000000E+0000  4.50000000000000E+0000 ", " 4.50000000000000E+0000  4.5E+9999 ",
       "отверстие 1, значение 2", "4.5E+9999"},
      {"an area's largest triangle", " 1.00000000000000E+0001 1 1 0 0", " 1.0E+1000 1 1 0 0", "область 2, значение 4",
       "1.0E+1000"},
      {"a layer", "2.50000000000000E+0000\r\n$Description", "2.50000000000000E+0100\r\n$Description",
       "толщины слоёв, значение 2", "2.50000000000000E+0100"},
      {"a vertex axis", "2 1  1.00000000000000E+0000 ", "2 1  1.00000000000000E+0999 ", "ось вершины 1, значение 3",
       "1.00000000000000E+0999"},
      {"an area's angle", "2  5.00000000000000E-0001", "2  5.00000000000000E+0101", "угол области 1, значение 2",
       "5.00000000000000E+0101"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = Replaced(golden, c.from, c.to);
    const Outcome out = Load(Utf8ToCp1251(text));
    ExpectRefusedAndKept(out);
    EXPECT_EQ(out.message, corrupt + "строка " + std::to_string(LineOf(text, c.to.substr(0, c.to.find('\r')))) +
                               ": " + c.part + ": \"" + c.value + "\", а ожидается " + expected);
  }
}

// The spellings of in-range values stored files use still read, as the
// same numbers: two, three or four exponent digits, the bounds themselves;
// and values below 1E-99, which a project an earlier release saved may
// hold, read as the 0 the solver files always carried for them.
TEST_F(DamagedProjectTest, InRangeRealsReadInEveryStoredSpelling) {
  const std::string vertex4 = "4  2.00000000000000E+0001  1.00000000000000E+0001 ";
  const struct {
    std::string x, y;
    long double x_read, y_read;
  } cases[] = {
      {"2.00000000000000E+001", "1.00000000000000E+01", 20, 10},
      {"2.0E1", "1.E+0001", 20, 10},
      {"9.99999999999999E+0099", "-9.99999999999999E+099", 9.99999999999999e99L, -9.99999999999999e99L},
      {"1.00000000000000E-0099", "-1.0E-99", 1e-99L, -1e-99L},
      {"1.00000000000000E-0120", "-4.0E-4000", 0, 0},
      // Rounded to the 15 digits of the files, the second is 1E-99.
      {"9.99999999999999E-0100", "-9.999999999999999E-0100", 0, -9.999999999999999e-100L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x + " " + c.y);
    const Outcome out = Load(Utf8ToCp1251(Replaced(golden::ProjectText(), vertex4, "4  " + c.x + "  " + c.y + " ")));
    // Loaded (a vertex moved far may leave an area without its contour: a note).
    ASSERT_NE(out.status, kCommandFailed) << out.message;
    EXPECT_EQ(document->Vertices.GetItem(4)->X, c.x_read);
    EXPECT_EQ(document->Vertices.GetItem(4)->Y, c.y_read);
    RestoreOpenProject();
  }
}

TEST_F(DamagedProjectTest, WholeFilesLoadAndSayWhatTheyCouldNotPlace) {
  // This program's layout, the earlier one, and either with empty lines at its end.
  for (const std::string& text : {golden::ProjectText(), LegacyGolden(), golden::ProjectText() + "\r\n\r\n"}) {
    const Outcome out = Load(Utf8ToCp1251(text));
    EXPECT_EQ(out.status, 0) << out.message;
    EXPECT_EQ(document->Areas.Count(), 4);
    RestoreOpenProject();
  }
  // A file of an earlier release keeps the program's unit, and gives both
  // ends of an edge its line's potential; this program's files their own.
  ASSERT_EQ(Load(Utf8ToCp1251(LegacyGolden())).status, 0);
  EXPECT_EQ(document->GetLengthUnit(), 2);
  EXPECT_EQ(document->Edges.GetItem(1)->Conditions.Phi_s2, 100);
  EXPECT_EQ(document->Edges.GetItem(1)->Conditions.Phi_s2Im, 0);
  ASSERT_EQ(Load(Utf8ToCp1251(golden::ProjectText())).status, 0);
  EXPECT_EQ(document->GetLengthUnit(), 1);
  EXPECT_EQ(document->Edges.GetItem(1)->Conditions.Phi_s2, 75);

  // Numbers written by hand in a shorter spelling are the same numbers.
  const std::string golden_text = Text(*document);
  const std::string short_numbers = Replaced(golden::ProjectText(), "4  2.00000000000000E+0001  1.0", "4 2.0E1  1.0");
  const Outcome short_out = Load(Utf8ToCp1251(short_numbers));
  ASSERT_EQ(short_out.status, 0) << short_out.message;
  EXPECT_EQ(Text(*document), golden_text);
  RestoreOpenProject();

  // An area whose seed lies in no contour of its own is kept whole, without a
  // polygon, and the load says so.
  const std::string stray = Replaced(golden::ProjectText(), " 1.50000000000000E+0001  5.00000000000000E+0000 ",
                                     " 9.00000000000000E+0001  5.00000000000000E+0000 ");
  const Outcome out = Load(Utf8ToCp1251(stray));
  EXPECT_EQ(out.status, 1);
  EXPECT_EQ(out.message,
            "Файл проекта: область \"Steel plate\", точка (90; 5): точка не лежит внутри замкнутого контура. "
            "Загружено без контура");
  ASSERT_EQ(document->Areas.Count(), 4);
  EXPECT_EQ(document->Areas.GetItem(3).Name, "Steel plate");
  EXPECT_EQ(document->Areas.GetItem(3).MaterialName, "Сталь ст.3");
  EXPECT_EQ(document->Fields.Count(), 2);
}

}  // namespace
}  // namespace morvis
