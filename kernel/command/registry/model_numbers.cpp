/*
 * Reads a command's real parameter for the model and sorts its refusals: text that is no number
 * raises BadParameter, a number out of range NumberOutOfRange. Values computed from such
 * parameters go through CheckDerivedReal, which tests only that they can be written.
 */
#include "kernel/command/registry/model_numbers.h"

#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/command_parameters.h"
#include "platform/exchange_numbers.h"
#include "platform/number_text.h"
#include "platform/text_case.h"

namespace morvis {

long double ModelRealParameter(tCommandParametersList& parameters, std::string_view name, const char* takes) {
  return ModelRealParameter(parameters, name, name, takes);
}

long double ModelRealParameter(tCommandParametersList& parameters, std::string_view name, std::string_view shown,
                               const char* takes) {
  // Value raises EParListException when the list lacks the name, before any parsing.
  const std::string given = Trim(parameters.Value(name));
  const std::optional<long double> value = ParseReal(given);
  if (!value) {
    // Written as a number, but beyond even the wide reals: out of range too.
    if (IsRealBeyondRange(given)) throw NumberOutOfRange(ExchangeRangeRefusal(shown, given));
    throw BadParameterValue(parameters, name, takes);
  }
  if (!FitsExchangeFiles(*value)) throw NumberOutOfRange(ExchangeRangeRefusal(shown, given));
  return *value;
}

void CheckDerivedReal(tCommandParametersList& parameters, std::string_view name, std::string_view what,
                      long double derived) {
  // The parameter's text is fetched only to word the refusal, so a name the list lacks goes
  // unnoticed while the derived value passes.
  if (!ExchangeWritable(derived))
    throw NumberOutOfRange(ExchangeDerivedRefusal(name, Trim(parameters.Value(name)), what, derived));
}

}  // namespace morvis
