#pragma once
// Stopping a long run of commands: Ctrl+C in a terminal or the console
// window's stop action sets the program's stop request (platform), and a
// command file ends at its next command with status 2. The command under way
// ends too where it waits (a child process, the solvers folder, WAIT).
#include <string>

namespace morvis {

/// The message of whatever a stop request ended.
inline constexpr const char* kStoppedMessage = "Выполнение остановлено по запросу";

/// `what` (a sentence naming the work, "Решатель (piezoaxi) не завершил
/// работу") followed by the stop message, as a stopped command says it.
std::string StoppedText(const std::string& what);

/// Whether a failed command's message tells of a stop the user asked for and
/// of nothing else: every line of it ends with the stop message, or it is the
/// message of a command file that the stop ended and in which nothing failed
/// (its lines' hints, then the stop; see NoteStoppedFile). Such a command is
/// told as stopped, not as an error (no error box).
bool TellsOnlyStop(const std::string& message);

/// A command file ended at the user's stop, no line of it failing otherwise:
/// its message (the hints its lines printed, then the stop) tells only of the
/// stop. Kept until the next outermost work begins.
void NoteStoppedFile(const std::string& message);

/// The outermost command or command file the user started: a stop request
/// left from earlier work is cleared when it begins. Nested ones (a file run
/// from a file, a command given while another one waits) leave it alone.
class OutermostWork {
 public:
  OutermostWork();
  ~OutermostWork();
  OutermostWork(const OutermostWork&) = delete;
  OutermostWork& operator=(const OutermostWork&) = delete;
};

/// Between two commands: true when a stop was requested. The windows get a
/// chance (every 50 ms or so) to deliver a click on their stop action, so a
/// file that never waits stays stoppable.
bool StopBetweenCommands();

}  // namespace morvis
