#pragma once
// How the console programs of the package end, as their frame gives it
// (solvers/common/exchange/program_frame.h) and morvis reads it: the exit
// code says why a run failed, the line the program printed says what.
namespace morvis {

enum ConsoleExitCode : int {
  kExitDone = 0,
  kExitBadInput = 1,
  kExitComputationFailed = 2,
  kExitOutputNotWritten = 3,  // an output file could not be written
  kExitOther = 4,
  kExitNoRoomForOutput = 5,  // the same for want of room: a full disk, the file-size limit
  kExitNotEnoughMemory = 6,  // the model needs more memory than the bound (platform/memory_refusal.h)
};

/// The head of the line a program prints when an output file could not be
/// written; the file's name and the system's reason follow it.
inline constexpr const char* kOutputNotWrittenHead = "Error writing the results: ";

}  // namespace morvis
