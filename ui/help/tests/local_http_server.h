#pragma once
// An HTTP server on 127.0.0.1 for the update tests, answering from its own
// thread: every request gets the one answer set last. It records the request
// targets it saw.
#include <QThread>
#include <QTcpServer>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace morvis::testing {

struct HttpAnswer {
  int status = 200;
  std::string body;
  bool never = false;  // accept the request and never answer
};

class LocalHttpServer {
 public:
  LocalHttpServer();
  ~LocalHttpServer();

  void SetAnswer(HttpAnswer answer);
  /// "http://127.0.0.1:<port>"
  std::string Origin() const;
  std::vector<std::string> Targets() const;

 private:
  void Serve(QTcpSocket* socket);

  QThread thread_;
  QTcpServer* server_ = nullptr;  // lives in thread_
  std::atomic<quint16> port_{0};
  mutable std::mutex mutex_;
  HttpAnswer answer_;
  std::vector<std::string> targets_;
};

}  // namespace morvis::testing
