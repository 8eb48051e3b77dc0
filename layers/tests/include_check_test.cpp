// The include check on the source tree, and on small trees that break the
// layering in every way it must notice.
#include "layers/include_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/testing/temp_dir.h"

namespace morvis::layers {
namespace {

using morvis::testing::TempDir;

// Reads the table from the source tree itself, so the tests check the rules in force and not a
// copy. If the file cannot be opened the text is empty, the table lists no folder, and the checks
// on the layers' folders fail.
std::string TableText() {
  std::ifstream in(std::filesystem::path(MORVIS_SOURCE_DIR) / "layers" / "allowed_includes.txt");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Comparing finished texts checks file, line, included name and both folders at once, and a
// mismatch prints as readable lines.
std::vector<std::string> Texts(const std::vector<IncludeViolation>& violations) {
  std::vector<std::string> texts;
  for (const IncludeViolation& v : violations) texts.push_back(v.Text());
  return texts;
}

TEST(IncludeLayers, TheSourceTreeKeepsToTheTable) {
  // A table that does not read or allows a cycle throws here and fails the test before the tree is
  // walked.
  const IncludeTable table = ReadIncludeTable(TableText());
  const std::vector<IncludeViolation> violations = CheckIncludes(MORVIS_SOURCE_DIR, table);
  // Each violation becomes a failure of its own, so one run lists all the offending includes.
  for (const IncludeViolation& v : violations) ADD_FAILURE() << v.Text();
  // The walk saw the tree: the program's layers are all there.
  for (const char* layer : {"platform", "kernel", "preprocessing", "solving", "app", "ui"})
    EXPECT_EQ(table.FolderOf(std::string(layer) + "/any.cpp"), layer);
}

// The table of the tree orders the sub-folders inside each layer: reading it
// refuses any cycle, and an include against that order, or into a sibling the
// including folder does not name, is reported although both files lie in the
// same layer. `edge` is the refused edge; empty when the include is allowed.
TEST(IncludeLayers, TheTableOrdersTheSubFoldersOfEachLayer) {
  // The cases below are tied to the real table: a change to the order of the folders there must be
  // matched here.
  const IncludeTable table = ReadIncludeTable(TableText());
  struct Case {
    const char* file;
    const char* included;
    const char* edge;
  };
  // The edge names folders of the table, not the directories of the two files. A file in
  // kernel/command/tests is reported as kernel/command, and one in ui/windows/layers as
  // ui/windows, because the longest listed folder holds it. Files directly in ui/tests belong to
  // ui and may therefore include from its sub-folders, while ui/results may not include from
  // ui/tests, since that would be an edge up to ui.
  const Case cases[] = {
      {"kernel/global/a.cpp", "kernel/services/user_services.h", ""},
      {"kernel/services/b.cpp", "kernel/global/warnings.h", "kernel/services -> kernel/global"},
      {"kernel/global/tests/c_test.cpp", "kernel/testing/recording_services.h", ""},
      {"kernel/testing/d.cpp", "kernel/global/warnings.h", "kernel/testing -> kernel/global"},
      {"kernel/document/e.cpp", "kernel/materials/material_base.h", ""},
      {"kernel/materials/f.cpp", "kernel/document/project/object_2d.h", "kernel/materials -> kernel/document/project"},
      {"kernel/command/tests/g_test.cpp", "kernel/document/project/object_2d.h",
       "kernel/command -> kernel/document/project"},
      {"kernel/lists/h.cpp", "kernel/polygons/surfaces.h", "kernel/lists -> kernel/polygons"},
      {"kernel/lists/containers/v.cpp", "kernel/lists/geometry/tolerance.h", ""},
      {"kernel/lists/geometry/w.cpp", "kernel/lists/containers/vertex_list.h",
       "kernel/lists/geometry -> kernel/lists/containers"},
      {"kernel/lists/containers/x.cpp", "kernel/lists/sets/geo_union.h",
       "kernel/lists/containers -> kernel/lists/sets"},
      {"kernel/lists/records/y.cpp", "kernel/lists/notices/link_container.h",
       "kernel/lists/records -> kernel/lists/notices"},
      {"kernel/document/commands/z.cpp", "kernel/document/project/global_document.h", ""},
      {"kernel/document/project/a.cpp", "kernel/document/commands/undo_commands.h",
       "kernel/document/project -> kernel/document/commands"},
      {"kernel/document/format/b.cpp", "kernel/document/project/sdo_writer.h",
       "kernel/document/format -> kernel/document/project"},
      {"kernel/document/tests/c_test.cpp", "kernel/document/commands/selection_commands.h", ""},
      {"preprocessing/meshing/i.cpp", "preprocessing/meshing/conversion/poly_export.h", ""},
      {"preprocessing/meshing/conversion/j.cpp", "preprocessing/meshing/mesh_model.h",
       "preprocessing/meshing/conversion -> preprocessing/meshing"},
      {"preprocessing/export/k.cpp", "preprocessing/meshing/conversion/quadratic_mesh.h", ""},
      {"preprocessing/export/l.cpp", "preprocessing/meshing/mesh_model.h",
       "preprocessing/export -> preprocessing/meshing"},
      {"preprocessing/layered/m.cpp", "preprocessing/commands/drawing/drawing_operations.h", ""},
      {"preprocessing/layered/n.cpp", "preprocessing/commands/command_support.h",
       "preprocessing/layered -> preprocessing/commands"},
      {"preprocessing/commands/o.cpp", "preprocessing/export/export_files.h",
       "preprocessing/commands -> preprocessing/export"},
      {"preprocessing/import/p.cpp", "preprocessing/layered/layered_source.h",
       "preprocessing/import -> preprocessing/layered"},
      {"preprocessing/tests/q_test.cpp", "preprocessing/meshing/mesh_commands.h", ""},
      {"solving/tests/r_test.cpp", "solving/input/parameter_files.h", ""},
      {"solving/input/tests/s_test.cpp", "solving/tests/command_test_fixture.h", "solving/input -> solving"},
      {"solving/results/t.cpp", "solving/solve/solve_task.h", "solving/results -> solving/solve"},
      {"solving/config/u.cpp", "solving/input/region_files.h", "solving/config -> solving/input"},
      {"ui/views/a.cpp", "ui/editing/geometry_dialog_set.h", ""},
      {"ui/views/b.cpp", "ui/results/results_panel.h", "ui/views -> ui/results"},
      {"ui/editing/c.cpp", "ui/mainform/main_form.h", "ui/editing -> ui/mainform"},
      {"ui/editing/d.cpp", "ui/views/view_port_form.h", "ui/editing -> ui/views"},
      {"ui/mainform/e.cpp", "ui/results/results_panel.h", ""},
      {"ui/results/f.cpp", "ui/windows/window_actions.h", "ui/results -> ui/windows"},
      {"ui/windows/g.cpp", "ui/mainform/main_form.h", ""},
      {"ui/windows/layers/h.cpp", "ui/startup/morvis_program.h", "ui/windows -> ui/startup"},
      {"ui/startup/i.cpp", "ui/windows/layers/layer_manager.h", ""},
      {"ui/help/j.cpp", "ui/mainform/main_form.h", "ui/help -> ui/mainform"},
      {"ui/automation/k.cpp", "ui/startup/morvis_program.h", "ui/automation -> ui/startup"},
      {"ui/dialogs/l.cpp", "ui/shell/buzy_indicator.h", ""},
      {"ui/shell/m.cpp", "ui/dialogs/about_form.h", "ui/shell -> ui/dialogs"},
      {"ui/viewport/n.cpp", "ui/views/view_port_form.h", "ui/viewport -> ui/views"},
      {"ui/viewport/tests/o_test.cpp", "ui/testing/gui_test_app.h", ""},
      {"ui/viewport/engine/t.cpp", "ui/viewport/shading/colour_bands.h", ""},
      {"ui/viewport/canvas/u.cpp", "ui/viewport/engine/view_port.h", "ui/viewport/canvas -> ui/viewport/engine"},
      {"ui/viewport/shading/v.cpp", "ui/viewport/document/view_document.h",
       "ui/viewport/shading -> ui/viewport/document"},
      {"ui/testing/p.cpp", "ui/shell/mv_console.h", "ui/testing -> ui/shell"},
      {"ui/mainform/tests/q_test.cpp", "ui/startup/testing/running_program.h", "ui/mainform -> ui/startup"},
      {"ui/tests/r_test.cpp", "ui/startup/testing/running_program.h", ""},
      {"ui/results/s.cpp", "ui/tests/private_session_bus.h", "ui/results -> ui"},
  };
  TempDir tree;
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    // The included file has to exist, because an include that resolves to nothing is skipped and a
    // forbidden edge would go unnoticed. All cases share one tree; the included files end in .h
    // and the including ones in .cpp, so neither kind overwrites the other.
    tree.Write(c.included, "#pragma once\n");
    tree.Write(c.file, std::string("#include \"") + c.included + "\"\n");
    // Allowed cases add nothing here, so reporting one of them also makes the lists differ. For
    // kernel/services/b.cpp the expected text is: kernel/services/b.cpp:1: includes
    // "kernel/global/warnings.h" (kernel/services -> kernel/global is not allowed).
    if (*c.edge != '\0')
      expected.push_back(std::string(c.file) + ":1: includes \"" + c.included + "\" (" + c.edge + " is not allowed)");
  }
  // The cases stand in order of subject, while CheckIncludes reports in order of file path. Each
  // text begins with its path and each file has one include, so sorting the texts gives the same
  // order.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Texts(CheckIncludes(tree.path(), table)), expected);
}

// The text starts with an empty line and carries a trailing comment, both of which the reader must
// pass over. low/deep is listed without edges and so may not even include its parent low, and
// mid/sub stands before mid to show that the order of lines does not matter. Only gui may use Qt.
constexpr const char* kSmallTable = R"(
low:
low/deep:
high: low   # high may include low, and so low/deep
mid/sub: low
mid: low
gui: low <Qt>
)";

TEST(IncludeLayers, EveryWayOfBreakingTheLayersIsReported) {
  TempDir tree;
  struct File {
    const char* name;
    const char* text;
  };
  // high/b.cpp holds four forms of include: from the root, with blanks around '#', relative to its
  // own folder, and a Qt header. The first three are allowed and only the fourth is refused, as
  // high has no edge to <Qt>. In low/e.cpp neither line is checked: one name resolves to no file,
  // and <vector> does not begin with Q.
  const File files[] = {
      {"low/a.h", "#pragma once\n"},
      {"high/b.h", "#pragma once\n#include \"low/a.h\"\n"},
      {"high/b.cpp", "#include \"high/b.h\"\n  #  include \"low/a.h\"\n#include \"../low/a.h\"\n#include <QString>\n"},
      {"low/c.cpp", "#include \"low/a.h\"\n\n#include \"high/b.h\"\n"},          // wrong way
      {"low/tests/c_test.cpp", "#include \"high/b.h\"\n"},                       // a test keeps its folder's layer
      {"low/d.cpp", "#include \"../high/b.h\"\n#include \"a.h\"\n"},              // wrong way, written relative
      {"low/e.cpp", "#include \"not_in_the_tree.h\"\n#include <vector>\n"},     // outside the tree: not checked
      {"mid/sub/s.h", "#include \"low/a.h\"\n#include \"mid/m.h\"\n"},           // a listed sub-folder is its own
      {"mid/m.h", "#include \"mid/sub/s.h\"\n#include \"high/b.h\"\n"},         // its parent may use it
      {"low/deep/d.h", "#include \"low/a.h\"\n"},                               // not the other way round
      {"high/e.cpp", "#include \"low/deep/d.h\"\n"},                            // allowed along with low
      {"gui/w.cpp", "#include <QWidget>\n#include \"low/a.h\"\n"},
      {"stray/x.cpp", "int x;\n"},                                               // no folder of the table
      {"build/dev/high/gen.cpp", "#include \"low/c.cpp\"\n"},                    // build tree: skipped
      {".hidden/y.cpp", "#include \"high/b.h\"\n"},
  };
  for (const File& f : files) tree.Write(f.name, f.text);

  // The texts are listed in the sorted order of their paths, as CheckIncludes returns them. For
  // low/d.cpp the include is quoted as written, "../high/b.h", while the edge comes from the
  // resolved path high/b.h. The files under build and .hidden lie in no folder of the table, so
  // they would appear here if the walk did not skip those two folders.
  const std::vector<std::string> expected = {
      "high/b.cpp:4: includes \"QString\" (high -> <Qt> is not allowed)",
      "low/c.cpp:3: includes \"high/b.h\" (low -> high is not allowed)",
      "low/d.cpp:1: includes \"../high/b.h\" (low -> high is not allowed)",
      "low/deep/d.h:1: includes \"low/a.h\" (low/deep -> low is not allowed)",
      "low/tests/c_test.cpp:1: includes \"high/b.h\" (low -> high is not allowed)",
      "mid/m.h:2: includes \"high/b.h\" (mid -> high is not allowed)",
      "mid/sub/s.h:2: includes \"mid/m.h\" (mid/sub -> mid is not allowed)",
      "stray/x.cpp: no folder of the table holds it",
  };
  EXPECT_EQ(Texts(CheckIncludes(tree.path(), ReadIncludeTable(kSmallTable))), expected);
}

TEST(IncludeLayers, ATableThatDoesNotHoldTogetherIsRefused) {
  struct Case {
    const char* table;
    const char* error;
  };
  const Case cases[] = {
      {"a: b\nb: c\nc: a\n", "the table allows a cycle: a -> b -> c -> a"},
      {"a: a\n", "the table allows a cycle: a -> a"},
      {"a:\nb: a\na: b\n", "line 3: a is listed twice"},
      {"a: b/c\nb:\nb/c: a\n", "the table allows a cycle: a -> b/c -> a"},
      {"a/sub: a\na:\n", "the table allows a cycle: a -> a/sub -> a"},  // a may use its own sub-folder
      {"a: b\n", "a may include b, which the table does not list"},
      {"a b\n", "line 1: no ':' after the folder"},
      {"# only a comment\n : a\n", "line 2: no folder before ':'"},
  };
  for (const Case& c : cases) {
    try {
      ReadIncludeTable(c.table);
      // Reached only when the table was accepted. An exception of another type is not caught below
      // and fails the test as well.
      ADD_FAILURE() << "accepted: " << c.table;
    } catch (const IncludeTableError& e) {
      EXPECT_EQ(std::string(e.what()), c.error) << c.table;
    }
  }
}

}  // namespace
}  // namespace morvis::layers
