/*
 * Moves a partitioned eigenproblem between memory and numbered text files, and also builds the
 * same structures straight from memory. Reading has a fixed order: the counts give the array
 * sizes, and an envelope must be shaped by its pointers before its values and diagonal can be
 * filled in. Values carry no position of their own, so the writing and reading loops have to walk
 * rows and blocks in the same sequence.
 */
#include "solvers/piezo/block_files.h"

#include <string>
#include <string_view>
#include <vector>

#include "solvers/common/exchange/fortran_format.h"
#include "solvers/common/exchange/solver_error.h"
#include "solvers/common/exchange/value_columns.h"

namespace morvis::solvers::piezo {
namespace {

void WritePointers(ValueColumnWriter& out, const Array1<EnvIndex>& x) {
  for (int i = 1; i <= x.size(); ++i) out.Integer(x(i));
}

// Row pointers 1, 1, 2, 4 give bands 0, 1 and 2: three stored entries and two closing ones, five
// lines, which matches X(n+1) + 1 = 5.
void WriteValues(ValueColumnWriter& out, const EnvelopeMatrix<double>& A) {
  for (int i = 1; i <= A.size(); ++i) {
    const double* row = A.Row(i);
    for (int k = 0; k < A.Band(i); ++k) out.Real(row[k]);
  }
  out.Real(0.0);  // the two closing entries
  out.Real(0.0);
}

void WriteDiagonal(ValueColumnWriter& out, const EnvelopeMatrix<double>& A) {
  for (int i = 1; i <= A.size(); ++i) out.Real(A.DIAG(i));
}

template <class Body>
void WriteFile(const std::filesystem::path& folder, const char* name, Body body) {
  ValueColumnWriter out(folder, name);
  body(out);
  out.Close();
}

// Reading -------------------------------------------------------------------

/// Pointers X(1..n+1) of an n-row envelope, checked.
Array1<EnvIndex> ReadPointers(ValueColumnReader& in, int n) {
  Array1<EnvIndex> xenv(n + 1);
  for (int i = 1; i <= n + 1; ++i) {
    xenv(i) = in.Integer();
    if (i == 1 && xenv(1) != 1) in.Fail("the first row pointer is " + std::to_string(xenv(1)) + ", not 1");
    if (i == 1) continue;
    // Pointer i closes row i - 1, which has i - 2 columns left of its diagonal: at i = 4, row 3
    // may hold 0 to 2 entries. At i = 2 only an empty band passes. The accepted pointers therefore
    // never decrease, and no row reaches past column 1.
    const EnvIndex band = xenv(i) - xenv(i - 1);
    if (band < 0 || band >= i - 1)
      in.Fail("row " + std::to_string(i - 1) + " has " + std::to_string(band) + " entries (0.." +
              std::to_string(i - 2) + " possible)");
  }
  return xenv;
}

/// Envelope entries (the X(n+1) + 1 values) into A, shaped by its pointers.
void ReadValues(ValueColumnReader& in, EnvelopeMatrix<double>& A) {
  // A must already be shaped by Reset, since its bands decide how many values are taken for each
  // row.
  for (int i = 1; i <= A.size(); ++i) in.Reals(A.Row(i), static_cast<size_t>(A.Band(i)));
  // These must be consumed although unused: DATA108.TXT holds two matrices in a row, and otherwise
  // the second would start two values early.
  in.Real();  // the two closing entries
  in.Real();
}

void ReadDiagonal(ValueColumnReader& in, EnvelopeMatrix<double>& A) {
  for (int i = 1; i <= A.size(); ++i) A.DIAG(i) = in.Real();
}

/// `count` indices, each in 1..limit.
std::vector<int> ReadIndices(ValueColumnReader& in, int count, int limit, const char* what) {
  std::vector<int> indices(static_cast<size_t>(count));
  for (int& index : indices) {
    // Compared as a long long before the cast, so a number too wide for int is rejected and not
    // wrapped into range.
    const long long x = in.Integer();
    if (x < 1 || x > limit)
      in.Fail(std::string(what) + " " + std::to_string(x) + " is outside 1.." + std::to_string(limit));
    index = static_cast<int>(x);
  }
  return indices;
}

// The counts line of DATA100.TXT: "(4I5)" while every count fits five
// columns; beyond that four wider fields, so that no count runs into the next.
std::string BlockCountsLine(const std::vector<long long>& counts) {
  // A single count of 100000 widens all four fields. The counts come from ints of at most ten
  // digits, so a width of 12 leaves blanks between them, and the reader can split the line into
  // words.
  bool narrow = true;
  for (long long c : counts) narrow = narrow && c <= 99999;
  std::string line;
  for (long long c : counts) line += FormatFortranInteger(c, narrow ? 5 : 12);
  return line;
}

std::vector<long long> ReadBlockCounts(ValueColumnReader& in) {
  // Four blank-separated words are the four counts; else the "(4I5)" columns,
  // where a five-digit count touches its neighbour.
  const std::string_view line = in.Line();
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
  // Touching fields merge into fewer words: counts 3, 3, 12345, 7 give "    3    312345    7",
  // which is three words, so the line is cut every five characters instead.
  std::vector<long long> columns;
  for (size_t k = 0; k < 4; ++k) {
    // substr throws std::out_of_range when the start lies past the end, so a line that is too
    // short yields an empty field for the parser to judge.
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
  ValueColumnReader in(folder, "DATA100.TXT");
  Counts c;
  const long long equations = in.Integer();
  if (equations < 0 || equations > 100'000'000) in.Fail("the number of equations is out of range");
  c.NEQNS = static_cast<int>(equations);
  const std::vector<long long> v = ReadBlockCounts(in);
  for (int k = 0; k < 3; ++k)
    if (v[static_cast<size_t>(k)] < 0 || v[static_cast<size_t>(k)] > c.NEQNS)
      in.Fail("a block of " + std::to_string(v[static_cast<size_t>(k)]) + " equations does not fit " +
              std::to_string(c.NEQNS) + " equations");
  c.NMECH = static_cast<int>(v[0]);
  if (v[1] != v[0])
    in.Fail("the mass block has " + std::to_string(v[1]) + " rows, the stiffness block " + std::to_string(v[0]));
  c.NELEC = static_cast<int>(v[2]);
  // Each block may fit alone and still not together: with NEQNS 10, blocks of 6 and 5 pass the
  // loop and fail here. Both are at most 100'000'000, so the int sum cannot overflow.
  if (c.NMECH + c.NELEC > c.NEQNS) in.Fail("the blocks hold more equations than the system");
  if (v[3] < 0 || v[3] > 1'000'000'000LL) in.Fail("the number of coupling entries is out of range");
  c.NCPL = static_cast<int>(v[3]);
  c.c1 = in.Real();
  c.c2 = in.Real();
  return c;
}

}  // namespace

void WriteBlockFiles(const std::filesystem::path& folder, const EnvelopeMatrix<double>& K,
                     const EnvelopeMatrix<double>& M, const Array1<double>& DSIGN, const BlockPartition& b) {
  WriteFile(folder, "DATA100.TXT", [&](ValueColumnWriter& out) {
    out.Integer(K.size());
    out.Line(BlockCountsLine({b.NMECH, b.NMECH, b.NELEC, static_cast<long long>(b.C.size())}));
    out.Real(kScaleC1);
    out.Real(kScaleC2);
  });
  WriteFile(folder, "DATA101.TXT", [&](ValueColumnWriter& out) {
    WritePointers(out, b.Kuu.XENV());
    for (int k = 1; k <= b.NMECH; ++k) out.Integer(b.mech_map(k));
  });
  WriteFile(folder, "DATA102.TXT", [&](ValueColumnWriter& out) { WriteValues(out, b.Kuu); });
  WriteFile(folder, "DATA103.TXT", [&](ValueColumnWriter& out) { WriteDiagonal(out, b.Kuu); });
  WriteFile(folder, "DATA104.TXT", [&](ValueColumnWriter& out) { WritePointers(out, b.Muu.XENV()); });
  WriteFile(folder, "DATA105.TXT", [&](ValueColumnWriter& out) { WriteValues(out, b.Muu); });
  WriteFile(folder, "DATA106.TXT", [&](ValueColumnWriter& out) { WriteDiagonal(out, b.Muu); });
  WriteFile(folder, "DATA107.TXT", [&](ValueColumnWriter& out) { WritePointers(out, K.XENV()); });
  // The pointers of K serve both matrices here, so M must have K's profile; otherwise its values
  // would be read back into the wrong columns.
  WriteFile(folder, "DATA108.TXT", [&](ValueColumnWriter& out) {
    WriteValues(out, K);
    WriteValues(out, M);
  });
  WriteFile(folder, "DATA109.TXT", [&](ValueColumnWriter& out) {
    WriteDiagonal(out, K);
    WriteDiagonal(out, M);
    for (int i = 1; i <= DSIGN.size(); ++i) out.Real(DSIGN(i));
  });
  WriteFile(folder, "DATA110.TXT", [&](ValueColumnWriter& out) { WritePointers(out, b.A.XENV()); });
  WriteFile(folder, "DATA111.TXT", [&](ValueColumnWriter& out) { WriteValues(out, b.A); });
  WriteFile(folder, "DATA112.TXT", [&](ValueColumnWriter& out) { WriteDiagonal(out, b.A); });
  // Line t of this file and of the next two belongs to the same triplet, so the three loops must
  // keep the order of b.C.
  WriteFile(folder, "DATA113.TXT", [&](ValueColumnWriter& out) {
    for (int r : b.C.rows) out.Integer(r);
  });
  WriteFile(folder, "DATA114.TXT", [&](ValueColumnWriter& out) {
    for (int c : b.C.columns) out.Integer(c);
  });
  WriteFile(folder, "DATA115.TXT", [&](ValueColumnWriter& out) {
    for (double v : b.C.values) out.Real(v);
  });
}

// DATA102.TXT, DATA103.TXT and DATA110.TXT onwards are not opened: the pencil needs the profile of
// Kuu only for the comparison with Muu.
EigenSystem ReadEigenSystem(const std::filesystem::path& folder) {
  const Counts counts = ReadCounts(folder);
  EigenSystem s;
  s.NEQNS = counts.NEQNS;
  s.NMECH = counts.NMECH;
  s.c1 = counts.c1;
  s.c2 = counts.c2;
  Array1<EnvIndex> xmech;
  {
    ValueColumnReader in(folder, "DATA101.TXT");
    xmech = ReadPointers(in, s.NMECH);
    const std::vector<int> map = ReadIndices(in, s.NMECH, s.NEQNS, "the solver position");
    s.mech_map.assign(s.NMECH, 0);
    for (int k = 1; k <= s.NMECH; ++k) {
      s.mech_map(k) = OneBased(map, k);
      // Strict order also rules out duplicates: 2, 5, 5 fails at k = 3.
      if (k > 1 && s.mech_map(k) <= s.mech_map(k - 1)) in.Fail("the mechanical map is not ascending");
    }
  }
  {
    ValueColumnReader in(folder, "DATA104.TXT");
    const Array1<EnvIndex> x = ReadPointers(in, s.NMECH);
    if (x.values() != xmech.values()) in.Fail("the mass block's pointers differ from the stiffness block's");
    s.Muu.Reset(x);
  }
  {
    ValueColumnReader in(folder, "DATA105.TXT");
    ReadValues(in, s.Muu);
  }
  {
    ValueColumnReader in(folder, "DATA106.TXT");
    ReadDiagonal(in, s.Muu);
  }
  {
    ValueColumnReader in(folder, "DATA107.TXT");
    const Array1<EnvIndex> x = ReadPointers(in, s.NEQNS);
    s.K.Reset(x);
    s.M.Reset(x);
  }
  {
    ValueColumnReader in(folder, "DATA108.TXT");
    ReadValues(in, s.K);
    ReadValues(in, s.M);
  }
  {
    ValueColumnReader in(folder, "DATA109.TXT");
    ReadDiagonal(in, s.K);
    ReadDiagonal(in, s.M);
    for (int i = 1; i <= s.NEQNS; ++i) s.potentials += in.Real() < 0 ? 1 : 0;
  }
  return s;
}

EigenSystem EigenSystemOf(const EnvelopeMatrix<double>& K, const EnvelopeMatrix<double>& M,
                          const Array1<double>& DSIGN, const BlockPartition& blocks) {
  EigenSystem s;
  s.NEQNS = K.size();
  s.NMECH = blocks.NMECH;
  s.c1 = kScaleC1;
  s.c2 = kScaleC2;
  s.K = K;
  s.M = M;
  s.mech_map = blocks.mech_map;
  s.Muu = blocks.Muu;
  for (int i = 1; i <= DSIGN.size(); ++i) s.potentials += DSIGN(i) < 0 ? 1 : 0;
  return s;
}

// Takes blocks.A as it stands, so the Cholesky factorisation must have been done before this call;
// an unfactored block would end up in A_factor without any error here.
RecoveryBlocks RecoveryBlocksOf(const BlockPartition& blocks) {
  RecoveryBlocks r;
  r.NMECH = blocks.NMECH;
  r.NELEC = blocks.NELEC;
  r.A_factor = blocks.A;
  r.C = blocks.C;
  return r;
}

}  // namespace morvis::solvers::piezo
