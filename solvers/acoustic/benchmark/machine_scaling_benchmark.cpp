// What this machine gives N processes at once, as a frequency sweep on N
// worker processes asks it: for N = 1, 2, 4, ... each of N processes runs
//   - a triad a = b + s c over arrays far larger than the caches (memory
//     bandwidth: assembly, copies and texts of a sweep live there), and
//   - complex multiply-adds on a block that stays in the core's cache
//     (arithmetic: the dense kernels of a factorisation),
// each for a second, and the figures of all N are summed. Their ratio to
// one process bounds the speed-up any sweep can reach on N workers: work
// bound by memory cannot scale past the triad's ratio.
//
// Usage: machine_scaling_benchmark [largest N (default: all cores)]
//        [MiB per triad array (default 128)]
#include <chrono>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/processor_count.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kSeconds = 1.0;

// Bytes per second one triad loop moves (three arrays of `n` doubles:
// two read, one written).
double Triad(size_t n) {
  std::vector<double> a(n, 0.0), b(n, 1.0), c(n, 2.0);  // written once: every page is in place
  const double s = 0.5;
  size_t passes = 0;
  const auto start = Clock::now();
  double elapsed = 0;
  while (elapsed < kSeconds) {
    for (size_t i = 0; i < n; ++i) a[i] = b[i] + s * c[i];
    ++passes;
    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  }
  if (a[n / 2] != 2.0) std::abort();  // keeps the loop
  return 3.0 * sizeof(double) * static_cast<double>(n * passes) / elapsed;
}

// Complex multiply-adds per second on a 64 x 64 block (64 KiB per matrix):
// C += A B, as the dense kernels of a factorisation do.
double ComplexMultiplyAdds() {
  constexpr int m = 64;
  using Complex = std::complex<double>;
  std::vector<Complex> A(m * m, Complex(1e-3, 2e-3)), B(m * m, Complex(3e-3, -1e-3)), C(m * m);
  size_t rounds = 0;
  const auto start = Clock::now();
  double elapsed = 0;
  while (elapsed < kSeconds) {
    for (int i = 0; i < m; ++i)
      for (int k = 0; k < m; ++k) {
        const Complex aik = A[static_cast<size_t>(i * m + k)];
        Complex* c = &C[static_cast<size_t>(i * m)];
        const Complex* b = &B[static_cast<size_t>(k * m)];
        for (int j = 0; j < m; ++j) c[j] += aik * b[j];
      }
    ++rounds;
    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  }
  if (std::abs(C[0]) < 0) std::abort();
  return static_cast<double>(rounds) * m * m * m / elapsed;
}

// The figure of `measure` summed over `n` processes running it at once.
template <class F>
double InProcesses(int n, F measure) {
  std::vector<int> pipes;
  for (int p = 0; p < n; ++p) {
    int ends[2];
    if (pipe(ends) != 0) std::exit(1);
    const pid_t pid = fork();
    if (pid < 0) std::exit(1);
    if (pid == 0) {
      const double figure = measure();
      if (write(ends[1], &figure, sizeof figure) != sizeof figure) _exit(1);
      _exit(0);
    }
    close(ends[1]);
    pipes.push_back(ends[0]);
  }
  double sum = 0;
  for (int fd : pipes) {
    double figure = 0;
    if (read(fd, &figure, sizeof figure) != sizeof figure) std::exit(1);
    sum += figure;
    close(fd);
  }
  while (wait(nullptr) > 0) {
  }
  return sum;
}

}  // namespace

int main(int argc, char** argv) {
  const int largest = argc > 1 ? std::atoi(argv[1]) : morvis::AllowedProcessors();
  const long mib = argc > 2 ? std::atol(argv[2]) : 128;
  if (largest < 1 || mib < 1) {
    std::fprintf(stderr, "usage: machine_scaling_benchmark [largest N] [MiB per triad array]\n");
    return 1;
  }
  const size_t n = static_cast<size_t>(mib) << 17;  // doubles in mib MiB
  double triad_one = 0, multiply_one = 0;
  std::printf("%9s  %24s  %28s\n", "processes", "triad GB/s (x one)", "complex Gmuladd/s (x one)");
  for (int p = 1; p <= largest; p = p < largest && 2 * p > largest ? largest : 2 * p) {
    const double triad = InProcesses(p, [n] { return Triad(n); });
    const double multiply = InProcesses(p, ComplexMultiplyAdds);
    if (p == 1) {
      triad_one = triad;
      multiply_one = multiply;
    }
    std::printf("%9d  %16.1f (%4.2f)  %20.2f (%4.2f)\n", p, triad * 1e-9, triad / triad_one, multiply * 1e-9,
                multiply / multiply_one);
    std::fflush(stdout);
  }
  return 0;
}
