/*
 * Reduces the envelope of a sparse symmetric matrix by renumbering its graph, one connected
 * component at a time. GENRCM drives the work: FNROOT repeats the breadth-first search of ROOTLS
 * to find a root with a deep level structure, then RCM takes degrees from DEGREE and numbers the
 * component. FNENV measures the envelope an order gives. MASK carries the state between
 * components, and each finished one stays masked out.
 */
#include "solvers/common/mesh/rcm_ordering.h"

#include <algorithm>
#include <cstdlib>

namespace morvis::solvers {

void GENRCM(int n, Array1<int>& XADJ, const Array1<int>& ADJNCY, Array1<int>& PERM) {
  PERM.assign(n, 0);
  if (n == 0) return;
  Array1<int> MASK(n, 1);
  Array1<int> XLS(n + 1, 0);
  Array1<int> deg(n, 0);
  int num = 1;
  for (int i = 1; i <= n; ++i) {
    // RCM has zeroed the nodes of finished components, so each root search starts at the smallest
    // unnumbered node.
    if (MASK(i) == 0) continue;
    int root = i;
    int nlvl = 0;
    // The level list goes into the still free part of PERM.
    FNROOT(root, XADJ, ADJNCY, MASK, nlvl, XLS.one_based(), PERM.one_based() + num - 1);
    int ccsize = 0;
    RCM(root, XADJ, ADJNCY, MASK, PERM.one_based() + num - 1, ccsize, deg);
    num += ccsize;
    if (num > n) return;
  }
}

void FNROOT(int& root, const Array1<int>& XADJ, const Array1<int>& ADJNCY, Array1<int>& MASK, int& nlvl,
            int* XLS, int* LS) {
  ROOTLS(root, XADJ, ADJNCY, MASK, nlvl, XLS, LS);
  const int ccsize = XLS[nlvl + 1] - 1;
  // A single node, or a chain with one node per level, cannot give a deeper structure.
  if (nlvl == 1 || nlvl == ccsize) return;
  for (;;) {
    // Among the last level, the first node of smallest degree.
    const int jstrt = XLS[nlvl];
    int mindeg = ccsize;
    root = LS[jstrt];
    if (ccsize != jstrt) {
      for (int j = jstrt; j <= ccsize; ++j) {
        const int node = LS[j];
        int ndeg = 0;
        for (int k = XADJ(node); k < XADJ(node + 1); ++k)
          if (MASK(ADJNCY(k)) > 0) ++ndeg;
        if (ndeg >= mindeg) continue;
        root = node;
        mindeg = ndeg;
      }
    }
    int nunlvl = 0;
    ROOTLS(root, XADJ, ADJNCY, MASK, nunlvl, XLS, LS);
    // With symmetric lists the new depth is never smaller, so stopping here means equal depth and
    // nlvl still fits the rewritten XLS and LS.
    if (nunlvl <= nlvl) return;
    nlvl = nunlvl;
    if (nlvl >= ccsize) return;
  }
}

void ROOTLS(int root, const Array1<int>& XADJ, const Array1<int>& ADJNCY, Array1<int>& MASK, int& nlvl, int* XLS,
            int* LS) {
  MASK(root) = 0;
  LS[1] = root;
  nlvl = 0;
  int lvlend = 0;
  int ccsize = 1;
  for (;;) {
    const int lbegin = lvlend + 1;
    lvlend = ccsize;
    ++nlvl;
    XLS[nlvl] = lbegin;
    for (int i = lbegin; i <= lvlend; ++i) {
      const int node = LS[i];
      for (int j = XADJ(node); j < XADJ(node + 1); ++j) {
        const int nbr = ADJNCY(j);
        if (MASK(nbr) == 0) continue;
        LS[++ccsize] = nbr;
        MASK(nbr) = 0;
      }
    }
    if (ccsize - lvlend <= 0) break;
  }
  // The extra entry closes the last level: path 1-2-3 rooted at 2 gives LS = 2, 1, 3 and XLS = 1,
  // 2, 4.
  XLS[nlvl + 1] = lvlend + 1;
  // Unmasks the component again, since FNROOT may search it once more and RCM has yet to number
  // it.
  for (int i = 1; i <= ccsize; ++i) MASK(LS[i]) = 1;
}

void RCM(int root, Array1<int>& XADJ, const Array1<int>& ADJNCY, Array1<int>& MASK, int* PERM, int& ccsize,
         Array1<int>& deg) {
  // Must precede the masking of root, or its neighbours' degrees would miss it; PERM is only
  // scratch space here.
  DEGREE(root, XADJ, ADJNCY, MASK, deg, ccsize, PERM);
  MASK(root) = 0;
  if (ccsize <= 1) return;
  int lvlend = 0;
  int lnbr = 1;
  while (lnbr > lvlend) {
    const int lbegin = lvlend + 1;
    lvlend = lnbr;
    for (int i = lbegin; i <= lvlend; ++i) {
      const int node = PERM[i];
      const int fnbr = lnbr + 1;
      for (int j = XADJ(node); j < XADJ(node + 1); ++j) {
        const int nbr = ADJNCY(j);
        if (MASK(nbr) == 0) continue;
        ++lnbr;
        MASK(nbr) = 0;
        PERM[lnbr] = nbr;
      }
      if (fnbr >= lnbr) continue;
      // Stable insertion sort of the new group by increasing degree.
      for (int k = fnbr + 1; k <= lnbr; ++k) {
        const int nbr = PERM[k];
        int l = k - 1;
        // The strict comparison keeps nodes of equal degree in the order they were found.
        while (l >= fnbr && deg(PERM[l]) > deg(nbr)) {
          PERM[l + 1] = PERM[l];
          --l;
        }
        PERM[l + 1] = nbr;
      }
    }
  }
  std::reverse(PERM + 1, PERM + ccsize + 1);
}

void DEGREE(int root, Array1<int>& XADJ, const Array1<int>& ADJNCY, const Array1<int>& MASK, Array1<int>& deg,
            int& ccsize, int* LS) {
  LS[1] = root;
  XADJ(root) = -XADJ(root);  // visited
  int lvlend = 0;
  ccsize = 1;
  for (;;) {
    const int lbegin = lvlend + 1;
    lvlend = ccsize;
    for (int i = lbegin; i <= lvlend; ++i) {
      const int node = LS[i];
      const int jstrt = -XADJ(node);
      // The next node may or may not be marked yet, hence the absolute value.
      const int jstop = std::abs(XADJ(node + 1)) - 1;
      int ideg = 0;
      for (int j = jstrt; j <= jstop; ++j) {
        const int nbr = ADJNCY(j);
        if (MASK(nbr) == 0) continue;
        // Counted before the visited test, so neighbours already listed still add to the degree.
        ++ideg;
        if (XADJ(nbr) < 0) continue;
        XADJ(nbr) = -XADJ(nbr);
        LS[++ccsize] = nbr;
      }
      deg(node) = ideg;
    }
    if (ccsize - lvlend <= 0) break;
  }
  for (int i = 1; i <= ccsize; ++i) XADJ(LS[i]) = -XADJ(LS[i]);
}

void FNENV(int n, const Array1<int>& XADJ, const Array1<int>& ADJNCY, const Array1<int>& PERM,
           const Array1<int>& INVP, Array1<EnvIndex>& XENV, EnvIndex& ENVSZE, int& BANDW) {
  XENV.assign(n + 1, 0);
  BANDW = 0;
  ENVSZE = 1;
  for (int i = 1; i <= n; ++i) {
    XENV(i) = ENVSZE;
    const int iperm = PERM(i);
    int ifirst = i;
    for (int j = XADJ(iperm); j < XADJ(iperm + 1); ++j) ifirst = std::min(ifirst, INVP(ADJNCY(j)));
    const int iband = i - ifirst;
    // Path 1-2-3 in natural order has widths 0, 1, 1, giving XENV = 1, 1, 2, 3, ENVSZE = 2 and
    // BANDW = 1.
    ENVSZE += iband;
    BANDW = std::max(BANDW, iband);
  }
  XENV(n + 1) = ENVSZE;
  ENVSZE -= 1;
}

}  // namespace morvis::solvers
