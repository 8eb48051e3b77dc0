#pragma once
// Command handlers: the code that runs a declared command.
//
// Every handler of every subsystem follows one contract. It receives the
// parsed parameters (every declared parameter present, with its value or its
// default; "#" marks an optional one not given), and fills:
//   flags    refresh flags (RefreshFlags: 1 geometry, 2 areas, 4 mesh,
//            8 post-processing, 16 main form), 0 when nothing is to be redrawn;
//   message  shown as a result line (status 1) or an error (status 2);
//   undo     for commands declared with UNDO: the line that reverses it;
//   result   the result text, mostly "<XML DEFAULT=... > </XML>".
// `journalling` is 1 when the command runs through the journalling console
// entry. It returns kCommandDone, kCommandHint or kCommandFailed.
//
// Every handler runs in one frame (tMVCommand::Execute, the only way to run
// one), which does what each would otherwise repeat, in this order:
//   1. message and undo are emptied, and result unless the handler keeps the
//      caller's (a command without a result of its own leaves a command
//      file's result that of the last command that had one); flags are set
//      to the refresh flags the handler was registered with (they stand when
//      it fails);
//   2. a handler registered as needing the open document fails with its
//      own message (status 2) when there is none, without running;
//   3. the handler runs; a parameter that is missing or whose value does
//      not read (EParListException, BadParameter) ends it with status 2 and
//      "Неверный параметер" (with BadParameter's naming of the parameter and
//      its range when it gives one); a text beyond its bound (TextTooLong)
//      or a number the model cannot hold (NumberOutOfRange, model_numbers.h)
//      with the refusal it carries; another exception becomes status 2 with the
//      handler's failure text when it was registered with one, and otherwise
//      passes on to the executor ("Command X not properly implemented"); a
//      want of memory (std::bad_alloc) always passes on (command_executor.h).
// Handlers keep only their own work.
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/command/registry/command_parameters.h"

namespace morvis {

inline constexpr int kCommandDone = 0;
inline constexpr int kCommandHint = 1;
inline constexpr int kCommandFailed = 2;

inline constexpr const char* kBadParameterMessage = "Неверный параметер";

/// A parameter value that does not read; the frame reports kBadParameterMessage,
/// followed by what the thrower names: the parameter, its value and the values
/// it takes ("Неверный параметер R=33 (0..32)").
class BadParameter : public std::runtime_error {
 public:
  BadParameter() : std::runtime_error(kBadParameterMessage) {}
  explicit BadParameter(const std::string& which)
      : std::runtime_error(std::string(kBadParameterMessage) + " " + which) {}
};

/// The failure of parameter `name`: its value as given and the values it takes
/// ("R=33 (0..32)", "PARAM not given (a finite number)" for "#" or nothing).
BadParameter BadParameterValue(tCommandParametersList& parameters, std::string_view name, const std::string& takes);

/// What the frame does around one handler beyond its fixed steps.
struct HandlerFrame {
  /// Refresh flags set before the handler runs.
  int flags = 0;
  /// Non-null: the handler works on the open document; the message without one.
  const char* no_document = nullptr;
  /// Non-null: the message of an exception that escapes the handler.
  std::string (*failure)(const std::exception& error) = nullptr;
  /// The handler leaves the caller's result as it was unless it writes one.
  bool keeps_result = false;
};

using CommandProc = int (*)(tCommandParametersList& parameters, int& flags, std::string& message,
                            std::string& undo, int journalling, std::string& result);
/// A handler bound to an object (see RegisterCommandMethod).
using CommandMethod = std::function<int(tCommandParametersList& parameters, int& flags, std::string& message,
                                        std::string& undo, int journalling, std::string& result)>;

class tMVCommand {
 public:
  explicit tMVCommand(std::string name, HandlerFrame frame = {}) : Name(std::move(name)), Frame(frame) {}
  virtual ~tMVCommand() = default;
  /// Runs the handler in its frame (see above).
  int Execute(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
              int journalling, std::string& result);

  std::string Name;
  HandlerFrame Frame;

 private:
  /// The handler's own work; reached only through Execute.
  virtual int Run(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                  int journalling, std::string& result) = 0;
};

class tMVCommanProc final : public tMVCommand {
 public:
  enum Kind { kUnbound = 0, kProcedure = 1, kMethod = 2 };

  explicit tMVCommanProc(std::string name) : tMVCommand(std::move(name)) {}
  tMVCommanProc(std::string name, CommandProc proc, HandlerFrame frame = {});
  tMVCommanProc(std::string name, CommandMethod method, HandlerFrame frame = {});

  int kind = kUnbound;
  CommandProc Proc = nullptr;
  CommandMethod Method;

 private:
  /// The bound routine. Without one: "Команде не сопоставлена ее реализация", status 2.
  int Run(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
          int journalling, std::string& result) override;
};

/// The handlers, in the same order and with the same lookup as the declarations.
class tMVCommandList {
 public:
  void Insert(std::unique_ptr<tMVCommand> command);
  /// The last handler of exactly this name; nullptr when none.
  tMVCommand* FindCommand(std::string_view name) const;
  tMVCommand& GetItem(size_t i) const;
  size_t Count() const { return items_.size(); }
  void Clear() { items_.clear(); }

 private:
  std::vector<std::unique_ptr<tMVCommand>> items_;
};

/// The one list of handlers of the program.
tMVCommandList& CommandHandlers();

void RegisterCommandProc(std::string_view name, CommandProc proc, HandlerFrame frame = {});
void RegisterCommandMethod(std::string_view name, CommandMethod method, HandlerFrame frame = {});

/// Binds a member function of `object` (not owned; it must outlive the
/// registration). A null object leaves the handler without a routine.
template <class T>
void RegisterCommandMethod(std::string_view name,
                           int (T::*method)(tCommandParametersList&, int&, std::string&, std::string&, int,
                                            std::string&),
                           T* object, HandlerFrame frame = {}) {
  CommandMethod bound;
  if (object != nullptr && method != nullptr) {
    bound = [method, object](tCommandParametersList& p, int& f, std::string& m, std::string& u, int j,
                             std::string& r) { return (object->*method)(p, f, m, u, j, r); };
  }
  RegisterCommandMethod(name, std::move(bound), frame);
}

}  // namespace morvis
