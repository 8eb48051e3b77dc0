#pragma once
// The automation object on the session bus (the introspection text, with
// the members and the rules for clients, is ui/resources/
// Morvis_beta.MORVIS_Auto.xml).
//
// Single use: the server asks for the bus name Morvis_beta.MORVIS_Auto
// (queued behind another morvis that holds it). The first client to call
// the object binds it: the server gives the name up, so the next client's
// call starts a new morvis through bus activation, and calls from any other
// client are refused. When the bound client leaves the bus its object dies
// with its authorisation; this morvis serves no one after that.
//
// Calls are taken off the bus and run one by one on the user-interface
// thread, between other user actions.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <functional>
#include <memory>
#include <string>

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
  bool Bind(const QDBusMessage& message);
  void ClientLeft(const QString& client);

  QDBusConnection connection_;
  Options options_;
  std::unique_ptr<AutomationBusObject> bus_object_;
  QDBusServiceWatcher* watcher_ = nullptr;
  std::shared_ptr<TMORVIS_Auto> object_;  // shared with the call that runs on it
  QString client_;
  bool used_ = false;
  bool registered_ = false;
};

}  // namespace morvis
