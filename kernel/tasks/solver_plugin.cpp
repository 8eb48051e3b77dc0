#include "kernel/tasks/solver_plugin.h"

#include <cstring>
#include <vector>

#include "kernel/services/user_services.h"
#include "kernel/tasks/plugin_abi.h"
#include "kernel/tasks/plugin_host.h"
#include "platform/cp1251.h"
#include "platform/format_text.h"

namespace morvis {
namespace {

constexpr const char* kDllManagerCaption = "MORVIS DLL Manager";
constexpr const char* kSolverCaption = "MORVIS solver";
constexpr const char* kNoSolverFunction = "У подключённой библиотеки нет функции решателя";

// A plug-in that hands back more than this is broken; its text is cut here.
constexpr std::uint32_t kLargestPluginText = 1u << 20;
// SetOpts is not called twice to fetch a longer message (it would set twice).
constexpr std::uint32_t kMessageBufferSize = 16u * 1024u;

void ShowBox(const std::string& text, const char* caption) {
  Services().MessageBox(text, caption, MessageButtons::Ok, MessageKind::Error);
}

// The text a plug-in wrote into `buffer`: up to its zero byte, never past the end.
std::string TextOf(const std::vector<char>& buffer) {
  return TextFileToUtf8(std::string(buffer.data(), ::strnlen(buffer.data(), buffer.size())));
}

// The text of a text export, `query(buffer, size)` giving the whole length
// (plugin_abi.h): called once more with a larger buffer when it was cut.
template <class Query>
std::string ReadPluginText(const Query& query) {
  std::vector<char> buffer(4096, '\0');
  std::uint32_t length = query(buffer.data(), static_cast<std::uint32_t>(buffer.size()));
  if (length >= buffer.size()) {
    buffer.assign(std::min(length, kLargestPluginText) + 1, '\0');
    query(buffer.data(), static_cast<std::uint32_t>(buffer.size()));
  }
  return TextOf(buffer);
}

}  // namespace

Morvis_Solver_DLL::Morvis_Solver_DLL(const std::filesystem::path& file_name) : file_name_(file_name.string()) {
  bool loaded = false;
  try {
    loaded = module_.Load(file_name);
  } catch (...) {
    loaded = false;  // a failure inside the loader counts as "not loaded"
  }
  if (!loaded) {
    ShowBox(FormatText("Не могу загрузить библиотеку (%s)", {file_name_}), kDllManagerCaption);
    return;
  }
  ReadLoadTimeExports();
}

void Morvis_Solver_DLL::ReadLoadTimeExports() {
  valid_ = module_.Symbol("ISSOLVER") != nullptr || module_.Symbol("ISMESHGENERATOR") != nullptr;
  try {
    if (auto* attach = module_.Routine<MorvisAttachHostExport>("AttachHost")) attach(&PluginHost());
    if (auto* f = module_.Routine<MorvisFlagExport>("ISSOLVER")) is_solver_ = f() != 0;
    if (auto* f = module_.Routine<MorvisFlagExport>("ISMESHGENERATOR")) is_mesh_generator_ = f() != 0;
    if (auto* f = module_.Routine<MorvisTaskTypeExport>("GETTASKTYPE")) task_type_ = f();
    if (auto* f = module_.Routine<MorvisIntegerExport>("GETDIMNUM")) dim_num_ = f();
    if (auto* f = module_.Routine<MorvisIntegerExport>("GetVerMinor")) ver_minor_ = f();
    if (auto* f = module_.Routine<MorvisIntegerExport>("GetVerMajor")) ver_major_ = f();
    if (module_.Symbol("GETDESCRIPTION")) QueryText("GETDESCRIPTION", description_);
  } catch (...) {
    valid_ = false;  // fields read so far keep their values
  }
}

// Calls a text export, once more with a larger buffer when the text was cut.
// Exceptions pass to the caller, which decides how to report them.
bool Morvis_Solver_DLL::QueryText(const char* export_name, std::string& text) {
  auto* query = module_.Routine<MorvisTextExport>(export_name);
  if (!query) return false;
  text = ReadPluginText(query);
  return true;
}

bool Morvis_Solver_DLL::QueryOptions(const std::string& export_name, std::string& text, std::string* failure) {
  auto* checked = module_.Routine<MorvisCheckedTextExport>(export_name + "Checked");
  if (!checked) return QueryText(export_name.c_str(), text);
  MorvisBool read = 1;
  text = ReadPluginText([&](char* buffer, std::uint32_t size) { return checked(buffer, size, &read); });
  if (read) return true;
  if (failure) *failure = text;
  text.clear();
  return false;
}

void Morvis_Solver_DLL::CallAction(const char* export_name) {
  if (auto* action = module_.Routine<MorvisActionExport>(export_name)) action();
}

void Morvis_Solver_DLL::About() { CallAction("ABOUT"); }
void Morvis_Solver_DLL::SetConfiguration() { CallAction("SetConfiguration"); }
void Morvis_Solver_DLL::SetOptions() { CallAction("SetOptions"); }

bool Morvis_Solver_DLL::BuildMesh2D(void* document) {
  auto* build = module_.Routine<MorvisBuildMeshExport>("BuildMesh2D");
  if (!build) return false;
  try {
    return build(document) != 0;
  } catch (...) {
    ShowBox("У подключённой библиотеки нет функции триангулятора", "MORVIS triangulator");
    return false;
  }
}

bool Morvis_Solver_DLL::GetOpts(std::string& text, std::string* failure) {
  text.clear();
  try {
    return QueryOptions("GetOpts", text, failure);
  } catch (...) {
    // A failed call must not read as values returned: false, not true.
    text.clear();
    ShowBox(kNoSolverFunction, kSolverCaption);
    return false;
  }
}

bool Morvis_Solver_DLL::GetOptionString(std::string& text, std::string* failure) {
  text.clear();
  try {
    return QueryOptions("GetOptionString", text, failure);
  } catch (...) {
    text.clear();
    ShowBox(kNoSolverFunction, kSolverCaption);
    return false;
  }
}

bool Morvis_Solver_DLL::SetOpts(const std::string& option, std::string& message) {
  auto* set = module_.Routine<MorvisSetOptionExport>("SetOpts");
  if (!set) {
    message = "У библиотеки нет функции установки параметров";
    return false;
  }
  try {
    std::vector<char> buffer(kMessageBufferSize, '\0');
    const bool taken = set(option.c_str(), buffer.data(), kMessageBufferSize) != 0;
    message = TextOf(buffer);
    return taken;
  } catch (...) {
    ShowBox(kNoSolverFunction, kSolverCaption);
    return false;
  }
}

}  // namespace morvis
