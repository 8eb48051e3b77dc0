/*
 * Runs the writers of one solve from a fixed table and turns any failure into a status and a
 * message. The shorter WriteSolverInputFiles picks the current document and the plug-in's task
 * kind, then hands over to the longer one. That one enters the solvers folder, checks that the
 * configuration can be read, and walks kSteps, asking Configuration whether each switch is on. The
 * writers share a Run, which also decides whether condition values go out as single files, as
 * real/imaginary pairs or both.
 */
#include "solving/input/solver_input_files.h"

#include "kernel/command/execution/current_document.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/exchange/mesh_files.h"
#include "kernel/exchange/solver_input_error.h"
#include "kernel/tasks/current_plugin.h"
#include "kernel/tasks/solvers_folder.h"
#include "platform/format_text.h"
#include "platform/settings_store.h"
#include "solving/config/solver_config.h"
#include "solving/input/condition_files.h"
#include "solving/input/condition_numbers.h"
#include "solving/input/initial_state_files.h"
#include "solving/input/interval_file.h"
#include "solving/input/layered_mesh_files.h"
#include "solving/input/parameter_files.h"
#include "solving/input/region_files.h"
#include "solving/input/time_function_files.h"
#include "solving/input/transient_groups.h"

namespace morvis {
namespace {

/// The task type's switches. A value that cannot be read stops the sequence
/// like a writer that fails.
class Configuration {
 public:
  // The switches of a task type sit one level below the key: "Key" and "Task" give the section
  // "Key\Task".
  Configuration(const std::string& config_key, const std::string& task) : section_(config_key + "\\" + task) {}

  // The fallback matters: Selected passes "checked", so a switch that was never stored selects its
  // file.
  std::string Read(const char* name, const char* fallback) const {
    return Settings().ReadString(section_, name, fallback);
  }
  /// Only the exact text "checked" selects a file.
  bool Selected(const char* name) const { return Read(name, kConfigChecked) == kConfigChecked; }

 private:
  std::string section_;
};

bool SolverReadsPairs(std::uint8_t task_kind) { return task_kind == kTaskKindFrequency; }
// Kinds from 1 up to the time task count, without the frequency task; a kind outside that range
// asks for neither form here, and the setting alone decides.
bool SolverReadsSingles(std::uint8_t task_kind) {
  return task_kind >= 1 && task_kind <= kTaskKindTime && task_kind != kTaskKindFrequency;
}

/// What the writers of one solve share.
struct Run {
  // References, so the document and the configuration must outlive the Run; both do, as it is a
  // local of WriteSolverInputFiles.
  Object_2D& doc;
  std::uint8_t kind;
  const Configuration& config;

  // "IsStatVibro" exactly "0" asks for the real/imaginary pairs.
  bool Pairs() const { return config.Read("IsStatVibro", "1") == "0" || SolverReadsPairs(kind); }
  // Not the opposite of Pairs: a frequency task with the setting "1" gets both forms, and so does
  // a time task with "0". At least one of the two holds, since the setting is either "0" or not.
  bool Singles() const { return config.Read("IsStatVibro", "1") != "0" || SolverReadsSingles(kind); }
};

// A plain function pointer, so the table's lambdas can't capture anything; whatever a writer needs
// has to come through Run.
struct Step {
  const char* switch_name;  // nullptr: always
  void (*write)(Run&);
};

// Table order is writing order, so a step that throws leaves the files of the steps above it in
// place and the ones below unwritten. The entry without a switch still writes nothing outside a
// layers task, because its writer checks the task class.
const Step kSteps[] = {
    {"DATA1", [](Run&) { WriteData1(); }},
    {"DATA11", [](Run& r) { WriteData11(r.doc); }},
    {"DATA12", [](Run& r) { WriteData12(r.doc); }},
    {"DATA13", [](Run& r) { WriteData13(r.doc); }},
    {"AllSides", [](Run& r) { WriteAllSides(r.doc); }},
    {nullptr, [](Run& r) { WriteVertexElements(r.doc); }},
    {"DATA14", [](Run& r) { WriteData14(r.doc); }},
    {"DATA15", [](Run& r) { WriteData15(r.doc); }},
    {"DATA16", [](Run& r) { WriteData16(r.doc); }},
    {"DATA17", [](Run& r) { WriteData17(r.doc); }},
    {"DATA18", [](Run& r) { WriteData18(r.doc, r.kind); }},
    {"DATA19", [](Run&) { WriteData19(); }},
    {"CC", [](Run& r) { WriteMaterialConstants(r.doc); }},
    {"GR", [](Run& r) { WriteEdgeConditionKinds(r.doc); }},
    {"GRF", [](Run& r) { WriteVertexConditionKinds(r.doc); }},
    {"GRVF",
     [](Run& r) {
       if (r.Singles()) WriteVertexConditionValues(r.doc);
       if (r.Pairs()) {
         WriteVertexConditionValuesRe(r.doc);
         WriteVertexConditionValuesIm(r.doc);
       }
     }},
    {"GRUSF",
     [](Run& r) {
       if (r.Singles()) WriteEdgeConditionValues(r.doc);
       if (r.Pairs()) {
         WriteEdgeConditionValuesRe(r.doc);
         WriteEdgeConditionValuesIm(r.doc);
       }
     }},
    {"GRNomFun", [](Run& r) { WriteConditionNumbers(r.doc, r.kind); }},
    {"Ai0", [](Run& r) { WriteInitialState0(r.doc); }},
    {"AiM10", [](Run& r) { WriteInitialStateM1(r.doc); }},
    {"Functions",
     [](Run& r) {
       WriteTimeFunctionCoefficients(r.doc);
       if (r.kind == kTaskKindTime) WriteTransientGroupFunctions(r.doc);
     }},
};

}  // namespace

int WriteSolverInputFiles(Object_2D& document, std::uint8_t task_kind, const std::string& config_key,
                          const std::string& task, std::string& message) {
  message.clear();
  try {
    // Declared inside the try block, so the folder is restored before a handler below runs, and a
    // failure to enter it is reported like any other.
    ScopedSolversFolder in_solvers;
    try {
      // The call is made for its exception only. The answer is dropped, so a key reported as
      // absent does not stop the run and the fallbacks apply.
      Settings().KeyExists(config_key);
    } catch (const std::exception&) {
      message = std::string("MORVIS solver") + ":  " + FormatText("Access denied to registry key:\n%s", {config_key});
      return 2;
    }
    const Configuration config(config_key, task);
    Run run{document, task_kind, config};
    for (const Step& step : kSteps)
      if (!step.switch_name || config.Selected(step.switch_name)) step.write(run);
    return 0;
  } catch (const SolverInputFileError& e) {
    // Lack of room is looked at first, then a refusal's reason, and the general text is left for
    // an error with neither. This handler must stay ahead of the std::exception one, which would
    // otherwise hide these details.
    message = !e.no_room().empty() ? kInputFilesNoRoom + ("(" + e.no_room() + ")")
              : e.reason().empty() ? std::string(kInputFilesNotWritten)
                                   : kInputDataRefused + e.reason();
  } catch (const std::exception&) {
    message = kInputFilesNotWritten;
  }
  // Both handlers end up here with the message set; success has already returned 0.
  return 2;
}

int WriteSolverInputFiles(const std::string& config_key, const std::string& task, std::string& message) {
  // Without an open document nothing is written, and the caller gets the same text as for a failed
  // write.
  if (!CurrentDocument) {
    message = kInputFilesNotWritten;
    return 2;
  }
  const Morvis_Solver_DLL* plugin = CurrentSolverPlugin();
  // With no plug-in the kind is kTaskKindNone, and the selected files are still written.
  const std::uint8_t kind = plugin ? plugin->GetTaskType() : std::uint8_t{kTaskKindNone};
  return WriteSolverInputFiles(*CurrentDocument, kind, config_key, task, message);
}

}  // namespace morvis
