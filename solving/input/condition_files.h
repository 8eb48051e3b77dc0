#pragma once
// The boundary conditions and loads as the solvers read them: per geometry
// edge its condition kinds (gr.txt) and values (grusf.txt, or the real and
// imaginary files regrusf.txt and ImGrusf.txt), per geometry vertex with a
// condition its kinds (GRF.TXT) and values (GRVF.TXT, or ReGRVF.TXT and
// ImGRVF.TXT). Row k of the edge files is geometry edge k, the number the
// mesh edges carry as their marker, so every edge has a row; an empty list
// item gives a row of zeros (no conditions).
#include <string>

namespace morvis {

class Object_2D;

/// Count (I), then per edge: V1, V2, ContactGroup (I5), UnOn, UtOn (B),
/// PhiKind, SigmaNKind, SigmaTKind (I5), DnOn (B), AcousticKind (I5),
/// HardWall (B).
std::string EdgeConditionKindsText(const Object_2D& document);
/// Count of vertices whose four kinds add up to more than 0 (I5); then two
/// empty lines when there are none, else per vertex its index and the kinds
/// UnxKind, UtyKind, FnxKind, FtyKind (I5, each kind after a blank).
std::string VertexConditionKindsText(const Object_2D& document);

enum class ValueParts { kReal, kRealWithImpedance, kImaginary };

/// Per vertex of GRF.TXT: the four values (real or imaginary parts) and
/// NormalX, NormalY (R, one blank between); one empty line when none.
/// A value the 21 columns cannot hold is refused (SolverInputRefusal)
/// naming the key point and its condition ("ключевая точка 6, FY=...").
std::string VertexConditionValuesText(const Object_2D& document, ValueParts parts);
/// Per edge: the twelve values (real or imaginary parts), 0, 0 (R, one blank
/// between); kRealWithImpedance adds Impedance_s1. A value the 21 columns
/// cannot hold is refused naming the edge and its condition ("ребро 3,
/// SIGMA_N_S1=..."), but in the columns no solver reads (the second end's
/// potential, real and imaginary, and the impedance), where it is written
/// as 0: what no solver reads never makes the file unwritable.
std::string EdgeConditionValuesText(const Object_2D& document, ValueParts parts);

void WriteEdgeConditionKinds(const Object_2D& document);       // "gr.txt"
void WriteVertexConditionKinds(const Object_2D& document);     // "GRF.TXT"
void WriteVertexConditionValues(const Object_2D& document);    // "GRVF.TXT"
void WriteVertexConditionValuesRe(const Object_2D& document);  // "ReGRVF.TXT"
void WriteVertexConditionValuesIm(const Object_2D& document);  // "ImGRVF.TXT"
void WriteEdgeConditionValues(const Object_2D& document);      // "grusf.txt"
void WriteEdgeConditionValuesRe(const Object_2D& document);    // "regrusf.txt"
void WriteEdgeConditionValuesIm(const Object_2D& document);    // "ImGrusf.txt"

}  // namespace morvis
