/*
 * One helper makes both names: the number padded with zeros to eight digits, a dot, the extension.
 */
#include "solvers/common/exchange/step_file_names.h"

#include <cstdio>

namespace morvis::solvers {
namespace {

std::string NumberedName(int step, const char* extension) {
  char name[32];
  // Eight is a minimum: 123456789 keeps nine digits.
  std::snprintf(name, sizeof name, "%08d.%s", step, extension);
  return name;
}

}  // namespace

std::string HarmonicStepFileName(int step) { return NumberedName(step, "EG"); }
std::string TransientStepFileName(int NFILE) { return NumberedName(NFILE, "TM"); }

}  // namespace morvis::solvers
