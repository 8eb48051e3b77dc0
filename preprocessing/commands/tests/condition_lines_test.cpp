// The lines a property dialog sends to turn one record into another, run as
// a command file runs them: the record ends as the one wanted, whatever it
// was before, and an unchanged record sends nothing.
#include "preprocessing/commands/condition_lines.h"

#include <gtest/gtest.h>

#include <sstream>

#include "preprocessor_test_support.h"

namespace morvis {
namespace {

using ConditionLinesTest = PreprocessorCommandTest;

// What the solvers read of an edge block: kinds, and the values of what is on.
std::string EdgeText(const EdgeConditions& c) {
  std::ostringstream out;
  // Twenty-one significant digits tell neighbouring 80-bit long doubles apart, so 0.3 and
  // 0.30000000000000004 give different text, and a value rounded on its way through a command line
  // makes the comparison fail.
  out.precision(21);
  // A condition that is off prints nothing, not even its stored values. Two blocks that differ
  // only in such leftovers therefore give equal text, and the tests treat them as the same record.
  if (c.UnOn) out << "Un " << c.Un_s1 << " " << c.Un_s2 << " " << c.Un_s1Im << " " << c.Un_s2Im << "; ";
  if (c.UtOn) out << "Ut " << c.Ut_s1 << " " << c.Ut_s2 << " " << c.Ut_s1Im << " " << c.Ut_s2Im << "; ";
  if (c.PhiKind) out << "Phi" << c.PhiKind << " " << c.Phi_s1 << " " << c.Phi_s2 << " " << c.Phi_s1Im << " " << c.Phi_s2Im << "; ";
  if (c.SigmaNKind)
    out << "Sn" << c.SigmaNKind << " " << c.SigmaN_s1 << " " << c.SigmaN_s2 << " " << c.SigmaN_s1Im << " " << c.SigmaN_s2Im << "; ";
  if (c.SigmaTKind)
    out << "St" << c.SigmaTKind << " " << c.SigmaT_s1 << " " << c.SigmaT_s2 << " " << c.SigmaT_s1Im << " " << c.SigmaT_s2Im << "; ";
  if (c.AcousticKind) out << "A" << c.AcousticKind << "; ";
  if (c.AcousticKind == 2) out << "Z " << c.Impedance_s1 << " " << c.Impedance_s2 << "; ";
  if (c.DnOn) out << "Dn " << c.Dn_s1 << " " << c.Dn_s2 << "; ";
  // These fields are printed whatever the switches say, so the imaginary Dn values must match even
  // where DnOn is 0. The braced int makes a field of character size print as a number.
  out << "DnIm " << c.Dn_s1Im << " " << c.Dn_s2Im << "; wall " << int{c.HardWall} << "; contact " << c.ContactGroup
      << "; pieces " << int{c.ApproxStep};
  return out.str();
}

// The counterpart of EdgeText for a key point: position and normal are always compared, while each
// of the four components counts only while its kind is not 0.
std::string VertexText(const VertexData& v) {
  std::ostringstream out;
  out.precision(21);
  const VertexAttributes& a = v.Attributes;
  out << v.X << " " << v.Y << " " << v.Z << "; ";
  if (a.UnxKind) out << "U1:" << a.UnxKind << " " << a.Unx << " " << a.UnxIm << "; ";
  if (a.UtyKind) out << "U2:" << a.UtyKind << " " << a.Uty << " " << a.UtyIm << "; ";
  if (a.FnxKind) out << "F1:" << a.FnxKind << " " << a.Fnx << " " << a.FnxIm << "; ";
  if (a.FtyKind) out << "F2:" << a.FtyKind << " " << a.Fty << " " << a.FtyIm << "; ";
  out << "n " << a.NormalX << " " << a.NormalY << " " << a.NormalPosition << " edge " << v.NormalEdge;
  return out.str();
}

std::vector<EdgeConditions> EdgeBlocks() {
  // Block 0 keeps the defaults, so the pairs with it cover switching everything on from nothing
  // and everything off again.
  std::vector<EdgeConditions> blocks(7, DefaultEdgeConditions());
  EdgeConditions& fixed = blocks[1];
  fixed.UnOn = 1;
  fixed.Un_s1 = 0.1;
  fixed.Un_s2 = 1.0 / 3;
  // Switched on with both values left at 0. The text still shows Ut as on, so the lines must carry
  // the switch itself and not just values that differ.
  fixed.UtOn = 1;
  fixed.ContactGroup = 2;
  EdgeConditions& electrode = blocks[2];
  electrode.PhiKind = 2;
  electrode.Phi_s1 = electrode.Phi_s2 = 100;
  electrode.Phi_s1Im = electrode.Phi_s2Im = -2.5e-7;
  electrode.HardWall = 1;
  EdgeConditions& loaded = blocks[3];
  loaded.SigmaNKind = 1;
  loaded.SigmaN_s1 = 1e6;
  loaded.SigmaN_s2 = 2e6;
  loaded.SigmaTKind = 2;
  loaded.SigmaT_s2Im = 3;
  loaded.ApproxStep = 9;
  EdgeConditions& acoustic = blocks[4];
  acoustic.AcousticKind = 2;
  acoustic.Impedance_s1 = 1.5e6;
  acoustic.Impedance_s2 = 7;
  acoustic.DnOn = 1;
  acoustic.Dn_s1 = 1e-3;
  // Going from this block to one with Dn off must also bring this imaginary part back to 0,
  // because EdgeText prints it regardless of DnOn.
  acoustic.Dn_s1Im = 4;
  EdgeConditions& free = blocks[5];
  free.AcousticKind = 1;
  free.Impedance_s1 = 1.5e6;  // stays, unread, while the kind is 1
  free.PhiKind = 1;
  free.Phi_s1 = free.Phi_s2 = 0.30000000000000004;
  EdgeConditions& off = blocks[6];  // values left in conditions switched off
  off.Un_s1 = 5;
  off.Dn_s2 = 6;
  return blocks;
}

// Seven blocks give 49 ordered pairs, the seven of a block with itself included. Each pair starts
// from a new drawing, so nothing left by an earlier pair can help or spoil a later one.
TEST_F(ConditionLinesTest, EdgeLinesTurnAnyBlockIntoAnyOther) {
  const std::vector<EdgeConditions> blocks = EdgeBlocks();
  for (size_t i = 0; i < blocks.size(); ++i)
    for (size_t j = 0; j < blocks.size(); ++j) {
      SCOPED_TRACE(std::to_string(i) + " -> " + std::to_string(j));
      File("NEWFILE");
      Draw(kSquare);
      // The starting state is written straight into the record and not by commands, so a fault in
      // the commands cannot hide in the setup.
      document->Edges.GetItem(2)->Conditions = blocks[i];
      // The wanted record is a copy of the whole edge, which leaves the conditions as the one
      // thing that can differ.
      EdgeData wanted = *document->Edges.GetItem(2);
      wanted.Conditions = blocks[j];
      const std::vector<std::string> lines = EdgeRecordLines(2, *document->Edges.GetItem(2), wanted, true);
      // Blocks 0 and 6 are the pair with different indices that lands here: their difference lies
      // wholly in switched-off values, so no line may be sent either way.
      if (i == j || EdgeText(blocks[i]) == EdgeText(blocks[j])) {
        EXPECT_TRUE(lines.empty());
      }
      for (const std::string& line : lines) {
        // The lines were all worked out before the first one runs. A refused line ends the test at
        // once, since the record would then be half changed.
        const Outcome out = File(line);
        ASSERT_EQ(out.status, 0) << line << ": " << out.message;
      }
      EXPECT_EQ(EdgeText(document->Edges.GetItem(2)->Conditions), EdgeText(blocks[j]));
    }
}

TEST_F(ConditionLinesTest, EdgeLinesLeaveTheCurveToTheEdgeItself) {
  Draw(kSquare);
  EdgeData wanted = *document->Edges.GetItem(1);
  wanted.Conditions.ApproxStep = 30;
  // Un goes on with both ends at 0. One line does it: setting UN_S1, even to 0, switches the
  // condition on, and UN_S2 already has its value.
  wanted.Conditions.UnOn = 1;
  // With false as the last argument the changed step count is left out; with true it follows as an
  // EDGEPARAM line after the conditions.
  EXPECT_EQ(EdgeRecordLines(1, *document->Edges.GetItem(1), wanted, false), std::vector<std::string>{"MV,1,UN_S1,0"});
  EXPECT_EQ(EdgeRecordLines(1, *document->Edges.GetItem(1), wanted, true),
            (std::vector<std::string>{"MV,1,UN_S1,0", "EDGEPARAM,1,STEPS,30"}));
}

TEST_F(ConditionLinesTest, KeyPointLinesTurnAnyRecordIntoAnyOther) {
  std::vector<VertexData> records(4);
  records[1].X = 0.1;
  records[1].Attributes.UnxKind = 1;
  records[1].Attributes.Unx = 1e-6;
  records[1].Attributes.UtyKind = 2;
  records[1].Attributes.UtyIm = -3;
  records[1].Attributes.NormalX = 0.6;
  records[1].Attributes.NormalY = -0.8;
  records[1].Attributes.NormalPosition = 2;
  records[2].Y = 1.0 / 3;
  records[2].Attributes.FnxKind = 2;
  records[2].Attributes.Fnx = 12.5;
  records[2].Attributes.FtyKind = 1;
  records[2].Attributes.FtyIm = 0.7;
  records[2].NormalEdge = 3;
  records[3].Z = 2;
  records[3].Attributes.Unx = 4;  // off: its value is not carried
  for (size_t i = 0; i < records.size(); ++i)
    for (size_t j = 0; j < records.size(); ++j) {
      SCOPED_TRACE(std::to_string(i) + " -> " + std::to_string(j));
      File("NEWFILE");
      Draw(kSquare);
      // A reference into the list, so the comparison at the end of the loop sees what the commands
      // did to this very record.
      VertexData& vertex = *document->Vertices.GetItem(2);
      vertex.X = records[i].X;
      vertex.Y = records[i].Y;
      vertex.Z = records[i].Z;
      vertex.Attributes = records[i].Attributes;
      vertex.NormalEdge = records[i].NormalEdge;
      const std::vector<std::string> lines = VertexRecordLines(2, vertex, records[j], true);
      if (VertexText(records[i]) == VertexText(records[j])) {
        EXPECT_TRUE(lines.empty());
      }
      for (const std::string& line : lines) {
        const Outcome out = File(line);
        ASSERT_EQ(out.status, 0) << line << ": " << out.message;
      }
      EXPECT_EQ(VertexText(vertex), VertexText(records[j]));
    }
}

TEST_F(ConditionLinesTest, TimeFunctionsAreCopiedIntervalByInterval) {
  Draw(kSquare);
  // Two intervals, numbered 0 and 1 in the TRAC lines. The same count is passed to
  // TimeFunctionCopyLines, which has to look at both.
  document->SetTimeIntervalCount(2);
  Draw({"TRAC,1,0,SIGMA_N_STAMP,A=1,B=2,W=3,F=4", "TRAC,1,1,SIGMA_N_STAMP,A=0.5",
        "TRAC,2,1,SIGMA_N,A=0.5"});
  const TCoeffList* coefficients = document->Coefficients.get();
  // The block is copied, but its functions hold numbers of coefficient records and not the values,
  // so reading them still needs the list.
  const EdgeConditions source = document->Edges.GetItem(1)->Conditions;
  // Edge 3 has no function yet: both intervals go out; edge 2 differs on
  // interval 0 only.
  EXPECT_EQ(TimeFunctionCopyLines(3, document->Edges.GetItem(3)->Conditions, source, coefficients, 2),
            (std::vector<std::string>{"TRAC,3,0,SIGMA_N_STAMP,A=1,B=2,W=3,F=4",
                                      "TRAC,3,1,SIGMA_N_STAMP,A=0.5,B=0,W=0,F=0"}));
  EXPECT_EQ(TimeFunctionCopyLines(2, document->Edges.GetItem(2)->Conditions, source, coefficients, 2),
            std::vector<std::string>{"TRAC,2,0,SIGMA_N_STAMP,A=1,B=2,W=3,F=4"});
  // The range is evaluated once, before the loop body runs, so the list of lines does not shrink
  // while edge 3 is being changed by them.
  for (const std::string& line : TimeFunctionCopyLines(3, document->Edges.GetItem(3)->Conditions, source, coefficients, 2))
    ASSERT_EQ(File(line).status, 0) << line;
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(FunctionValuesAt(document->Edges.GetItem(3)->Conditions, 3, coefficients, i),
              FunctionValuesAt(source, 3, coefficients, i));
  // Separate records: the copy owns its values.
  EXPECT_NE(document->Edges.GetItem(3)->Conditions.Functions[3].A, source.Functions[3].A);
}

}  // namespace
}  // namespace morvis
