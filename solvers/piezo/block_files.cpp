#include "solvers/piezo/block_files.h"

#include <string>
#include <string_view>
#include <vector>

#include "solvers/common/record_file.h"
#include "solvers/common/solver_error.h"

namespace morvis::solvers::piezo {
namespace {

const FortranFormat& Int() {
  static const FortranFormat f("(I5)");
  return f;
}
const FortranFormat& Real() {
  static const FortranFormat f("(D21.14)");
  return f;
}

void WritePointers(RecordWriter& out, const Array1<EnvIndex>& x) {
  for (int i = 1; i <= x.size(); ++i) out.Write(Int(), {static_cast<long long>(x(i))});
}

void WriteValues(RecordWriter& out, const EnvelopeMatrix<double>& A) {
  for (int i = 1; i <= A.size(); ++i)
    for (int k = 0; k < A.Band(i); ++k) out.Write(Real(), {A.Row(i)[k]});
  out.Write(Real(), {0.0});  // the two closing entries
  out.Write(Real(), {0.0});
}

void WriteDiagonal(RecordWriter& out, const EnvelopeMatrix<double>& A) {
  for (int i = 1; i <= A.size(); ++i) out.Write(Real(), {A.DIAG(i)});
}

template <class Body>
void WriteFile(const std::filesystem::path& folder, const char* name, Body body) {
  RecordWriter out(folder, name);
  body(out);
  out.Close();
}

// Reading -------------------------------------------------------------------

/// Pointers X(1..n+1) of an n-row envelope, checked.
Array1<EnvIndex> ReadPointers(RecordReader& in, int n) {
  const std::vector<long long> x = in.ReadIntegers(Int(), n + 1);
  Array1<EnvIndex> xenv(n + 1);
  for (int i = 1; i <= n + 1; ++i) xenv(i) = x[static_cast<size_t>(i - 1)];
  if (xenv(1) != 1) in.Fail("the first row pointer is " + std::to_string(xenv(1)) + ", not 1");
  for (int i = 1; i <= n; ++i) {
    const EnvIndex band = xenv(i + 1) - xenv(i);
    if (band < 0 || band >= i)
      in.Fail("row " + std::to_string(i) + " has " + std::to_string(band) + " entries (0.." +
              std::to_string(i - 1) + " possible)");
  }
  return xenv;
}

/// Envelope entries (the X(n+1) + 1 values) into A, shaped by its pointers.
void ReadValues(RecordReader& in, EnvelopeMatrix<double>& A) {
  const EnvIndex stored = A.Size();
  const std::vector<double> v = in.ReadReals(Real(), static_cast<int>(stored + 2));
  size_t next = 0;
  for (int i = 1; i <= A.size(); ++i)
    for (int k = 0; k < A.Band(i); ++k) A.Row(i)[k] = v[next++];
}

void ReadDiagonal(RecordReader& in, EnvelopeMatrix<double>& A) {
  const std::vector<double> v = in.ReadReals(Real(), A.size());
  for (int i = 1; i <= A.size(); ++i) A.DIAG(i) = v[static_cast<size_t>(i - 1)];
}

/// `count` indices, each in 1..limit.
std::vector<int> ReadIndices(RecordReader& in, int count, int limit, const char* what) {
  const std::vector<long long> v = in.ReadIntegers(Int(), count);
  std::vector<int> indices;
  indices.reserve(v.size());
  for (long long x : v) {
    if (x < 1 || x > limit)
      in.Fail(std::string(what) + " " + std::to_string(x) + " is outside 1.." + std::to_string(limit));
    indices.push_back(static_cast<int>(x));
  }
  return indices;
}

// The counts line of DATA100.TXT: "(4I5)" while every count fits five
// columns; beyond that four wider fields, so that no count runs into the next.
void WriteBlockCounts(RecordWriter& out, const std::vector<long long>& counts) {
  bool narrow = true;
  for (long long c : counts) narrow = narrow && c <= 99999;
  out.Write(FortranFormat(narrow ? "(4I5)" : "(4I12)"), {counts.begin(), counts.end()});
}

std::vector<long long> ReadBlockCounts(RecordReader& in) {
  // Four blank-separated words are the four counts; else the "(4I5)" columns,
  // where a five-digit count touches its neighbour.
  const std::string_view line = in.NextLine();
  std::vector<long long> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) {
      const auto value = ParseFortranInteger(line.substr(start, i - start));
      if (!value) in.Fail("the block counts are not integers");
      words.push_back(*value);
    }
  }
  if (words.size() == 4) return words;
  std::vector<long long> columns;
  for (size_t k = 0; k < 4; ++k) {
    const std::string_view field = 5 * k < line.size() ? line.substr(5 * k, 5) : std::string_view();
    const auto value = ParseFortranInteger(field);
    if (!value) in.Fail("the block counts are not four integers");
    columns.push_back(*value);
  }
  return columns;
}

struct Counts {
  int NEQNS = 0, NMECH = 0, NELEC = 0, NCPL = 0;
  double c1 = 1, c2 = 1;
};

Counts ReadCounts(const std::filesystem::path& folder) {
  RecordReader in(folder, "DATA100.TXT");
  Counts c;
  c.NEQNS = in.ReadCount("equations", 0);  // the counts file holds no rows
  const std::vector<long long> v = ReadBlockCounts(in);
  for (int k = 0; k < 3; ++k)
    if (v[static_cast<size_t>(k)] < 0 || v[static_cast<size_t>(k)] > c.NEQNS)
      in.Fail("a block of " + std::to_string(v[static_cast<size_t>(k)]) + " equations does not fit " +
              std::to_string(c.NEQNS) + " equations");
  c.NMECH = static_cast<int>(v[0]);
  if (v[1] != v[0])
    in.Fail("the mass block has " + std::to_string(v[1]) + " rows, the stiffness block " + std::to_string(v[0]));
  c.NELEC = static_cast<int>(v[2]);
  if (c.NMECH + c.NELEC > c.NEQNS) in.Fail("the blocks hold more equations than the system");
  if (v[3] < 0 || v[3] > 1'000'000'000LL) in.Fail("the number of coupling entries is out of range");
  c.NCPL = static_cast<int>(v[3]);
  c.c1 = in.ReadReals(Real(), 1)[0];
  c.c2 = in.ReadReals(Real(), 1)[0];
  return c;
}

}  // namespace

void WriteBlockFiles(const std::filesystem::path& folder, const EnvelopeMatrix<double>& K,
                     const EnvelopeMatrix<double>& M, const Array1<double>& DSIGN, const BlockPartition& b) {
  WriteFile(folder, "DATA100.TXT", [&](RecordWriter& out) {
    out.Write(Int(), {K.size()});
    WriteBlockCounts(out, {b.NMECH, b.NMECH, b.NELEC, b.C.size()});
    out.Write(Real(), {kScaleC1});
    out.Write(Real(), {kScaleC2});
  });
  WriteFile(folder, "DATA101.TXT", [&](RecordWriter& out) {
    WritePointers(out, b.Kuu.XENV());
    for (int k = 1; k <= b.NMECH; ++k) out.Write(Int(), {b.mech_map(k)});
  });
  WriteFile(folder, "DATA102.TXT", [&](RecordWriter& out) { WriteValues(out, b.Kuu); });
  WriteFile(folder, "DATA103.TXT", [&](RecordWriter& out) { WriteDiagonal(out, b.Kuu); });
  WriteFile(folder, "DATA104.TXT", [&](RecordWriter& out) { WritePointers(out, b.Muu.XENV()); });
  WriteFile(folder, "DATA105.TXT", [&](RecordWriter& out) { WriteValues(out, b.Muu); });
  WriteFile(folder, "DATA106.TXT", [&](RecordWriter& out) { WriteDiagonal(out, b.Muu); });
  WriteFile(folder, "DATA107.TXT", [&](RecordWriter& out) { WritePointers(out, K.XENV()); });
  WriteFile(folder, "DATA108.TXT", [&](RecordWriter& out) {
    WriteValues(out, K);
    WriteValues(out, M);
  });
  WriteFile(folder, "DATA109.TXT", [&](RecordWriter& out) {
    WriteDiagonal(out, K);
    WriteDiagonal(out, M);
    for (int i = 1; i <= DSIGN.size(); ++i) out.Write(Real(), {DSIGN(i)});
  });
  WriteFile(folder, "DATA110.TXT", [&](RecordWriter& out) { WritePointers(out, b.A.XENV()); });
  WriteFile(folder, "DATA111.TXT", [&](RecordWriter& out) { WriteValues(out, b.A); });
  WriteFile(folder, "DATA112.TXT", [&](RecordWriter& out) { WriteDiagonal(out, b.A); });
  WriteFile(folder, "DATA113.TXT", [&](RecordWriter& out) {
    for (int r : b.C.rows) out.Write(Int(), {r});
  });
  WriteFile(folder, "DATA114.TXT", [&](RecordWriter& out) {
    for (int c : b.C.columns) out.Write(Int(), {c});
  });
  WriteFile(folder, "DATA115.TXT", [&](RecordWriter& out) {
    for (double v : b.C.values) out.Write(Real(), {v});
  });
}

EigenSystem ReadEigenSystem(const std::filesystem::path& folder) {
  const Counts counts = ReadCounts(folder);
  EigenSystem s;
  s.NEQNS = counts.NEQNS;
  s.NMECH = counts.NMECH;
  s.c1 = counts.c1;
  s.c2 = counts.c2;
  Array1<EnvIndex> xmech;
  {
    RecordReader in(folder, "DATA101.TXT");
    xmech = ReadPointers(in, s.NMECH);
    const std::vector<int> map = ReadIndices(in, s.NMECH, s.NEQNS, "the solver position");
    s.mech_map.assign(s.NMECH, 0);
    for (int k = 1; k <= s.NMECH; ++k) {
      s.mech_map(k) = map[static_cast<size_t>(k - 1)];
      if (k > 1 && s.mech_map(k) <= s.mech_map(k - 1)) in.Fail("the mechanical map is not ascending");
    }
  }
  {
    RecordReader in(folder, "DATA104.TXT");
    const Array1<EnvIndex> x = ReadPointers(in, s.NMECH);
    if (x.values() != xmech.values()) in.Fail("the mass block's pointers differ from the stiffness block's");
    s.Muu.Reset(x);
  }
  {
    RecordReader in(folder, "DATA105.TXT");
    ReadValues(in, s.Muu);
  }
  {
    RecordReader in(folder, "DATA106.TXT");
    ReadDiagonal(in, s.Muu);
  }
  {
    RecordReader in(folder, "DATA107.TXT");
    const Array1<EnvIndex> x = ReadPointers(in, s.NEQNS);
    s.K.Reset(x);
    s.M.Reset(x);
  }
  {
    RecordReader in(folder, "DATA108.TXT");
    ReadValues(in, s.K);
    ReadValues(in, s.M);
  }
  {
    RecordReader in(folder, "DATA109.TXT");
    ReadDiagonal(in, s.K);
    ReadDiagonal(in, s.M);
    for (double sign : in.ReadReals(Real(), s.NEQNS)) s.potentials += sign < 0 ? 1 : 0;
  }
  return s;
}

RecoveryBlocks ReadRecoveryBlocks(const std::filesystem::path& folder) {
  const Counts counts = ReadCounts(folder);
  RecoveryBlocks r;
  r.NMECH = counts.NMECH;
  r.NELEC = counts.NELEC;
  {
    RecordReader in(folder, "DATA110.TXT");
    r.A_factor.Reset(ReadPointers(in, r.NELEC));
  }
  {
    RecordReader in(folder, "DATA111.TXT");
    ReadValues(in, r.A_factor);
  }
  {
    RecordReader in(folder, "DATA112.TXT");
    ReadDiagonal(in, r.A_factor);
  }
  {
    RecordReader in(folder, "DATA113.TXT");
    r.C.rows = ReadIndices(in, counts.NCPL, r.NMECH, "the mechanical index");
  }
  {
    RecordReader in(folder, "DATA114.TXT");
    r.C.columns = ReadIndices(in, counts.NCPL, r.NELEC, "the electric index");
  }
  {
    RecordReader in(folder, "DATA115.TXT");
    r.C.values = in.ReadReals(Real(), counts.NCPL);
  }
  return r;
}

}  // namespace morvis::solvers::piezo
