#include "solving/input/condition_files.h"

#include <vector>

#include "kernel/document/project/object_2d.h"
#include "kernel/exchange/input_file.h"
#include "kernel/exchange/input_numbers.h"

namespace morvis {
namespace {

using namespace input_numbers;

std::string Reals(const std::vector<long double>& values) {
  std::string line;
  for (size_t k = 0; k < values.size(); ++k) line += (k ? " " : "") + R(values[k]);
  return line;
}

bool HasCondition(const VertexAttributes& a) {
  return static_cast<long long>(a.UnxKind) + a.UtyKind + a.FnxKind + a.FtyKind > 0;
}

/// The vertices of GRF.TXT, in index order.
std::vector<int> ConditionVertices(const Object_2D& document) {
  std::vector<int> vertices;
  for (int k = 1; k < document.Vertices.Count(); ++k) {
    const VertexData* v = document.Vertices.GetItem(k);
    if (v && HasCondition(v->Attributes)) vertices.push_back(k);
  }
  return vertices;
}

const EdgeConditions& ConditionsOf(const Object_2D& document, int k) {
  static const EdgeConditions kNone{};
  const EdgeData* edge = document.Edges.GetItem(k);
  return edge ? edge->Conditions : kNone;
}

}  // namespace

std::string EdgeConditionKindsText(const Object_2D& document) {
  return WithIntegerFields([&](const IntegerField& F) {
    InputText out;
    out.Line(F.Count(document.Edges.Count() - 1));
    for (int k = 1; k < document.Edges.Count(); ++k) {
      const EdgeData* edge = document.Edges.GetItem(k);
      const EdgeConditions& c = ConditionsOf(document, k);
      out.Line(F(edge ? edge->V1 : 0) + F(edge ? edge->V2 : 0) + F(c.ContactGroup) + F.Flag(c.UnOn) + F.Flag(c.UtOn) +
               F(c.PhiKind) + F(c.SigmaNKind) + F(c.SigmaTKind) + F.Flag(c.DnOn) + F(c.AcousticKind) + F.Flag(c.HardWall));
    }
    return out.text();
  });
}

std::string VertexConditionKindsText(const Object_2D& document) {
  return WithIntegerFields([&](const IntegerField& F) {
    const std::vector<int> vertices = ConditionVertices(document);
    InputText out;
    out.Line(F(static_cast<long long>(vertices.size())));
    if (vertices.empty()) {
      out.Line();
      out.Line();
    }
    for (int k : vertices) {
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
  for (int k : vertices) {
    const VertexAttributes& a = document.Vertices.GetItem(k)->Attributes;
    if (parts == ValueParts::kImaginary)
      out.Line(Reals({a.UnxIm, a.UtyIm, a.FnxIm, a.FtyIm, a.NormalX, a.NormalY}));
    else
      out.Line(Reals({a.Unx, a.Uty, a.Fnx, a.Fty, a.NormalX, a.NormalY}));
  }
  return out.text();
}

std::string EdgeConditionValuesText(const Object_2D& document, ValueParts parts) {
  InputText out;
  for (int k = 1; k < document.Edges.Count(); ++k) {
    const EdgeConditions& c = ConditionsOf(document, k);
    std::vector<long double> values =
        parts == ValueParts::kImaginary
            ? std::vector<long double>{c.Un_s1Im, c.Un_s2Im, c.Ut_s1Im, c.Ut_s2Im, c.Phi_s1Im, c.Phi_s2Im,
                                       c.SigmaN_s1Im, c.SigmaN_s2Im, c.SigmaT_s1Im, c.SigmaT_s2Im, c.Dn_s1Im,
                                       c.Dn_s2Im, 0, 0}
            : std::vector<long double>{c.Un_s1, c.Un_s2, c.Ut_s1, c.Ut_s2, c.Phi_s1, c.Phi_s2, c.SigmaN_s1,
                                       c.SigmaN_s2, c.SigmaT_s1, c.SigmaT_s2, c.Dn_s1, c.Dn_s2, 0, 0};
    if (parts == ValueParts::kRealWithImpedance) values.push_back(c.Impedance_s1);
    out.Line(Reals(values));
  }
  return out.text();
}

void WriteEdgeConditionKinds(const Object_2D& document) {
  WriteInputFile("gr.txt", "Error writing GRTXT.TXT", [&] { return EdgeConditionKindsText(document); });
}

void WriteVertexConditionKinds(const Object_2D& document) {
  WriteInputFile("GRF.TXT", "Error writing GRFTXT.TXT", [&] { return VertexConditionKindsText(document); });
}

void WriteVertexConditionValues(const Object_2D& document) {
  WriteInputFile("GRVF.TXT", "Error writing GRVFTXT.TXT",
                 [&] { return VertexConditionValuesText(document, ValueParts::kReal); });
}

void WriteVertexConditionValuesRe(const Object_2D& document) {
  WriteInputFile("ReGRVF.TXT", "Error writing REGRVFTXT.TXT",
                 [&] { return VertexConditionValuesText(document, ValueParts::kReal); });
}

void WriteVertexConditionValuesIm(const Object_2D& document) {
  WriteInputFile("ImGRVF.TXT", "Error writing IMGRVFTXT.TXT",
                 [&] { return VertexConditionValuesText(document, ValueParts::kImaginary); });
}

void WriteEdgeConditionValues(const Object_2D& document) {
  WriteInputFile("grusf.txt", "Error writing GRUSFTXT.TXT",
                 [&] { return EdgeConditionValuesText(document, ValueParts::kReal); });
}

void WriteEdgeConditionValuesRe(const Object_2D& document) {
  WriteInputFile("regrusf.txt", "Error writing REGRUSFTXT.TXT",
                 [&] { return EdgeConditionValuesText(document, ValueParts::kRealWithImpedance); });
}

void WriteEdgeConditionValuesIm(const Object_2D& document) {
  WriteInputFile("ImGrusf.txt", "Error writing IMGRUSFTXT.TXT",
                 [&] { return EdgeConditionValuesText(document, ValueParts::kImaginary); });
}

}  // namespace morvis
