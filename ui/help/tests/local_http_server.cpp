/*
 * Plays a minimal HTTP peer for tests: the constructor starts a thread, opens a listening socket
 * there and hands back the port the system chose. Each new connection goes to Serve, which gathers
 * bytes until the blank line that ends the headers, records the target and writes the current
 * answer. The answer and the recorded targets are shared between the test's thread and the
 * server's, so mutex_ guards both.
 */
#include "ui/help/tests/local_http_server.h"

#include <QTcpSocket>
#include <stdexcept>

namespace morvis::testing {

LocalHttpServer::LocalHttpServer() {
  thread_.start();
  // The server is made, and answers, on its own thread.
  QObject* context = new QObject();
  context->moveToThread(&thread_);
  // The blocking call holds the constructor until the lambda has run, so port_ is settled before
  // it is checked below.
  QMetaObject::invokeMethod(
      context,
      [this, context] {
        server_ = new QTcpServer(context);
        server_->listen(QHostAddress::LocalHost, 0);
        port_ = server_->serverPort();
        QObject::connect(server_, &QTcpServer::newConnection, server_, [this] {
          while (QTcpSocket* socket = server_->nextPendingConnection()) Serve(socket);
        });
      },
      Qt::BlockingQueuedConnection);
  if (port_ == 0) throw std::runtime_error("the local HTTP server could not listen");
  // Deleting context also deletes server_, its child.
  QObject::connect(&thread_, &QThread::finished, context, &QObject::deleteLater);
}

LocalHttpServer::~LocalHttpServer() {
  thread_.quit();
  thread_.wait();
}

void LocalHttpServer::SetAnswer(HttpAnswer answer) {
  const std::lock_guard lock(mutex_);
  answer_ = std::move(answer);
}

std::string LocalHttpServer::Origin() const { return "http://127.0.0.1:" + std::to_string(port_.load()); }

std::vector<std::string> LocalHttpServer::Targets() const {
  const std::lock_guard lock(mutex_);
  return targets_;
}

void LocalHttpServer::Serve(QTcpSocket* socket) {
  auto request = std::make_shared<QByteArray>();
  QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
    *request += socket->readAll();
    if (!request->contains("\r\n\r\n")) return;
    // "GET /a?b=1 HTTP/1.1" splits into three parts, and part 1 is the target "/a?b=1".
    const QList<QByteArray> first_line = request->left(request->indexOf("\r\n")).split(' ');
    HttpAnswer answer;
    {
      const std::lock_guard lock(mutex_);
      targets_.push_back(first_line.size() > 1 ? first_line[1].toStdString() : std::string());
      // The copy lets the lock go before any socket work.
      answer = answer_;
    }
    request->clear();
    if (answer.never) return;
    const std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " X\r\nContent-Type: text/xml\r\n" +
                             "Content-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
    socket->write(QByteArray::fromStdString(head + answer.body));
    socket->disconnectFromHost();
  });
}

}  // namespace morvis::testing
