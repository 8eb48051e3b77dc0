#pragma once
// The way in for Auth: one check at a time, its key derived on a worker
// thread so that the windows and the bus go on meanwhile, and a failure
// answered only after a delay that doubles with each failure in a row
// (1 s, 2 s, 4 s, ... at most 20 s, below a bus client's usual 25 s time
// limit). While a check, or the delay of its failure, is under way, another
// is refused, so guesses cannot be sent side by side. A match is answered
// at once and starts the count again.
#include <QObject>
#include <chrono>
#include <functional>
#include <string>

namespace morvis {

/// The wait before a failure's answer: `first` after one failure, twice as
/// long after each further one, never longer than `longest`.
struct AuthDelays {
  std::chrono::milliseconds first{1000};
  std::chrono::milliseconds longest{20000};
};

class AuthGate : public QObject {
  Q_OBJECT

 public:
  using Delays = AuthDelays;
  /// Gets the outcome of a check, on the thread the gate lives on.
  using Answer = std::function<void(bool authorised)>;

  explicit AuthGate(Delays delays = {}, QObject* parent = nullptr);

  /// Checks the pair against the configured account (read now, on the
  /// caller's thread). False, with nothing started, while another check is
  /// under way.
  bool Check(const std::string& name, const std::string& password, Answer answer);

  bool Busy() const { return busy_; }
  int FailuresInARow() const { return failures_; }
  /// How long the answer to the n-th failure in a row waits.
  std::chrono::milliseconds DelayAfter(int failures) const;

 private:
  void Checked(bool authorised);
  void Finish(bool authorised);

  Delays delays_;
  Answer answer_;
  bool busy_ = false;
  int failures_ = 0;
};

}  // namespace morvis
