#pragma once
// The Fortran entry points the eigen stage calls: ARPACK's symmetric driver
// pair and BLAS dcopy, declared by hand for the Debian libraries
// (libarpack2, libblas3; gfortran, default 32-bit INTEGER).
//
// Fortran passes everything by reference. A CHARACTER argument also has a
// hidden length, passed by value after all other arguments, in the order of
// the character arguments; gfortran (8 and later) takes it as size_t. Leaving
// the lengths out is undefined behaviour that newer compilers do exploit.
// LOGICAL is a 4-byte integer, 1 true and 0 false.
//
// Index values that ARPACK hands back (IPNTR) are 1-based positions in its
// work arrays.
#include <cstddef>

extern "C" {

/// Implicitly restarted Lanczos iteration, reverse-communication interface.
void dsaupd_(int* ido, const char* bmat, const int* n, const char* which, const int* nev,
             const double* tol, double* resid, const int* ncv, double* v, const int* ldv,
             int* iparam, int* ipntr, double* workd, double* workl, const int* lworkl, int* info,
             std::size_t bmat_length, std::size_t which_length);

/// Ritz values and (with rvec) Ritz vectors after dsaupd has converged.
void dseupd_(const int* rvec, const char* howmny, int* select, double* d, double* z, const int* ldz,
             const double* sigma, const char* bmat, const int* n, const char* which, const int* nev,
             const double* tol, double* resid, const int* ncv, double* v, const int* ldv,
             int* iparam, int* ipntr, double* workd, double* workl, const int* lworkl, int* info,
             std::size_t howmny_length, std::size_t bmat_length, std::size_t which_length);

/// y := x (n entries, strides incx and incy).
void dcopy_(const int* n, const double* x, const int* incx, double* y, const int* incy);

}  // extern "C"
