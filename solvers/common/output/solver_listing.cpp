/*
 * Formats the lines of a solver run's listing and sends them through one reference, out_. The
 * constructor binds it either to the listing file on disk or to the text kept in memory, so the
 * line methods need not know which they write to. Lines made in memory reach a file through
 * Append, which copies from the other listing's out_. When a run fails, CloseAfterFailure writes
 * the reason and closes.
 */
#include "solvers/common/output/solver_listing.h"

#include <cstdio>

namespace morvis::solvers {

std::string ScientificText(double x) {
  // The longest finite result, such as -1.50000000E+308, takes 16 characters and a terminating
  // null, so 32 bytes leave room.
  char text[32];
  std::snprintf(text, sizeof text, "%.8E", x);
  return text;
}

// file_ is declared before out_ in the class, so the writer exists when out_ binds to it; with the
// two members swapped, a null pointer would be dereferenced here.
SolverListing::SolverListing(const std::filesystem::path& folder)
    : file_(std::make_unique<RecordWriter>(folder, "REZULT1.TXT", RecordText::Encoding::kCp1251,
                                           RecordText::Reader::kPerson)),
      out_(*file_) {}

// file_ stays null, which is how Close tells a listing in memory.
SolverListing::SolverListing() : out_(memory_) {}

void SolverListing::NodeGraph(int NFULL, int xadj_end) {
  out_.Write("('NFULL=',I5,'  XADJ(NFULL+1)=',I5)", {NFULL, xadj_end});
}

void SolverListing::DofNumbering(int NFULL, int chadj_end, int NEQNS, int uadj_end) {
  out_.Write("('NFULL=',I5,'  CHADJ(NFULL+1)=',I6)", {NFULL, chadj_end});
  out_.Write("('NEQNS=',I5,'  UADJ(NEQNS+1)=',I6)", {NEQNS, uadj_end});
}

void SolverListing::Envelope(int NEQNS, long long xenv_end, long long ENVSZE) {
  out_.Write("('NEQNS=',I5,'  XENV(NEQNS+1)=',I10,' ENVSZE=',I10)", {NEQNS, xenv_end, ENVSZE});
}

void SolverListing::AfterConditions(int NEQNS, long long xenvs_end) {
  out_.Write("('После BAUND ',' NEQNS=',I5,'  XENVS(NEQNS+1)=',I10)", {NEQNS, xenvs_end});
}

void SolverListing::Flag(int IFLAG) { out_.Write("(' IFLAG',I3)", {IFLAG}); }

void SolverListing::Omega(double OMEGA) { out_.Write("(' OMEGA=',D12.5)", {OMEGA}); }

void SolverListing::SolutionHeader() { out_.Write("('Решение системы исходная нумерация')", {}); }

// The node lines, a listing's bulk, are formatted in place (NumberLine).

void SolverListing::Node(int n, double u, double v, double fi) {
  // "('УЗЕЛ N=',I3,' u=',D17.10,' v=',D17.10,' fi=',D17.10)"
  static const NumberLine kLine("УЗЕЛ N=", 3, {{" u=", 1}, {" v=", 1}, {" fi=", 1}}, 17, 10, 'D');
  const double values[] = {u, v, fi};
  out_.WriteNumberLine(kLine, n, values);
}

void SolverListing::Node(int n, std::complex<double> u, std::complex<double> v, std::complex<double> fi,
                         std::complex<double> psi) {
  // "('УЗЕЛ N=',I3,' u=',2D17.10,' v=',2D17.10,' fi=',2D17.10,' psi=',2D17.10)"
  static const NumberLine kLine("УЗЕЛ N=", 3, {{" u=", 2}, {" v=", 2}, {" fi=", 2}, {" psi=", 2}}, 17, 10, 'D');
  // Each label of kLine takes two numbers, real part first: u = 1+2i puts 1 and 2 after " u=". A
  // label added to kLine needs its pair here at the same place.
  const double values[] = {u.real(), u.imag(), v.real(), v.imag(), fi.real(), fi.imag(), psi.real(), psi.imag()};
  out_.WriteNumberLine(kLine, n, values);
}

void SolverListing::Factorisation(int NEQNS, const FactorStatistics& statistics, const EngineChoice* choice) {
  out_.WriteLine(DescribeFactorisation(NEQNS, statistics) + (choice ? "; chosen " + choice->reason : ""));
}

void SolverListing::Warning(const std::string& text) { out_.WriteLine("WARNING: " + text); }

void SolverListing::Failure(const std::string& reason) { out_.WriteLine(reason); }

void SolverListing::Append(const SolverListing& lines) { out_.Append(lines.out_); }

void SolverListing::Close() {
  if (file_) file_->Close();
}

// An exception leaving a noexcept method would end the program, hence the catch of everything. If
// writing the reason throws, Close is skipped.
void SolverListing::CloseAfterFailure(const std::string& reason) noexcept {
  try {
    Failure(reason);
    Close();
  } catch (...) {
    // The run's own failure goes on to its caller.
  }
}

}  // namespace morvis::solvers
