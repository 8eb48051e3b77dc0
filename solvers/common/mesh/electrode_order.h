#pragma once
// Where the shared potential of a floating electrode (and the shared normal
// displacement of a punch, the shared psi of a psi tie, when the tables tie
// segments) goes in the solver order.
//
// The conditions tie every potential of an electrode group to one of them,
// the group's representative, whose equation becomes the sum of the members'
// equations and whose column takes every member's tie (BAUND). A
// representative ordered before some member widens every later row that
// meets a member back to it, and the envelope of a disc with one electrode on
// a face grows several times over; ordered after all members it widens
// nothing but its own row. So BAUND takes the member with the largest solver
// position, and OrderGroupRepresentativesLast puts one potential DOF of
// each group (the unknown that carries the normal component of one free node
// of each punch, one psi of each psi tie; groups in
// the order the conditions meet them) after every other equation, keeping
// the order of the rest: the one dense row of each group is then the last,
// and every other row keeps the profile the ordering gave it. The solution
// is the same (the same equations, eliminated in another order). A model
// without groups keeps its order.
#include "solvers/common/exchange/boundary_tables.h"
#include "solvers/common/mesh/refinement.h"

namespace morvis::solvers {

/// Changes DOFPRM/DOFINV of `dofs` (after SIMCOM, before FNENV); nothing else.
void OrderGroupRepresentativesLast(const SolverMesh& mesh, const BoundaryTables& tables, DofLayout& dofs);

}  // namespace morvis::solvers
