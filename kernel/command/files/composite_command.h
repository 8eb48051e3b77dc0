#pragma once
// Command files as trees: plain lines, blocks, IF/ELSE/FI, FOR/ROF and
// DO/OD, nested to any depth up to kMaxBlockDepth.
//
// File syntax, one command per line (trimmed and upper-cased for checking;
// from ";" on a comment; a "$VAR=" prefix kept for the run):
//   IF,condition ... [ELSE ...] FI
//   FOR,variable,from,to[,increment] ... ROF      (increment 1 by default)
//   DO[,condition] ... OD[,condition]             (an empty condition holds)
//   any other declared command: a single line, run by ExecuteCommandLine.
//
// Running: a block runs every child even after a failure; statuses combine
// "worst wins" (0 done < 1 hint < 2 failed) and every hint and failure keeps
// its message, in the order the lines ran (a value PRNVAR printed is not lost
// to a later failure, nor merged with an equal one); a failure that comes
// again is counted, not kept again, and the failures kept are bounded
// (combined_message.h). A failure names its line: "line 7 (MV,3,UN_S1,x):
// ..." with the number in its file and the text as written. A FOR loop
// evaluates its bounds once, rounds them half to even and requires a
// positive increment; a failing pass does not stop it. A DO loop stops at
// the first failing pass. Inside loops a line that keeps failing, in
// whatever way, is shown a few times, then counted (repeated_failures.h).
// A stop request (kernel/command/execution/command_stop.h) ends every block
// and loop before its next command or pass, with status 2; one that came
// while a block's last command ran is said at the block's end, since no next
// command will say it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace morvis {

class Object_2D;
class tMidConsole;

inline constexpr int kMaxBlockDepth = 100;

class tCompositeCommand {
 public:
  enum CompositeKind : std::uint8_t { kSingle = 0, kBlock = 1, kIf = 2, kFor = 3, kDo = 4 };
  enum BuildMode { kTopLevel = 0, kInsideIf = 1, kInsideFor = 2, kInsideDo = 3 };

  std::uint8_t Kind = kSingle;
  std::string Line;  // kSingle: the line as written; others: the keyword
  int LineNumber = 0;   // 1-based, in the file the node was built from
  std::string Source;   // the whole line as written, trimmed: what a failure names
  std::unique_ptr<tCompositeCommand> Body;      // IF: then-part; FOR, DO: the loop body
  std::unique_ptr<tCompositeCommand> ElseBody;  // IF: the part after ELSE, or none
  std::vector<std::unique_ptr<tCompositeCommand>> Children;  // kBlock
  std::string Expr1;  // IF: condition + CR LF; DO: its condition; FOR: the variable
  std::string Expr2;  // FOR: from; DO: the OD condition
  std::string Expr3;  // FOR: to
  std::string Expr4;  // FOR: increment

  /// A new node built from lines[i..]; `ok` false on a build error, with `i`
  /// at the offending line (lines.size() for an unterminated block).
  static std::unique_ptr<tCompositeCommand> BuildTree(const std::vector<std::string>& lines, size_t& i, bool& ok,
                                                      std::string& od_condition, int& else_flag, int mode,
                                                      int depth = 0);
  /// Fills this node from lines[i..] until the end of its block (see mode).
  bool Build(const std::vector<std::string>& lines, size_t& i, std::string& od_condition, int& else_flag,
             int mode, int depth = 0);
};

/// Splits a file line: false when its first word is not a declared command.
/// An empty (or comment) line gives an empty name and true.
bool SplitCommandLine(std::string_view line, std::string& name, std::vector<std::string>& pieces);

/// What one line of a command file did: a single command after it ran, or a
/// block keyword whose condition or bounds could not be evaluated.
struct LineOutcome {
  int number = 0;
  std::string text;
  int status = 0;
  std::string message;  // a failure's names its line
  /// A failure of a loop's line that failed often in a row: counted, not to
  /// be shown; a summary will tell of it.
  bool counted = false;
  /// With this failure shown, the further failures of this line in this
  /// loop are counted from now on.
  bool repeats_counted = false;
  /// A summary (no new run) of the counted failures of the line: `message`
  /// is the last one shown, `repeats` the times it came again, and
  /// `other_failures` the failures with other messages.
  long long repeats = 0;
  long long other_failures = 0;
  bool Summary() const { return repeats > 0 || other_failures > 0; }
};
using LineObserver = std::function<void(const LineOutcome&)>;

/// Hears of every line of the command file run while it lives (not of the
/// lines of files that file runs with RUN: those reach it through the RUN
/// line), in the order they ran; of a loop's line that failed more than a
/// few times in a row, the further failures marked counted, and their
/// summary when the line stops failing or the outermost loop ends.
class ScopedLineObserver {
 public:
  explicit ScopedLineObserver(const LineObserver* observer);
  ~ScopedLineObserver();
  ScopedLineObserver(const ScopedLineObserver&) = delete;
  ScopedLineObserver& operator=(const ScopedLineObserver&) = delete;

 private:
  const LineObserver* previous_;
};

/// "line N (text): message", for a failure of the node's line.
std::string NameFailedLine(const tCompositeCommand& node, const std::string& message);

/// What the failure of a line that ran out of memory adds: the run ends there.
inline constexpr const char* kRunEndedForMemory = ": выполнение файла прекращено";

/// Runs a node; an absent node gives 0. Flags receive the redraw flags of
/// everything run; `result` is the one result text shared by all commands.
/// A node that fails alone leaves the rest of the block or loop to run, but
/// one that ran out of memory ends the whole run there, its failure naming
/// its line (followed by kRunEndedForMemory), and sets `out_of_memory` when
/// given.
int RunCompositeCommand(tMidConsole& console, const tCompositeCommand* node, Object_2D* document, std::string& result,
                        std::string& message, int& flags, bool* out_of_memory = nullptr);

}  // namespace morvis
