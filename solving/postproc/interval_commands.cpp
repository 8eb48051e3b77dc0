/*
 * Carries out the commands that add, change, clear and count the frequency and time intervals of
 * the current document. The two kinds share their code: each Cmd_ handler passes its IntervalKind
 * to SetIntervalFromLine, ClearIntervals or ResizeIntervals, which picks the matching list. A line
 * is read and checked in full before the document is touched. Values that do not read raise
 * BadParameterValue, while values that read but are not acceptable return kCommandFailed with the
 * reason in the message.
 */
#include "solving/postproc/interval_commands.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/command/registry/model_numbers.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/document/values/interval_bounds.h"
#include "kernel/document/values/interval_list.h"
#include "platform/format_text.h"
#include "platform/number_text.h"

namespace morvis {
namespace {

constexpr const char* kNoIntervalDocument = "Нет открытого документа";

// Why the list may not hold `count` intervals; empty when it may. Refused at
// once, before anything grows.
std::string IntervalCountRefusal(IntervalKind kind, const Object_2D& document, long long count) {
  // The qualified name reaches the function declared in morvis rather than this helper of the same
  // name. A document without coefficients counts as having 0 of them.
  return morvis::IntervalCountRefusal(kind, count, document.Coefficients ? document.Coefficients->Count() : 0);
}

// The values of one OMEGA or TIME line, all read before anything changes.
struct IntervalLine {
  long double from = 0;
  long double to = 0;
  std::int32_t steps = 0;
  std::int32_t output_step = 0;
  std::optional<int> index;  // none: append
};

// Parsed as 64 bits and then narrowed, so 2147483648 gives nothing instead of wrapping to a
// negative number.
std::optional<std::int32_t> IntervalInteger(const std::string& text) {
  const std::optional<long long> value = ParseInteger(text);
  if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
      *value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

// Only the 32-bit range is enforced here, although the text names kMaxIntervalSteps;
// SetIntervalFromLine hands the number on to IntervalStepRefusal.
std::int32_t IntervalWhole(tCommandParametersList& parameters, std::string_view name) {
  const std::optional<std::int32_t> value = IntervalInteger(parameters.Value(name));
  if (!value) throw BadParameterValue(parameters, name, "a whole number up to " + std::to_string(kMaxIntervalSteps));
  return *value;
}

// Every value read before anything changes; a value that does not read, or
// a NUM that names no interval of the `count` there are, raises BadParameter.
IntervalLine ReadIntervalLine(tCommandParametersList& parameters, int count) {
  IntervalLine line;
  line.from = ModelRealParameter(parameters, "A", "a number");
  line.to = ModelRealParameter(parameters, "B", "a number");
  line.steps = IntervalWhole(parameters, "SUB");
  line.output_step = IntervalWhole(parameters, "SHOW");
  if (parameters.Value("NUM") != "#") {
    const std::optional<std::int32_t> index = IntervalInteger(parameters.Value("NUM"));
    // With 3 intervals NUM may be 0, 1 or 2. The next free index, 3, is refused too: appending is
    // asked for with # only.
    if (!index || *index < 0 || *index >= count) {
      // An empty list gets its own wording, since the range would otherwise read "0..-1".
      const std::string takes = count == 0 ? "# to append: there is no interval yet"
                                           : "# to append, or an interval 0.." + std::to_string(count - 1);
      throw BadParameterValue(parameters, "NUM", takes);
    }
    line.index = *index;
  }
  return line;
}

int SetIntervalFromLine(IntervalKind kind, tCommandParametersList& parameters, std::string& message) {
  // The document is dereferenced at once, so one must be open; the commands are registered with a
  // no_document text for the case that none is.
  Object_2D* document = CurrentDocument;
  // A bad index is refused before the list could grow, so a failed line
  // never leaves an empty interval (or a coefficient value) behind.
  const int count = kind == IntervalKind::Frequency ? document->OmegaIntervalCount() : document->TimeIntervalCount();
  const IntervalLine line = ReadIntervalLine(parameters, count);
  for (const auto& [name, value] : {std::pair{"SUB", line.steps}, std::pair{"SHOW", line.output_step}}) {
    // The message doubles as the verdict: empty means accepted, so it is also empty when the
    // command succeeds. SUB is tested first, and its refusal hides one for SHOW.
    message = IntervalStepRefusal(name, value);
    if (!message.empty()) return kCommandFailed;
  }
  if (!line.index) {
    // Only an append makes the list longer, so replacing an interval skips this test. The 1LL
    // widens the sum, which therefore cannot overflow int.
    message = IntervalCountRefusal(kind, *document, count + 1LL);
    if (!message.empty()) return kCommandFailed;
  }
  // An append writes at the old count: with 2 intervals the index is 2, and the list is then grown
  // to 3.
  int index = line.index.value_or(count);
  if (!line.index) {
    if (kind == IntervalKind::Frequency)
      document->SetOmegaIntervalCount(count + 1);
    else
      document->SetTimeIntervalCount(count + 1);
  }
  // The item is fetched after the count is set, because for an append it does not exist before
  // that.
  TIntervalList& list = kind == IntervalKind::Frequency ? *document->OmegaIntervals : *document->TimeIntervals;
  IntervalData& interval = list.GetItem(index);
  interval.From = line.from;
  interval.To = line.to;
  interval.Steps = line.steps;
  interval.OutputStep = line.output_step;
  return kCommandDone;
}

// Setting the count to 0 needs no IntervalCountRefusal, unlike the two functions that can make the
// list grow.
int ClearIntervals(IntervalKind kind) {
  Object_2D* document = CurrentDocument;
  if (kind == IntervalKind::Frequency)
    document->SetOmegaIntervalCount(0);
  else
    document->SetTimeIntervalCount(0);
  return kCommandDone;
}

// The list cut or grown to COUNT intervals; the time-function values of the
// intervals that stay are kept (DELTIME drops them all).
int ResizeIntervals(IntervalKind kind, tCommandParametersList& parameters, std::string& message) {
  Object_2D* document = CurrentDocument;
  const std::optional<std::int32_t> count = IntervalInteger(parameters.Value("COUNT"));
  // Text that is no number, or -1, raises here; a count that reads but is more than the list may
  // hold is refused below through the message. Either way the list is still unchanged.
  if (!count || *count < 0) throw BadParameterValue(parameters, "COUNT", "0.." + std::to_string(kMaxIntervalCount));
  message = IntervalCountRefusal(kind, *document, *count);
  if (!message.empty()) return kCommandFailed;
  if (kind == IntervalKind::Frequency)
    document->SetOmegaIntervalCount(*count);
  else
    document->SetTimeIntervalCount(*count);
  return kCommandDone;
}

// A value that cannot be stored fails like a value that does not read.
constexpr HandlerFrame kIntervalFrame = {
    .no_document = kNoIntervalDocument,
    .failure = [](const std::exception&) -> std::string { return kBadParameterMessage; },
};

}  // namespace

void RegisterIntervalCommands() {
  // ReadIntervalLine compares NUM with this "#", so the two must change together. With the
  // defaults, OMEGA,1,5 appends an interval from 1 to 5 with 10 steps and an output step of 1.
  DeclareCommand("OMEGA,A,B,SUB=10,SHOW=1,NUM=#");
  RegisterCommandProc("OMEGA", &Cmd_OMEGA, kIntervalFrame);
  DeclareCommand("DELOMEGA");
  RegisterCommandProc("DELOMEGA", &Cmd_DELOMEGA, {.no_document = kNoIntervalDocument});
  DeclareCommand("TIME,A,B,SUB=10,SHOW=1,NUM=#");
  RegisterCommandProc("TIME", &Cmd_TIME, kIntervalFrame);
  DeclareCommand("DELTIME");
  RegisterCommandProc("DELTIME", &Cmd_DELTIME, {.no_document = kNoIntervalDocument});
  // COUNT has no default, and the frame here has no failure function, unlike kIntervalFrame used
  // for OMEGA and TIME.
  DeclareCommand("OMEGACOUNT,COUNT");
  RegisterCommandProc("OMEGACOUNT", &Cmd_OMEGACOUNT, {.no_document = kNoIntervalDocument});
  DeclareCommand("TIMECOUNT,COUNT");
  RegisterCommandProc("TIMECOUNT", &Cmd_TIMECOUNT, {.no_document = kNoIntervalDocument});
}

// The handlers share the one signature that registration takes, so parameters they do not use stay
// unnamed.
int Cmd_OMEGA(tCommandParametersList& parameters, int&, std::string& message, std::string&, int, std::string&) {
  return SetIntervalFromLine(IntervalKind::Frequency, parameters, message);
}

int Cmd_TIME(tCommandParametersList& parameters, int&, std::string& message, std::string&, int, std::string&) {
  return SetIntervalFromLine(IntervalKind::Time, parameters, message);
}

int Cmd_DELOMEGA(tCommandParametersList&, int&, std::string&, std::string&, int, std::string&) {
  return ClearIntervals(IntervalKind::Frequency);
}

int Cmd_DELTIME(tCommandParametersList&, int&, std::string&, std::string&, int, std::string&) {
  return ClearIntervals(IntervalKind::Time);
}

int Cmd_OMEGACOUNT(tCommandParametersList& parameters, int&, std::string& message, std::string&, int, std::string&) {
  return ResizeIntervals(IntervalKind::Frequency, parameters, message);
}

// Shortening the time list this way keeps the function values of the remaining intervals, so it is
// no substitute for DELTIME followed by new TIME lines.
int Cmd_TIMECOUNT(tCommandParametersList& parameters, int&, std::string& message, std::string&, int, std::string&) {
  return ResizeIntervals(IntervalKind::Time, parameters, message);
}

}  // namespace morvis
