/*
 * Checks how the shared SolverParameters record travels to the settings store and back. Each
 * SaveData function stores one group of fields under its own sub-key, and LoadSolverParameters
 * reads all the groups at once, keeping a field whose stored value is missing, unreadable or out
 * of limits. kSolverParameterTable lists the stored values, and FieldOf maps its entries to record
 * fields, so the loops cover the whole table. The record is global, so tests that need known
 * values assign them first.
 */
#include "solving/config/solver_parameters.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "kernel/global/warnings.h"
#include "kernel/testing/recording_services.h"
#include "platform/settings_store.h"
#include "solving/config/solver_parameter_table.h"
#include "solving/config/testing/solving_test_environment.h"

namespace morvis {
namespace {

// The record's fields by the sub-key and value name that keep them.
long double FieldOf(const SolverParametersRecord& p, std::string_view sub_key, std::string_view name) {
  // TaskType and Scheme are each stored under two sub-keys, so the name alone is ambiguous:
  // "Scheme" under kData19SubKey means EigenScheme, and under another sub-key it means Scheme.
  const bool eigen = sub_key == kData19SubKey;
  if (name == "TaskType") return eigen ? p.EigenTaskType : p.TaskType;
  if (name == "Scheme") return eigen ? p.EigenScheme : p.Scheme;
  if (name == "Omega") return p.Omega;
  if (name == "BetaPhi") return p.BetaPhi;
  if (name == "Gamma") return p.Gamma;
  if (name == "BetaNew") return p.BetaNew;
  if (name == "EquNum") return p.EquNum;
  if (name == "MaxEigenNum") return p.MaxEigenNum;
  if (name == "MaxIterNum") return p.MaxIterNum;
  if (name == "Nev") return p.Nev;
  if (name == "Shear") return p.Shear;
  if (name == "EigenNum") return p.EigenNum;
  if (name == "NeedVector") return p.NeedVector ? 1 : 0;
  if (name == "w1") return p.W1;
  if (name == "w2") return p.W2;
  // A table entry without a line above fails the running test, and the -1 merely lets the loop go
  // on to the remaining entries.
  ADD_FAILURE() << "no field for " << name;
  return -1;
}

// The plug-ins show these initial values for parameters never stored; they
// must be the record's.
TEST(SolverParameters, TheTableOfParametersMatchesTheRecord) {
  // A fresh record rather than the global one, which other tests change.
  const SolverParametersRecord initial;
  for (const auto& entry : kSolverParameterTable)
    EXPECT_EQ(FieldOf(initial, entry.sub_key, entry.value_name), entry.initial) << entry.sub_key << entry.value_name;
}

TEST(SolverParameters, StoredByTheDialogsAndReadBackUnchangedAtTheNextStart) {
  testing::SolvingTestEnvironment env;
  testing::ScopedRecordingServices services;
  // A reference, so the assignments below, and the reset further down, act on the global record
  // that the save and load functions use.
  SolverParametersRecord& p = SolverParameters();
  p.TaskType = 2;
  p.Scheme = 5;
  p.Omega = 0.1L;  // not a double: stored and read back as the nearest double
  p.BetaPhi = -3.25L;
  p.Gamma = 0.6L;
  p.BetaNew = 0.3025L;
  p.EigenTaskType = 1;
  p.EquNum = 12345;
  p.MaxEigenNum = 20;
  p.MaxIterNum = 100;
  p.Nev = 1e-9L;
  p.Shear = 12000;
  p.EigenNum = 4;
  p.NeedVector = false;
  p.EigenScheme = 5;
  p.W1 = 1000;
  p.W2 = 2.5e6L;
  EXPECT_TRUE(SaveData1Parameters());
  EXPECT_TRUE(SaveData17Parameters());
  EXPECT_TRUE(SaveData18Parameters());
  EXPECT_TRUE(SaveData19Parameters());
  const SolverParametersRecord saved = p;

  // Without this reset the comparison would pass even if loading did nothing, as the fields would
  // still hold what was saved.
  p = SolverParametersRecord{};  // the next start
  LoadSolverParameters();
  for (const auto& entry : kSolverParameterTable) {
    const long double expected = FieldOf(saved, entry.sub_key, entry.value_name);
    // Reals pass through a double on their way to the store, so 0.1L comes back as the double
    // nearest to 0.1. Integers and the flag must return exactly.
    const long double stored = entry.kind == SolverParameterKind::Real ? static_cast<double>(expected) : expected;
    EXPECT_EQ(FieldOf(p, entry.sub_key, entry.value_name), stored) << entry.sub_key << entry.value_name;
  }
  EXPECT_EQ(Settings().ReadInteger(SolverParameterKey(kData19SubKey), "Scheme", 0), 5);  // EigenScheme's name
  EXPECT_TRUE(services.messages.empty());
}

TEST(SolverParameters, MissingOrUnreadableValuesKeepTheFields) {
  testing::SolvingTestEnvironment env;
  const std::string data1 = SolverParameterKey(kData1SubKey);
  Settings().WriteString(data1, "TaskType", "two");
  Settings().WriteString(data1, "Scheme", "99999999999");  // beyond a 32-bit integer
  Settings().WriteString(data1, "Omega", "1e400");         // beyond a double
  Settings().WriteString(SolverParameterKey(kData19SubKey), "EigenNum", "8");
  // Differs from the initial value, so the check below shows that a failed read keeps the field as
  // it is in memory instead of resetting it.
  SolverParameters().Scheme = 4;
  LoadSolverParameters();
  EXPECT_EQ(SolverParameters().TaskType, 1);
  EXPECT_EQ(SolverParameters().Scheme, 4);
  EXPECT_EQ(SolverParameters().Omega, 0.0L);
  // The unreadable values in the other group do not stop this one from loading.
  EXPECT_EQ(SolverParameters().EigenNum, 8);
  EXPECT_EQ(SolverParameters().Nev, 1e-6L);  // never stored: the initial value, not rounded
}

// A hand-edited settings file: values the input files cannot carry keep the
// fields and are logged, instead of failing a solve later.
TEST(SolverParameters, ValuesOutsideTheirLimitsKeepTheFieldsAndAreLogged) {
  testing::SolvingTestEnvironment env;
  struct Case {
    const char* sub_key;
    const char* name;
    const char* stored;
  };
  // All four parse as numbers, so only the limits can reject them. The neighbouring values pass in
  // the round-trip test above: Scheme 5 but not 6, EquNum 12345 but not 123456.
  const Case cases[] = {{kData1SubKey, "Scheme", "0"},
                        {kData19SubKey, "EquNum", "123456"},
                        {kData19SubKey, "Scheme", "6"},
                        {kData19SubKey, "Shear", "1e95"}};
  for (const Case& c : cases) Settings().WriteString(SolverParameterKey(c.sub_key), c.name, c.stored);
  SolverParameters() = SolverParametersRecord{};
  LoadSolverParameters();
  const SolverParametersRecord initial;
  std::ifstream file(env.app_dir() / kWarningsLogName, std::ios::binary);
  // The extra parentheses around the first iterator matter: without them the line would declare a
  // function named log instead of reading the file.
  const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FieldOf(SolverParameters(), c.sub_key, c.name), FieldOf(initial, c.sub_key, c.name));
    // The log must give the full key beside the name, since "Scheme" is rejected here under two
    // different sub-keys.
    EXPECT_NE(log.find(std::string(c.name) + " в " + SolverParameterKey(c.sub_key)), std::string::npos) << log;
  }
}

TEST(SolverParameters, AFailedWriteIsShownAndTheRecordKeepsItsValues) {
  testing::SolvingTestEnvironment env;
  testing::ScopedRecordingServices services;
  std::filesystem::create_directories(env.app_dir() / "blocked");
  // Opening a directory for writing as a file fails, which forces the error without touching
  // access rights.
  SetSettingsFile(env.app_dir() / "blocked");  // a folder where the file should be
  SolverParameters().Omega = 5;
  EXPECT_FALSE(SaveData1Parameters());
  // The failed save does not roll the field back, so the new value still counts for the running
  // program.
  EXPECT_EQ(SolverParameters().Omega, 5);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, "Access denied to registry key:\n\\Software\\Halvik\\Morvis\\data1.ini");
  EXPECT_EQ(services.messages[0].caption, "MORVIS solver");
}

}  // namespace
}  // namespace morvis
