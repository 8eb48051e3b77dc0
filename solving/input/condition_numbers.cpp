/*
 * Turns the conditions set on geometry edges into running numbers, one sequence per condition
 * group, and writes them as one table. WriteConditionNumbers first refreshes the stored masks,
 * then has ConditionNumbersText build the text. That text asks IsConditionNumbered about each
 * condition, which looks at the mask in a time task and at the plain switches otherwise.
 */
#include "solving/input/condition_numbers.h"

#include <array>

#include "kernel/document/project/object_2d.h"
#include "kernel/exchange/input_file.h"
#include "kernel/exchange/input_numbers.h"
#include "kernel/tasks/solver_plugin.h"
#include "solving/input/transient_groups.h"

namespace morvis {
namespace {

using namespace input_numbers;

// Condition 5 (Dn) is the default branch, so a number outside 0..5 would be answered as Dn;
// callers pass the group constants.
bool IsSwitchedOn(const EdgeConditions& c, int condition) {
  switch (condition) {
    case 0: return c.UnOn != 0;
    case 1: return c.UtOn != 0;
    case 2: return c.PhiKind != 0;
    case 3: return c.SigmaNKind != 0;
    case 4: return c.SigmaTKind != 0;
    default: return c.DnOn != 0;
  }
}

}  // namespace

std::uint8_t CurrentConditionMask(const EdgeConditions& conditions) {
  // UpdateEdgeConditionMask writes to the block it is given, so it works on a copy and the
  // caller's const block keeps its stored mask.
  EdgeConditions copy = conditions;
  return UpdateEdgeConditionMask(copy);
}

bool IsConditionNumbered(const EdgeConditions& conditions, int c, std::uint8_t task_kind) {
  if (task_kind == kTaskKindTime) return (CurrentConditionMask(conditions) >> c) & 1u;
  return IsSwitchedOn(conditions, c);
}

std::string ConditionNumbersText(const Object_2D& document, std::uint8_t task_kind) {
  return WithIntegerFields([&](const IntegerField& F) {
    // Counters: conditions of each group, then edges with a numbered
    // condition of each group.
    int displacements = 0, loads = 0, displacement_edges = 0, load_edges = 0;
    std::string rows;
    for (int k = 1; k < document.Edges.Count(); ++k) {
      const EdgeData* edge = document.Edges.GetItem(k);
      // A missing edge still yields a row of eight zeros, which keeps row k on edge k.
      const EdgeConditions conditions = edge ? edge->Conditions : EdgeConditions{};
      std::array<int, 6> n{};
      // Numbers run on from edge to edge. If edge 1 has Un and Phi numbered, its row is 1 0 2 0 0
      // 0 1 0; if edge 2 has Ut and SigmaN, its row is 0 3 0 1 0 0 2 1.
      for (int c : kDisplacementGroup)
        if (edge && IsConditionNumbered(conditions, c, task_kind)) n[static_cast<size_t>(c)] = ++displacements;
      for (int c : kLoadGroup)
        if (edge && IsConditionNumbered(conditions, c, task_kind)) n[static_cast<size_t>(c)] = ++loads;
      const bool g1 = n[0] || n[1] || n[2];
      const bool g2 = n[3] || n[4] || n[5];
      for (int v : n) rows += F(v);
      rows += F(g1 ? ++displacement_edges : 0) + F(g2 ? ++load_edges : 0) + "\r\n";
    }
    int electrodes = 0, punches = 0;
    if (task_kind == kTaskKindTime) {
      const TransientGroups groups = FindTransientGroups(document);
      electrodes = static_cast<int>(groups.electrodes.size());
      punches = static_cast<int>(groups.punches.size());
    }
    // The totals are known only after the loop, so the rows are collected apart and put behind the
    // four count lines here.
    InputText out;
    out.Line(F.Count(displacements));
    out.Line(F.Count(loads));
    out.Line(F.Count(electrodes));
    out.Line(F.Count(punches));
    return out.text() + rows;
  });
}

void UpdateConditionMasks(Object_2D& document) {
  for (int k = 1; k < document.Edges.Count(); ++k)
    if (EdgeData* edge = document.Edges.GetItem(k)) UpdateEdgeConditionMask(edge->Conditions);
}

void WriteConditionNumbers(Object_2D& document, std::uint8_t task_kind) {
  UpdateConditionMasks(document);
  WriteInputFile("GrNomFun.txt", "Error writing GRNOMFUNTXT.TXT",
                 [&] { return ConditionNumbersText(document, task_kind); });
}

}  // namespace morvis
