/*
 * Turns solver results and messages into listing lines, all through the one writer the constructor
 * opens; derived listings write to it too, so the order of calls is the order of lines.
 */
#include "solvers/piezo/rezult_listing.h"

namespace morvis::solvers::piezo {

RezultListing::RezultListing(const std::filesystem::path& folder)
    : out_(folder, "REZULT1.TXT", RecordWriter::Encoding::kCp1251, RecordWriter::Reader::kPerson) {}

void RezultListing::Omega(double OMEGA) { out_.Write("(' OMEGA=',D12.5)", {OMEGA}); }

void RezultListing::SolutionHeader() { out_.Write("('Решение системы исходная нумерация')", {}); }

void RezultListing::Node(int n, double u, double v, double fi) {
  // Static, so the format is built once and not for each node.
  static const FortranFormat kLine("('УЗЕЛ N=',I3,' u=',D17.10,' v=',D17.10,' fi=',D17.10)");
  out_.Write(kLine, {n, u, v, fi});
}

void RezultListing::Factorisation(int NEQNS, const FactorStatistics& statistics) {
  out_.WriteLine(DescribeFactorisation(NEQNS, statistics));
}

void RezultListing::Warning(const std::string& text) { out_.WriteLine("WARNING: " + text); }

// Written as given, without a prefix, unlike a warning; it must come before Close.
void RezultListing::Failure(const std::string& reason) { out_.WriteLine(reason); }

void RezultListing::Close() { out_.Close(); }

}  // namespace morvis::solvers::piezo
