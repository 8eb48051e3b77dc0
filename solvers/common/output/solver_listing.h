#pragma once
// The listing REZULT1.TXT of the envelope solvers (Windows-1251, as the user
// reads it on the morvis side): the lines they share, one method per kind of
// line. Each solver writes the ones of its stages, in the order it runs them;
// a solver with stages of its own derives its listing from this one. Lines
// may also be made in memory (by a worker thread) and appended to the file
// in their place later.
#include <complex>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "solvers/common/exchange/record_file.h"
#include "solvers/common/factorisation/engine_choice.h"
#include "solvers/common/factorisation/symmetric_factorisation.h"

namespace morvis::solvers {

/// A real as listings and messages give it, "%.8E" ("1.50000000E+06").
std::string ScientificText(double x);

class SolverListing {
 public:
  /// The listing REZULT1.TXT in `folder`, replaced.
  explicit SolverListing(const std::filesystem::path& folder);
  /// Lines kept in memory, for Append.
  SolverListing();

  /// "NFULL=  XADJ(NFULL+1)=": the node graph of the refined mesh.
  void NodeGraph(int NFULL, int xadj_end);
  /// "NFULL=  CHADJ(NFULL+1)=" and "NEQNS=  UADJ(NEQNS+1)=".
  void DofNumbering(int NFULL, int chadj_end, int NEQNS, int uadj_end);
  /// "NEQNS=  XENV(NEQNS+1)= ENVSZE=".
  void Envelope(int NEQNS, long long xenv_end, long long ENVSZE);
  /// "После BAUND  NEQNS=  XENVS(NEQNS+1)=": the envelope after the conditions.
  void AfterConditions(int NEQNS, long long xenvs_end);
  /// " IFLAG": the status of a factorisation or solve step.
  void Flag(int IFLAG);
  /// " OMEGA=" with the frequency of the solution that follows.
  void Omega(double OMEGA);
  void SolutionHeader();
  /// One node of a real solution: u, v, fi.
  void Node(int n, double u, double v, double fi);
  /// One node of a complex solution: u, v, fi, psi, each real and imaginary part.
  void Node(int n, std::complex<double> u, std::complex<double> v, std::complex<double> fi,
            std::complex<double> psi);
  /// The engine that factorised the system, how often, and the time it took;
  /// with `choice`, why the run took that engine ("...; chosen for 2
  /// factorisations and 1000 solves of an envelope of ...").
  void Factorisation(int NEQNS, const FactorStatistics& statistics, const EngineChoice* choice = nullptr);
  /// A warning the user must see (a natural frequency no pass found).
  void Warning(const std::string& text);
  /// The reason a run stopped, as the last line.
  void Failure(const std::string& reason);
  /// Failure, then Close, for a run that stops with `reason`: a listing that
  /// cannot be written either (a full disk) is left as it is, so that the
  /// failure the run reports is the one that stopped it.
  void CloseAfterFailure(const std::string& reason) noexcept;
  /// Runs `stages` (a run's work after the listing is open), then closes the
  /// listing: after its last line when they end, or with the reason of the
  /// failure that stops them (CloseAfterFailure), which goes on to the caller.
  template <class Stages>
  void CloseAfter(Stages&& stages) {
    try {
      stages();
    } catch (const std::exception& e) {
      CloseAfterFailure(e.what());
      throw;
    }
    Close();
  }
  /// Appends the lines of a listing kept in memory.
  void Append(const SolverListing& lines);
  /// A listing in memory: its lines as they will be written (to pass them
  /// to another process), and the same appended from their bytes.
  const std::string& bytes() const { return memory_.bytes(); }
  void AppendBytes(std::string_view bytes) { out_.AppendBytes(bytes); }
  /// A listing in memory: room for `bytes` bytes, and emptying it keeping the
  /// room (for lines made again and again by one worker).
  void Reserve(size_t bytes) { memory_.Reserve(bytes); }
  void Clear() { memory_.Clear(); }
  /// Closes the file (a listing in memory has nothing to close).
  void Close();

 protected:
  std::unique_ptr<RecordWriter> file_;
  RecordText memory_{RecordText::Encoding::kCp1251, RecordText::Reader::kPerson};
  RecordText& out_;
};

}  // namespace morvis::solvers
