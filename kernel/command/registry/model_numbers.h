#pragma once
// The numbers a command stores in the model: every one must be a value the
// model's files hold (FitsExchangeFiles, platform/exchange_numbers.h), so a
// number no solver input could carry is refused where it is typed, naming
// the parameter and the value as given, not at a MESH or SOLVE later. A
// value the command computes from typed ones (a key point moved by an
// offset) must at least be writable (ExchangeWritable).
#include <stdexcept>
#include <string>
#include <string_view>

namespace morvis {

class tCommandParametersList;

/// A number the model cannot hold; the handler frame reports the message
/// as it stands (status 2).
class NumberOutOfRange : public std::range_error {
 public:
  using std::range_error::range_error;
};

/// The real of parameter `name`: BadParameter naming what it `takes` when
/// the text is no number, NumberOutOfRange (ExchangeRangeRefusal) when it is
/// one the model cannot hold, 1E400 and 1E-120 alike.
long double ModelRealParameter(tCommandParametersList& parameters, std::string_view name,
                               const char* takes = "a finite number");
/// The same, the refusal naming the value as `shown` ("PHI_S1" for MV's
/// PARAM), the word the user typed it for.
long double ModelRealParameter(tCommandParametersList& parameters, std::string_view name, std::string_view shown,
                               const char* takes);

/// `derived`, which follows from parameter `name` and stands in the model as
/// `what` ("X of key point 3"): NumberOutOfRange (ExchangeDerivedRefusal)
/// when it is not ExchangeWritable.
void CheckDerivedReal(tCommandParametersList& parameters, std::string_view name, std::string_view what,
                      long double derived);

}  // namespace morvis
