#pragma once
// The automation object on the session bus (the introspection text, with
// the members and the rules for clients, is ui/resources/
// Morvis_beta.MORVIS_Auto.xml).
//
// Single use: the server asks for the bus name Morvis_beta.MORVIS_Auto
// (queued behind another morvis that holds it). The first client whose Auth
// succeeds binds the object: the server gives the name up, so the next
// client's call starts a new morvis through bus activation, and calls from
// any other client are refused. Until then any client may read the
// properties and try Auth; nothing else it calls is authorised. When the
// bound client leaves the bus its object dies with its authorisation; this
// morvis serves no one after that.
//
// Calls are taken off the bus and run one by one on the user-interface
// thread, between other user actions. Auth is checked through an AuthGate:
// off that thread, one at a time, failures answered late.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "ui/automation/auth_gate.h"
#include "ui/automation/morvis_auto.h"

class QDBusServiceWatcher;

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
    /// Called when the bound client has left the bus.
    std::function<void()> client_left;
    /// How long failed Auth calls wait for their answer.
    AuthGate::Delays auth_delays;
  };

  AutomationServer(QDBusConnection connection, Options options, QObject* parent = nullptr);
  ~AutomationServer() override;

  /// Puts the object on the bus and asks for the name. False, with the
  /// bus's reason in `error`, when either was refused.
  bool Start(std::string& error);

  /// True while a client holds this morvis's object.
  bool HasClient() const { return object_ != nullptr; }
  /// The introspection text of the object (the two interfaces).
  static QString IntrospectionXml();

 private:
  friend class AutomationBusObject;
  void Dispatch(const QDBusMessage& message);
  QDBusMessage Answer(const QDBusMessage& message);
  QDBusMessage Property(const QDBusMessage& message);
  bool Admits(const QString& client) const;
  void StartAuth(const QDBusMessage& message);
  void Bind(const QString& client);
  void ClientLeft(const QString& client);

  QDBusConnection connection_;
  Options options_;
  std::unique_ptr<AutomationBusObject> bus_object_;
  QDBusServiceWatcher* watcher_ = nullptr;
  AuthGate* auth_gate_ = nullptr;
  std::shared_ptr<TMORVIS_Auto> object_;  // the bound client's; shared with the call that runs on it
  std::shared_ptr<TMORVIS_Auto> guest_;   // answers clients before anyone is bound: never authorised
  QString client_;
  bool used_ = false;
  bool registered_ = false;
};

}  // namespace morvis
