#pragma once
// The interval commands: the frequency intervals of a harmonic task and the
// time intervals of a transient one, set from a command file or the console.
//   OMEGA,A,B,SUB=10,SHOW=1,NUM=#   frequency interval A..B in SUB steps, every
//                                   SHOW-th written; NUM=# appends, otherwise
//                                   the 0-based index of the interval to set
//   DELOMEGA                        removes every frequency interval
//   TIME,A,B,SUB=10,SHOW=1,NUM=#    the same on the time intervals
//   DELTIME                         removes every time interval
//   OMEGACOUNT,COUNT                keeps the first COUNT frequency intervals
//                                   (adds intervals 0..0 up to COUNT)
//   TIMECOUNT,COUNT                 the same on the time intervals, keeping
//                                   the time-function values of those that stay
// None of them sets refresh flags or produces a result text. The intervals go
// to the solvers in DATA18.TXT.
//
// Counts are bounded (kernel/document/values/interval_bounds.h), refused at once with
// a message that names the bound: at most kMaxIntervalCount intervals (and,
// for time intervals, at most 10^7 time-function values, one per interval
// and coefficient record), SUB and SHOW at most kMaxIntervalSteps.
#include <string>

#include "kernel/command/registry/command_parameters.h"

namespace morvis {

/// Declares and binds OMEGA, DELOMEGA, TIME, DELTIME, OMEGACOUNT, TIMECOUNT
/// in that order.
void RegisterIntervalCommands();

/// Status 0; 2 with "Неверный параметер" and the parameter, its value and what
/// it takes when a number does not read or NUM names no interval, or with the
/// bound's message (nothing is changed then).
int Cmd_OMEGA(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
              int journalling, std::string& result);
int Cmd_TIME(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
             int journalling, std::string& result);
/// Status 0 (2 only without a document).
int Cmd_DELOMEGA(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                 int journalling, std::string& result);
int Cmd_DELTIME(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                int journalling, std::string& result);
/// Status 0; 2 with "Неверный параметер COUNT=... (0..100000)" when COUNT is
/// not an integer of at least 0, or with the bound's message.
int Cmd_OMEGACOUNT(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                   int journalling, std::string& result);
int Cmd_TIMECOUNT(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                  int journalling, std::string& result);

}  // namespace morvis
