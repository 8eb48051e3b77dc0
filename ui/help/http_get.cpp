/*
 * Fetches one address and returns its body once the answer is complete, or throws HttpGetError. A
 * local event loop runs until the reply finishes, while a timer and the reply's signals watch the
 * time and size limits. A breach records its reason and aborts the reply, which ends the loop; the
 * checks after it throw.
 */
#include "ui/help/http_get.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace morvis {

bool IsWebAddress(const std::string& address) {
  const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

std::string HttpGetText(const std::string& address, const HttpLimits& limits) {
  if (!IsWebAddress(address)) throw HttpGetError("not an http or https address: " + address);
  QNetworkAccessManager manager;
  QNetworkRequest request(QUrl(QString::fromStdString(address)));
  const std::unique_ptr<QNetworkReply> reply(manager.get(request));

  QByteArray body;
  std::string failure;
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  const auto fail = [&](const std::string& why) {
    if (failure.empty()) failure = why;
    reply->abort();
  };
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] { fail("no answer within the time limit"); });
  QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // Stops an announced oversize before its body arrives; an answer without a length is caught by
    // the count in readyRead.
    if (length.isValid() && length.toLongLong() > limits.max_bytes) fail("the answer is larger than allowed");
  });
  QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
    body += reply->readAll();
    if (body.size() > limits.max_bytes) fail("the answer is larger than allowed");
  });
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  timer.start(limits.timeout_ms);
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);

  // Must come before the reply's own error, since an abort sets one too and would hide the real
  // reason.
  if (!failure.empty()) throw HttpGetError(failure);
  if (reply->error() != QNetworkReply::NoError) throw HttpGetError(reply->errorString().toStdString());
  body += reply->readAll();
  if (body.size() > limits.max_bytes) throw HttpGetError("the answer is larger than allowed");
  return body.toStdString();
}

}  // namespace morvis
