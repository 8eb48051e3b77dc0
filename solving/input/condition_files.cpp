/*
 * Turns the boundary conditions of a geometry document into the text of the solver input files.
 * Separate builders produce the condition kinds and the values, for edges and for vertices, and
 * each Write function hands one builder to WriteInputFile as a callback. Both vertex builders take
 * their rows from ConditionVertices, which keeps a row of the values files on the same key point
 * as that row of the kinds file. The edge builders instead give each index a row, even an empty
 * list item. Values pass through Reals, which refuses a number that does not fit its column.
 */
#include "solving/input/condition_files.h"

#include <cstdint>
#include <vector>

#include "kernel/document/project/object_2d.h"
#include "kernel/exchange/input_file.h"
#include "kernel/exchange/input_numbers.h"
#include "kernel/exchange/solver_input_error.h"
#include "platform/format_text.h"
#include "platform/number_text.h"

namespace morvis {
namespace {

using namespace input_numbers;

// One value of a row, with the name a refusal gives it ("PHI_S1", the word
// MV sets it with). A column no solver reads (`read` false) never makes the
// file unwritable: a value the form cannot hold is written there as 0.
struct Column {
  const char* name;
  long double value;
  bool read = true;
};

// The row's values, one blank apart; a value the form cannot hold is
// refused naming `owner` ("ребро 3") and the column.
std::string Reals(const std::string& owner, const std::vector<Column>& columns) {
  std::string line;
  for (size_t k = 0; k < columns.size(); ++k) {
    const Column& c = columns[k];
    if (k) line += " ";
    if (!c.read && !ExchangeWritable(c.value)) {
      // A zero is written, not left out, so that the columns after it keep their places.
      line += R(0);
      continue;
    }
    try {
      line += R(c.value);
    } catch (const ExchangeNumberError&) {
      // Caught here because only this function knows both the owner and the column; the number
      // alone would not tell the user which condition to correct.
      throw SolverInputRefusal(FormatText("%s, %s=%s: значение не помещается в 21 позицию числа",
                                          {owner, std::string(c.name), FloatToStr(c.value)}));
    }
  }
  return line;
}

// The word of a key point's condition group as its kind names it.
const char* GroupWord(std::int32_t kind, const char* global, const char* local) { return kind == 2 ? local : global; }

// Widening the first kind makes the whole sum 64-bit, so four large 32-bit kinds cannot overflow
// it. Kinds 0, 0, 1, 0 add up to 1 and the vertex is listed.
bool HasCondition(const VertexAttributes& a) {
  return static_cast<long long>(a.UnxKind) + a.UtyKind + a.FnxKind + a.FtyKind > 0;
}

/// The vertices of GRF.TXT, in index order.
std::vector<int> ConditionVertices(const Object_2D& document) {
  std::vector<int> vertices;
  // Index 0 is not a vertex of the file, and empty list items are passed over. The result holds
  // document indices, not positions: conditions on vertices 2 and 5 alone give {2, 5}.
  for (int k = 1; k < document.Vertices.Count(); ++k) {
    const VertexData* v = document.Vertices.GetItem(k);
    if (v && HasCondition(v->Attributes)) vertices.push_back(k);
  }
  return vertices;
}

// Gives an empty list item the default conditions, so callers need no null test. The static object
// keeps that reference valid after the return; any other reference points into the document and
// lasts only as long as its edge.
const EdgeConditions& ConditionsOf(const Object_2D& document, int k) {
  static const EdgeConditions kNone{};
  const EdgeData* edge = document.Edges.GetItem(k);
  return edge ? edge->Conditions : kNone;
}

}  // namespace

std::string EdgeConditionKindsText(const Object_2D& document) {
  return WithIntegerFields([&](const IntegerField& F) {
    InputText out;
    // Edges start at index 1, so a list with Count() 4 announces 3 edges and the loop writes rows
    // 1 to 3.
    out.Line(F.Count(document.Edges.Count() - 1));
    for (int k = 1; k < document.Edges.Count(); ++k) {
      const EdgeData* edge = document.Edges.GetItem(k);
      const EdgeConditions& c = ConditionsOf(document, k);
      // The edge is tested again because ConditionsOf replaces only the conditions, not the end
      // points. Skipping an empty item would shift later rows away from their edge numbers.
      out.Line(F(edge ? edge->V1 : 0) + F(edge ? edge->V2 : 0) + F(c.ContactGroup) + F.Flag(c.UnOn) + F.Flag(c.UtOn) +
               F(c.PhiKind) + F(c.SigmaNKind) + F(c.SigmaTKind) + F.Flag(c.DnOn) + F(c.AcousticKind) + F.Flag(c.HardWall));
    }
    return out.text();
  });
}

std::string VertexConditionKindsText(const Object_2D& document) {
  return WithIntegerFields([&](const IntegerField& F) {
    // Collected before anything is written, because the count stands ahead of the rows.
    const std::vector<int> vertices = ConditionVertices(document);
    InputText out;
    out.Line(F(static_cast<long long>(vertices.size())));
    // The loop below then has nothing to add, so the text is the zero count and these two lines.
    if (vertices.empty()) {
      out.Line();
      out.Line();
    }
    for (int k : vertices) {
      // Needs no null test: ConditionVertices lists only items that exist.
      const VertexAttributes& a = document.Vertices.GetItem(k)->Attributes;
      // "(I5,4I6)": the kinds in six columns each.
      out.Line(F(k) + F(a.UnxKind, 6) + F(a.UtyKind, 6) + F(a.FnxKind, 6) + F(a.FtyKind, 6));
    }
    return out.text();
  });
}

std::string VertexConditionValuesText(const Object_2D& document, ValueParts parts) {
  const std::vector<int> vertices = ConditionVertices(document);
  InputText out;
  if (vertices.empty()) out.Line();
  // Only kImaginary switches the parts; kRealWithImpedance would give the same text as kReal, as
  // vertices have no impedance column.
  const bool im = parts == ValueParts::kImaginary;
  for (int k : vertices) {
    const VertexAttributes& a = document.Vertices.GetItem(k)->Attributes;
    const std::string owner = "ключевая точка " + std::to_string(k);
    // The order Unx, Uty, Fnx, Fty is that of the kinds file and must change in both together. The
    // words appear only in a refusal, never in the file: kind 2 names the first value "UN" (or
    // "UN_IM"), another kind "UX" (or "UX_IM"). The normal is written alike in the real and
    // imaginary texts.
    out.Line(Reals(owner, {{GroupWord(a.UnxKind, im ? "UX_IM" : "UX", im ? "UN_IM" : "UN"), im ? a.UnxIm : a.Unx},
                           {GroupWord(a.UtyKind, im ? "UY_IM" : "UY", im ? "UT_IM" : "UT"), im ? a.UtyIm : a.Uty},
                           {GroupWord(a.FnxKind, im ? "FX_IM" : "FX", im ? "FN_IM" : "FN"), im ? a.FnxIm : a.Fnx},
                           {GroupWord(a.FtyKind, im ? "FY_IM" : "FY", im ? "FT_IM" : "FT"), im ? a.FtyIm : a.Fty},
                           {"NX", a.NormalX},
                           {"NY", a.NormalY}}));
  }
  return out.text();
}

std::string EdgeConditionValuesText(const Object_2D& document, ValueParts parts) {
  InputText out;
  for (int k = 1; k < document.Edges.Count(); ++k) {
    // The two lists below must keep the same columns in the same order, since a column's place is
    // all that identifies it in the file. The last two are constant zeros; their names stay empty
    // because a zero is not refused.
    const EdgeConditions& c = ConditionsOf(document, k);
    // The potential is one value for the whole edge (its first end's): the
    // second end's column and the impedance are read by no solver.
    std::vector<Column> columns = parts == ValueParts::kImaginary
                                      ? std::vector<Column>{{"UN_IM_S1", c.Un_s1Im},
                                                            {"UN_IM_S2", c.Un_s2Im},
                                                            {"UT_IM_S1", c.Ut_s1Im},
                                                            {"UT_IM_S2", c.Ut_s2Im},
                                                            {"PHI_IM_S1", c.Phi_s1Im},
                                                            {"PHI_IM_S2", c.Phi_s2Im, false},
                                                            {"SIGMA_N_IM_S1", c.SigmaN_s1Im},
                                                            {"SIGMA_N_IM_S2", c.SigmaN_s2Im},
                                                            {"SIGMA_T_IM_S1", c.SigmaT_s1Im},
                                                            {"SIGMA_T_IM_S2", c.SigmaT_s2Im},
                                                            {"DN_IM_S1", c.Dn_s1Im},
                                                            {"DN_IM_S2", c.Dn_s2Im},
                                                            {"", 0},
                                                            {"", 0}}
                                      : std::vector<Column>{{"UN_S1", c.Un_s1},
                                                            {"UN_S2", c.Un_s2},
                                                            {"UT_S1", c.Ut_s1},
                                                            {"UT_S2", c.Ut_s2},
                                                            {"PHI_S1", c.Phi_s1},
                                                            {"PHI_S2", c.Phi_s2, false},
                                                            {"SIGMA_N_S1", c.SigmaN_s1},
                                                            {"SIGMA_N_S2", c.SigmaN_s2},
                                                            {"SIGMA_T_S1", c.SigmaT_s1},
                                                            {"SIGMA_T_S2", c.SigmaT_s2},
                                                            {"DN_S1", c.Dn_s1},
                                                            {"DN_S2", c.Dn_s2},
                                                            {"", 0},
                                                            {"", 0}};
    // Appended last, so the first 14 columns stay where they are and only this form has 15. It is
    // marked as not read, so an impedance that does not fit becomes 0 and does not stop the file.
    if (parts == ValueParts::kRealWithImpedance) columns.push_back({"IMPEDANCE_S1", c.Impedance_s1, false});
    out.Line(Reals("ребро " + std::to_string(k), columns));
  }
  return out.text();
}

void WriteEdgeConditionKinds(const Object_2D& document) {
  WriteInputFile("gr.txt", "Error writing GRTXT.TXT", [&] { return EdgeConditionKindsText(document); });
}

void WriteVertexConditionKinds(const Object_2D& document) {
  WriteInputFile("GRF.TXT", "Error writing GRFTXT.TXT", [&] { return VertexConditionKindsText(document); });
}

// The text is built inside the callback, so a refusal for a value that does not fit arises within
// WriteInputFile, not before it is called.
void WriteVertexConditionValues(const Object_2D& document) {
  WriteInputFile("GRVF.TXT", "Error writing GRVFTXT.TXT",
                 [&] { return VertexConditionValuesText(document, ValueParts::kReal); });
}

// Same text as GRVF.TXT under another name; the imaginary parts go to a file of their own.
void WriteVertexConditionValuesRe(const Object_2D& document) {
  WriteInputFile("ReGRVF.TXT", "Error writing REGRVFTXT.TXT",
                 [&] { return VertexConditionValuesText(document, ValueParts::kReal); });
}

// Lists the same key points in the same order as ReGRVF.TXT when the document is unchanged between
// the two writes, so the rows pair up.
void WriteVertexConditionValuesIm(const Object_2D& document) {
  WriteInputFile("ImGRVF.TXT", "Error writing IMGRVFTXT.TXT",
                 [&] { return VertexConditionValuesText(document, ValueParts::kImaginary); });
}

// Uses the 14-column form, without impedance.
void WriteEdgeConditionValues(const Object_2D& document) {
  WriteInputFile("grusf.txt", "Error writing GRUSFTXT.TXT",
                 [&] { return EdgeConditionValuesText(document, ValueParts::kReal); });
}

void WriteEdgeConditionValuesRe(const Object_2D& document) {
  WriteInputFile("regrusf.txt", "Error writing REGRUSFTXT.TXT",
                 [&] { return EdgeConditionValuesText(document, ValueParts::kRealWithImpedance); });
}

// Row k belongs to the same edge as row k of regrusf.txt, since both builders' rows follow the
// edge index.
void WriteEdgeConditionValuesIm(const Object_2D& document) {
  WriteInputFile("ImGrusf.txt", "Error writing IMGRUSFTXT.TXT",
                 [&] { return EdgeConditionValuesText(document, ValueParts::kImaginary); });
}

}  // namespace morvis
