// Our own task plug-ins as morvis sees them: what they say of themselves and
// the options each offers over the solver parameters.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "kernel/tasks/solver_plugin.h"
#include "kernel/tasks/solvers_folder.h"
#include "kernel/testing/recording_services.h"
#include "platform/settings_store.h"
#include "platform/testing/temp_dir.h"
#include "solving/config/solver_parameters.h"
#include "solving/config/testing/solving_test_environment.h"

namespace morvis {
namespace {

// One row per plug-in: the file to load and the answers it must give. The solver and mesher flags
// are checked separately, and kind is compared with GetTaskType().
struct ShippedPlugin {
  const char* file;
  bool solver;
  bool mesher;
  int kind;
  const char* initial_options;  // GetOpts before anything is stored; null: refused
};

// The options stand in the order GetOpts lists them, joined by CR LF with none after the last.
// TaskType starts at 0 for the modal solver and at 1 for the others, and the harmonic and
// transient solvers start from the same values.
const ShippedPlugin kShipped[] = {
    {"piezoplane.slv", true, false, 1, "TaskType=1\r\nScheme=3\r\nOmega=0"},
    {"piezoaxi.slv", true, false, 2, "TaskType=1\r\nScheme=3\r\nOmega=0"},
    {"modalaxi.slv", true, false, 3,
     "TaskType=0\r\nEquNum=3000\r\nMaxEigenNum=10\r\nMaxIterNum=5000\r\nNev=1E-6\r\nShear=0\r\nEigenNum=6\r\n"
     "NeedVector=1\r\nScheme=3\r\nw1=0\r\nw2=10"},
    {"harmonic.slv", true, false, 4, "TaskType=1\r\nScheme=3\r\nOmega=0\r\nBetaPhi=1\r\nGamma=0.5\r\nBetaNew=0.25"},
    {"transient.slv", true, false, 5, "TaskType=1\r\nScheme=3\r\nOmega=0\r\nBetaPhi=1\r\nGamma=0.5\r\nBetaNew=0.25"},
    {"triangle.slv", false, true, kTaskKindNone, nullptr},  // no triangle.ini here: its values cannot be read
};

TEST(ShippedPlugins, IdentityAndInitialOptions) {
  testing::SolvingTestEnvironment env;
  testing::ScopedRecordingServices services;
  env.InstallShippedTasks();
  for (const auto& s : kShipped) {
    SCOPED_TRACE(s.file);
    Morvis_Solver_DLL plugin(SolversFolderPath() / s.file);
    EXPECT_TRUE(plugin.IsValid());
    EXPECT_EQ(plugin.IsSolver(), s.solver);
    EXPECT_EQ(plugin.IsMeshGenerator(), s.mesher);
    EXPECT_EQ(plugin.GetTaskType(), s.kind);
    EXPECT_EQ(plugin.GetDimNum(), 2);
    EXPECT_EQ(plugin.GetVerMajor(), 8);
    EXPECT_FALSE(plugin.GetDescription().empty());
    // Starts empty, so the comparison below also proves that a refused GetOpts leaves no text
    // behind.
    std::string options;
    EXPECT_EQ(plugin.GetOpts(options), s.initial_options != nullptr);
    EXPECT_EQ(options, s.initial_options ? s.initial_options : "");
  }
  // The mesher's refusal for want of triangle.ini is reported by the return value alone; no
  // message is shown to the user.
  EXPECT_TRUE(services.messages.empty());
}

TEST(ShippedPlugins, TheMesherBuildsNoMeshOfItsOwn) {
  testing::SolvingTestEnvironment env;
  env.InstallShippedTasks();
  Morvis_Solver_DLL mesher(SolversFolderPath() / "triangle.slv");
  // Just a non-null address to pass as the document; the mesher must answer false for it.
  int document = 0;
  EXPECT_FALSE(mesher.BuildMesh2D(&document));
}

// Follows a value through the whole path: SetOpts checks it, the settings store keeps it as text,
// GetOpts shows it again, and LoadSolverParameters turns it into a number. Option names match in
// any case and with spaces around the equals sign, but are stored in their own spelling: "taskType
// = 2" becomes TaskType with the text 2.
TEST(ShippedPlugins, AnOptionSetIsStoredWhereTheSolverParametersAreRead) {
  testing::SolvingTestEnvironment env;
  testing::ScopedRecordingServices services;
  env.InstallShippedTasks();
  struct Case {
    const char* file;
    const char* option;
    const char* sub_key;
    const char* value_name;
    // Text, not a number: 1E-8 stays as typed, while FALSE is turned into 0.
    const char* stored;
  } cases[] = {
      {"piezoaxi.slv", "OMEGA=1000", "\\data1.ini", "Omega", "1000"},
      {"piezoplane.slv", "taskType = 2", "\\data1.ini", "TaskType", "2"},
      {"modalaxi.slv", "EIGENNUM=4", "\\data19.ini", "EigenNum", "4"},
      {"modalaxi.slv", "SHEAR=12000", "\\data19.ini", "Shear", "12000"},
      {"modalaxi.slv", "NEEDVECTOR=FALSE", "\\data19.ini", "NeedVector", "0"},
      {"modalaxi.slv", "TASKTYPE=1", "\\data19.ini", "TaskType", "1"},
      {"modalaxi.slv", "SCHEME=5", "\\data19.ini", "Scheme", "5"},
      {"modalaxi.slv", "NEV=1E-8", "\\data19.ini", "Nev", "1E-8"},
      {"harmonic.slv", "BETAPHI=0.5", "\\data17.ini", "BetaPhi", "0.5"},
      {"transient.slv", "GAMMA=0.6", "\\data18.ini", "Gamma", "0.6"},
      {"transient.slv", "BETANEW=0.3025", "\\data18.ini", "BetaNew", "0.3025"},
  };
  // The cases build on one another in the same store. The plug-in is opened anew for each, so what
  // the final load finds has come through the store and not from one plug-in object.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    Morvis_Solver_DLL plugin(SolversFolderPath() / c.file);
    std::string message;
    EXPECT_TRUE(plugin.SetOpts(c.option, message));
    EXPECT_EQ(message, "");
    // The fallback "?" tells a value that was never stored from one stored as empty text.
    EXPECT_EQ(Settings().ReadString(SolverParameterKey(c.sub_key), c.value_name, "?"), c.stored);
    std::string values;
    ASSERT_TRUE(plugin.GetOpts(values));
    EXPECT_NE(values.find(std::string(c.value_name) + "=" + c.stored), std::string::npos) << values;
  }
  // Must follow the loop, since it fills the shared record from what the cases stored.
  LoadSolverParameters();
  const SolverParametersRecord& p = SolverParameters();
  EXPECT_EQ(p.Omega, 1000);
  // Both piezoplane and modalaxi have an option called TaskType. The first goes to data1.ini and
  // arrives here as 2; the second goes to data19.ini and arrives as EigenTaskType 1, so neither
  // overwrites the other.
  EXPECT_EQ(p.TaskType, 2);
  EXPECT_EQ(p.EigenNum, 4);
  // Still in Hz, as entered; the factor 2π is applied when the DATA19 text is made.
  EXPECT_EQ(p.Shear, 12000);
  EXPECT_FALSE(p.NeedVector);
  EXPECT_EQ(p.EigenTaskType, 1);
  EXPECT_EQ(p.EigenScheme, 5);
  EXPECT_EQ(p.Scheme, 3);  // DATA1's scheme is another value than DATA19's
  // The comparison is exact and 1e-8 has no exact binary form, so the literal is narrowed to
  // double first; against the long double itself a double would differ wherever that type is
  // wider.
  EXPECT_EQ(p.Nev, static_cast<double>(1e-8L));
  EXPECT_EQ(p.BetaPhi, 0.5);
  EXPECT_EQ(p.Gamma, static_cast<double>(0.6L));
  EXPECT_TRUE(services.messages.empty());
}

// A refusal names the value in parentheses, the option in its own spelling, the accepted range and
// then the plug-in's options. Ranges belong to the plug-in: SCHEME=6 is refused by modalaxi, whose
// limit is 5, though piezoaxi accepts up to 10. An option without an equals sign counts as having
// an empty value, shown as ().
TEST(ShippedPlugins, UnknownNamesAndWrongValuesAreRefusedWithTheAcceptedNames) {
  testing::SolvingTestEnvironment env;
  env.InstallShippedTasks();
  Morvis_Solver_DLL piezo(SolversFolderPath() / "piezoaxi.slv");
  Morvis_Solver_DLL modal(SolversFolderPath() / "modalaxi.slv");
  const std::string piezo_names = "Допустимые параметры: TaskType, Scheme, Omega";
  const std::string modal_names =
      "Допустимые параметры: TaskType, EquNum, MaxEigenNum, MaxIterNum, Nev, Shear, EigenNum, NeedVector, Scheme, "
      "w1, w2";
  // The limits apply to the magnitude, so -1E-100 is refused for being too small and not for its
  // sign, while 0 itself is allowed.
  const std::string real = "вещественное число: 0 или число от 1E-99 до 1E+90 по модулю";
  struct Case {
    // A pointer, because the two plug-ins are opened once above and shared by the rows.
    Morvis_Solver_DLL* plugin;
    const char* option;
    std::string message;
  } cases[] = {
      {&piezo, "TOL=1", "Неизвестный параметр (TOL). " + piezo_names},
      {&piezo, "EIGENNUM=4", "Неизвестный параметр (EIGENNUM). " + piezo_names},
      {&piezo, "OMEGA", "Значение () не подходит для параметра Omega: нужно " + real + ". " + piezo_names},
      {&piezo, "OMEGA=1E200", "Значение (1E200) не подходит для параметра Omega: нужно " + real + ". " + piezo_names},
      // Written to DATA1.TXT as 0: a static solve where a frequency was asked.
      {&piezo, "OMEGA=1E-120", "Значение (1E-120) не подходит для параметра Omega: нужно " + real + ". " + piezo_names},
      {&modal, "NEV=-1E-100", "Значение (-1E-100) не подходит для параметра Nev: нужно " + real + ". " + modal_names},
      {&piezo, "TASKTYPE=1.5", "Значение (1.5) не подходит для параметра TaskType: нужно целое число от 0 до 2. " +
                                   piezo_names},
      {&piezo, "SCHEME=0", "Значение (0) не подходит для параметра Scheme: нужно целое число от 1 до 10. " +
                               piezo_names},
      {&modal, "SCHEME=6", "Значение (6) не подходит для параметра Scheme: нужно целое число от 1 до 5. "
                           "Допустимые параметры: TaskType, EquNum, MaxEigenNum, MaxIterNum, Nev, Shear, EigenNum, "
                           "NeedVector, Scheme, w1, w2"},
      {&modal, "EIGENNUM=10", "Значение (10) не подходит для параметра EigenNum: нужно целое число от 1 до 9. "
                              "За один проход находится не более 9 частот (10 векторов Ланцоша); больше частот даёт "
                              "режим интервала: TaskType=1 с границами w1, w2. Допустимые параметры: TaskType, "
                              "EquNum, MaxEigenNum, MaxIterNum, Nev, Shear, EigenNum, NeedVector, Scheme, w1, w2"},
      {&modal, "NEEDVECTOR=YES", "Значение (YES) не подходит для параметра NeedVector: нужно 1 или 0 (TRUE или "
                                 "FALSE). Допустимые параметры: TaskType, EquNum, MaxEigenNum, MaxIterNum, Nev, "
                                 "Shear, EigenNum, NeedVector, Scheme, w1, w2"},
  };
  for (const auto& c : cases) {
    std::string message;
    EXPECT_FALSE(c.plugin->SetOpts(c.option, message)) << c.option;
    EXPECT_EQ(message, c.message);
  }
  // A value stored before its check had passed would show up here as a name under the key.
  EXPECT_TRUE(Settings().ValueNames(SolverParameterKey("\\data1.ini")).empty());  // nothing stored
}

// Each entry begins with its line break, so the text opens with CR LF and ends without one. An
// entry holds the name and current value, then in parentheses the accepted range and the meaning.
// Omega shows the 2.5 just set; the other two show their initial values.
TEST(ShippedPlugins, TheListingShowsEveryOptionWithItsValue) {
  testing::SolvingTestEnvironment env;
  env.InstallShippedTasks();
  Morvis_Solver_DLL plugin(SolversFolderPath() / "piezoaxi.slv");
  std::string message, listing;
  ASSERT_TRUE(plugin.SetOpts("OMEGA=2.5", message));
  ASSERT_TRUE(plugin.GetOptionString(listing));
  EXPECT_EQ(listing,
            "\r\nTaskType=1  (целое число от 0 до 2; тип задачи DATA1.TXT (2 - плоское напряжённое состояние))"
            "\r\nScheme=3  (целое число от 1 до 10; множитель памяти оболочечной матрицы)"
            "\r\nOmega=2.5  (вещественное число: 0 или число от 1E-99 до 1E+90 по модулю; круговая частота, рад/с "
            "(0 - статика))");
}

// The mesher's options are triangle.ini's numbers, written back as the
// switch editor writes the file; a refusal leaves the file as it was.
TEST(ShippedPlugins, TheMesherOptionsAreTheNumbersOfTriangleIni) {
  testing::SolvingTestEnvironment env;
  env.InstallShippedTasks();
  // The second line holds the switches. -a10 is the common area bound and gives MAXAREA=10, the
  // bare -a lets each region have its own, and -q28 gives MINANGLE=28. There is no -S, so STEINER
  // reads as empty.
  const std::string shipped = "Current Project\r\n-p-q28-a10-a-A-e-Q\r\na_poly.pol\r\n";
  const std::filesystem::path ini = env.solvers() / "triangle.ini";
  {
    // The inner block closes the stream, so the text is on disk before the mesher reads it.
    std::ofstream out(ini, std::ios::binary);
    out << shipped;
  }
  Morvis_Solver_DLL mesher(SolversFolderPath() / "triangle.slv");
  testing::ScopedCurrentDir in_solvers(env.solvers());
  // Reads the file afresh at each call, in binary so that the CR LF line ends are compared too.
  auto file = [&] {
    std::ifstream in(ini, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  std::string options, message;
  ASSERT_TRUE(mesher.GetOpts(options));
  EXPECT_EQ(options, "MAXAREA=10\r\nMINANGLE=28\r\nSTEINER=");

  // Each step starts from the line the one before it left. Clearing MAXAREA removes both -a10's
  // successor and the bare -a, and setting it again puts both back. A new -S goes in before -Q,
  // and 2.5E-3 is written without an exponent as 0.0025.
  struct Step {
    const char* option;
    const char* line;  // the switch line afterwards
  } steps[] = {
      {"MAXAREA=0.01", "-p-q28-a0.01-a-A-e-Q"},
      {"steiner = 250", "-p-q28-a0.01-a-A-e-S250-Q"},
      {"MINANGLE=32.5", "-p-q32.5-a0.01-a-A-e-S250-Q"},
      {"MINANGLE", "-p-a0.01-a-A-e-S250-Q"},  // no value: the switch goes
      {"MAXAREA", "-p-A-e-S250-Q"},
      {"MAXAREA=2.5E-3", "-p-a0.0025-a-A-e-S250-Q"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.option);
    EXPECT_TRUE(mesher.SetOpts(step.option, message)) << message;
    // The first and last lines must come through each rewrite unchanged.
    EXPECT_EQ(file(), std::string("Current Project\r\n") + step.line + "\r\na_poly.pol\r\n");
  }
  ASSERT_TRUE(mesher.GetOpts(options));
  // MINANGLE was cleared in the fourth step and not set again, so it is listed with an empty
  // value.
  EXPECT_EQ(options, "MAXAREA=0.0025\r\nMINANGLE=\r\nSTEINER=250");
  std::string listing;
  ASSERT_TRUE(mesher.GetOptionString(listing));
  // 16 characters: the line break (2), "MAXAREA=" (8) and "0.0025" (6).
  EXPECT_EQ(listing.substr(0, 16), "\r\nMAXAREA=0.0025");
  EXPECT_NE(listing.find("\r\nSTEINER=250  (целое число от 0"), std::string::npos) << listing;

  // Taken after the accepted steps, as the text the refusals must leave untouched.
  const std::string before = file();
  // For a wrong value the mesher's message ends with what an empty value means, not with the list
  // of names; the list comes with an unknown name. AREA is unknown although MAXAREA contains it,
  // so names must match whole. MAXAREA=1E-12 is refused just like 0.
  struct Refusal {
    const char* option;
    const char* message;
  } refusals[] = {
      {"MAXAREA=0", "Значение (0) не подходит для параметра MAXAREA: нужно число больше 0 и меньше 1E+100; пусто - "
                    "без ключа -a: площадь треугольников не ограничена ни общей границей, ни своей у каждой области"},
      {"MAXAREA=1E-12", "Значение (1E-12) не подходит для параметра MAXAREA: нужно число больше 0 и меньше 1E+100; "
                        "пусто - без ключа -a: площадь треугольников не ограничена ни общей границей, ни своей у "
                        "каждой области"},
      {"MAXAREA=1E100", "Значение (1E100) не подходит для параметра MAXAREA: нужно число больше 0 и меньше 1E+100; "
                        "пусто - без ключа -a: площадь треугольников не ограничена ни общей границей, ни своей у "
                        "каждой области"},
      {"MINANGLE=45", "Значение (45) не подходит для параметра MINANGLE: нужно число от 0 до 34 (большего наименьшего "
                      "угла триангулятор не достигает: он добавлял бы точки, пока не исчерпает память); пусто - без "
                      "ключа -q"},
      {"MINANGLE=-1", "Значение (-1) не подходит для параметра MINANGLE: нужно число от 0 до 34 (большего наименьшего "
                      "угла триангулятор не достигает: он добавлял бы точки, пока не исчерпает память); пусто - без "
                      "ключа -q"},
      {"STEINER=1.5", "Значение (1.5) не подходит для параметра STEINER: нужно целое число от 0; пусто - без "
                      "ограничения"},
      {"AREA=1", "Неизвестный параметр (AREA). Допустимые параметры: MAXAREA, MINANGLE, STEINER"},
  };
  for (const Refusal& r : refusals) {
    EXPECT_FALSE(mesher.SetOpts(r.option, message)) << r.option;
    // The same string serves all the refusals, so SetOpts has to replace its content and not
    // append to it.
    EXPECT_EQ(message, r.message);
  }
  EXPECT_EQ(file(), before);

  // With no file there are no switches to change: SetOpts must fail with a read error and must not
  // create a new triangle.ini. Only the start of the message is compared.
  std::filesystem::remove(ini);
  EXPECT_FALSE(mesher.SetOpts("MAXAREA=1", message));
  EXPECT_EQ(message.rfind("Не удалось прочитать triangle.ini", 0), 0u) << message;
  EXPECT_FALSE(std::filesystem::exists(ini));
}

}  // namespace
}  // namespace morvis
