// The .pol file: the exact text morvis writes, and the checked reading of
// Triangle's .poly layout.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/testing/temp_dir.h"
#include "preprocessing/triangle/poly_reader.h"
#include "preprocessing/triangle/poly_writer.h"
#include "triangle_test_support.h"

namespace morvis {
namespace {

using testing::kSquarePol;

// Compares the writer's output with fixed text, feeds it back to the parser, and gives the parser
// hand-written files, both good and malformed. FormatPolyFile and ParsePolyFile work on strings,
// so only the WritePolyFile test touches the disk. Point numbers inside segments count from 1, in
// PlanarGraph and in what the parser returns, while the vectors themselves are indexed from 0:
// segment {1, 5} joins points[0] and points[4]. A refused text gives ok == false, a message and an
// empty point list.
TEST(PolyWriter, TheSquareByteForByte) {
  EXPECT_EQ(FormatPolyFile(testing::Square10(10)), kSquarePol);
}

TEST(PolyWriter, HolesRegionsAndNegativeNumbers) {
  PlanarGraph graph = testing::Square10(0.25);
  graph.holes = {{-1.5, 2}, {3, 4}};
  graph.regions.push_back({7, -0.001, 0});
  const std::string text = FormatPolyFile(graph);
  // The first 2 counts the holes, the last one the regions: the square's own and the one added
  // above. A positive number has a space where the minus would stand, so 2.0 follows two spaces
  // and -1.5 only one.
  EXPECT_NE(text.find("\r\n2\r\n1 -1.50000000000000E+0000  2.00000000000000E+0000\r\n"
                      "2  3.00000000000000E+0000  4.00000000000000E+0000\r\n2\r\n"),
            std::string::npos)
      << text;
  // A region line holds its number, x, y, attribute and maximum area. The attribute 2 is the
  // region's position in the list, not a field of the graph, and an area of 0 is still written
  // out.
  EXPECT_NE(text.find("\r\n2  7.00000000000000E+0000 -1.00000000000000E-0003 2  0.00000000000000E+0000\r\n"),
            std::string::npos)
      << text;

  // The round-trip form gives back every double exactly.
  graph.points[1] = {0.1, 1.0 / 3};
  // The default form has 15 significant digits, too few for 1.0 / 3: 3.33333333333333E-0001 reads
  // back as a different double. Hence kRoundTrip here.
  const PolyFileRead read = ParsePolyFile(FormatPolyFile(graph, PolyNumberFormat::kRoundTrip), "a_poly.pol");
  ASSERT_TRUE(read.ok) << read.message;
  EXPECT_EQ(read.contents.points[1].x, 0.1);
  EXPECT_EQ(read.contents.points[1].y, 1.0 / 3);
}

// The pieces of a curved edge all name that edge; later edges keep their numbers.
TEST(PolyWriter, SegmentsCarryTheGivenMarkers) {
  PlanarGraph graph = testing::Square10(10);
  graph.points.push_back({5, -1});
  // The side from point 1 to point 2 now bends through point 5, so its two pieces share marker 1
  // and the next side keeps 2 although it is the third segment. Marker 300 would not survive being
  // stored in a byte.
  graph.segments = {{1, 5}, {5, 2}, {2, 3}, {3, 4}, {4, 1}};
  graph.segment_markers = {1, 1, 2, 3, 300};
  const std::string text = FormatPolyFile(graph);
  EXPECT_NE(text.find("[граничный маркер]\r\n1 1 5  1\r\n2 5 2  1\r\n3 2 3  2\r\n4 3 4  3\r\n5 4 1  300\r\n"),
            std::string::npos)
      << text;
  const PolyFileRead read = ParsePolyFile(text, "a_poly.pol");
  ASSERT_TRUE(read.ok) << read.message;
  EXPECT_EQ(read.contents.segments[4].marker, 300);

  graph.segment_markers.pop_back();  // one short: a caller's fault, never a file
  EXPECT_THROW(FormatPolyFile(graph), std::invalid_argument);
}

TEST(PolyWriter, ANumberThatCannotBeWrittenLeavesNoFile) {
  testing::TempDir dir;
  PlanarGraph graph = testing::Square10();
  // Infinity has no text the reader would take back. The directory is new, so a file found
  // afterwards could only come from this failed write.
  graph.points[2].x = std::numeric_limits<long double>::infinity();
  std::string error;
  EXPECT_FALSE(WritePolyFile(dir / "a_poly.pol", graph, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "a_poly.pol"));
}

TEST(PolyReader, ReadsWhatMorvisWrites) {
  const PolyFileRead read = ParsePolyFile(kSquarePol, "a_poly.pol");
  ASSERT_TRUE(read.ok) << read.message;
  const PolyFileContents& poly = read.contents;
  ASSERT_EQ(poly.points.size(), 4u);
  EXPECT_EQ(poly.points[2].x, 10);
  EXPECT_EQ(poly.points[2].marker, 0);  // no marker column: 0, as the mesher takes it
  ASSERT_EQ(poly.segments.size(), 4u);
  // In the parsed contents segment_markers is a flag, telling whether the file has a marker
  // column; in PlanarGraph the same name is a list of markers.
  EXPECT_TRUE(poly.segment_markers);
  EXPECT_EQ(poly.segments[3].first, 4);
  EXPECT_EQ(poly.segments[3].second, 1);
  EXPECT_EQ(poly.segments[3].marker, 4);
  EXPECT_TRUE(poly.holes.empty());
  ASSERT_EQ(poly.regions.size(), 1u);
  EXPECT_EQ(poly.regions[0].attribute, 1);
  EXPECT_EQ(poly.regions[0].max_area, 10);
}

TEST(PolyReader, TriangleLayoutVariants) {
  // Numbered from 0, point attributes and markers, comments, no region section.
  const PolyFileRead read = ParsePolyFile(
      "# a triangle\n3 2 1 1\n0 0 0 9.5 7\n1 1 0 9.5  # no marker\n2 0 1 9.5 8\n3 0\n0 0 1\n1 1 2\n2 2 0\n1\n1 0.2 0.2\n",
      "t.poly");
  ASSERT_TRUE(read.ok) << read.message;
  const PolyFileContents& poly = read.contents;
  EXPECT_EQ(poly.points[0].marker, 7);
  // A point may lack the marker its header promises and gets 0. A segment may not: the malformed
  // cases below refuse "1 1 2" under the header "1 1".
  EXPECT_EQ(poly.points[1].marker, 0);
  EXPECT_FALSE(poly.segment_markers);
  // The first point's number, 0, sets the base. The line "2 2 0" names points 2 and 0, which
  // become 3 and 1.
  EXPECT_EQ(poly.segments[2].first, 3);  // renumbered from 1
  EXPECT_EQ(poly.segments[2].second, 1);
  ASSERT_EQ(poly.holes.size(), 1u);
  // The hole is numbered 1 in a file whose points start from 0, so hole numbers need not follow
  // the base of the points.
  EXPECT_EQ(poly.holes[0].y, 0.2);
  EXPECT_TRUE(poly.regions.empty());
}

TEST(PolyReader, MalformedFilesAreRefusedWithTheLine) {
  const std::string points = "3 2 0 0\n1 0 0\n2 1 0\n3 0 1\n";
  struct Case {
    std::string text;
    const char* message_part;
  };
  // Faults in a record are reported with its line, while a file that ends too early is reported by
  // name alone. The two large counts fail differently: 99999999999 does not fit an int, whereas
  // 200000000 does and is refused as a number of points.
  const Case cases[] = {
      {"", "Файл преждевременно закончился: a_poly.pol"},
      {"# only a comment\n", "Файл преждевременно закончился: a_poly.pol"},
      {"3 3 0 0\n", "a_poly.pol, строка 1: размерность должна быть 2"},
      {"2 2 0 0\n1 0 0\n2 1 0\n", "строка 1: нужны хотя бы три точки"},
      {"99999999999 2 0 0\n", "строка 1: неверное целое число: 99999999999"},
      {"200000000 2 0 0\n", "строка 1: недопустимое число точек"},
      {"3 2 0 0\n1 0 0\n3 1 0\n", "строка 3: точки должны идти по порядку"},
      {"3 2 0 0\n1 0 0\n2 1 nan\n", "строка 3: неверное число: nan"},
      {"3 2 0 0\n1 0 0\n2 1e999 0\n", "строка 3: неверное число: 1e999"},
      {"3 2 0 0\n1 0 0\n2 1\n", "строка 3: ожидалось: номер точки, x, y"},
      {points + "1 0\n1 1\n", "строка 6: ожидалось: номер отрезка"},
      {points + "1 0\n1 1 4\n", "строка 6: отрезок 1 ссылается на точку 4"},
      {points + "1 0\n1 1 2\n", "Файл преждевременно закончился: a_poly.pol"},
      {points + "0 0\n1\n1 0.5\n", "строка 7: ожидалось: номер выреза, x, y"},
      {points + "0 0\n0\n1\n1 0.2 0.2 1\n", "строка 8: ожидалось: номер области"},
      {points + "0 0\n0\n1\n1 0.2 0.2 1.5 3\n", "строка 8: признак области должен быть целым числом: 1.5"},
      {points + "0 0\n0\n-1\n", "строка 7: недопустимое число областей"},
      // Cut inside the last record: 1.00000000000000E+0001 would read as 1.
      {points + "0 0\n0\n1\n1 0.2 0.2 1 1.0000", "строка 8: запись обрезана"},
      {points + "0 0\n1\n1 0.2 0.", "строка 7: запись обрезана"},
      // Records shifted: a marker the header promises left out (the segment
      // took marker 0, as if inside an area), a value too many, a line
      // after the last record.
      {points + "1 1\n1 1 2\n", "строка 6: ожидалось: номер отрезка, начальная и конечная точки, граничный маркер"},
      {points + "1 1\n1 1 2 1 5\n", "строка 6: в строке больше значений, чем в её записи (4): лишнее 5"},
      {points + "1 0\n1 1 2 7\n", "строка 6: в строке больше значений, чем в её записи (3): лишнее 7"},
      {"3 2 0 0\n1 0 0 4\n", "строка 2: в строке больше значений, чем в её записи (3): лишнее 4"},
      {"3 2 0 0 1\n", "строка 1: в строке больше значений, чем в её записи (4): лишнее 1"},
      {points + "0 0 0\n", "строка 5: в строке больше значений, чем в её записи (2): лишнее 0"},
      {points + "0 0\n1\n1 0.5 0.5 2\n", "строка 7: в строке больше значений, чем в её записи (3): лишнее 2"},
      {points + "0 0\n0\n1\n1 0.2 0.2 1 3 9\n", "строка 8: в строке больше значений, чем в её записи (5): лишнее 9"},
      {points + "0 0\n0\n1\n1 0.2 0.2 1 3\n1 0.2 0.2 1 3\n", "строка 9: строка после последней записи файла"},
  };
  for (const Case& c : cases) {
    const PolyFileRead read = ParsePolyFile(c.text, "a_poly.pol");
    EXPECT_FALSE(read.ok) << c.text;
    EXPECT_NE(read.message.find(c.message_part), std::string::npos) << c.text << "\n-> " << read.message;
    EXPECT_TRUE(read.contents.points.empty()) << c.text;
  }
}

}  // namespace
}  // namespace morvis
