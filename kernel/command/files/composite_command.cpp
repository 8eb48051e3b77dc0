#include "kernel/command/files/composite_command.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

#include "kernel/command/execution/command_executor.h"
#include "kernel/command/execution/command_stop.h"
#include "kernel/command/execution/mid_console.h"
#include "kernel/command/files/combined_message.h"
#include "kernel/command/files/repeated_failures.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/command/variables/condition_evaluator.h"
#include "kernel/command/variables/expression_evaluator.h"
#include "kernel/command/variables/variable_list.h"
#include "kernel/command/xml/xml_helpers.h"
#include "platform/format_text.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

// What a failure nothing else caught is said as.
constexpr const char* kCriticalFailure = "Критическая ошибка выполенения составной команды";

// Raised, once the failure is told, by a node that ran out of memory: the
// nodes around it pass it on, and the run ends.
struct RunOutOfMemory {};

std::string FirstPiece(const std::vector<std::string>& pieces) { return pieces.empty() ? std::string() : pieces[0]; }

// The observer of the file running now (none inside a file run by RUN).
const LineObserver*& CurrentObserver() {
  static const LineObserver* observer = nullptr;
  return observer;
}

void Notify(const LineOutcome& outcome) {
  if (const LineObserver* observer = CurrentObserver()) (*observer)(outcome);
}

// What one run of a tree shares: one result text, one combined message (a
// block or loop adds to it what its lines say), and what its loops tell.
struct RunContext {
  tMidConsole& console;
  Object_2D* document;
  std::string& result;
  CombinedMessage message{};
  int flags = 0;       // of every command run
  int loop_depth = 0;  // loops running now
  RepeatedFailures repeats{};
};

// Tells the observer how the node's line ended; inside a loop a line that
// keeps failing has its failures counted rather than shown every time.
void Tell(RunContext& run, const tCompositeCommand& node, int status, const std::string& message) {
  LineOutcome outcome{node.LineNumber, node.Source, status, message};
  if (run.loop_depth == 0) {
    Notify(outcome);
    return;
  }
  const RepeatedFailures::Verdict verdict = run.repeats.Heard(node, status, message);
  if (verdict.summary) Notify(*verdict.summary);
  if (verdict.late_echo && !EchoWithheld()) run.console.EchoCommand(node.Line);
  outcome.counted = !verdict.tell;
  outcome.repeats_counted = verdict.counted_from_now;
  Notify(outcome);
}

// A block keyword's condition or bounds evaluated: inside a loop, what
// breaks the keyword's failures in a row (and tells their count, should
// they have been counted). The observer hears of failures only.
void KeywordSucceeded(RunContext& run, const tCompositeCommand& node) {
  if (run.loop_depth == 0) return;
  const RepeatedFailures::Verdict verdict = run.repeats.Heard(node, kCommandDone, std::string());
  if (verdict.summary) Notify(*verdict.summary);
}

// A failure of the node's own line (its command, or a block keyword's
// condition or bounds): named, told, added to the run's message.
int LineFailed(RunContext& run, const tCompositeCommand& node, const std::string& reason) {
  const std::string message = NameFailedLine(node, reason);
  Tell(run, node, kCommandFailed, message);
  run.message.AddFailure(message);
  return kCommandFailed;
}

// A condition of DO or OD: an empty one holds.
bool DoConditionHolds(const std::string& condition, bool& holds, std::string& message) {
  holds = true;
  if (Trim(condition).empty()) return true;
  if (EvaluateCondition(condition, holds)) return true;
  message = FormatText("Ошибка вычисления булевого выражения %s в операторе DO", {Trim(condition)});
  return false;
}

// A FOR bound: evaluated, rounded half to even, within 32 bits.
bool ForBound(const std::string& expression, long long& bound) {
  long double value = 0;
  if (!EvaluateExpression(expression, value)) return false;
  const long double rounded = std::rint(value);
  if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
    return false;
  bound = static_cast<long long>(rounded);
  return true;
}

int Run(RunContext& run, const tCompositeCommand* node);

// A loop's extent: when the outermost one ends, the repeats its lines
// counted are told.
class LoopScope {
 public:
  explicit LoopScope(RunContext& run) : run_(run) { ++run_.loop_depth; }
  ~LoopScope() { --run_.loop_depth; }
  LoopScope(const LoopScope&) = delete;
  LoopScope& operator=(const LoopScope&) = delete;
  void Ended() {
    if (run_.loop_depth == 1)
      for (const LineOutcome& summary : run_.repeats.TakeSummaries()) Notify(summary);
  }

 private:
  RunContext& run_;
};

int RunBlock(RunContext& run, const tCompositeCommand& node) {
  int status = kCommandDone;
  for (const auto& child : node.Children) {
    if (StopBetweenCommands()) {
      run.message.AddStop();
      return kCommandFailed;
    }
    status = std::max(status, Run(run, child.get()));
  }
  // A stop asked while the last command ran: no next command will say it.
  if (StopBetweenCommands()) {
    run.message.AddStop();
    return kCommandFailed;
  }
  return status;
}

int RunIf(RunContext& run, const tCompositeCommand& node) {
  bool truth = false;
  if (!EvaluateCondition(node.Expr1, truth))
    return LineFailed(run, node,
                      FormatText("Ошибка вычисления булевого выражения %s в операторе IF", {Trim(node.Expr1)}));
  KeywordSucceeded(run, node);
  return Run(run, truth ? node.Body.get() : node.ElseBody.get());
}

int RunFor(RunContext& run, const tCompositeCommand& node) {
  long long bounds[3] = {0, 0, 0};
  const std::string* expressions[3] = {&node.Expr2, &node.Expr3, &node.Expr4};
  for (int k = 0; k < 3; ++k) {
    if (!ForBound(*expressions[k], bounds[k]))
      return LineFailed(run, node, FormatText("Ошибка при вычислении выражения %s в цикле FOR", {*expressions[k]}));
  }
  const long long from = bounds[0], to = bounds[1], increment = bounds[2];
  // A step that is not positive would never reach the upper bound.
  if (increment <= 0)
    return LineFailed(run, node, FormatText("Шаг %s в цикле FOR должен быть больше нуля", {node.Expr4}));
  KeywordSucceeded(run, node);
  LoopScope loop(run);
  int status = kCommandDone;
  // 64-bit counter over 32-bit bounds: counter + increment cannot overflow.
  for (long long counter = from; counter <= to; counter += increment) {
    if (StopBetweenCommands()) {  // also for a loop whose body is empty
      run.message.AddStop();
      status = kCommandFailed;
      break;
    }
    SetVariableDefault(node.Expr1, std::to_string(counter));
    status = std::max(status, Run(run, node.Body.get()));
  }
  loop.Ended();
  return status;
}

// The DO line fails when one of its conditions cannot be evaluated, and
// succeeds, told once when its loop ends, when none failed.
int RunDo(RunContext& run, const tCompositeCommand& node) {
  LoopScope loop(run);
  int status = kCommandDone;
  bool condition_failed = false;
  std::string error;
  for (;;) {
    if (StopBetweenCommands()) {
      run.message.AddStop();
      status = kCommandFailed;
      break;
    }
    bool holds = true;
    if (!DoConditionHolds(node.Expr1, holds, error)) {
      condition_failed = true;
      status = LineFailed(run, node, error);
      break;
    }
    if (!holds) break;
    const int pass_status = Run(run, node.Body.get());
    status = std::max(status, pass_status);
    if (pass_status == kCommandFailed) break;
    if (!DoConditionHolds(node.Expr2, holds, error)) {
      condition_failed = true;
      status = LineFailed(run, node, error);
      break;
    }
    if (!holds) break;
  }
  if (!condition_failed) KeywordSucceeded(run, node);
  loop.Ended();
  return status;
}

// One command line: run, its failure named, told; inside a loop its echo
// may be withheld (it keeps failing), and so it is in a file that a line
// run unechoed runs.
int RunSingle(RunContext& run, const tCompositeCommand& node) {
  std::string message;
  int flags = 0;
  bool out_of_memory = false;
  const bool withheld = EchoWithheld() || (run.loop_depth > 0 && !run.repeats.Echoes(node));
  const int status = ExecuteCommandLine(run.document, node.Line, run.result, message, flags, 0, 0,
                                        withheld ? LineEcho::kWithheld : LineEcho::kShown, &out_of_memory);
  run.flags |= flags;
  if (out_of_memory) {
    // A RUN line's file said so already.
    if (!message.ends_with(kRunEndedForMemory)) message += kRunEndedForMemory;
    LineFailed(run, node, message);
    throw RunOutOfMemory{};
  }
  if (status == kCommandFailed) return LineFailed(run, node, message);
  Tell(run, node, status, message);
  if (status != kCommandDone) run.message.AddHint(message);
  return status;
}

int RunNode(RunContext& run, const tCompositeCommand* node) {
  switch (node->Kind) {
    case tCompositeCommand::kSingle:
      if (Trim(node->Line).empty()) return kCommandDone;
      if (StopBetweenCommands()) {
        run.message.AddStop();
        return kCommandFailed;
      }
      return RunSingle(run, *node);
    case tCompositeCommand::kBlock:
      return RunBlock(run, *node);
    case tCompositeCommand::kIf:
      return RunIf(run, *node);
    case tCompositeCommand::kFor:
      return RunFor(run, *node);
    case tCompositeCommand::kDo:
      return RunDo(run, *node);
    default:
      run.message.AddFailure("Неизвестный тип составной команды");
      return kCommandFailed;
  }
}

// A node that raises fails alone, naming its line: the block or loop around
// it goes on. One that ran out of memory ends the run: what would follow
// would meet the same want, turn after turn.
int Run(RunContext& run, const tCompositeCommand* node) {
  if (node == nullptr) return kCommandDone;
  try {
    return RunNode(run, node);
  } catch (const RunOutOfMemory&) {
    throw;
  } catch (const std::bad_alloc& error) {
    const std::string why = OutOfMemoryText("", error) + kRunEndedForMemory;
    if (node->LineNumber > 0)
      LineFailed(run, *node, why);
    else
      run.message.AddFailure(why);
    throw RunOutOfMemory{};
  } catch (...) {
    if (node->LineNumber > 0) return LineFailed(run, *node, kCriticalFailure);
    run.message.AddFailure(kCriticalFailure);
    return kCommandFailed;
  }
}

}  // namespace

ScopedLineObserver::ScopedLineObserver(const LineObserver* observer) : previous_(CurrentObserver()) {
  CurrentObserver() = observer;
}

ScopedLineObserver::~ScopedLineObserver() { CurrentObserver() = previous_; }

std::string NameFailedLine(const tCompositeCommand& node, const std::string& message) {
  return FormatText("line %d (%s): %s", {static_cast<long long>(node.LineNumber), node.Source, message});
}

bool SplitCommandLine(std::string_view line, std::string& name, std::vector<std::string>& pieces) {
  pieces.clear();
  name.clear();
  std::string text = AsciiUpper(Trim(line));
  if (const size_t semicolon = text.find(';'); semicolon != std::string::npos)
    text = Trim(std::string_view(text).substr(0, semicolon));
  if (text.empty()) return true;
  if (text[0] == '$') {
    if (const size_t equals = text.find('='); equals != std::string::npos)
      text = Trim(std::string_view(text).substr(equals + 1));
  }
  const size_t comma = text.find(',');
  name = Trim(std::string_view(text).substr(0, comma));
  if (FormalCommands().FindCommand(name) == nullptr) return false;
  if (comma == std::string::npos) return true;
  size_t start = comma + 1;
  for (;;) {
    const size_t next = text.find(',', start);
    pieces.push_back(Trim(std::string_view(text).substr(start, next == std::string::npos ? std::string::npos
                                                                                         : next - start)));
    if (next == std::string::npos) return true;
    start = next + 1;
  }
}

std::unique_ptr<tCompositeCommand> tCompositeCommand::BuildTree(const std::vector<std::string>& lines, size_t& i,
                                                                bool& ok, std::string& od_condition,
                                                                int& else_flag, int mode, int depth) {
  auto node = std::make_unique<tCompositeCommand>();
  ok = node->Build(lines, i, od_condition, else_flag, mode, depth);
  return node;
}

bool tCompositeCommand::Build(const std::vector<std::string>& lines, size_t& i, std::string& od_condition,
                              int& else_flag, int mode, int depth) {
  try {
    if (i >= lines.size()) {
      if (mode != kTopLevel) return false;  // the block's keyword was the last line
      Kind = kSingle;
      Line.clear();
      return true;
    }
    while (i < lines.size()) {
      std::string name;
      std::vector<std::string> pieces;
      if (!SplitCommandLine(lines[i], name, pieces)) return false;
      if (name.empty()) {
        ++i;
        continue;
      }
      Kind = kBlock;
      auto child = std::make_unique<tCompositeCommand>();
      child->Line = name;
      child->LineNumber = static_cast<int>(i + 1);
      child->Source = Trim(lines[i]);
      const bool opens_block = name == "IF" || name == "FOR" || name == "DO";
      if (opens_block && depth >= kMaxBlockDepth) return false;  // deeper files would exhaust the stack
      bool ok = false;

      if (name == "IF") {
        if (pieces.empty()) return false;
        child->Kind = kIf;
        child->Expr1 = pieces[0] + "\r\n";
        ++i;
        int body_else = 0;
        child->Body = BuildTree(lines, i, ok, od_condition, body_else, kInsideIf, depth + 1);
        if (!ok) return false;
        if (body_else == 1) {
          int second_else = 0;
          child->ElseBody = BuildTree(lines, i, ok, od_condition, second_else, kInsideIf, depth + 1);
          if (!ok) return false;
          if (second_else == 1) {
            --i;  // report the second ELSE itself
            return false;
          }
        }
      } else if (name == "FOR") {
        if (pieces.size() < 3) return false;
        child->Kind = kFor;
        child->Expr1 = pieces[0];
        child->Expr2 = pieces[1];
        child->Expr3 = pieces[2];
        child->Expr4 = pieces.size() > 3 ? pieces[3] : "1";
        ++i;
        child->Body = BuildTree(lines, i, ok, od_condition, else_flag, kInsideFor, depth + 1);
        if (!ok) return false;
      } else if (name == "DO") {
        child->Kind = kDo;
        child->Expr1 = FirstPiece(pieces);
        ++i;
        std::string od_here;
        child->Body = BuildTree(lines, i, ok, od_here, else_flag, kInsideDo, depth + 1);
        if (!ok) return false;
        child->Expr2 = od_here;
      } else if (name == "ELSE" || name == "FI") {
        if (mode != kInsideIf) return false;
        else_flag = name == "ELSE" ? 1 : 0;
        ++i;
        return true;
      } else if (name == "ROF") {
        if (mode != kInsideFor) return false;
        ++i;
        return true;
      } else if (name == "OD") {
        if (mode != kInsideDo) return false;
        od_condition = FirstPiece(pieces);
        ++i;
        return true;
      } else {
        child->Kind = kSingle;
        child->Line = lines[i];
        ++i;
      }
      Children.push_back(std::move(child));
    }
    return mode == kTopLevel;  // inside a block the end of the file comes too early
  } catch (const std::exception&) {
    return false;
  }
}

int RunCompositeCommand(tMidConsole& console, const tCompositeCommand* node, Object_2D* document, std::string& result,
                        std::string& message, int& flags, bool* out_of_memory) {
  if (node == nullptr) return kCommandDone;
  try {
    RunContext run{console, document, result};
    int status = kCommandFailed;
    try {
      status = Run(run, node);
    } catch (const RunOutOfMemory&) {
      if (out_of_memory != nullptr) *out_of_memory = true;
    }
    message = run.message.Text();
    flags = run.flags;
    if (status == kCommandFailed && run.message.OnlyStopped()) NoteStoppedFile(message);
    return status;
  } catch (...) {
    message = kCriticalFailure;
    return kCommandFailed;
  }
}

}  // namespace morvis
