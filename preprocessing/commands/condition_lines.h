#pragma once
// The command lines that turn one key point or edge record into another: what
// the property dialogs send when they apply, so that every change they make
// is a line of the command language (echoed, journalled, undoable).
//
// Conditions go out as MV lines (one per value that changes; the first line
// of a condition switches it on in its kind), the time functions as TRAC
// lines (one per interval), and what no MV word reaches as MOVEKP, KPNORMAL
// and EDGEPARAM. Values are written at full precision. The values of a
// condition that stays off are not carried over: no line can set them
// without switching it on.
#include <string>
#include <vector>

#include "kernel/lists/records/edge_data.h"
#include "kernel/lists/records/vertex_data.h"

namespace morvis {

class TCoeffList;

/// Lines that give key point `number`, now `from`, the conditions and normal
/// of `to`; with `whole` also its coordinates and its link to an edge.
std::vector<std::string> VertexRecordLines(int number, const VertexData& from, const VertexData& to, bool whole);

/// Lines that give edge `number`, now `from`, the conditions of `to`
/// (contact group and the imaginary parts of Dn included); with `whole`
/// also its number of Bezier pieces. The ends, the curve and the time
/// functions are not touched.
std::vector<std::string> EdgeRecordLines(int number, const EdgeData& from, const EdgeData& to, bool whole);

/// The coefficients of one time function on one interval.
struct FunctionValues {
  long double a = 0, b = 0, w = 0, f = 0;
  friend bool operator==(const FunctionValues&, const FunctionValues&) = default;
};

/// The values of function slot k of `block` on interval i (zeros for a slot
/// or a record that is not there).
FunctionValues FunctionValuesAt(const EdgeConditions& block, int k, const TCoeffList* coefficients, int i);

/// "TRAC,<edge>,<interval>,<word>,A=..,B=..,W=..,F=..": the time function of
/// condition k in `kind` (1 plain, 2 STAMP) on one interval; empty when the
/// condition has no TRAC word in that kind.
std::string TracLine(int edge, int interval, int k, int kind, const FunctionValues& values);

/// TRAC lines that give edge `number` (block `to_block`) the time functions
/// that `from_block` has for its conditions that are on, interval by
/// interval: every interval when the edge has no records for it yet, else
/// those that differ.
std::vector<std::string> TimeFunctionCopyLines(int number, const EdgeConditions& to_block,
                                               const EdgeConditions& from_block, const TCoeffList* coefficients,
                                               int intervals);

}  // namespace morvis
