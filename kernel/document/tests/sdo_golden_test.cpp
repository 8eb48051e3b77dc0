// The hand-written 5.0 project reads back exactly, writes back byte for
// byte, and written as 4.0 and 3.3 loses exactly what those layouts lack.
#include <gtest/gtest.h>

#include "golden_project.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/document/project/sdo_writer.h"
#include "sdo_test_support.h"

namespace morvis {
namespace {

using Texts = std::vector<std::string>;

// The text is compared line by line first, because a failed list comparison shows which line
// differs; the byte comparison afterwards covers what splitting into lines hides, such as line
// ends.
TEST_F(SdoFileTest, GoldenProjectWritesBackByteForByte) {
  const std::string file = WriteProject("golden.sdo", golden::ProjectText());
  Object_2D document;
  ASSERT_TRUE(document.LoadFromFile(file, true)) << ::testing::PrintToString(services.MessageTexts());

  EXPECT_EQ(Lines(Utf8ToCp1251(FormatSdoText(document, SdoVersion::k50, document.FileName))), golden::kProjectLines);
  // The file itself: the project's own name kept, Windows-1251, CR LF.
  ASSERT_TRUE(SaveSdoFile(document, (dir / "copy.sdo").string(), SdoVersion::k50, /*keep_file_name=*/true));
  EXPECT_EQ(dir.Read("copy.sdo"), Utf8ToCp1251(golden::ProjectText()));
  // Saving with keep_file_name leaves the document's name alone. Without the flag a successful
  // save renames the document to the path written, as OlderLayoutsLoseExactlyWhatTheyLack checks.
  EXPECT_EQ(document.FileName, "demo.sdo");
}

// Every expected number here is tied to the golden text, so a change to one needs the same change
// to the other. ASSERT guards the counts because the items are then fetched by index.
TEST_F(SdoFileTest, GoldenProjectReadsEveryValue) {
  Object_2D d;
  ASSERT_TRUE(d.LoadFromFile(WriteProject("golden.sdo", golden::ProjectText()), true));
  EXPECT_EQ(d.Version, 5);
  EXPECT_EQ(d.TaskType, "STATPLANE");
  EXPECT_EQ(d.GetTaskClass(), kLayersTask);
  EXPECT_EQ(d.FileName, "demo.sdo");
  EXPECT_EQ(d.GetLengthUnit(), 1);  // "MM"

  // Index 0 holds a placeholder in this document, so 10 vertices give a count of 11 and file
  // numbers serve directly as indices. Edges work the same way: 11 edges, count 12.
  ASSERT_EQ(d.Vertices.Count(), 11);
  EXPECT_EQ(d.Vertices.GetPoint(4), (Point3{20, 10, 0}));
  const VertexAttributes& loaded = d.Vertices.GetItem(4)->Attributes;
  EXPECT_EQ(loaded.FnxKind, 2);
  EXPECT_EQ(loaded.Fnx, -5.5L);
  EXPECT_EQ(loaded.FnxIm, 1.25L);
  EXPECT_EQ(d.Vertices.GetItem(1)->Attributes.UnxKind, 1);
  EXPECT_EQ(d.Vertices.GetItem(1)->Attributes.UtyKind, 1);
  // NormalEdge belongs to the vertex itself while the other normal values sit in its Attributes,
  // so both places are checked.
  const VertexData& axes = *d.Vertices.GetItem(2);
  EXPECT_EQ(axes.Attributes.NormalPosition, 1);
  EXPECT_EQ(axes.Attributes.NormalX, 1);
  EXPECT_EQ(axes.NormalEdge, 1);

  ASSERT_EQ(d.Edges.Count(), 12);
  const EdgeConditions& timed = d.Edges.GetItem(1)->Conditions;
  // The L suffix matters: 1e-6 has no exact binary form, so where long double is wider than double
  // a plain double literal would be a different number and the exact comparison would fail.
  EXPECT_EQ(timed.Un_s1, 1e-6L);
  EXPECT_EQ(timed.Un_s2, 2e-6L);
  EXPECT_EQ(timed.Phi_s1, 100);
  EXPECT_EQ(timed.Phi_s2, 75);  // from $PhiS2: the edge line holds the first end's
  EXPECT_EQ(timed.Phi_s1Im, 0);
  EXPECT_EQ(timed.Phi_s2Im, -2.5L);
  // Edge 2 has equal potentials at both ends, which guards against the second-end value of edge 1
  // spreading to its neighbour.
  EXPECT_EQ(d.Edges.GetItem(2)->Conditions.Phi_s2, d.Edges.GetItem(2)->Conditions.Phi_s1);
  EXPECT_EQ(timed.UnOn, 1);
  EXPECT_EQ(timed.PhiKind, 1);
  // Slot 0 is in use and slot 1 is not. An unused slot reads as four times -1, since 0 is a
  // legitimate value, as the first field of slot 0 shows.
  EXPECT_EQ(timed.Functions[0], (ConditionFunction{0, 1, 2, 3}));
  EXPECT_EQ(timed.Functions[1], (ConditionFunction{-1, -1, -1, -1}));
  EXPECT_EQ(timed.ConditionMask, 1);
  ASSERT_EQ(d.Coefficients->Count(), 4);
  EXPECT_EQ(d.Coefficients->FindByNumber(1)->Values.GetItem(1), 0.5L);
  EXPECT_EQ(d.Coefficients->FindByNumber(2)->Values.GetItem(0), 50);
  const EdgeConditions& curve = d.Edges.GetItem(3)->Conditions;
  EXPECT_EQ(curve.IsBezier, 1);
  EXPECT_EQ(curve.Ctrl1X, 25);
  EXPECT_EQ(curve.Ctrl1Y, 2.5L);
  EXPECT_EQ(curve.Ctrl2Y, 7.5L);
  EXPECT_EQ(curve.ApproxStep, 8);
  EXPECT_EQ(curve.AcousticKind, 2);
  EXPECT_EQ(curve.HardWall, 1);
  EXPECT_EQ(curve.Impedance_s2, 1.5e6L);
  EXPECT_EQ(d.Edges.GetItem(7)->V1, 2);
  EXPECT_EQ(d.Edges.GetItem(7)->V2, 5);

  ASSERT_EQ(d.Areas.Count(), 4);  // placeholder, hole, two areas
  EXPECT_TRUE(d.Areas.GetItem(1).IsHole);
  EXPECT_EQ(d.Areas.GetItem(1).X, 4.5L);
  const SubAreaPoint& piezo = d.Areas.GetItem(2);
  EXPECT_EQ(piezo.Name, "Пьезо слой");
  EXPECT_EQ(piezo.MaterialName, "PZT-4");
  EXPECT_EQ(piezo.Material.Name, "PZT-4");
  EXPECT_EQ(piezo.Color, 255);
  EXPECT_EQ(piezo.MaxTriangleArea, 2.5L);
  EXPECT_EQ(piezo.DofFlags, (std::array<std::int32_t, 6>{1, 1, 0, 1, 0, 0}));
  const SubAreaPoint& steel = d.Areas.GetItem(3);
  EXPECT_EQ(steel.Name, "Steel plate");
  EXPECT_EQ(steel.MaterialName, "Сталь ст.3");
  EXPECT_EQ(steel.Color, 65280);
  EXPECT_EQ(steel.RotationAngle, 0.5L);
  // Fields has no placeholder, unlike Areas, so the two indices are shifted by one: field 0 is the
  // hole at area 1, and field 1 reports AreaIndex 2. Its color must agree with that area's 255.
  ASSERT_EQ(d.Fields.Count(), 3);
  EXPECT_TRUE(d.Fields.GetItem(0)->IsHole());
  EXPECT_EQ(d.Fields.GetItem(1)->AreaIndex(), 2);
  EXPECT_EQ(d.Fields.GetItem(1)->GetColor(), 255);
  EXPECT_EQ(d.Fields.GetItem(2)->Vertices().Count(), 4);

  ASSERT_EQ(d.LayerCount(), 2);
  EXPECT_EQ(d.Layers.GetLayer(1)->Thickness, 2.5L);
  EXPECT_EQ(d.Layers.GetLayer(0)->SubLayers, 3);
  ASSERT_EQ(d.TimeIntervalCount(), 2);
  EXPECT_EQ(d.TimeIntervals->GetItem(1).From, 1e-3L);
  EXPECT_EQ(d.TimeIntervals->GetItem(1).Steps, 50);
  EXPECT_EQ(d.TimeIntervals->GetItem(1).OutputStep, 5);
  ASSERT_EQ(d.OmegaIntervalCount(), 1);
  EXPECT_EQ(d.OmegaIntervals->GetItem(0).To, 2000);

  // The third text starts with $ like a section keyword and contains an opening brace, yet must
  // come back as plain text. The empty second text must survive as an entry of its own.
  EXPECT_EQ(d.Description, (Texts{"Тестовый проект", "", "$ сумма = 5 {не комментарий", "Конец описания"}));
  EXPECT_EQ(d.Undo.TaskId, MakeTimeStamp(43200000, 739000));
  EXPECT_EQ(d.Undo.SnapshotCount, 2);
  EXPECT_EQ(d.Undo.UndoLevel, 3);
  // The writer puts a backslash before a journal line that starts with $, so that it is not taken
  // for a section. Loading must remove that backslash again.
  EXPECT_EQ(d.Undo.CommandLog, (Texts{"DEF,A,5", "$R=EVAL,A*2", "KPS,1,2"}));
  EXPECT_EQ(d.Undo.UndoLog, (Texts{"UNDEF,A", "#force"}));
}

// The order of arguments matters: a is the 5.0 source and b the copy reloaded from an older
// layout, and the lost values are checked on b alone. A failed ASSERT leaves only this helper, so
// the calling test carries on. Both loops start at 1 to pass over the placeholder.
void ExpectSameVerticesAndEdges(const Object_2D& a, const Object_2D& b) {
  ASSERT_EQ(a.Vertices.Count(), b.Vertices.Count());
  for (int i = 1; i < a.Vertices.Count(); ++i) {
    SCOPED_TRACE("vertex " + std::to_string(i));
    const VertexData& x = *a.Vertices.GetItem(i);
    const VertexData& y = *b.Vertices.GetItem(i);
    EXPECT_EQ(a.Vertices.GetPoint(i), b.Vertices.GetPoint(i));
    EXPECT_EQ(x.Attributes.Fnx, y.Attributes.Fnx);
    EXPECT_EQ(x.Attributes.FnxKind, y.Attributes.FnxKind);
    // The zeros prove a loss because the source has other values: FnxIm is 1.25 at vertex 4 and
    // NormalPosition is 1 at vertex 2.
    EXPECT_EQ(y.Attributes.FnxIm, 0);  // lost
    EXPECT_EQ(y.Attributes.NormalPosition, 0);
  }
  ASSERT_EQ(a.Edges.Count(), b.Edges.Count());
  for (int i = 1; i < a.Edges.Count(); ++i) {
    SCOPED_TRACE("edge " + std::to_string(i));
    const EdgeData& x = *a.Edges.GetItem(i);
    const EdgeData& y = *b.Edges.GetItem(i);
    EXPECT_EQ(x.V1, y.V1);
    EXPECT_EQ(x.V2, y.V2);
    EXPECT_EQ(x.Conditions.Un_s2, y.Conditions.Un_s2);
    // Only the first end's potential is compared; the 75 at the second end of source edge 1 came
    // from $PhiS2, not from the edge line.
    EXPECT_EQ(x.Conditions.Phi_s1, y.Conditions.Phi_s1);
    EXPECT_EQ(x.Conditions.UnOn, y.Conditions.UnOn);
    EXPECT_EQ(x.Conditions.PhiKind, y.Conditions.PhiKind);
    EXPECT_EQ(x.Conditions.IsBezier, y.Conditions.IsBezier);
    EXPECT_EQ(x.Conditions.Ctrl1X, y.Conditions.Ctrl1X);
    EXPECT_EQ(x.Conditions.Ctrl2Y, y.Conditions.Ctrl2Y);
    EXPECT_EQ(x.Conditions.ApproxStep, y.Conditions.ApproxStep);
    // lost: acoustic values and time functions
    EXPECT_EQ(y.Conditions.AcousticKind, 0);
    // Source edge 3 has AcousticKind 2 and HardWall 1, so zeros here mean that the values were
    // dropped on the way.
    EXPECT_EQ(y.Conditions.HardWall, 0);
    EXPECT_EQ(y.Conditions.Impedance_s1, 0);
    for (const ConditionFunction& f : y.Conditions.Functions) EXPECT_EQ(f, (ConditionFunction{-1, -1, -1, -1}));
  }
}

// The second-end potentials as a hand would write them, every edge in the
// shortest spelling and nothing after them but the unit: read as written.
TEST_F(SdoFileTest, SecondPotentialsReadInTheirShortestSpelling) {
  // The file is spliced from the golden text: everything before its $PhiS2 section, a new section,
  // then everything from $Units on. Whatever stood between the two is left out.
  const std::string golden = golden::ProjectText();
  const size_t own = golden.find("$PhiS2\r\n");
  const size_t units = golden.find("$Units\r\n");
  ASSERT_NE(own, std::string::npos);
  // The loader refuses a count that the rest of the file cannot hold. Entries this short test that
  // limit from the accepted side: "1 5 0" with CR LF takes 7 bytes. The count of 11 must match the
  // loop below and the number of edges in the golden project.
  std::string phi = "$PhiS2\r\n11\r\n";
  for (int edge = 1; edge <= 11; ++edge) phi += std::to_string(edge) + " 5 0\r\n";
  const std::string text = golden.substr(0, own) + phi + golden.substr(units);
  Object_2D d;
  std::string message;
  ASSERT_TRUE(d.LoadFromFile(WriteProject("short.sdo", text), true, &message)) << message;
  for (int edge = 1; edge <= 11; ++edge) {
    // The new section replaces the golden one, so edge 1 reads 5 here as well, not its former 75.
    EXPECT_EQ(d.Edges.GetItem(edge)->Conditions.Phi_s2, 5) << edge;
    EXPECT_EQ(d.Edges.GetItem(edge)->Conditions.Phi_s2Im, 0) << edge;
  }
}

TEST_F(SdoFileTest, OlderLayoutsLoseExactlyWhatTheyLack) {
  Object_2D source;
  ASSERT_TRUE(source.LoadFromFile(WriteProject("golden.sdo", golden::ProjectText()), true));
  struct Case {
    SdoVersion version;
    const char* version_line;
    // True where the layout's area line carries color, name and material. Where it does not, the
    // reloaded areas must show the loader's defaults.
    bool keeps_area_looks;
  };
  // One source is saved in both layouts, so the second pass also relies on the first save having
  // left its contents unchanged.
  for (const Case& c : {Case{SdoVersion::k40, "4.0", true}, Case{SdoVersion::k33, "3.3", false}}) {
    SCOPED_TRACE(c.version_line);
    const std::string file = (dir / (std::string("old") + c.version_line + ".sdo")).string();
    ASSERT_TRUE(SaveSdoFile(source, file, c.version));
    // A save without keep_file_name names the source after the file just written, so its name
    // changes on each pass.
    EXPECT_EQ(source.FileName, file);
    const Texts lines = Lines(dir.Read("old" + std::string(c.version_line) + ".sdo"));
    // $Vertex follows the version line directly: the task type and layer mode sections that come
    // first in a 5.0 file are not written.
    EXPECT_EQ(Texts(lines.begin(), lines.begin() + 3), (Texts{"Shape Description", c.version_line, "$Vertex"}));

    Object_2D copy;
    std::string message;
    ASSERT_TRUE(copy.LoadFromFile(file, true, &message)) << message;
    ExpectSameVerticesAndEdges(source, copy);
    ASSERT_EQ(copy.Areas.Count(), 4);
    EXPECT_EQ(copy.Areas.GetItem(1).X, 4.5L);
    // Areas 2 and 3 are the real ones; index 0 is the placeholder and 1 the hole.
    for (int i = 2; i <= 3; ++i) {
      SCOPED_TRACE("area " + std::to_string(i));
      const SubAreaPoint& was = source.Areas.GetItem(i);
      const SubAreaPoint& now = copy.Areas.GetItem(i);
      EXPECT_EQ(now.X, was.X);
      EXPECT_EQ(now.DofFlags, was.DofFlags);
      // The source has a MaxTriangleArea of 2.5 in area 2 and a RotationAngle of 0.5 in area 3, so
      // these zeros show a real loss in both layouts.
      EXPECT_EQ(now.MaxTriangleArea, 0);
      EXPECT_EQ(now.RotationAngle, 0);
      if (c.keeps_area_looks) {
        EXPECT_EQ(now.Name, was.Name);
        EXPECT_EQ(now.Color, was.Color);
        EXPECT_EQ(now.MaterialName, was.MaterialName);
      } else {
        // The default name uses the index in Areas, in which the hole counts too, so the first
        // real area becomes "Area 2".
        EXPECT_EQ(now.Name, "Area " + std::to_string(i));
        EXPECT_EQ(now.Color, 16711680);
        EXPECT_EQ(now.MaterialName, "Материал не задан");
      }
    }
    // Everything only the 5.0 layout carries.
    EXPECT_EQ(copy.GetTaskClass(), kPlaneTask);
    EXPECT_EQ(copy.TaskType, "");
    // The source has two layers. The single one found here is what a new document starts with, not
    // something read from the file.
    EXPECT_EQ(copy.LayerCount(), 1);
    EXPECT_EQ(copy.Layers.GetLayer(0)->SubLayers, 0);
    // An interval list that was not loaded is a null pointer, not an empty list, so it must be
    // checked before it is used.
    EXPECT_EQ(copy.TimeIntervals, nullptr);
    EXPECT_EQ(copy.OmegaIntervals, nullptr);
    EXPECT_TRUE(copy.Description.empty());
    EXPECT_TRUE(copy.Undo.CommandLog.empty());
    EXPECT_TRUE(copy.Undo.UndoLog.empty());
    EXPECT_EQ(copy.FileName, file);
  }
}

// Files of the older layouts as their writers write them: no value is taken
// from the wrong column.
TEST_F(SdoFileTest, OlderFilesAreReadInTheirOwnLayouts) {
  // A vertex line has 12 values here against 16 in 5.0. For vertex 2 the 7th value, 3.5, must land
  // in Fnx and the 11th, 1, in FnxKind.
  const std::string vertices =
      "$Vertex\r\n3\r\n"
      "1 0 0 0 0 0 0 0 1 1 0 0\r\n"
      "2 4 0 0 0 0 3.5 0 0 0 1 0\r\n"
      "3 0 3 0 0 0 0 0 0 0 0 0\r\n";
  // A plain edge has 22 values. On edge 1 the 16th is ContactGroup 7, the 17th UnOn and the 22nd
  // DnOn. Edge 2 has 2 as its 4th value, which marks a curve, so five more follow: two control
  // points and ApproxStep 16.
  const std::string edges =
      "$Edge\r\n3\r\n"
      "1 1 2 0 0.1 0.2 0 0 0 0 0 0 0 0 0 7 1 0 0 0 0 1 \r\n"
      "2 2 3 2 0 0 0 0 5 0 0 0 0 0 0 0 0 0 1 0 0 0 2.5 1.5 3.5 2.5 16\r\n"
      "3 3 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 \r\n"
      "$Holes\r\n0\r\n";
  struct Case {
    const char* version;
    const char* area_line;
    const char* name;
    std::int32_t color;
  };
  // After the three coordinates come six DOF flags, 1 1 0 0 1 0. The 4.0 line goes on with color,
  // name and material; the 3.3 line ends at the flags, so name and color fall back to defaults.
  const Case cases[] = {
      {"4.0", "1 1 0 1 1 0 0 1 0 255 \"Angle\" \"Steel\"", "Angle", 255},
      {"3.3", "1 1 0 1 1 0 0 1 0 ", "Area 1", 16711680},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    const std::string text = std::string("Shape Description\r\n") + c.version + "\r\n" + vertices + edges +
                             "$Areas\r\n1\r\n" + c.area_line + "\r\n";
    Object_2D d;
    ASSERT_TRUE(d.LoadFromFile(WriteProject("old.sdo", text), true));
    EXPECT_EQ(d.Vertices.GetItem(2)->Attributes.Fnx, 3.5L);
    EXPECT_EQ(d.Vertices.GetItem(2)->Attributes.FnxKind, 1);
    const EdgeConditions& first = d.Edges.GetItem(1)->Conditions;
    EXPECT_EQ(first.Un_s2, 0.2L);
    EXPECT_EQ(first.ContactGroup, 7);
    EXPECT_EQ(first.UnOn, 1);
    EXPECT_EQ(first.DnOn, 1);
    const EdgeConditions& curve = d.Edges.GetItem(2)->Conditions;
    EXPECT_EQ(curve.Phi_s1, 5);
    EXPECT_EQ(curve.PhiKind, 1);
    EXPECT_EQ(curve.Ctrl1X, 2.5L);
    EXPECT_EQ(curve.Ctrl1Y, 1.5L);
    EXPECT_EQ(curve.Ctrl2X, 3.5L);
    EXPECT_EQ(curve.Ctrl2Y, 2.5L);
    EXPECT_EQ(curve.ApproxStep, 16);
    // The curve values at the end of the line must not be mistaken for the acoustic values, which
    // this layout does not have.
    EXPECT_EQ(curve.AcousticKind, 0);
    ASSERT_EQ(d.Areas.Count(), 2);
    const SubAreaPoint& area = d.Areas.GetItem(1);
    EXPECT_EQ(area.DofFlags, (std::array<std::int32_t, 6>{1, 1, 0, 0, 1, 0}));
    EXPECT_EQ(area.MaxTriangleArea, 0);
    EXPECT_EQ(area.Name, c.name);
    EXPECT_EQ(area.Color, c.color);
  }
}

}  // namespace
}  // namespace morvis
