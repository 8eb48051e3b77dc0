#include "ui/automation/automation_server.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFile>
#include <QTimer>
#include <QVariantMap>

#include "kernel/command/execution/command_executor.h"

namespace morvis {
namespace {

constexpr const char* kPropertiesInterface = "org.freedesktop.DBus.Properties";
constexpr const char* kIntrospectableInterface = "org.freedesktop.DBus.Introspectable";
constexpr const char* kPeerInterface = "org.freedesktop.DBus.Peer";
constexpr const char* kInUse =
    "This MORVIS serves another client; ask for Morvis_beta.MORVIS_Auto again to have a MORVIS of your own";
constexpr const char* kAuthBusy = "Another Auth is being checked; send this one when it has been answered";

// A call that cannot be answered: the bus error's full name and its text.
struct BusFailure {
  QString name;
  QString text;
};

QString BusString(const std::string& text) { return QString::fromStdString(text); }

void ExpectSignature(const QDBusMessage& message, const char* signature) {
  if (message.signature() != QLatin1String(signature))
    throw BusFailure{"org.freedesktop.DBus.Error.InvalidArgs",
                     QString("%1 takes (%2), not (%3)").arg(message.member(), signature, message.signature())};
}

std::string ArgumentText(const QDBusMessage& message, int i) { return message.arguments().at(i).toString().toStdString(); }

QVariant PropertyValue(const QString& interface, const QString& name) {
  if (interface == kAutomationInterface) {
    if (name == "VERSION") return BusString(TMORVIS_Auto::VERSION());
    if (name == "STATUS") return TMORVIS_Auto::STATUS();
  } else if (interface == kAboutInterface) {
    if (name == "VerMajor") return QVariant::fromValue<short>(TMORVIS_Auto::VerMajor());
    if (name == "VerMinor") return QVariant::fromValue<short>(TMORVIS_Auto::VerMinor());
    if (name == "Description") return BusString(TMORVIS_Auto::Description());
  }
  throw BusFailure{"org.freedesktop.DBus.Error.UnknownProperty",
                   QString("No property %1 in %2").arg(name, interface)};
}

const char* const kProperties[][2] = {{kAutomationInterface, "VERSION"},
                                      {kAutomationInterface, "STATUS"},
                                      {kAboutInterface, "VerMajor"},
                                      {kAboutInterface, "VerMinor"},
                                      {kAboutInterface, "Description"}};

}  // namespace

// Takes every message for the object's path off the bus and hands it to the
// server on the user-interface thread (the bus may deliver on its own).
class AutomationBusObject : public QDBusVirtualObject {
 public:
  explicit AutomationBusObject(AutomationServer* server) : server_(server) {}

  bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
    QMetaObject::invokeMethod(server_, [server = server_, message] { server->Dispatch(message); }, Qt::QueuedConnection);
    return true;
  }
  QString introspect(const QString&) const override { return AutomationServer::IntrospectionXml(); }

 private:
  AutomationServer* server_;
};

AutomationServer::AutomationServer(QDBusConnection connection, Options options, QObject* parent)
    : QObject(parent), connection_(std::move(connection)), options_(std::move(options)) {
  auth_gate_ = new AuthGate(options_.auth_delays, this);
  guest_ = std::make_shared<TMORVIS_Auto>(options_.about_box);
  watcher_ = new QDBusServiceWatcher(this);
  watcher_->setConnection(connection_);
  watcher_->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
  connect(watcher_, &QDBusServiceWatcher::serviceUnregistered, this, &AutomationServer::ClientLeft);
}

AutomationServer::~AutomationServer() {
  if (!registered_) return;
  connection_.unregisterObject(kAutomationPath);
  if (!used_) connection_.interface()->unregisterService(kAutomationService);
}

QString AutomationServer::IntrospectionXml() {
  static const QString xml = [] {
    QFile file(":/automation/Morvis_beta.MORVIS_Auto.xml");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }();
  return xml;
}

bool AutomationServer::Start(std::string& error) {
  if (!connection_.isConnected()) {
    error = "no session bus: " + connection_.lastError().message().toStdString();
    return false;
  }
  bus_object_ = std::make_unique<AutomationBusObject>(this);
  if (!connection_.registerVirtualObject(kAutomationPath, bus_object_.get(), QDBusConnection::SingleNode)) {
    error = "the object path " + std::string(kAutomationPath) + " is taken";
    return false;
  }
  registered_ = true;
  // Queued behind a morvis that holds the name: it is ours when that one
  // has been taken by a client.
  const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = connection_.interface()->registerService(
      kAutomationService, QDBusConnectionInterface::QueueService, QDBusConnectionInterface::DontAllowReplacement);
  if (!reply.isValid()) {
    error = reply.error().message().toStdString();
    return false;
  }
  return true;
}

bool AutomationServer::Admits(const QString& client) const {
  if (object_ != nullptr) return client == client_;
  return !used_;
}

void AutomationServer::StartAuth(const QDBusMessage& message) {
  ExpectSignature(message, "ss");
  const QString client = message.service();
  const bool started =
      auth_gate_->Check(ArgumentText(message, 0), ArgumentText(message, 1), [this, message, client](bool authorised) {
        if (authorised) {
          if (object_ == nullptr)
            Bind(client);
          else if (client == client_)
            object_->MarkAuthorised();
        }
        if (message.isReplyRequired()) connection_.send(message.createReply(authorised));
      });
  if (!started) throw AutomationError(kAutomationBusy, kAuthBusy);
}

void AutomationServer::Bind(const QString& client) {
  if (used_) return;  // bound once already: its client has left
  client_ = client;
  object_ = std::make_shared<TMORVIS_Auto>(options_.about_box);
  object_->MarkAuthorised();
  watcher_->setWatchedServices({client_});
  // Watched first, then asked: a client gone while its Auth was checked
  // binds nothing, and one that goes after this is seen going.
  if (!connection_.interface()->isServiceRegistered(client_).value()) {
    watcher_->setWatchedServices({});
    object_.reset();
    client_.clear();
    return;
  }
  used_ = true;
  // Single use: the next client's request starts another morvis.
  connection_.interface()->unregisterService(kAutomationService);
}

void AutomationServer::ClientLeft(const QString& client) {
  if (client != client_ || object_ == nullptr) return;
  watcher_->setWatchedServices({});
  object_.reset();
  if (!options_.client_left) return;
  // Not in the middle of a command that let the bus in: once it is over.
  auto when_idle = std::make_shared<std::function<void()>>();
  *when_idle = [this, when_idle] {
    if (CommandsInProgress() != 0) {
      QTimer::singleShot(100, this, *when_idle);
      return;
    }
    options_.client_left();
  };
  QTimer::singleShot(0, this, *when_idle);
}

void AutomationServer::Dispatch(const QDBusMessage& message) {
  QDBusMessage reply;
  const QString interface = message.interface();
  if (interface == kIntrospectableInterface && message.member() == "Introspect") {
    reply = message.createReply(QString("<node>%1</node>").arg(IntrospectionXml()));
  } else if (interface == kPeerInterface && message.member() == "Ping") {
    reply = message.createReply();
  } else if (!interface.isEmpty() && interface != kAutomationInterface && interface != kAboutInterface &&
             interface != kPropertiesInterface) {
    reply = message.createErrorReply(QDBusError::UnknownInterface, QString("No interface %1").arg(interface));
  } else if (!Admits(message.service())) {
    reply = message.createErrorReply(QString(kAutomationErrorPrefix) + "InUse", kInUse);
  } else {
    try {
      if (interface != kPropertiesInterface && message.member() == "Auth") {
        StartAuth(message);
        return;  // answered when the check is over
      }
      reply = interface == kPropertiesInterface ? Property(message) : Answer(message);
    } catch (const BusFailure& failure) {
      reply = message.createErrorReply(failure.name, failure.text);
    } catch (const AutomationError& e) {
      reply = message.createErrorReply(QString(kAutomationErrorPrefix) + BusString(e.name()), QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
      reply = message.createErrorReply(QString(kAutomationErrorPrefix) + kAutomationFailed, QString::fromUtf8(e.what()));
    }
  }
  if (message.isReplyRequired()) connection_.send(reply);
}

QDBusMessage AutomationServer::Answer(const QDBusMessage& message) {
  // The object stays alive for this call even if its client leaves meanwhile
  // (a long command lets the bus in).
  const std::shared_ptr<TMORVIS_Auto> object = object_ != nullptr ? object_ : guest_;
  const QString member = message.member();
  if (member == "RunCommand") {
    ExpectSignature(message, "s");
    std::string data, hint;
    const MV_RESULT status = object->RunCommand(ArgumentText(message, 0), data, hint);
    return message.createReply(QVariantList{BusString(data), BusString(hint), static_cast<int>(status)});
  }
  if (member == "GetVARIABLE") {
    ExpectSignature(message, "s");
    return message.createReply(BusString(object->GetVARIABLE(ArgumentText(message, 0))));
  }
  if (member == "SetVARIABLE") {
    ExpectSignature(message, "ss");
    object->SetVARIABLE(ArgumentText(message, 0), ArgumentText(message, 1));
    return message.createReply();
  }
  if (member == "GetPLANEVAR") {
    ExpectSignature(message, "s");
    return message.createReply(BusString(object->GetPLANEVAR(ArgumentText(message, 0))));
  }
  if (member == "SetPLANEVAR") {
    ExpectSignature(message, "ss");
    object->SetPLANEVAR(ArgumentText(message, 0), ArgumentText(message, 1));
    return message.createReply();
  }
  if (member == "ShowAboutBox") {
    ExpectSignature(message, "");
    object->ShowAboutBox();
    return message.createReply();
  }
  throw BusFailure{"org.freedesktop.DBus.Error.UnknownMethod", QString("No method %1").arg(member)};
}

QDBusMessage AutomationServer::Property(const QDBusMessage& message) {
  const QString member = message.member();
  if (member == "Get") {
    ExpectSignature(message, "ss");
    const QList<QVariant> args = message.arguments();
    return message.createReply(
        QVariant::fromValue(QDBusVariant(PropertyValue(args.at(0).toString(), args.at(1).toString()))));
  }
  if (member == "GetAll") {
    ExpectSignature(message, "s");
    const QString interface = message.arguments().at(0).toString();
    QVariantMap values;
    for (const auto& [owner, name] : kProperties)
      if (interface == owner) values.insert(name, PropertyValue(owner, name));
    return message.createReply(values);
  }
  if (member == "Set")
    throw BusFailure{"org.freedesktop.DBus.Error.PropertyReadOnly", "The properties of MORVIS are read-only"};
  throw BusFailure{"org.freedesktop.DBus.Error.UnknownMethod", QString("No method %1").arg(member)};
}

}  // namespace morvis
