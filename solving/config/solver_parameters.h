#pragma once
// The solver parameters: one record for the whole run whose values go into
// DATA1.TXT, DATA18.TXT and DATA19.TXT. They are kept in the settings under
// four sub-keys of "\Software\Halvik\Morvis" ("\data1.ini", "\data17.ini",
// "\data18.ini", "\data19.ini"; value names in solver_parameter_table.h).
// Reals are stored in double precision.
#include <cstdint>
#include <string>

namespace morvis {

struct SolverParametersRecord {
  // "\data1.ini"
  std::int32_t TaskType = 1;
  std::int32_t Scheme = 3;
  long double Omega = 0.0L;
  // "\data17.ini": edited and stored; no input file carries it
  long double BetaPhi = 1.0L;
  // "\data19.ini": the eigenvalue solver
  std::int32_t EigenTaskType = 0;  // value "TaskType": 0 selected frequencies, 1 frequency interval
  std::int32_t EquNum = 3000;
  std::int32_t MaxEigenNum = 10;
  std::int32_t MaxIterNum = 5000;
  long double Nev = 1e-6L;         // tolerance
  long double Shear = 0.0L;        // shift, Hz
  std::int32_t EigenNum = 6;
  bool NeedVector = true;
  std::int32_t EigenScheme = 3;    // value "Scheme": 1..5 = LA, SA, LM, SM, BE
  long double W1 = 0.0L;           // value "w1", Hz
  long double W2 = 10.0L;          // value "w2", Hz
  // "\data18.ini": the Newmark scheme of the time task
  long double Gamma = 0.5L;
  long double BetaNew = 0.25L;
};

/// The record of this run.
SolverParametersRecord& SolverParameters();

/// Full key path of a parameter sub-key: "\Software\Halvik\Morvis" + sub-key.
std::string SolverParameterKey(const char* sub_key);

/// Reads the four sub-keys in the order data1, data17, data18, data19; a value
/// that is missing (or not a number of its kind) keeps the field's current
/// value. A sub-key that cannot be read shows "Access denied to registry
/// key:\n%s" captioned "MORVIS initialization", and reading goes on.
void LoadSolverParameters();

// What the four parameter dialogs write on "Ok": the record's values of one
// sub-key. False after "Access denied to registry key:\n%s" (caption
// "MORVIS solver") when the settings cannot be written; the record keeps the values.
bool SaveData1Parameters();
bool SaveData17Parameters();
bool SaveData18Parameters();
bool SaveData19Parameters();

}  // namespace morvis
