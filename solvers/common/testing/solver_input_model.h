#pragma once
// A small model written as the solver input files morvis writes (DATA1.TXT,
// data11.txt .. DATA16.TXT, CC.TXT, gr.txt, grusf.txt, GRF.TXT, GRVF.TXT), in
// morvis's layouts and file-name spellings, so that tests can run the solver
// routines and programs on models whose answers are known.
#include <array>
#include <filesystem>
#include <functional>
#include <vector>

namespace morvis::solvers::testing {

/// Full constants of one material (Voigt order 11, 22, 33, 23, 13, 12).
struct TestMaterial {
  double density = 0;
  double c[6][6] = {};
  double e[3][6] = {};
  double eps[3][3] = {};
  bool acoustic = false;
  double acoustic_values[3] = {};
};

/// Isotropic elastic material (no piezoelectric or dielectric constants).
TestMaterial IsotropicMaterial(double young, double poisson, double density);
/// A piezoceramic poled along material axis 3 (PZT-4 constants).
TestMaterial Pzt4Material();
/// The same with the constants of PZT-5A.
TestMaterial Pzt5aMaterial();
/// An acoustic medium.
TestMaterial AcousticMaterial(double density, double sound_speed, double viscosity);

struct TestRegion {
  std::array<bool, 6> flags{};  ///< Ux, Uy, Uz, Phi, Psi, Thau
  double angle = 0;
  TestMaterial material;
  double damping[3] = {};  ///< DATA17.TXT: the region's first, second and third value
};

/// Flags of an elastic region (u, v), a piezoelectric one (u, v, fi) and an
/// acoustic medium (psi).
std::array<bool, 6> ElasticFlags();
std::array<bool, 6> PiezoFlags();
std::array<bool, 6> AcousticFlags();

/// One model edge: the GR.TXT row and the GRUSF.TXT values (the imaginary
/// parts go to ImGRUSF.TXT, for the harmonic solvers).
struct TestModelEdge {
  int v1 = 0, v2 = 0;
  int contact_group = 0;
  int un_on = 0, ut_on = 0, phi_kind = 0, sigma_n_kind = 0, sigma_t_kind = 0, dn_on = 0;
  int acoustic_kind = 0;  ///< 1 free surface (psi = 0), 2 impedance
  int hard_wall = 0;      ///< 1 rigid wall; 2 psi tied (files from another source), written as is
  double un[2] = {}, ut[2] = {}, phi[2] = {}, sigma_n[2] = {}, sigma_t[2] = {}, dn[2] = {};
  double un_im[2] = {}, ut_im[2] = {}, phi_im[2] = {}, sigma_n_im[2] = {}, sigma_t_im[2] = {}, dn_im[2] = {};
};

/// One model vertex with conditions: GRF.TXT and GRVF.TXT rows.
struct TestVertexCondition {
  int vertex = 0;
  int kinds[4] = {};     ///< UnxKind, UtyKind, FnxKind, FtyKind
  double values[4] = {}; ///< Unx, Uty, Fnx, Fty
  double normal[2] = {1, 0};
  double values_im[4] = {};  ///< the imaginary parts of the values (ImGRVF.TXT)
};

/// One frequency interval of DATA18.TXT.
struct TestInterval {
  int steps = 1;   ///< steps from `from` to `to`
  int output = 1;  ///< every how many frequencies are written
  double from = 0, to = 0;  ///< Hz
};

struct SolverInputModel {
  int task_type = 1;
  int scheme = 3;
  double omega = 0;
  std::vector<std::array<double, 3>> vertices;
  std::vector<std::array<int, 3>> edges;      ///< first vertex, second vertex, marker (model edge or 0)
  std::vector<std::array<int, 3>> triangles;  ///< three edge numbers
  std::vector<int> triangle_regions;
  std::vector<TestRegion> regions;
  std::vector<TestModelEdge> model_edges;
  std::vector<TestVertexCondition> vertex_conditions;
  std::vector<TestInterval> intervals;

  /// Writes every input file into `folder`, those of the static and of the
  /// harmonic solvers alike.
  void Write(const std::filesystem::path& folder) const;
};

/// One time interval of a transient task: `steps` steps from `from` to `to`
/// (seconds), every `output`-th written (0: none).
struct TestTimeInterval {
  int steps = 1;
  int output = 1;
  double from = 0, to = 0;
};

/// DATA18.TXT of a transient task, in place of the frequency intervals that
/// SolverInputModel::Write leaves there: the Newmark parameters Gamma and
/// BetaNew, then the time intervals.
void WriteTimeIntervals(const std::filesystem::path& folder, const std::vector<TestTimeInterval>& intervals,
                        double gamma = 0.5, double beta = 0.25);

/// Adds one model edge from v1 to v2 under the mesh edges whose two ends
/// satisfy `on` (an inner line: an interface between regions); returns its
/// number.
int AddModelEdge(SolverInputModel& model, int v1, int v2, const std::function<bool(double x, double y)>& on);

/// The number of the vertex of `model` at (x, y), within 1e-12; 0 when
/// there is none.
int VertexAt(const SolverInputModel& model, double x, double y);

/// Gives every triangle the region (1-based) that `region` names for its
/// centroid.
void AssignRegions(SolverInputModel& model, const std::function<int(double x, double y)>& region);

/// A w x h rectangle with its lower left corner at (x0, y0), cut into nx x ny
/// cells of two triangles each, one region. Vertices 1..4 are the corners
/// (lower left, lower right, upper right, upper left); model edges 1..4 are
/// the sides bottom (1-2), right (2-3), top (3-4), left (4-1) with no
/// conditions set. `diagonal_up` picks the cells' diagonal direction.
SolverInputModel RectangleModel(double x0, double y0, double w, double h, int nx, int ny, const TestRegion& region,
                                bool diagonal_up = true);

/// Turns every vertex of the model by `angle` about the origin.
void RotateModel(SolverInputModel& model, double angle);

/// A disk of the given radius meshed in `rings` concentric rings (ring k has
/// 6k vertices), one region. Model edge 1 is the lower half of the rim, model
/// edge 2 the upper half (both from the rim's first vertex), no conditions set.
SolverInputModel DiskModel(double radius, int rings, const TestRegion& region);

/// DATA19.TXT as morvis writes it.
struct EigenInput {
  int task_type = 0;  ///< 1 band mode
  int max_iterations = 300;
  double tolerance = 0.0;
  double shift = 0.0;  ///< rad/s
  int count = 4;       ///< EigenNum
  int need_vector = 1;
  int scheme = 3;      ///< LM
  double w1 = 0, w2 = 0;
};
void WriteEigenInput(const std::filesystem::path& folder, const EigenInput& input);

}  // namespace morvis::solvers::testing
