#pragma once
// Reverse Cuthill-McKee ordering of a graph with pseudo-peripheral roots, as
// the published sparse-matrix package for envelope methods gives it; the
// tie-breaks are the package's, so the ordering (and hence every envelope and
// every listing line) is reproducible.
//
// Graph: XADJ(1..n+1) and ADJNCY; the neighbours of node i are
// ADJNCY(XADJ(i) .. XADJ(i+1)-1). MASK(i) is 1 while node i is still to be
// numbered. A level structure is held in XLS (level starts) and LS (nodes).
// XADJ entries are negated as visit marks while DEGREE runs and restored before
// it returns, so the caller's XADJ comes back unchanged.
// The pointer arguments are 1-based views into the caller's arrays (LS[1] is
// the first entry), as the routines number one component into a slice of PERM.
#include "solvers/common/exchange/one_based.h"

namespace morvis::solvers {

/// PERM(k): the node placed k-th; components in the order of their smallest
/// node, each numbered from a pseudo-peripheral root and reversed.
void GENRCM(int n, Array1<int>& XADJ, const Array1<int>& ADJNCY, Array1<int>& PERM);

/// Replaces root by a pseudo-peripheral node of its (masked) component and
/// returns that node's level structure in nlvl, XLS, LS.
void FNROOT(int& root, const Array1<int>& XADJ, const Array1<int>& ADJNCY, Array1<int>& MASK, int& nlvl,
            int* XLS, int* LS);

/// Rooted level structure of the masked component of root (breadth first).
void ROOTLS(int root, const Array1<int>& XADJ, const Array1<int>& ADJNCY, Array1<int>& MASK, int& nlvl, int* XLS,
            int* LS);

/// Numbers the component of root into PERM[1..ccsize], reversed; masks it.
void RCM(int root, Array1<int>& XADJ, const Array1<int>& ADJNCY, Array1<int>& MASK, int* PERM, int& ccsize,
         Array1<int>& deg);

/// Degrees (neighbours still masked in) of the nodes of root's component, its
/// size, and its nodes in breadth-first order in LS[1..ccsize].
void DEGREE(int root, Array1<int>& XADJ, const Array1<int>& ADJNCY, const Array1<int>& MASK, Array1<int>& deg,
            int& ccsize, int* LS);

/// Envelope of the matrix with graph (XADJ, ADJNCY) under the order PERM/INVP:
/// row i stores the columns from the smallest position among its neighbours;
/// XENV(1..n+1) with XENV(1) = 1, ENVSZE stored entries, BANDW the widest row.
void FNENV(int n, const Array1<int>& XADJ, const Array1<int>& ADJNCY, const Array1<int>& PERM,
           const Array1<int>& INVP, Array1<EnvIndex>& XENV, EnvIndex& ENVSZE, int& BANDW);

}  // namespace morvis::solvers
