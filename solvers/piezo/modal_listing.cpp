#include "solvers/piezo/modal_listing.h"

#include <cmath>

namespace morvis::solvers::piezo {

ModalListing::ModalListing(const std::filesystem::path& folder)
    : out_(folder, "REZULT1.TXT", RecordWriter::Encoding::kCp1251) {}

void ModalListing::Omega(double OMEGA) { out_.Write("(' OMEGA=',D12.5)", {OMEGA}); }

void ModalListing::ScaleFactors(double c1, double c2) {
  static const FortranFormat kReal("(D21.14)");
  for (double value : {1.0, c1, c2, std::sqrt(c1 / c2), std::sqrt(c1 * c2)}) out_.Write(kReal, {value});
}

void ModalListing::ElectricFlag(int flag) { out_.Write("(I5)", {flag}); }

void ModalListing::SolutionHeader() { out_.Write("('Решение системы исходная нумерация')", {}); }

void ModalListing::Node(int n, double u, double v, double fi) {
  static const FortranFormat kLine("('УЗЕЛ N=',I3,' u=',D17.10,' v=',D17.10,' fi=',D17.10)");
  out_.Write(kLine, {n, u, v, fi});
}

void ModalListing::Failure(const std::string& reason) { out_.WriteLine(reason); }

void ModalListing::Close() { out_.Close(); }

}  // namespace morvis::solvers::piezo
