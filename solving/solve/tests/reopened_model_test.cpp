// A project saved and opened again is the model that was saved: every
// condition of its edges comes back as it was set (a value at the first end
// only, at the second only, the same at both, different at the two ends),
// the time functions of a transient task with them; saved again, the file is
// the same byte for byte; meshed again, the input files every task kind
// would hand its solver are the same in everything a solver reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/document/commands/document_commands.h"
#include "kernel/document/project/model_units.h"
#include "kernel/exchange/input_file.h"
#include "kernel/materials/material_base.h"
#include "kernel/materials/material_rules.h"
#include "kernel/tasks/solver_plugin.h"
#include "platform/case_path.h"
#include "preprocessing/commands/preprocessor_commands.h"
#include "preprocessing/meshing/mesh_commands.h"
#include "preprocessing/meshing/tests/meshing_test_support.h"
#include "solving/config/solver_config.h"
#include "solving/input/solver_input_files.h"
#include "solving/results/input_read_view.h"

namespace morvis {
namespace {

// Every value and kind of an edge's conditions, by name: what the reopened
// model must give back, to the last bit.
std::map<std::string, long double> ConditionValues(const EdgeConditions& c) {
  return {{"Un_s1", c.Un_s1},
          {"Un_s2", c.Un_s2},
          {"Ut_s1", c.Ut_s1},
          {"Ut_s2", c.Ut_s2},
          {"Phi_s1", c.Phi_s1},
          {"Phi_s2", c.Phi_s2},
          {"SigmaN_s1", c.SigmaN_s1},
          {"SigmaN_s2", c.SigmaN_s2},
          {"SigmaT_s1", c.SigmaT_s1},
          {"SigmaT_s2", c.SigmaT_s2},
          {"Dn_s1", c.Dn_s1},
          {"Dn_s2", c.Dn_s2},
          {"Un_s1Im", c.Un_s1Im},
          {"Un_s2Im", c.Un_s2Im},
          {"Ut_s1Im", c.Ut_s1Im},
          {"Ut_s2Im", c.Ut_s2Im},
          {"Phi_s1Im", c.Phi_s1Im},
          {"Phi_s2Im", c.Phi_s2Im},
          {"SigmaN_s1Im", c.SigmaN_s1Im},
          {"SigmaN_s2Im", c.SigmaN_s2Im},
          {"SigmaT_s1Im", c.SigmaT_s1Im},
          {"SigmaT_s2Im", c.SigmaT_s2Im},
          {"Dn_s1Im", c.Dn_s1Im},
          {"Dn_s2Im", c.Dn_s2Im},
          {"Impedance_s1", c.Impedance_s1},
          {"Impedance_s2", c.Impedance_s2},
          {"UnOn", c.UnOn},
          {"UtOn", c.UtOn},
          {"PhiKind", c.PhiKind},
          {"SigmaNKind", c.SigmaNKind},
          {"SigmaTKind", c.SigmaTKind},
          {"DnOn", c.DnOn},
          {"AcousticKind", c.AcousticKind},
          {"ConditionMask", c.ConditionMask}};
}

std::string FileText(const std::string& file) { return ReadFileNoCase(file).value_or(""); }

class ReopenedModelTest : public testing::MeshingTest {
 protected:
  ReopenedModelTest() {
    RegisterPreprocessorCommands();
    RegisterDocumentCommands();
    CurrentDocument = &document;
    // The material the area names, which a project stores by name only.
    InitializeMaterialBase(env_.app_dir() / "Materials.mb");
    MaterialObject& base = *GlobalMaterialBase();
    base.AppendEmpty();
    base.GoLast();
    MaterialRecord pzt = DefaultMaterialRecord();
    pzt.Name = "PZT";
    pzt.DENS = 7500;
    pzt.CM = IsotropicStiffness(7e10, 0.3);
    pzt.EPSM = {{{1e-8, 0, 0}, {0, 1e-8, 0}, {0, 0, 1e-8}}};
    base.WriteCurrent(pzt);
  }
  ~ReopenedModelTest() override {
    CurrentDocument = nullptr;
    FinalizeMaterialBase();
  }

  // What the document's solver of each kind would be handed now, as each of
  // the package's programs reads it (made in memory, in metres as SOLVE
  // writes it): together, everything any of them reads.
  std::map<std::string, std::string> InputsAsRead() {
    std::map<std::string, std::string> view;
    for (const std::uint8_t kind : {std::uint8_t{1}, std::uint8_t{kTaskKindFrequency}, std::uint8_t{kTaskKindTime}}) {
      ScaleModelToMeters(document);
      {
        const InputFileCapture capture(false);
        std::string message;
        EXPECT_EQ(WriteSolverInputFiles(document, kind, kSolversConfigKey, document.TaskType, message), 0) << message;
        for (const auto& [name, text] : capture.files())
          for (const SolverProgram program : kSolverPrograms)
            if (ProgramOpensInputFile(program, name))
              view[std::to_string(kind) + " " + std::to_string(static_cast<int>(program)) + " " + name] =
                  InputReadView(program, name, text);
      }
      ScaleModelFromMeters(document);
    }
    return view;
  }

  // n time intervals, each from its index to the next (in microseconds), in
  // 10 steps, every 5th written; those there before keep their bounds.
  void SetTimeIntervals(int n) {
    const int before = document.TimeIntervalCount();
    document.SetTimeIntervalCount(n);
    for (int i = before; i < n; ++i) document.TimeIntervals->GetItem(i) = {i * 1e-6L, (i + 1) * 1e-6L, 10, 5};
  }

  std::vector<std::map<std::string, long double>> EdgeConditionValues() const {
    std::vector<std::map<std::string, long double>> edges;
    for (int i = 1; i < document.Edges.Count(); ++i) edges.push_back(ConditionValues(document.Edges.GetItem(i)->Conditions));
    return edges;
  }
};

TEST_F(ReopenedModelTest, ASavedProjectOpensAsTheModelThatWasSaved) {
  // Each paired condition on the top edge (3): first end only, second end
  // only, the same at both, different at the two ends.
  const char* const words[] = {"UN",          "UN_IM",   "UT",          "UT_IM",      "PHI",
                               "PHI_IM",      "PHI_STAMP", "SIGMA_N",   "SIGMA_N_IM", "SIGMA_N_STAMP",
                               "SIGMA_T",     "SIGMA_T_IM", "DN",       "IMPEDANCE"};
  struct Case {
    std::string name;
    std::vector<std::string> commands;
    int intervals_before = 1;  // time intervals before the commands
    int intervals_after = 1;   // ... and after them
  };
  std::vector<Case> cases;
  for (const std::string word : words) {
    // The imaginary words name their end after the part: UN_IM_S1.
    const std::string s1 = word + "_S1,", s2 = word + "_S2,";
    cases.push_back({word + " at the first end", {"MV,3," + s1 + "100"}});
    cases.push_back({word + " at the second end", {"MV,3," + s2 + "100"}});
    cases.push_back({word + " the same at both", {"MV,3," + s1 + "100", "MV,3," + s2 + "100"}});
    cases.push_back({word + " different at the two ends", {"MV,3," + s1 + "100", "MV,3," + s2 + "-37.5"}});
  }
  // Time functions of a transient task: records made by TRAC in its order
  // (F before W), on edges out of order, on several conditions of an edge,
  // a function set again, and an interval added after them.
  cases.push_back({"time functions",
                   {"MV,3,PHI_S1,100", "TRAC,3,0,PHI,A=1,B=2,W=3,F=4", "TRAC,3,1,PHI,A=5,B=6,W=7,F=8", "MV,1,UN_S1,0",
                    "TRAC,1,1,UN,A=0,B=1E-6,W=2E5,F=0.5", "TRAC,2,0,SIGMA_N,A=0,B=1E6,W=0,F=0",
                    "TRAC,1,0,UT,A=3,B=0,W=0,F=0", "TRAC,3,0,PHI,A=9,B=2,W=3,F=4"},
                   2, 3});
  const std::string file = (env_.app_dir() / "model.sdo").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    document.Clear();
    document.TaskType = "TRANSPLANE";
    document.SetLengthUnit(1);  // millimetres: the solvers get metres
    testing::AddPolygon(document, {{{0, 0}}, {{10, 0}}, {{10, 10}}, {{0, 10}}});
    ASSERT_EQ(Run("ADDAREA,5,5,MATERIAL=PZT").status, 0);
    document.SetOmegaIntervalCount(1);
    document.OmegaIntervals->GetItem(0) = {1e3L, 2e3L, 10, 1};
    SetTimeIntervals(c.intervals_before);
    for (const std::string& command : c.commands) ASSERT_EQ(Run(command).status, 0) << command;
    SetTimeIntervals(c.intervals_after);
    const Outcome meshed = Run("MESH");
    ASSERT_EQ(meshed.status, 0) << meshed.message;
    const std::map<std::string, std::string> inputs = InputsAsRead();
    const auto conditions = EdgeConditionValues();
    ASSERT_EQ(Run("SAVEFILE," + file).status, 0);
    const std::string saved = FileText(file);

    const Outcome loaded = Run("LOADFILE," + file);
    ASSERT_EQ(loaded.status, 0) << loaded.message;
    EXPECT_EQ(EdgeConditionValues(), conditions);
    ASSERT_EQ(Run("SAVEFILE," + file).status, 0);
    EXPECT_EQ(FileText(file), saved);
    const Outcome meshed_again = Run("MESH");
    ASSERT_EQ(meshed_again.status, 0) << meshed_again.message;
    EXPECT_EQ(InputsAsRead(), inputs);
  }
}

}  // namespace
}  // namespace morvis
