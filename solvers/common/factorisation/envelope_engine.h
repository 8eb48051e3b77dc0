#pragma once
// The envelope engine of symmetric_factorisation.h: the system in envelope
// form over the matrix's profile (RCM order), factorised and solved by the
// solver's own envelope method (EnvelopeMethod). Its analysis is the
// profile, which every system of the size brings along; its factor is its
// own copy of the system, reused from one factorisation to the next; a
// vector of n values is solved where it lies.
#include <memory>

#include "solvers/common/factorisation/symmetric_factorisation.h"

namespace morvis::solvers {

/// The envelope engine for n equations running `method` (not null).
template <class T>
std::unique_ptr<SymmetricFactorisation<T>> MakeEnvelopeFactorisation(int n, std::unique_ptr<EnvelopeMethod<T>> method);

}  // namespace morvis::solvers
