/*
 * Builds small solver models in memory and writes them out as the solvers' text input files. A
 * mesh builder such as RectangleModel or DiskModel fills a SolverInputModel; AddModelEdge,
 * AssignRegions and RotateModel then change it in place, and Write turns it into files. Numbers
 * stored in the model (vertices, edges, regions, model edges) start at 1 while the vectors start
 * at 0, so lookups go through OneBased and 0 stays free for "none". Edge markers refer to
 * positions in model_edges, so that list must keep its order once the mesh is marked.
 */
#include "solvers/common/testing/solver_input_model.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/exchange_numbers.h"
#include "solvers/common/exchange/one_based.h"

namespace morvis::solvers::testing {
namespace {

// One output file, closed when the object goes out of scope; the writers below use inner blocks so
// that each file is finished before the next is opened. Binary mode keeps the explicit "\r\n" as
// it is on systems that would translate the "\n" again.
class TextFile {
 public:
  TextFile(const std::filesystem::path& folder, const std::string& name) : out_(folder / name, std::ios::binary) {
    // Opening creates the file but not its folder, so a missing folder ends here with an
    // exception.
    if (!out_) throw std::runtime_error("cannot write " + name);
  }
  void Line(const std::string& text) { out_ << text << "\r\n"; }

 private:
  std::ofstream out_;
};

std::string R(double v) { return FormatSolverReal(v); }
std::string I5(long long v) { return IntToStrRight(v, 5); }
// Reduces a switch to 0 or 1, so a value of 2 is written as 1; fields whose kind matters go
// through I5 instead.
std::string B(int v) { return IntToStrRight(v ? 1 : 0, 5); }
// Counts left-aligned in six columns, as morvis writes them.
std::string W6(long long v) {
  std::string text = std::to_string(v);
  // 300 becomes "300" and three blanks. Text of six or more characters gets no blank, so a count
  // followed directly by another must stay below six digits.
  return text + std::string(text.size() < 6 ? 6 - text.size() : 0, ' ');
}

}  // namespace

// Fills the stiffness from the two Lame constants. For young 2e11 and poisson 0.3, lambda is about
// 1.154e11 and mu about 7.69e10, so c11 = lambda + 2 mu is about 2.69e11. A poisson of 0.5 or -1
// would divide by zero.
TestMaterial IsotropicMaterial(double young, double poisson, double density) {
  TestMaterial m;
  m.density = density;
  const double lambda = young * poisson / ((1 + poisson) * (1 - 2 * poisson));
  const double mu = young / (2 * (1 + poisson));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m.c[i][j] = lambda + (i == j ? 2 * mu : 0);
  // The shear diagonal is mu, not 2 mu, which suits engineering shear strains (twice the tensor
  // components).
  for (int i = 3; i < 6; ++i) m.c[i][i] = mu;
  return m;
}

namespace {

// A piezoceramic poled along material axis 3: transversely isotropic
// stiffness (c66 = (c11 - c12) / 2), e31, e33, e15, eps11, eps33.
TestMaterial PoledCeramic(double density, double c11, double c12, double c13, double c33, double c44, double e31,
                          double e33, double e15, double eps11, double eps33) {
  TestMaterial m;
  m.density = density;
  // Isotropy in the plane across the poling axis fixes this constant; the PZT-4 values give
  // (13.9e10 - 7.78e10) / 2 = 3.06e10.
  const double c66 = (c11 - c12) / 2;
  const double c[6][6] = {{c11, c12, c13, 0, 0, 0}, {c12, c11, c13, 0, 0, 0}, {c13, c13, c33, 0, 0, 0},
                          {0, 0, 0, c44, 0, 0},     {0, 0, 0, 0, c44, 0},     {0, 0, 0, 0, 0, c66}};
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) m.c[i][j] = c[i][j];
  m.e[0][4] = e15;  // e15: field 1, shear 13
  m.e[1][3] = e15;  // e24: field 2, shear 23
  // Directions 1 and 2 are equivalent about the poling axis, so both take the same coupling to
  // field 3.
  m.e[2][0] = e31;
  m.e[2][1] = e31;
  m.e[2][2] = e33;
  m.eps[0][0] = eps11;
  m.eps[1][1] = eps11;
  m.eps[2][2] = eps33;
  return m;
}

}  // namespace

TestMaterial Pzt4Material() {
  return PoledCeramic(7500, 13.9e10, 7.78e10, 7.43e10, 11.5e10, 2.56e10, -5.2, 15.1, 12.7, 6.46e-9, 5.62e-9);
}

TestMaterial Pzt5aMaterial() {
  return PoledCeramic(7750, 12.1e10, 7.54e10, 7.52e10, 11.1e10, 2.11e10, -5.4, 15.8, 12.3, 8.11e-9, 7.35e-9);
}

// The density goes into the first acoustic value and the `density` member stays 0, because
// WriteMaterials writes just the three acoustic values for such a medium.
TestMaterial AcousticMaterial(double density, double sound_speed, double viscosity) {
  TestMaterial m;
  m.acoustic = true;
  m.acoustic_values[0] = density;
  m.acoustic_values[1] = sound_speed;
  m.acoustic_values[2] = viscosity;
  return m;
}

std::array<bool, 6> ElasticFlags() { return {true, true, false, false, false, false}; }
std::array<bool, 6> PiezoFlags() { return {true, true, false, true, false, false}; }
std::array<bool, 6> AcousticFlags() { return {false, false, false, false, true, false}; }

namespace {

// The mesh files as morvis writes them (DATA1.txt, data11.txt .. DATA16.TXT):
// five-column fields while the numbers fit, else the wide layout.
void WriteMeshFiles(const std::filesystem::path& folder, const SolverInputModel& m) {
  {
    TextFile f(folder, "DATA1.txt");
    f.Line(std::to_string(m.task_type));
    f.Line(std::to_string(m.scheme));
    f.Line(R(m.omega));
    f.Line(R(m.omega));
  }
  // Chooses the field width from the largest number a file refers to and, when that is not 5,
  // writes the mark line. It must therefore be called before anything else is written to the file,
  // and its result used for the fields that follow.
  const auto width = [](TextFile& f, long long largest) {
    const int w = IntegerFieldWidth(0, largest);
    if (w != 5) f.Line(std::string(kWideIntegersMark));
    return w;
  };
  {
    TextFile f(folder, "data11.txt");
    const int w = width(f, static_cast<long long>(m.vertices.size()));
    f.Line(IntToStrRight(static_cast<long long>(m.vertices.size()), w));
    for (const auto& v : m.vertices) f.Line(R(v[0]) + " " + R(v[1]) + " " + R(v[2]));
  }
  {
    TextFile f(folder, "data12.txt");
    // The rows hold vertex numbers, so the vertex count sets the width here, not the edge count.
    const int w = width(f, static_cast<long long>(m.vertices.size()));
    // The five-column layout has the count without padding; the wide layout pads it like the other
    // fields.
    f.Line(w == 5 ? std::to_string(m.edges.size()) : IntToStrRight(static_cast<long long>(m.edges.size()), w));
    // The third field is a constant 0, which puts the marker in the fourth.
    for (const auto& e : m.edges)
      f.Line(IntToStrRight(e[0], w) + IntToStrRight(e[1], w) + IntToStrRight(0, w) + IntToStrRight(e[2], w));
  }
  {
    TextFile f(folder, "data13.txt");
    const int w = width(f, static_cast<long long>(m.edges.size()));
    f.Line(w == 5 ? std::to_string(m.triangles.size()) : IntToStrRight(static_cast<long long>(m.triangles.size()), w));
    for (const auto& t : m.triangles) {
      // A triangle is flagged when at least one of its edges carries a model edge number, inner
      // interfaces included: markers 0, 2, 0 give 1.
      bool marked = false;
      for (int k = 0; k < 3; ++k) marked = marked || OneBased(m.edges, t[k])[2] != 0;
      f.Line(IntToStrRight(t[0], w) + IntToStrRight(t[1], w) + IntToStrRight(t[2], w) + IntToStrRight(marked ? 1 : 0, w));
    }
  }
  {
    TextFile f(folder, "DATA14.TXT");
    f.Line(I5(static_cast<long long>(m.regions.size())));
    for (const auto& r : m.regions) {
      std::string line;
      for (bool flag : r.flags) line += FormatSolverFlag(flag);
      f.Line(line);
    }
  }
  {
    TextFile f(folder, "DATA15.TXT");
    // No count precedes these rows, so triangle_regions must have one entry per triangle, in the
    // order of data13.txt.
    for (int r : m.triangle_regions) f.Line(I5(r));
  }
  TextFile f(folder, "DATA16.TXT");
  for (const auto& r : m.regions) f.Line(R(r.angle));
}

// CC.TXT: every region's full constants, or a medium's three values.
void WriteMaterials(const std::filesystem::path& folder, const SolverInputModel& model) {
  // Regions follow each other without a count or separator: a medium takes one line, a solid 13
  // (density, six of stiffness, three of coupling, three of permittivity).
  TextFile f(folder, "CC.TXT");
  for (const auto& r : model.regions) {
    const TestMaterial& m = r.material;
    if (m.acoustic) {
      f.Line(R(m.acoustic_values[0]) + " " + R(m.acoustic_values[1]) + " " + R(m.acoustic_values[2]));
      continue;
    }
    f.Line(R(m.density));
    // Each stored column on one line, every value followed by a blank.
    for (int i = 0; i < 6; ++i) {
      std::string line;
      // The indices are swapped to write a column; this shows only if a test sets an unsymmetric
      // stiffness.
      for (int j = 0; j < 6; ++j) line += R(m.c[j][i]) + " ";
      f.Line(line);
    }
    for (int i = 0; i < 3; ++i) {
      std::string line;
      // Unlike the stiffness, the coupling goes out with the field component fixed along a line
      // and the six strain components across it.
      for (int j = 0; j < 6; ++j) line += R(m.e[i][j]) + " ";
      f.Line(line);
    }
    for (int i = 0; i < 3; ++i) {
      std::string line;
      for (int j = 0; j < 3; ++j) line += R(m.eps[j][i]) + " ";
      f.Line(line);
    }
  }
}

// gr.txt and the edge values: singles for the static solvers, real and
// imaginary parts for the harmonic ones.
void WriteEdgeConditions(const std::filesystem::path& folder, const SolverInputModel& m) {
  {
    TextFile f(folder, "gr.txt");
    f.Line(std::to_string(m.model_edges.size()));
    for (const auto& e : m.model_edges)
      f.Line(I5(e.v1) + I5(e.v2) + I5(e.contact_group) + B(e.un_on) + B(e.ut_on) + I5(e.phi_kind) +
             I5(e.sigma_n_kind) + I5(e.sigma_t_kind) + B(e.dn_on) + I5(e.acoustic_kind) + I5(e.hard_wall));
  }
  // Each file has one row per model edge, in the order of gr.txt. The first two take the same real
  // values, so one model serves static and harmonic solvers.
  for (const auto& [name, imaginary] : {std::pair{"grusf.txt", false}, {"regrusf.txt", false}, {"ImGrusf.txt", true}}) {
    TextFile f(folder, name);
    for (const auto& e : m.model_edges) {
      // Values come in pairs, at v1 and at v2. The order must match that of `parts`, and the two
      // closing zeros keep the row at 14 values.
      const double values[14] = {e.un[0], e.un[1], e.ut[0], e.ut[1], e.phi[0], e.phi[1], e.sigma_n[0],
                                 e.sigma_n[1], e.sigma_t[0], e.sigma_t[1], e.dn[0], e.dn[1], 0, 0};
      const double parts[14] = {e.un_im[0], e.un_im[1], e.ut_im[0], e.ut_im[1], e.phi_im[0], e.phi_im[1],
                                e.sigma_n_im[0], e.sigma_n_im[1], e.sigma_t_im[0], e.sigma_t_im[1], e.dn_im[0],
                                e.dn_im[1], 0, 0};
      std::string line;
      for (int k = 0; k < 14; ++k) line += (k ? " " : "") + R(imaginary ? parts[k] : values[k]);
      // `name` is a plain character pointer, so comparing it through string_view compares the text
      // and not the addresses. This file's rows end up with 15 values.
      if (std::string_view(name) == "regrusf.txt") line += " " + R(0);  // the impedance, which no solver takes
      f.Line(line);
    }
  }
}

// GRF.TXT and the vertex values, singles and parts as the edge values.
void WriteVertexConditions(const std::filesystem::path& folder, const SolverInputModel& m) {
  {
    TextFile f(folder, "GRF.TXT");
    f.Line(I5(static_cast<long long>(m.vertex_conditions.size())));
    // Without conditions the count 0 is followed by two blank lines; the value files below get
    // one.
    if (m.vertex_conditions.empty()) {
      f.Line("");
      f.Line("");
    }
    for (const auto& v : m.vertex_conditions)
      f.Line(I5(v.vertex) + " " + I5(v.kinds[0]) + " " + I5(v.kinds[1]) + " " + I5(v.kinds[2]) + " " +
             I5(v.kinds[3]));
  }
  for (const auto& [name, imaginary] : {std::pair{"GRVF.TXT", false}, {"ReGRVF.TXT", false}, {"ImGRVF.TXT", true}}) {
    TextFile f(folder, name);
    if (m.vertex_conditions.empty()) f.Line("");
    for (const auto& v : m.vertex_conditions) {
      // Only the values have imaginary parts; the normal is a direction and is repeated unchanged
      // in all three files.
      const double* values = imaginary ? v.values_im : v.values;
      f.Line(R(values[0]) + " " + R(values[1]) + " " + R(values[2]) + " " + R(values[3]) + " " + R(v.normal[0]) +
             " " + R(v.normal[1]));
    }
  }
}

// DATA17.TXT (each region's damping) and DATA18.TXT (the frequency intervals).
void WriteDampingAndIntervals(const std::filesystem::path& folder, const SolverInputModel& m) {
  {
    TextFile f(folder, "DATA17.TXT");
    // Two lines per region without a count, in region order: the first two damping values, then
    // the third.
    for (const auto& r : m.regions) {
      f.Line(R(r.damping[0]) + " " + R(r.damping[1]));
      f.Line(R(r.damping[2]));
    }
  }
  TextFile f(folder, "DATA18.TXT");
  f.Line(W6(static_cast<long long>(m.intervals.size())));
  for (const auto& i : m.intervals) {
    f.Line(W6(i.steps) + W6(i.output));
    f.Line(R(i.from) + " " + R(i.to));
  }
}

}  // namespace

void SolverInputModel::Write(const std::filesystem::path& folder) const {
  WriteMeshFiles(folder, *this);
  WriteMaterials(folder, *this);
  WriteEdgeConditions(folder, *this);
  WriteVertexConditions(folder, *this);
  WriteDampingAndIntervals(folder, *this);
}

// Call this after SolverInputModel::Write: both open DATA18.TXT afresh, so the later call decides
// its content.
void WriteTimeIntervals(const std::filesystem::path& folder, const std::vector<TestTimeInterval>& intervals,
                        double gamma, double beta) {
  TextFile f(folder, "DATA18.TXT");
  f.Line(W6(static_cast<long long>(intervals.size())) + " " + R(gamma) + " " + R(beta));
  for (const auto& i : intervals) {
    f.Line(W6(i.steps) + W6(i.output));
    f.Line(R(i.from) + " " + R(i.to) + " ");
  }
}

// Appends the model edge first, so its number is the new size of the list, then marks the mesh
// edges. Only the two ends are tested, so a mesh edge that leaves the line between them is marked
// too. An earlier marker is overwritten, so the last call wins.
int AddModelEdge(SolverInputModel& model, int v1, int v2, const std::function<bool(double x, double y)>& on) {
  TestModelEdge edge;
  edge.v1 = v1;
  edge.v2 = v2;
  model.model_edges.push_back(edge);
  const int number = static_cast<int>(model.model_edges.size());
  for (auto& e : model.edges) {
    const auto& a = OneBased(model.vertices, e[0]);
    const auto& b = OneBased(model.vertices, e[1]);
    if (on(a[0], a[1]) && on(b[0], b[1])) e[2] = number;
  }
  return number;
}

// Returns the first match. The tolerance is absolute, in the model's length unit, and a model
// already turned by RotateModel is searched at its turned coordinates.
int VertexAt(const SolverInputModel& model, double x, double y) {
  for (size_t k = 0; k < model.vertices.size(); ++k)
    if (std::fabs(model.vertices[k][0] - x) < 1e-12 && std::fabs(model.vertices[k][1] - y) < 1e-12)
      return static_cast<int>(k) + 1;
  return 0;
}

// Replaces entries by index, so triangle_regions must already be as long as triangles; the mesh
// builders see to that.
void AssignRegions(SolverInputModel& model, const std::function<int(double x, double y)>& region) {
  for (size_t t = 0; t < model.triangles.size(); ++t) {
    double x = 0, y = 0;
    for (int e : model.triangles[t])
      for (int k = 0; k < 2; ++k) {
        const auto& v = OneBased(model.vertices, OneBased(model.edges, e)[k]);
        // The three edges visit each corner twice, hence a sixth per visit: corners at x = 0, 3, 3
        // give (0 + 0 + 3 + 3 + 3 + 3) / 6 = 2.
        x += v[0] / 6;
        y += v[1] / 6;
      }
    model.triangle_regions[t] = region(x, y);
  }
}

// Numbers the grid points, then cuts each cell into two triangles whose edges are created on first
// use. nx and ny must be at least 1, as they divide the coordinates.
SolverInputModel RectangleModel(double x0, double y0, double w, double h, int nx, int ny, const TestRegion& region,
                                bool diagonal_up) {
  SolverInputModel m;
  m.regions.push_back(region);
  // Grid point (i, j), i = 0..nx, j = 0..ny -> vertex number; corners first.
  std::map<std::pair<int, int>, int> number;
  auto add = [&](int i, int j) {
    // Multiplying by the width first keeps the arithmetic in double; i / nx alone would be an
    // integer division.
    m.vertices.push_back({x0 + w * i / nx, y0 + h * j / ny, 0.0});
    number[{i, j}] = static_cast<int>(m.vertices.size());
  };
  // The corners must come first, as the model edges below name vertices 1 to 4. With nx = 3 and ny
  // = 1, the points (1,0), (2,0), (1,1), (2,1) then become 5 to 8.
  add(0, 0);
  add(nx, 0);
  add(nx, ny);
  add(0, ny);
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i)
      if (!number.count({i, j})) add(i, j);
  // Side of a grid edge: 1 bottom, 2 right, 3 top, 4 left, 0 inside.
  auto side = [&](int i1, int j1, int i2, int j2) {
    // Both ends must lie on the same side, so a diagonal that cuts off a corner counts as inside.
    if (j1 == 0 && j2 == 0) return 1;
    if (i1 == nx && i2 == nx) return 2;
    if (j1 == ny && j2 == ny) return 3;
    if (i1 == 0 && i2 == 0) return 4;
    return 0;
  };
  std::map<std::pair<int, int>, int> edge_number;
  auto edge = [&](int i1, int j1, int i2, int j2) {
    const int a = number[{i1, j1}], b = number[{i2, j2}];
    // minmax returns references, so a and b have to be named variables that outlive the key.
    // Ordering the pair lets both neighbours find the same edge, whichever way they run along it.
    const auto key = std::minmax(a, b);
    auto it = edge_number.find(key);
    if (it != edge_number.end()) return it->second;
    m.edges.push_back({a, b, side(i1, j1, i2, j2)});
    const int e = static_cast<int>(m.edges.size());
    edge_number[key] = e;
    return e;
  };
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      if (diagonal_up) {
        // Both diagonal choices list the edges counterclockwise for positive w and h.
        m.triangles.push_back({edge(i, j, i + 1, j), edge(i + 1, j, i + 1, j + 1), edge(i + 1, j + 1, i, j)});
        m.triangles.push_back({edge(i, j, i + 1, j + 1), edge(i + 1, j + 1, i, j + 1), edge(i, j + 1, i, j)});
      } else {
        m.triangles.push_back({edge(i, j, i + 1, j), edge(i + 1, j, i, j + 1), edge(i, j + 1, i, j)});
        m.triangles.push_back({edge(i + 1, j, i + 1, j + 1), edge(i + 1, j + 1, i, j + 1), edge(i, j + 1, i + 1, j)});
      }
      m.triangle_regions.push_back(1);
      m.triangle_regions.push_back(1);
    }
  // The order must agree with the codes returned by `side`, which serve as model edge numbers.
  const int ends[4][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}};
  for (const auto& e : ends) {
    TestModelEdge me;
    me.v1 = e[0];
    me.v2 = e[1];
    m.model_edges.push_back(me);
  }
  return m;
}

// Places rings of vertices around a centre vertex and fills the gap between neighbouring rings
// with triangles. `rings` must be at least 1; two rings give 1 + 6 + 12 = 19 vertices and 6 + 18 =
// 24 triangles.
SolverInputModel DiskModel(double radius, int rings, const TestRegion& region) {
  SolverInputModel m;
  m.regions.push_back(region);
  // Ring k: 6k vertices at angles 2 pi j / 6k; vertex numbers by ring.
  std::vector<std::vector<int>> ring(static_cast<size_t>(rings) + 1);
  m.vertices.push_back({0, 0, 0});
  ring[0].push_back(1);
  for (int k = 1; k <= rings; ++k)
    for (int j = 0; j < 6 * k; ++j) {
      const double a = 2 * M_PI * j / (6 * k);
      m.vertices.push_back({radius * k / rings * std::cos(a), radius * k / rings * std::sin(a), 0});
      ring[static_cast<size_t>(k)].push_back(static_cast<int>(m.vertices.size()));
    }
  const int rim_first = ring[static_cast<size_t>(rings)].front();
  // Half of the 6 * rings rim vertices lie before this one, which puts it at angle pi.
  const int rim_half = ring[static_cast<size_t>(rings)][static_cast<size_t>(3 * rings)];
  auto angle = [&](int v) {
    const auto& p = OneBased(m.vertices, v);
    const double a = std::atan2(p[1], p[0]);
    // Moves atan2's negative angles to the range up to 2 pi. The small tolerance keeps a vertex at
    // angle 0, whose y is off by rounding, from jumping to a full turn.
    return a < -1e-12 ? a + 2 * M_PI : std::max(a, 0.0);
  };
  std::map<std::pair<int, int>, int> edge_number;
  auto edge = [&](int a, int b, int marker) {
    const std::pair<int, int> key(std::min(a, b), std::max(a, b));
    auto it = edge_number.find(key);
    if (it != edge_number.end()) return it->second;
    // The marker counts only when the edge is created. A rim edge belongs to a single triangle, so
    // its marker cannot be lost to an earlier 0.
    m.edges.push_back({a, b, marker});
    return edge_number[key] = static_cast<int>(m.edges.size());
  };
  auto triangle = [&](int a, int b, int c, int marker_bc) {
    m.triangles.push_back({edge(a, b, 0), edge(b, c, marker_bc), edge(c, a, 0)});
    m.triangle_regions.push_back(1);
  };
  for (int k = 1; k <= rings; ++k) {
    // OneBased(ring, k) is ring k - 1, so for k = 1 it is the centre alone.
    const auto& inner = OneBased(ring, k);
    const auto& outer = ring[static_cast<size_t>(k)];
    const int rim = k == rings;
    // Zip the two rings by angle: advance on the ring whose next vertex comes first.
    size_t i = 0, o = 0;
    const size_t ni = inner.size(), no = outer.size();
    // The centre has no edge of its own to cover, so for it only the outer ring is walked.
    while (i < (ni == 1 ? 0 : ni) || o < no) {
      const int a = inner[i % ni], b = outer[o % no];
      // The step back to a ring's first vertex counts as a full turn, not as angle 0, or the last
      // step would seem to come first. The 1e9 keeps the centre from ever advancing.
      const double next_inner = ni == 1 ? 1e9 : angle(inner[(i + 1) % ni]) + (i + 1 == ni ? 2 * M_PI : 0);
      const double next_outer = angle(outer[(o + 1) % no]) + (o + 1 == no ? 2 * M_PI : 0);
      // For k = 2 the inner vertices are 60 degrees apart and the outer 30, so the first triangle
      // takes the outer edge from 0 to 30. Once one ring is used up, the other supplies the
      // remaining triangles.
      if (o < no && (next_outer <= next_inner || i >= ni)) {
        const int c = outer[(o + 1) % no];
        // Rim edges: lower half (angles pi..2 pi) model edge 1, upper half 2.
        const int marker = rim ? (angle(b) >= M_PI - 1e-12 ? 1 : 2) : 0;
        // The outer edge is passed as b-c, the one side for which `triangle` accepts a marker.
        triangle(a, b, c, marker);
        ++o;
      } else {
        triangle(a, b, inner[(i + 1) % ni], 0);
        ++i;
      }
    }
  }
  TestModelEdge lower, upper;
  lower.v1 = rim_half;
  lower.v2 = rim_first;
  upper.v1 = rim_first;
  upper.v2 = rim_half;
  // The order gives the lower half number 1 and the upper half 2, as the rim markers assume. Both
  // run counterclockwise, so values given at v1 and v2 follow that direction.
  m.model_edges = {lower, upper};
  return m;
}

// Turns coordinates only: region angles and the normals of vertex conditions stay as set, so the
// caller must give them for the turned body.
void RotateModel(SolverInputModel& model, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  for (auto& v : model.vertices) {
    // Both old coordinates are saved, since the second line needs x after v[0] has been replaced.
    const double x = v[0], y = v[1];
    v[0] = c * x - s * y;
    v[1] = s * x + c * y;
  }
}

// Each value is known by its line alone, so the eleven lines must keep their order, the two
// without effect included.
void WriteEigenInput(const std::filesystem::path& folder, const EigenInput& e) {
  std::ofstream out(folder / "DATA19.TXT", std::ios::binary);
  auto line = [&](const std::string& text) { out << text << "\r\n"; };
  auto integer = [&](int v) { line(IntToStrRight(v, 5)); };
  auto real = [&](double v) { line(FormatSolverReal(v)); };
  integer(e.task_type);
  integer(5000);  // EquNum: no effect
  integer(10);    // MaxEigenNum: no effect
  integer(e.max_iterations);
  real(e.tolerance);
  real(e.shift);
  integer(e.count);
  integer(e.need_vector);
  integer(e.scheme);
  real(e.w1);
  real(e.w2);
}

}  // namespace morvis::solvers::testing
