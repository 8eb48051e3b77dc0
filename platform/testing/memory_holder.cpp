// A stand-in child for the tests of memory bounds: takes the given megabytes
// and touches every page (so that they are resident), holds them a while,
// then ends as told: with exit code 0, or on the given signal as the
// system's out-of-memory killer would end it.
//   memory_holder MEGABYTES [SIGNAL [MILLISECONDS]]
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const long megabytes = std::atol(argv[1]);
  const int signal = argc > 2 ? std::atoi(argv[2]) : 0;
  const long milliseconds = argc > 3 ? std::atol(argv[3]) : 200;
  std::vector<char> held(static_cast<size_t>(megabytes) << 20);
  std::memset(held.data(), 1, held.size());
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  if (signal > 0) std::raise(signal);
  return held.empty() ? 0 : held[held.size() / 2] - 1;
}
