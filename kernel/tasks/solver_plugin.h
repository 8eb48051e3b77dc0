#pragma once
// One loaded task plug-in (a ".slv" shared object in "solvers") and what it
// says about itself. Every export is optional (see plugin_abi.h); the
// wrapper reads the descriptive ones once at load and calls the others on
// demand. Failures are shown in message boxes and never raised, except from
// the plug-in's own windows (About, SetConfiguration, SetOptions), whose
// exceptions reach the caller.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/dynamic_library.h"

namespace morvis {

/// Task kinds a solver plug-in reports (GETTASKTYPE); other values mean none.
enum TaskKind : std::uint8_t {
  kTaskKindModal = 3,      ///< natural frequencies and modes
  kTaskKindFrequency = 4,  ///< frequency response, ".eg" step files
  kTaskKindTime = 5,       ///< time response, ".tm" step files
  kTaskKindNone = 255,     ///< the plug-in reports no kind
};

class Morvis_Solver_DLL {
 public:
  /// Loads the plug-in and reads its load-time exports. A file that cannot be
  /// loaded shows "Не могу загрузить библиотеку (%s)" and gives a plug-in that
  /// is not valid.
  explicit Morvis_Solver_DLL(const std::filesystem::path& file_name);
  ~Morvis_Solver_DLL() = default;  // frees the library
  Morvis_Solver_DLL(const Morvis_Solver_DLL&) = delete;
  Morvis_Solver_DLL& operator=(const Morvis_Solver_DLL&) = delete;

  const std::string& FileName() const { return file_name_; }
  bool IsLoaded() const { return module_.loaded(); }
  /// Exports "ISSOLVER" or "ISMESHGENERATOR" (their presence, not their value),
  /// and none of the load-time exports failed.
  bool IsValid() const { return valid_; }
  bool IsSolver() const { return is_solver_; }
  bool IsMeshGenerator() const { return is_mesh_generator_; }
  std::uint8_t GetTaskType() const { return task_type_; }
  std::int32_t GetDimNum() const { return dim_num_; }
  const std::string& GetDescription() const { return description_; }
  std::int32_t GetVerMajor() const { return ver_major_; }
  std::int32_t GetVerMinor() const { return ver_minor_; }

  /// The plug-in exports a routine of that name.
  bool HasExport(const std::string& name) const { return module_.loaded() && module_.Symbol(name) != nullptr; }

  // The plug-in's own windows; nothing when the export is missing.
  void About();
  void SetConfiguration();
  void SetOptions();

  /// Lets the plug-in mesh the document (an opaque handle passed through).
  /// True when it built a mesh; false when the export is missing, declines,
  /// or fails ("У подключённой библиотеки нет функции триангулятора").
  bool BuildMesh2D(void* document);

  /// The option values ("Name=value" lines) and the option listing. True with
  /// the plug-in's text; false with an empty text when the export is missing
  /// or the call failed (the failure is shown in a message box), or when the
  /// plug-in could not read its options: its reason then goes to `failure`
  /// (left as it is otherwise).
  bool GetOpts(std::string& text, std::string* failure = nullptr);
  bool GetOptionString(std::string& text, std::string* failure = nullptr);

  /// Passes "Name=value" to the plug-in; its result and its message. Missing
  /// export: false with "У библиотеки нет функции установки параметров".
  bool SetOpts(const std::string& option, std::string& message);

 private:
  void ReadLoadTimeExports();
  bool QueryText(const char* export_name, std::string& text);
  /// The options' text through `export_name`, or through its checked form
  /// when the plug-in has one (see GetOpts).
  bool QueryOptions(const std::string& export_name, std::string& text, std::string* failure);
  void CallAction(const char* export_name);

  std::string file_name_;
  DynamicLibrary module_;
  bool valid_ = false;
  bool is_solver_ = false;
  bool is_mesh_generator_ = false;
  std::uint8_t task_type_ = kTaskKindNone;
  std::int32_t dim_num_ = -1;
  std::string description_;
  std::int32_t ver_major_ = 0;
  std::int32_t ver_minor_ = 0;
};

}  // namespace morvis
