#pragma once
// The names of symmetric_factorisation.h in their former spelling, for the
// files of the natural-frequency solver and the static solver's benchmarks
// until they take the new ones; nothing else includes this header.
#include <memory>
#include <utility>

#include "solvers/common/symmetric_factorisation.h"

namespace morvis::solvers {

template <class T>
using SymmetricFactorization = SymmetricFactorisation<T>;
using FactorizationError = FactorisationError;
inline constexpr const char* kFactorizationKey = kFactorisationKey;

template <class T>
std::unique_ptr<SymmetricFactorisation<T>> MakeFactorization(int n, const FactorSettings& settings,
                                                             std::unique_ptr<EnvelopeMethod<T>> envelope) {
  return MakeFactorisation<T>(n, settings, std::move(envelope));
}

}  // namespace morvis::solvers
