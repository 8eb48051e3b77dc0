#pragma once
// Every solver parameter as it is kept in the settings: sub-key below
// "\Software\Halvik\Morvis", value name, kind, initial value and the values a
// solver input file can carry. morvis loads them into SolverParameters; the
// task plug-ins offer them as their options (the value name is the option
// name). Header only and free of the rest of morvis, so the plug-ins can use it.
#include <array>
#include <cmath>

#include "platform/exchange_numbers.h"

namespace morvis {

inline constexpr const char* kData1SubKey = "\\data1.ini";
inline constexpr const char* kData17SubKey = "\\data17.ini";
inline constexpr const char* kData18SubKey = "\\data18.ini";
inline constexpr const char* kData19SubKey = "\\data19.ini";

enum class SolverParameterKind { Integer, Real, Boolean };

struct SolverParameterEntry {
  const char* sub_key;
  const char* value_name;
  SolverParameterKind kind;
  long double initial;
  long long min;  // integers only
  long long max;
  const char* meaning;
  const char* limit_hint = nullptr;  // what to do instead when a value is out of range
};

// The eigen stage runs its Lanczos iteration with 10 vectors, which find at
// most 9 eigenvalues in one pass; band mode walks through a frequency range
// in as many passes as it needs.
inline constexpr long long kMaxEigenNumPerPass = 9;

// Integers that DATA19.TXT carries in five columns stay below 100000, so the
// solver reads them whole. Scheme of DATA1.TXT multiplies the solver's
// envelope storage: 0 would leave it none.
inline constexpr std::array<SolverParameterEntry, 17> kSolverParameterTable{{
    {kData1SubKey, "TaskType", SolverParameterKind::Integer, 1, 0, 2, "тип задачи DATA1.TXT (2 - плоское напряжённое состояние)"},
    {kData1SubKey, "Scheme", SolverParameterKind::Integer, 3, 1, 10, "множитель памяти оболочечной матрицы"},
    {kData1SubKey, "Omega", SolverParameterKind::Real, 0, 0, 0, "круговая частота, рад/с (0 - статика)"},
    {kData17SubKey, "BetaPhi", SolverParameterKind::Real, 1, 0, 0, "коэффициент BetaPhi"},
    {kData18SubKey, "Gamma", SolverParameterKind::Real, 0.5L, 0, 0, "параметр схемы Ньюмарка gamma"},
    {kData18SubKey, "BetaNew", SolverParameterKind::Real, 0.25L, 0, 0, "параметр схемы Ньюмарка beta"},
    {kData19SubKey, "TaskType", SolverParameterKind::Integer, 0, 0, 1, "0 - выборочные частоты, 1 - интервал частот"},
    {kData19SubKey, "EquNum", SolverParameterKind::Integer, 3000, 1, 99999, "максимальное число уравнений"},
    {kData19SubKey, "MaxEigenNum", SolverParameterKind::Integer, 10, 1, 99999, "максимальное число собственных чисел"},
    {kData19SubKey, "MaxIterNum", SolverParameterKind::Integer, 5000, 1, 99999, "максимальное количество итераций"},
    {kData19SubKey, "Nev", SolverParameterKind::Real, 1e-6L, 0, 0, "точность"},
    {kData19SubKey, "Shear", SolverParameterKind::Real, 0, 0, 0, "сдвиг, Гц"},
    {kData19SubKey, "EigenNum", SolverParameterKind::Integer, 6, 1, kMaxEigenNumPerPass,
     "число вычисляемых собственных чисел за один проход",
     "За один проход находится не более 9 частот (10 векторов Ланцоша); больше частот даёт режим интервала: "
     "TaskType=1 с границами w1, w2"},
    {kData19SubKey, "NeedVector", SolverParameterKind::Boolean, 1, 0, 1, "вычислять собственные векторы"},
    {kData19SubKey, "Scheme", SolverParameterKind::Integer, 3, 1, 5, "схема решателя: 1 LA, 2 SA, 3 LM, 4 SM, 5 BE"},
    {kData19SubKey, "w1", SolverParameterKind::Real, 0, 0, 0, "начало интервала частот, Гц"},
    {kData19SubKey, "w2", SolverParameterKind::Real, 10, 0, 0, "конец интервала частот, Гц"},
}};

/// Reals beyond this magnitude do not fit the 21-column numbers of the input
/// files (after the factor 2π of DATA19.TXT).
inline constexpr long double kLargestSolverReal = 1e90L;

/// A value a real solver parameter may hold: one the model keeps
/// (FitsExchangeFiles: 0, or from 1E-99 in magnitude) below kLargestSolverReal.
inline bool SolverRealSound(long double value) {
  return FitsExchangeFiles(value) && std::fabs(value) < kLargestSolverReal;
}
/// What SolverRealSound takes, as the refusals say it.
inline constexpr const char* kSolverRealRange = "0 или число от 1E-99 до 1E+90 по модулю";

}  // namespace morvis
