// Documents the solvers would misread, or values the files cannot hold: the
// solve stops with a message naming the file and the problem, and the
// refused file is not written.
#include <gtest/gtest.h>

#include <functional>

#include "platform/case_path.h"
#include "solving/config/solver_config.h"
#include "solving/config/solver_parameters.h"
#include "solving/config/testing/solving_test_environment.h"
#include "solving/input/condition_files.h"
#include "solving/input/solver_input_files.h"
#include "solving/input/tests/golden_model.h"
#include "solving/input/tests/input_test_models.h"

namespace morvis::testing {
namespace {

// One way to spoil the golden model and the refusal it must cause. `what` only labels a failure;
// `spoil` runs after the model is built and before the files are written; `file` has to be spelled
// as the message spells it, since that comparison minds the case.
struct RefusalCase {
  const char* what;
  std::function<void(Object_2D&)> spoil;
  const char* file;
  const char* problem;
};

TEST(InputRefusals, TheMessageNamesTheFileAndTheProblem) {
  // The numbers follow from the golden model: steel is area 3 because the hole is area 2, while an
  // element's region 3 is already outside 1..2 because holes are not counted. 1e100 is the
  // smallest power of ten that needs three exponent digits, one column more than the 21. 1e400 is
  // also beyond a double, so it reaches the message only if the value stays a long double all the
  // way.
  const RefusalCase cases[] = {
      {"omega beyond the 21 columns", [](Object_2D&) { SolverParameters().Omega = 1e100L; }, "DATA1.txt",
       "значение не помещается в 21 позицию числа"},
      {"an element edge that was not found", [](Object_2D& d) { d.MeshElements.GetItem(2)->E2 = -1; }, "data13.txt",
       "элемент 2: ребро -1 не является ребром сетки"},
      {"an element outside the regions", [](Object_2D& d) { d.MeshElements.GetItem(1)->Region = 3; }, "DATA15.TXT",
       "элемент 1: область 3 не входит в 1..2"},
      {"an acoustic material without its Psi flag",
       [](Object_2D& d) { d.Areas.GetItem(3).Material.TYPE = kAcousticMedium; }, "CC.TXT",
       "область \"Сталь\": материал - акустическая среда, а степень свободы Psi не задана"},
      {"a Psi flag over a solid material", [](Object_2D& d) { d.Areas.GetItem(1).DofFlags[4] = 1; }, "CC.TXT",
       "область \"Пьезокерамика\": задана степень свободы Psi, а материал - не акустическая среда"},
      {"a vertex value beyond the 21 columns", [](Object_2D& d) { AttributesOf(d, 6).Fty = -2e100L; }, "GRVF.TXT",
       "ключевая точка 6, FT=-2E100: значение не помещается в 21 позицию числа"},
      {"an edge value beyond the 21 columns", [](Object_2D& d) { ConditionsOf(d, 7).SigmaN_s2 = 1e100L; }, "grusf.txt",
       "ребро 7, SIGMA_N_S2=1E100: значение не помещается в 21 позицию числа"},
      {"an edge's potential beyond the 21 columns", [](Object_2D& d) { ConditionsOf(d, 1).Phi_s1 = -1e400L; },
       "grusf.txt", "ребро 1, PHI_S1=-1E400: значение не помещается в 21 позицию числа"},
      {"a three-dimensional task", [](Object_2D& d) { d.SetTaskClass(k3DTask); }, "data12.txt",
       "у трёхмерной задачи нет этого файла"},
  };
  // Each case gets its own environment and document, so a spoiled model cannot cause the next
  // refusal. Omega is the exception: it is set through SolverParameters(), and a new document
  // alone does not undo it.
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    SolvingTestEnvironment env;
    Object_2D document;
    BuildGoldenPlaneModel(document);
    c.spoil(document);
    std::string message;
    EXPECT_EQ(WriteSolverInputFiles(document, 1, kSolversConfigKey, "T", message), 2);
    // The message has to begin with this head; the problem may stand anywhere after it, so the
    // test leaves room for further detail.
    const std::string head = std::string(kInputDataRefused) + c.file + ": ";
    EXPECT_EQ(message.substr(0, head.size()), head) << message;
    EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    EXPECT_FALSE(FindPathNoCase(env.solvers() / c.file)) << "the refused file is not written";
  }
}

// The second end's potential and the impedance are read by no solver: a
// value there that the 21 columns cannot hold is written as 0, and every
// file is written; the columns the solvers read are as before.
TEST(InputRefusals, AValueNoSolverReadsNeverMakesTheInputUnwritable) {
  // Two copies of one model: `spoiled` gets values too large for the columns, `plain` gets 0 in
  // the same fields, and their texts must agree.
  SolvingTestEnvironment env;
  Object_2D plain, spoiled;
  BuildGoldenPlaneModel(plain);
  BuildGoldenPlaneModel(spoiled);
  ConditionsOf(spoiled, 1).Phi_s2 = 1e100L;
  ConditionsOf(spoiled, 3).Phi_s2Im = -1e300L;
  ConditionsOf(spoiled, 5).Impedance_s1 = 1e400L;
  // The columns no solver reads of the model that holds nothing there.
  ConditionsOf(plain, 1).Phi_s2 = 0;
  ConditionsOf(plain, 3).Phi_s2Im = 0;
  // The golden model sets 1.5e6 here, so without this line the two texts could differ for a reason
  // the test is not about.
  ConditionsOf(plain, 5).Impedance_s1 = 0;
  // All three forms are compared, so a spoiled value shows up whichever of them would carry it.
  for (const ValueParts parts : {ValueParts::kReal, ValueParts::kRealWithImpedance, ValueParts::kImaginary})
    EXPECT_EQ(EdgeConditionValuesText(spoiled, parts), EdgeConditionValuesText(plain, parts));
  std::string message;
  EXPECT_EQ(WriteSolverInputFiles(spoiled, 1, kSolversConfigKey, "T", message), 0) << message;
  EXPECT_TRUE(FindPathNoCase(env.solvers() / "grusf.txt"));
}

TEST(InputRefusals, ALinkCountBeyondTheNodesLinksIsRefused) {
  SolvingTestEnvironment env;
  Object_2D document;
  document.SetTaskClass(kLayersTask);
  document.Clear();
  BuildGoldenPlaneModel(document);
  // Three is the true number of triangles at node 2, but its list stays empty, so the count
  // promises entries that are not there. The opposite case, a list longer than its count, is
  // accepted in the LAYERS golden test.
  document.MeshVertices.GetItem(2)->ElementCount = 3;  // no Elements behind it
  std::string message;
  EXPECT_EQ(WriteSolverInputFiles(document, 1, kSolversConfigKey, "T", message), 2);
  const std::string reason = "VrtxElement.dat: узел сетки 2: число связанных элементов 3 не совпадает со списком";
  EXPECT_EQ(message, kInputDataRefused + reason);
}

}  // namespace
}  // namespace morvis::testing
