#pragma once
// The automation object on the session bus (the introspection text, with
// the members and the rules for clients, is ui/resources/
// Morvis_beta.MORVIS_Auto.xml).
//
// One client at a time: the server holds the bus name
// Morvis_beta.MORVIS_Auto for its whole life (queued behind a program that
// holds it at start, which the log and the warnings log are told), so no
// other program can take the name and be sent a client's password. The
// first client whose Auth succeeds binds the object; calls from any other
// client are refused (InUse) until the bound client leaves the bus, when
// the object dies with its authorisation and the next client may bind.
// Until then any client may read the properties and try Auth; nothing else
// it calls is authorised. A morvis started for one client (client_left set)
// ends with it and serves no one after it.
//
// Calls are taken off the bus and run one by one on the user-interface
// thread, between other user actions. A RunCommand or a variable write of
// the bound client while a command runs is answered Busy at once from the
// bus's own thread, even when the command holds the user-interface thread.
// Auth is checked through an AuthGate: off that thread, one at a time,
// failures answered late.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "ui/automation/auth_gate.h"
#include "ui/automation/morvis_auto.h"

class QDBusServiceWatcher;
class QThread;

namespace morvis {

inline constexpr const char* kAutomationService = "Morvis_beta.MORVIS_Auto";
inline constexpr const char* kAutomationPath = "/MORVIS_Auto";
inline constexpr const char* kAutomationInterface = "Morvis_beta.IMORVIS_Auto";
inline constexpr const char* kAboutInterface = "Morvis_beta.IMORVIS_About";
inline constexpr const char* kAutomationErrorPrefix = "Morvis_beta.Error.";

class AutomationBusObject;

class AutomationServer : public QObject {
  Q_OBJECT

 public:
  struct Options {
    /// Shows the about box modally (ShowAboutBox).
    TMORVIS_Auto::AboutBox about_box;
    /// Called when the bound client has left the bus: the program ends with
    /// its client (nobody binds after it). Unset, the next client may bind.
    std::function<void()> client_left;
    /// Says what a user should know: the bus name held by another program
    /// at start, and taken over later.
    std::function<void(const std::string&)> report;
    /// How long failed Auth calls wait for their answer.
    AuthGate::Delays auth_delays;
  };

  AutomationServer(QDBusConnection connection, Options options, QObject* parent = nullptr);
  ~AutomationServer() override;

  /// Puts the object on the bus and asks for the name. False, with the
  /// bus's reason in `error`, when either was refused. When another program
  /// holds the name, the server waits for it in the bus's queue and says so
  /// (and who holds it) through Options::report; the return is then true.
  bool Start(std::string& error);
  /// The server holds the bus name.
  bool HoldsName() const { return holds_name_; }

  /// True while a client holds this morvis's object.
  bool HasClient() const { return object_ != nullptr; }
  /// The introspection text of the object (the two interfaces).
  static QString IntrospectionXml();

 private:
  friend class AutomationBusObject;
  /// On the bus's thread: a call of the bound client that would change
  /// something while a command runs (or another such call waits): true when
  /// it has been answered Busy. Otherwise `counted` says whether the call
  /// counts as waiting until Dispatch has answered it.
  bool RefuseWhileBusy(const QDBusMessage& message, const QDBusConnection& connection, bool& counted);
  void Dispatch(const QDBusMessage& message, bool counted);
  QDBusMessage Answer(const QDBusMessage& message);
  QDBusMessage Property(const QDBusMessage& message);
  bool Admits(const QString& client) const;
  void StartAuth(const QDBusMessage& message);
  void Bind(const QString& client);
  void ClientLeft(const QString& client);

  QDBusConnection connection_;
  Options options_;
  std::unique_ptr<AutomationBusObject> bus_object_;
  std::unique_ptr<QThread> bus_thread_;  // where bus_object_ takes the messages
  QDBusServiceWatcher* watcher_ = nullptr;
  AuthGate* auth_gate_ = nullptr;
  std::shared_ptr<TMORVIS_Auto> object_;  // the bound client's; shared with the call that runs on it
  std::shared_ptr<TMORVIS_Auto> guest_;   // answers clients before anyone is bound: never authorised
  QString client_;
  bool retiring_ = false;  // the bound client of a morvis started for it has left
  bool registered_ = false;
  bool holds_name_ = false;
  // What the bus's thread knows: the bound client and its calls not yet answered.
  std::mutex busy_mutex_;
  QString bound_client_;
  int waiting_calls_ = 0;
};

}  // namespace morvis
