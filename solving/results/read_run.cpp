#include "solving/results/read_run.h"

#include <bit>

#include "kernel/document/project/object_2d.h"
#include "kernel/tasks/solvers_folder.h"
#include "platform/format_text.h"
#include "solving/results/run_hash.h"
#include "solving/results/run_identity.h"

namespace morvis {
namespace {

// The mesh a run's node values belong to, as one number: an FNV-style hash,
// a word at a time, of the node coordinates and the elements' node numbers.
// Another mesh (a new MESH, another project) gives another number, so values
// read for one are never taken for the other. The coordinates count in
// single precision: the same mesh made again in another process (Triangle is
// deterministic), its units converted there and back, almost always gives
// the same number (a coordinate whose last bits straddle a single-precision
// rounding boundary changes it: the results are then refused as another
// mesh's, never read into the wrong one).
class MeshFingerprint {
 public:
  explicit MeshFingerprint(const Object_2D& document) {
    hash_.Add(static_cast<std::uint64_t>(document.MeshVertices.Count()));
    for (int i = 1; i < document.MeshVertices.Count(); ++i) {
      const VertexData* v = document.MeshVertices.GetItem(i);
      if (v == nullptr) continue;
      hash_.Add(std::bit_cast<std::uint32_t>(static_cast<float>(v->X)));
      hash_.Add(std::bit_cast<std::uint32_t>(static_cast<float>(v->Y)));
    }
    hash_.Add(static_cast<std::uint64_t>(document.MeshElements.Count()));
    for (int i = 1; i < document.MeshElements.Count(); ++i) {
      const ElementData* e = document.MeshElements.GetItem(i);
      if (e == nullptr) continue;
      for (std::int32_t node : {e->N1, e->N2, e->N3, e->M1, e->M2, e->M3}) hash_.Add(static_cast<std::uint32_t>(node));
    }
  }
  std::uint64_t value() const { return hash_.value(); }

 private:
  RunHash hash_;
};

using ReadRun = ReadRunState;

ReadRun& TheReadRun() {
  static ReadRun run;
  return run;
}

int& ReadingDepth() {
  static int depth = 0;
  return depth;
}

// The fingerprint as the identity file holds it: 16 hexadecimal digits.
std::string MeshFingerprintText(std::uint64_t fingerprint) { return HashText(fingerprint); }

// Why `identity` is not of `mesh`; empty when it is, or names no mesh.
std::string OtherMeshText(const RunIdentity& identity, std::uint64_t mesh) {
  if (identity.mesh.empty() || identity.mesh == MeshFingerprintText(mesh)) return {};
  return FormatText("файлы результатов в папке solvers получены для другой сетки (%s); решите задачу снова",
                    {identity.holder});
}

}  // namespace

std::string ForeignFolderRun(const Object_2D& document) {
  const std::optional<RunIdentity> identity = FolderRunIdentity();
  return identity ? OtherMeshText(*identity, MeshFingerprint(document).value()) : std::string();
}

std::string AdoptFolderRun(const Object_2D& document, const std::string& inputs, bool made_here) {
  ReadRun& run = TheReadRun();
  run = ReadRun{};
  const std::uint64_t mesh = MeshFingerprint(document).value();
  // The run this process has just made is whole now: it replaces the word
  // that it was under way.
  std::optional<RunIdentity> identity = made_here ? std::nullopt : FolderRunIdentity();
  if (identity) {
    if (std::string other = OtherMeshText(*identity, mesh); !other.empty()) return other;
  }
  std::string failure;
  if (!identity) identity = WriteFolderRunIdentity("SOLVE", failure, MeshFingerprintText(mesh), inputs);
  if (!identity) return "Не удалось записать " + failure;
  run = {true, identity->token, &document, mesh};
  return {};
}

void ForgetReadRun() { TheReadRun() = ReadRun{}; }

ReadRunState CurrentReadRun() { return TheReadRun(); }

void PutBackReadRun(const ReadRunState& state) { TheReadRun() = state; }

std::string ReadRunFailure(const Object_2D& document) {
  const ReadRun& run = TheReadRun();
  if (!run.read) return "решение в этой программе не прочитано (нужен SOLVE)";
  if (run.document != &document || run.mesh != MeshFingerprint(document).value())
    return "сетка изменилась после решения; решите задачу снова";
  const std::optional<RunIdentity> identity = FolderRunIdentity();
  if (!identity) return "файлы результатов в папке solvers удалены или заменены другим запуском; решите задачу снова";
  if (identity->token != run.token)
    return FormatText("файлы результатов в папке solvers заменены другим запуском (%s); решите задачу снова",
                      {identity->holder});
  return {};
}

ScopedRunReading::ScopedRunReading() { ++ReadingDepth(); }
ScopedRunReading::~ScopedRunReading() { --ReadingDepth(); }

ReadRunAccess::ReadRunAccess(const Object_2D& document, const std::string& purpose) {
  // A run that is gone stays gone: no need to wait for the lock to say so.
  failure_ = ReadRunFailure(document);
  if (!failure_.empty() || ReadingDepth() > 0) return;
  lock_ = LockSolversFolder(purpose);
  if (!lock_.held()) {
    failure_ = lock_.failure();
    return;
  }
  // Another process may have solved while this one waited.
  failure_ = ReadRunFailure(document);
}

}  // namespace morvis
