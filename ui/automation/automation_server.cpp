#include "ui/automation/automation_server.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFile>
#include <QTimer>
#include <QThread>
#include <QVariantMap>

#include "kernel/command/execution/command_executor.h"
#include "platform/format_text.h"

namespace morvis {
namespace {

constexpr const char* kPropertiesInterface = "org.freedesktop.DBus.Properties";
constexpr const char* kIntrospectableInterface = "org.freedesktop.DBus.Introspectable";
constexpr const char* kPeerInterface = "org.freedesktop.DBus.Peer";
constexpr const char* kInUse = "This MORVIS serves another client; call again when that client has left the bus";
constexpr const char* kNameTaken =
    "Automation: the bus name %s is held by another program (process %s); this MORVIS takes it when that program "
    "lets it go";
constexpr const char* kNameNowHeld = "Automation: the bus name %s is now held by this MORVIS";
constexpr const char* kAuthBusy = "Another Auth is being checked; send this one when it has been answered";

// A call that cannot be answered: the bus error's full name and its text.
struct BusFailure {
  QString name;
  QString text;
};

QString BusString(const std::string& text) { return QString::fromStdString(text); }

// The calls that change something, which wait for no running command.
bool ChangesSomething(const QDBusMessage& message) {
  const QString interface = message.interface();
  if (!interface.isEmpty() && interface != kAutomationInterface) return false;
  const QString member = message.member();
  return member == "RunCommand" || member == "SetVARIABLE" || member == "SetPLANEVAR";
}

// Gives up a counted call's place among the waiting ones: before its answer
// is sent (the client may send the next call the moment it has it), or when
// it leaves in any other way.
class CountedCall {
 public:
  CountedCall(std::mutex& mutex, int& waiting, bool counted) : mutex_(mutex), waiting_(waiting), counted_(counted) {}
  ~CountedCall() { Release(); }
  void Release() {
    if (!counted_) return;
    counted_ = false;
    const std::lock_guard lock(mutex_);
    --waiting_;
  }
  CountedCall(const CountedCall&) = delete;
  CountedCall& operator=(const CountedCall&) = delete;

 private:
  std::mutex& mutex_;
  int& waiting_;
  bool counted_;
};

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
// server on the user-interface thread. It lives on a thread of its own (the
// bus delivers on the object's thread), which answers Busy itself: the
// user-interface thread may be held by the command that makes it busy.
class AutomationBusObject : public QDBusVirtualObject {
 public:
  explicit AutomationBusObject(AutomationServer* server) : server_(server) {}

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    bool counted = false;
    if (server_->RefuseWhileBusy(message, connection, counted)) return true;
    QMetaObject::invokeMethod(
        server_, [server = server_, message, counted] { server->Dispatch(message, counted); }, Qt::QueuedConnection);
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
  if (registered_) {
    connection_.unregisterObject(kAutomationPath);
    connection_.interface()->unregisterService(kAutomationService);  // held, or waited for
  }
  if (bus_thread_) {
    bus_thread_->quit();
    bus_thread_->wait();
  }
  bus_object_.reset();  // once its thread has ended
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
  bus_thread_ = std::make_unique<QThread>();
  bus_thread_->setObjectName("automation bus");
  bus_object_->moveToThread(bus_thread_.get());
  bus_thread_->start();
  if (!connection_.registerVirtualObject(kAutomationPath, bus_object_.get(), QDBusConnection::SingleNode)) {
    error = "the object path " + std::string(kAutomationPath) + " is taken";
    return false;
  }
  registered_ = true;
  QDBusConnectionInterface* bus = connection_.interface();
  // Held from now on: no one can take it (no replacement), and it is given
  // back only when the server ends. Queued behind a program that holds it
  // now, it is ours when that one lets it go.
  connect(bus, &QDBusConnectionInterface::serviceRegistered, this, [this](const QString& name) {
    if (name != kAutomationService || holds_name_) return;
    holds_name_ = true;
    if (options_.report) options_.report(FormatText(kNameNowHeld, {kAutomationService}));
  });
  const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus->registerService(
      kAutomationService, QDBusConnectionInterface::QueueService, QDBusConnectionInterface::DontAllowReplacement);
  if (!reply.isValid()) {
    error = reply.error().message().toStdString();
    return false;
  }
  if (reply.value() == QDBusConnectionInterface::ServiceRegistered) {
    holds_name_ = true;
  } else if (!holds_name_ && options_.report) {
    const QString owner = bus->serviceOwner(kAutomationService).value();
    const uint pid = owner.isEmpty() ? 0 : bus->servicePid(owner).value();
    options_.report(FormatText(kNameTaken, {kAutomationService, pid != 0 ? std::to_string(pid) : std::string("?")}));
  }
  return true;
}

bool AutomationServer::RefuseWhileBusy(const QDBusMessage& message, const QDBusConnection& connection,
                                       bool& counted) {
  counted = false;
  if (!ChangesSomething(message)) return false;
  {
    const std::lock_guard lock(busy_mutex_);
    if (bound_client_.isEmpty() || message.service() != bound_client_) return false;
    if (waiting_calls_ == 0 && CommandsInProgress() == 0) {
      ++waiting_calls_;
      counted = true;
      return false;
    }
  }
  if (message.isReplyRequired())
    connection.send(message.createErrorReply(QString(kAutomationErrorPrefix) + kAutomationBusy, kAutomationBusyText));
  return true;
}

bool AutomationServer::Admits(const QString& client) const {
  if (object_ != nullptr) return client == client_;
  return !retiring_;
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
  if (retiring_) return;  // started for a client that has left: this morvis ends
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
  // The name stays: the next client's request comes here and is refused
  // until this client leaves.
  const std::lock_guard lock(busy_mutex_);
  bound_client_ = client_;
}

void AutomationServer::ClientLeft(const QString& client) {
  if (client != client_ || object_ == nullptr) return;
  watcher_->setWatchedServices({});
  object_.reset();
  client_.clear();
  {
    const std::lock_guard lock(busy_mutex_);
    bound_client_.clear();
  }
  // Free for the next client, unless this morvis ends with the one that left.
  if (!options_.client_left) return;
  retiring_ = true;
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

void AutomationServer::Dispatch(const QDBusMessage& message, bool counted) {
  CountedCall answered(busy_mutex_, waiting_calls_, counted);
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
  answered.Release();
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
