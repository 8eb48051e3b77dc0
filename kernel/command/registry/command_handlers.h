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
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/command/registry/command_parameters.h"

namespace morvis {

inline constexpr int kCommandDone = 0;
inline constexpr int kCommandHint = 1;
inline constexpr int kCommandFailed = 2;

using CommandProc = int (*)(tCommandParametersList& parameters, int& flags, std::string& message,
                            std::string& undo, int journalling, std::string& result);
/// A handler bound to an object (see RegisterCommandMethod).
using CommandMethod = std::function<int(tCommandParametersList& parameters, int& flags, std::string& message,
                                        std::string& undo, int journalling, std::string& result)>;

/// Empties the three text outputs of a handler; handlers call it first.
void ClearCommandTexts(std::string& message, std::string& undo, std::string& result);

class tMVCommand {
 public:
  explicit tMVCommand(std::string name) : Name(std::move(name)) {}
  virtual ~tMVCommand() = default;
  virtual int Execute(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                      int journalling, std::string& result) = 0;

  std::string Name;
};

class tMVCommanProc : public tMVCommand {
 public:
  enum Kind { kUnbound = 0, kProcedure = 1, kMethod = 2 };

  explicit tMVCommanProc(std::string name) : tMVCommand(std::move(name)) {}
  tMVCommanProc(std::string name, CommandProc proc);
  tMVCommanProc(std::string name, CommandMethod method);

  /// Empties the message and runs the bound routine. Without one:
  /// "Команде не сопоставлена ее реализация", status 2.
  int Execute(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
              int journalling, std::string& result) override;

  int kind = kUnbound;
  CommandProc Proc = nullptr;
  CommandMethod Method;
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

void RegisterCommandProc(std::string_view name, CommandProc proc);
void RegisterCommandMethod(std::string_view name, CommandMethod method);

/// Binds a member function of `object` (not owned; it must outlive the
/// registration). A null object leaves the handler without a routine.
template <class T>
void RegisterCommandMethod(std::string_view name,
                           int (T::*method)(tCommandParametersList&, int&, std::string&, std::string&, int,
                                            std::string&),
                           T* object) {
  CommandMethod bound;
  if (object != nullptr && method != nullptr) {
    bound = [method, object](tCommandParametersList& p, int& f, std::string& m, std::string& u, int j,
                             std::string& r) { return (object->*method)(p, f, m, u, j, r); };
  }
  RegisterCommandMethod(name, std::move(bound));
}

}  // namespace morvis
