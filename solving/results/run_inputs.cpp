#include "solving/results/run_inputs.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "kernel/tasks/solvers_folder.h"
#include "kernel/tasks/task_file.h"
#include "platform/case_path.h"
#include "solving/results/input_read_view.h"
#include "solving/results/run_hash.h"

namespace morvis {
namespace {

// Two hashes of differing seeds over the same words, the second seeing each
// word turned: 128 bits, so that two models never meet by chance.
class InputsHash {
 public:
  void Add(std::string_view text) {
    Word(text.size());
    for (std::size_t at = 0; at < text.size(); at += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, text.data() + at, std::min<std::size_t>(8, text.size() - at));
      Word(word);
    }
  }
  void Word(std::uint64_t word) {
    first_.Add(word);
    second_.Add(std::rotl(word, 31));
  }
  std::string Text() const { return HashText(first_.value()) + HashText(second_.value()); }

 private:
  RunHash first_;
  RunHash second_{0x84222325CBF29CE4ULL};
};

// A file that is not there counts apart from every text, the empty one too.
constexpr std::uint64_t kMissingFile = ~std::uint64_t{0};

// Whether the reader may open the file: a file it never opens hands it
// nothing, whatever it holds and whether it is there. A file that is not
// known to be passed over counts.
bool Opens(const InputsReader& reader, const std::string& name) {
  return !reader || ProgramOpensInputFile(*reader, name);
}

std::string AsRead(const InputsReader& reader, const std::string& name, const std::string& text) {
  return reader ? InputReadView(*reader, name, text) : text;
}

}  // namespace

InputsReader TaskInputsReader(const std::string& task) { return PackageSolverProgram(ReadTaskKey(task, "SolverEXE")); }

std::string InputsDigest(const std::string& task, const std::map<std::string, std::string>& files,
                         const InputsReader& reader) {
  InputsHash hash;
  hash.Add(task);
  for (const auto& [name, text] : files) {
    if (!Opens(reader, name)) continue;
    hash.Add(name);
    hash.Add(AsRead(reader, name, text));
  }
  return hash.Text();
}

std::optional<std::string> FolderInputsDigest(const std::string& task, const std::map<std::string, std::string>& files,
                                              const InputsReader& reader) {
  InputsHash hash;
  hash.Add(task);
  bool any = false;
  for (const auto& name : files) {
    const bool opened = Opens(reader, name.first);
    if (opened) hash.Add(name.first);
    std::optional<std::string> text;
    try {
      text = ReadFileNoCase(SolversFolderPath() / name.first);
    } catch (const AmbiguousPathError&) {
      text.reset();  // twins: which one a solver opened cannot be told
    }
    // Any of the files counts as the folder holding the run's inputs; only
    // those the program opens count in the digest.
    if (text) any = true;
    if (!opened) continue;
    if (text)
      hash.Add(AsRead(reader, name.first, *text));
    else
      hash.Word(kMissingFile);
  }
  if (!any) return std::nullopt;
  return hash.Text();
}

bool FolderMeshDiffers(const std::map<std::string, std::string>& files) {
  bool differs = false;
  for (const char* name : {"data11.txt", "data12.txt", "data13.txt"}) {
    const auto model = files.find(name);
    if (model == files.end()) continue;
    std::optional<std::string> text;
    try {
      text = ReadFileNoCase(SolversFolderPath() / name);
    } catch (const AmbiguousPathError&) {
      text.reset();
    }
    if (!text) return false;
    differs = differs || *text != model->second;
  }
  return differs;
}

}  // namespace morvis
