#pragma once
// The condition tables that morvis writes per model edge (GR.TXT with
// GRUSF.TXT, or ReGRUSF.TXT and ImGRUSF.TXT) and per model vertex (GRF.TXT
// with GRVF.TXT, or ReGRVF.TXT and ImGRVF.TXT), read with every index
// checked. The static solvers read real values; the harmonic ones complex
// values, the real and imaginary parts coming from two files of one layout.
#include <complex>
#include <filesystem>

#include "solvers/common/exchange/one_based.h"
#include "solvers/common/exchange/solver_mesh.h"

namespace morvis::solvers {

/// Columns of the GR table (one row per model edge).
enum GrColumn {
  kGrV1 = 1,         ///< end vertices of the model edge (node numbers)
  kGrV2 = 2,
  kGrGroup = 3,      ///< ContactGroup: number of a floating-electrode group
  kGrUnOn = 4,       ///< 1: normal displacement prescribed
  kGrUtOn = 5,       ///< 1: tangential displacement prescribed
  kGrPhiKind = 6,    ///< 1: potential prescribed, 2: floating electrode
  kGrSigmaNKind = 7, ///< 1: normal traction, 2: punch (tie_segments)
  kGrSigmaTKind = 8, ///< 1: tangential traction (2, a tangential punch: nothing)
  kGrDnOn = 9,       ///< 1: surface charge (normal induction)
  kGrAcousticKind = 10, ///< acoustic medium: 1 free surface (psi = 0), 2 rho c impedance
  kGrHardWall = 11,     ///< 1: rigid wall in the acoustic medium, 2: psi tied (tie_segments)
};
inline constexpr int kGrColumns = 11;

/// Columns of the GRUSF table (one row per model edge): each condition's
/// value at the edge's vertex V1, then at V2; values between are
/// interpolated along the edge.
enum GrusfColumn {
  kGrusfUn1 = 1,  ///< normal displacement
  kGrusfUn2 = 2,
  kGrusfUt1 = 3,  ///< tangential displacement
  kGrusfUt2 = 4,
  kGrusfPhi1 = 5,     ///< potential of the whole edge; a floating electrode's total charge
  kGrusfPhi2 = 6,     ///< not read
  kGrusfSigmaN1 = 7,  ///< normal traction; a punch's force
  kGrusfSigmaN2 = 8,
  kGrusfSigmaT1 = 9,  ///< tangential traction
  kGrusfSigmaT2 = 10,
  kGrusfDn1 = 11,  ///< surface charge (normal induction); a psi tie's value
  kGrusfDn2 = 12,
};
inline constexpr int kGrusfColumns = 12;

/// Columns of the GRF table (one row per model vertex with conditions); a
/// kind is 0 (none), 1 (global axes) or 2 (the vertex's local axes).
enum GrfColumn {
  kGrfVertex = 1,   ///< the vertex (node number)
  kGrfUnxKind = 2,  ///< first displacement prescribed
  kGrfUtyKind = 3,  ///< second displacement prescribed
  kGrfFnxKind = 4,  ///< force along the first axis
  kGrfFtyKind = 5,  ///< force along the second axis
};
inline constexpr int kGrfColumns = 5;

/// Columns of the GRVF table (the values of the GRF rows, row for row).
enum GrvfColumn {
  kGrvfUnx = 1,      ///< first displacement
  kGrvfUty = 2,      ///< second displacement
  kGrvfFnx = 3,      ///< force along the first axis
  kGrvfFty = 4,      ///< force along the second axis
  kGrvfNormalX = 5,  ///< the local first axis: cosine of its angle
  kGrvfNormalY = 6,  ///< ... and sine
};
inline constexpr int kGrvfColumns = 6;

/// The tables with values of type T (double or std::complex<double>).
template <class T>
struct ConditionTables {
  int NGR = 0;
  Table2<int> GR;   ///< NGR x 11 (GrColumn); the static solvers read columns 1..9 (10 and 11 stay 0)
  Table2<T> GRUSF;  ///< NGR x 12 (GrusfColumn)
  int NGRF = 0;
  Table2<int> GRF;  ///< NGRF x 5 (GrfColumn)
  Table2<T> GRVF;   ///< NGRF x 6 (GrvfColumn)
  /// A punch (SigmaNKind 2) ties the normal displacement of its model edge's
  /// nodes to one unknown loaded with the punch's force, and an edge whose
  /// HardWall column is 2 ties the psi of its nodes to one unknown loaded
  /// with its GRUSF value kGrusfDn1 (the transient solvers); otherwise
  /// neither ties anything.
  bool tie_segments = false;
};
using BoundaryTables = ConditionTables<double>;

/// The unknown of a node free in both directions that carries a punch's
/// normal component along the outward normal (nx, ny): v when n lies along
/// the second axis, else u (turned into the punch's frame unless n lies
/// along the first axis).
inline int PunchNormalKind(double nx, double ny) { return nx == 0 && ny != 0 ? kDofV : kDofU; }

/// Whether model edge g, met in a triangle of region r, makes a punch group:
/// the tables tie punches, g is a punch whose normal displacement is not
/// prescribed (that holds its nodes first), and r carries displacements.
/// One group per model edge, numbered in the order the triangles (in mesh
/// order, each one's edges in order) meet them, as morvis numbers the
/// punches' time functions.
template <class T>
bool MakesPunchGroup(const ConditionTables<T>& t, const SolverMesh& mesh, int g, int r) {
  return t.tie_segments && g != 0 && t.GR(g, kGrSigmaNKind) == 2 && t.GR(g, kGrUnOn) == 0 &&
         mesh.REGDOF(r, kDofU) != 0;
}

/// Whether model edge g, met in a triangle of region r, makes a psi tie
/// group: the tables tie segments, g's HardWall column is 2 and r is an
/// acoustic medium. One group per model edge, apart from any punch group of
/// the same edge (a displacement is never tied to a potential).
template <class T>
bool MakesPsiTieGroup(const ConditionTables<T>& t, const SolverMesh& mesh, int g, int r) {
  return t.tie_segments && g != 0 && t.GR(g, kGrHardWall) == 2 && mesh.REGDOF(r, kDofPsi) != 0;
}
using ComplexBoundaryTables = ConditionTables<std::complex<double>>;

/// The total charge of each floating electrode (GRUSF value kGrusfPhi1 of its
/// edges, PhiKind 2) turned into the right-hand side of its group's equation.
/// The charge is given in coulombs on the whole electrode: per metre of depth
/// in a plane model, on the whole ring in an axisymmetric one. The assembled
/// potential equations read -(total charge) on their right (the dielectric
/// block enters the system with its sign turned, and an axisymmetric model
/// is integrated over one radian): so the value becomes -Q, or -Q / 2 pi, and
/// a positive charge gives its electrode a positive potential. The static,
/// harmonic (complex charge, both parts alike) and transient solvers all
/// take their charges through here.
template <class T>
void ElectrodeChargesToEquations(ConditionTables<T>& tables, bool axisymmetric);

/// GR.TXT (rows of eleven, of which nine are kept; all eleven, the acoustic
/// ones too, when `acoustic_columns`), GRUSF.TXT, GRF.TXT and (when a vertex has
/// conditions) GRVF.TXT. End vertices of edges with conditions and condition
/// vertices must be mesh vertices; condition kinds must be 0, 1 or 2.
BoundaryTables ReadBoundaryTables(const std::filesystem::path& folder, const SolverMesh& mesh,
                                  bool acoustic_columns = false);

/// The same for a harmonic run: GR.TXT with all eleven columns (acoustic kind
/// 0, 1 or 2), the values from ReGRUSF.TXT + i ImGRUSF.TXT and ReGRVF.TXT +
/// i ImGRVF.TXT. The direction of a vertex's local axes is taken from the
/// real parts (its imaginary parts are not read).
ComplexBoundaryTables ReadComplexBoundaryTables(const std::filesystem::path& folder, const SolverMesh& mesh);

}  // namespace morvis::solvers
