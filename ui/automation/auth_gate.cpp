/*
 * Passes a name and password from Check to a pool thread and brings the result back through a
 * watcher to Checked, which counts failures and delays their answer, and then to Finish. busy_
 * stays set over that whole path.
 */
#include "ui/automation/auth_gate.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "ui/automation/automation_account.h"

namespace morvis {

AuthGate::AuthGate(Delays delays, QObject* parent) : QObject(parent), delays_(delays) {}

bool AuthGate::Check(const std::string& name, const std::string& password, Answer answer) {
  if (busy_) return false;
  busy_ = true;
  answer_ = std::move(answer);
  // The watcher is the gate's: should the gate go first, the finished check
  // is dropped with it.
  auto promise = std::make_shared<QPromise<bool>>();
  auto* watcher = new QFutureWatcher<bool>(this);
  connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher] {
    // A future that finished without a result counts as a refusal; result() must not be asked for
    // one.
    const bool authorised = watcher->future().resultCount() > 0 && watcher->result();
    watcher->deleteLater();
    Checked(authorised);
  });
  watcher->setFuture(promise->future());
  // QPromise can only be moved; sharing it keeps the lambda copyable and lets the worker finish
  // even after the gate is gone.
  QThreadPool::globalInstance()->start([promise, account = ReadAutomationAccount(), name, password] {
    promise->start();
    promise->addResult(MatchesAutomationAccount(account, name, password));
    promise->finish();
  });
  return true;
}

std::chrono::milliseconds AuthGate::DelayAfter(int failures) const {
  if (failures <= 0) return std::chrono::milliseconds(0);
  std::chrono::milliseconds delay = delays_.first;
  // With the default delays, six failures give 1, 2, 4, 8, 16, 32 s, cut to 20 s below. Stopping
  // at the limit also keeps a long run from overflowing.
  for (int i = 1; i < failures && delay < delays_.longest; ++i) delay *= 2;
  return std::min(delay, delays_.longest);
}

void AuthGate::Checked(bool authorised) {
  if (authorised) {
    failures_ = 0;
    Finish(true);
    return;
  }
  ++failures_;
  QTimer::singleShot(DelayAfter(failures_), this, [this] { Finish(false); });
}

void AuthGate::Finish(bool authorised) {
  busy_ = false;
  // The state is cleared before the call, so the answer may itself start the next Check.
  const Answer answer = std::move(answer_);
  answer_ = nullptr;
  if (answer) answer(authorised);
}

}  // namespace morvis
