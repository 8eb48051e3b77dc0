// Damaged project files through LOADFILE: each one is refused with status 2
// and the open project stays as it was, or it is loaded whole; never a part
// of it. The damage is that of files cut short, edited by hand or written by
// a failing program: counts that disagree with their lines, sections out of
// place, numbers that are not numbers or do not fit, a file cut at any line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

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
  return text.substr(0, text.find("$VertexAxes")) + "\r\n";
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
  struct Case {
    const char* name;
    std::string text;
    std::string message;  // empty: the reader's general one
  };
  const Case cases[] = {
      {"an edge count one too small", Replaced(golden, "$Edge\r\n11\r\n", "$Edge\r\n10\r\n"), ""},
      {"an edge count one too large", Replaced(golden, "$Edge\r\n11\r\n", "$Edge\r\n12\r\n"), ""},
      {"a count beyond 32 bits", Replaced(golden, "$Vertex\r\n10\r\n", "$Vertex\r\n2147483648\r\n"), ""},
      {"a count beyond the file", Replaced(golden, "$Holes\r\n1\r\n", "$Holes\r\n99999\r\n"), ""},
      {"$Layers before $Areas", layers_before_areas, ""},
      {"a section twice", Replaced(golden, "$Areas\r\n", "$Holes\r\n0\r\n$Areas\r\n"), ""},
      {"a section missing", Replaced(golden, "$TaskId\r\n43200000 739000\r\n", ""), ""},
      {"the lowest undo level", Replaced(golden, "$UndoLevel\r\n3\r\n3\r\n", "$UndoLevel\r\n-2147483648\r\n3\r\n"),
       ""},
      {"an undo level beyond 32 bits", Replaced(golden, "$UndoLevel\r\n3\r\n3\r\n", "$UndoLevel\r\n3\r\n2147483648\r\n"),
       ""},
      {"a number that is not one", Replaced(golden, "4  2.00000000000000E+0001  1.0", "4  2.00000000000000X+0001  1.0"),
       ""},
      // A partial number read as its leading part would move the vertex.
      {"letters inside a coordinate", Replaced(golden, "4  2.00000000000000E+0001  1.0", "4  1a.5  1.0"), ""},
      {"letters after a coordinate", Replaced(golden, "4  2.00000000000000E+0001  1.0", "4  1.5x  1.0"), ""},
      {"a sign alone", Replaced(golden, "4  2.00000000000000E+0001  1.0", "4  -  1.0"), ""},
      {"a point alone", Replaced(golden, "4  2.00000000000000E+0001  1.0", "4  .  1.0"), ""},
      {"an exponent without digits", Replaced(golden, "4  2.00000000000000E+0001  1.0", "4  1.5E  1.0"), ""},
      {"a vertex number with letters", Replaced(golden, "\r\n2 2 3 0 ", "\r\n2 2 3b 0 "), ""},
      {"a real where a vertex number goes", Replaced(golden, "\r\n2 2 3 0 ", "\r\n2 2 3.0 0 "), ""},
      {"a count with letters", Replaced(golden, "$Vertex\r\n10\r\n", "$Vertex\r\n10x\r\n"), ""},
      {"a version with letters", Replaced(golden, "\r\n5.0\r\n", "\r\n5.0a\r\n"), ""},
      {"a real beyond the machine's", Replaced(golden, "5  1.00000000000000E+0001  1.0", "5  1.0E+9999  1.0"), ""},
      {"a vertex kind out of range", Replaced(golden, "0 0 2 0\r\n", "0 0 7 0\r\n"), ""},
      {"a value missing from a line", Replaced(golden, " 1.25000000000000E+0000  0.00000000000000E+0000 0 0 2 0",
                                               " 1.25000000000000E+0000 0 0 2 0"),
       ""},
      {"fewer coefficients than intervals", Replaced(golden, coefficients, " 1.00000000000000E+0000 \r\n"), ""},
      {"more coefficients than intervals",
       Replaced(golden, coefficients, " 1.00000000000000E+0000  2.00000000000000E+0000  3.00000000000000E+0000 \r\n"),
       ""},
      // Without the intervals no value has a place: none may be dropped.
      {"coefficients without $TimeIntervals", Replaced(golden, time_intervals, ""), ""},
      {"two vertex lines swapped", GoldenWithVertexLinesSwapped(), ""},
      {"a vertex number repeated", Replaced(golden, "\r\n3  2.00000000000000E+0001 ", "\r\n2  2.00000000000000E+0001 "),
       ""},
      {"a keyword where a coefficient block is", Replaced(golden, "Saving_coefficients", "$Areas"), ""},
      {"a word where a coefficient block is", Replaced(golden, "Saving_coefficients", "Some_coefficients"), ""},
      {"lines after the last section", golden + "\r\nleft over\r\n", ""},
      {"the last line cut", golden.substr(0, golden.size() - 3), ""},  // "$Units", "M": metres
      {"the unit line missing", Replaced(golden, "$Units\r\nMM\r\n", "$Units\r\n"), ""},
      {"own sections without $Units", Replaced(golden, "$Units\r\nMM\r\n", ""), ""},
      {"a NUL byte", Replaced(golden, "Конец описания", std::string("Конец\0описания", 27)), ""},
      {"a version that is no number", Replaced(golden, "\r\n5.0\r\n", "\r\nfive\r\n"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome out = Load(Utf8ToCp1251(c.text));
    ExpectRefusedAndKept(out);
    EXPECT_EQ(out.message, c.message.empty() ? corrupt : c.message);
  }

  // Marked as UTF-8 but holding Windows-1251 bytes.
  ExpectRefusedAndKept(Load(kUtf8ByteOrderMark + Utf8ToCp1251(golden)));
  // Two files whose names differ only in case: which one is meant cannot be told.
  dir.Write("Twin.sdo", Utf8ToCp1251(golden));
  dir.Write("TWIN.SDO", Utf8ToCp1251(golden));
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
      {"a coordinate spelled NAN", vertex4, "4  NAN  1.0", "", "Испорченный файл или неправильный формат"},
      {"a coordinate spelled INF", vertex4, "4  -INF  1.0", "", "Испорченный файл или неправильный формат"},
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

TEST_F(DamagedProjectTest, WholeFilesLoadAndSayWhatTheyCouldNotPlace) {
  // This program's layout, the earlier one, and either with empty lines at its end.
  for (const std::string& text : {golden::ProjectText(), LegacyGolden(), golden::ProjectText() + "\r\n\r\n"}) {
    const Outcome out = Load(Utf8ToCp1251(text));
    EXPECT_EQ(out.status, 0) << out.message;
    EXPECT_EQ(document->Areas.Count(), 4);
    RestoreOpenProject();
  }
  // A file of an earlier release keeps the program's unit; this program's
  // files their own.
  ASSERT_EQ(Load(Utf8ToCp1251(LegacyGolden())).status, 0);
  EXPECT_EQ(document->GetLengthUnit(), 2);
  ASSERT_EQ(Load(Utf8ToCp1251(golden::ProjectText())).status, 0);
  EXPECT_EQ(document->GetLengthUnit(), 1);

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
