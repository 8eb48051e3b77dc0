#pragma once
// Whether a task type's solver takes a layered (LAYERS) task. A solver
// plug-in says how many dimensions its model has (GETDIMNUM): a
// two-dimensional one (1 or 2; every solver of the package is one) solves a
// section, plane or of a body of revolution, and cannot take the layered
// model MESH builds for a LAYERS task, whose mesh
// files it reads as another layout. A plug-in of more dimensions, or one that
// does not say, is taken to solve it.
#include <string>

namespace morvis {

/// Empty when the solver of task type `task` takes a layered task (or the
/// task names no solver plug-in that loads); otherwise the words saying it
/// does not: "Решатель задачи <task> (<plug-in>) решает только двумерную (не
/// слоистую) задачу" (a plane section or one of a body of revolution). The
/// task's plug-in is asked as loaded when it is the current one, otherwise
/// loaded for the question.
std::string LayersNotSolvedText(const std::string& task);

/// The hint of a command that makes a layered task of `task` (NEWFILE,LAYERS,
/// SSOL on a layered project) whose solver does not take it: the words above
/// and what the layers still serve; empty when it does.
std::string LayersNotSolvedHint(const std::string& task);

}  // namespace morvis
