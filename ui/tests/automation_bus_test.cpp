// The automation object on a session bus of the test's own, driven by
// clients on connections of their own (threads of this test, or a second
// morvis started by the bus): commands and their results, authorisation,
// refusal while a command runs, one client at a time on a name held for
// the program's life, and bus activation.
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QMainWindow>
#include <chrono>
#include <fstream>
#include <thread>

#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/command/variables/variable_list.h"
#include "kernel/document/project/global_document.h"
#include "kernel/document/project/object_2d.h"
#include "platform/settings_store.h"
#include "ui/automation/automation_account.h"
#include "ui/automation/automation_program.h"
#include "ui/automation/automation_server.h"
#include "ui/mainform/main_form.h"
#include "ui/startup/testing/running_program.h"
#include "ui/tests/private_session_bus.h"

namespace morvis {
namespace {

using morvis::testing::PrivateSessionBus;
using Clock = std::chrono::steady_clock;

// One client: its own connection to the bus. Like any proxy of a bus
// binding, it asks once which connection owns the name (having the bus start
// one if none does) and then talks to that connection: after the first call
// the name moves on to the next morvis.
class BusClient {
 public:
  BusClient(const std::string& address, const char* name) : name_(name) {
    connection_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(QString::fromStdString(address), name));
    Bus().setTimeout(PrivateSessionBus::kServiceStartMs);
    if (!Bus().isServiceRegistered(kAutomationService)) Bus().startService(kAutomationService);
    owner_ = Bus().serviceOwner(kAutomationService).value();
  }
  ~BusClient() { Leave(); }

  QDBusMessage Call(const QString& member, const QVariantList& arguments = {},
                    const QString& interface = kAutomationInterface, const QString& to = {}) const {
    QDBusMessage call = QDBusMessage::createMethodCall(to.isEmpty() ? owner_ : to, kAutomationPath, interface, member);
    call.setArguments(arguments);
    return connection_->call(call, QDBus::Block, 60000);
  }
  QDBusPendingCall CallLater(const QString& member, const QVariantList& arguments) const {
    QDBusMessage call = QDBusMessage::createMethodCall(owner_, kAutomationPath, kAutomationInterface, member);
    call.setArguments(arguments);
    return connection_->asyncCall(call, 60000);
  }
  QVariant Property(const QString& interface, const QString& name) const {
    const QDBusMessage reply = Call("Get", {interface, name}, "org.freedesktop.DBus.Properties");
    return reply.arguments().value(0).value<QDBusVariant>().variant();
  }
  QDBusConnectionInterface& Bus() const { return *connection_->interface(); }
  void Leave() {
    if (!connection_) return;
    connection_.reset();
    QDBusConnection::disconnectFromBus(name_);
  }

 private:
  QString name_;
  std::unique_ptr<QDBusConnection> connection_;
  QString owner_;  // the unique name of the morvis this client talks to
};

// Runs `client` on a thread of its own while this thread serves the bus.
void AsClient(const std::function<void()>& client) {
  std::atomic<bool> done = false;
  std::thread thread([&] {
    client();
    done = true;
  });
  while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  thread.join();
}

// Serves the bus until `condition` holds or `seconds` have passed.
bool ServeUntil(const std::function<bool()>& condition, int seconds = 10) {
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  while (!condition() && Clock::now() < end) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return condition();
}

// Short waits after failed Auth calls, so that the tests stay quick.
constexpr AuthDelays kDelays{std::chrono::milliseconds(100), std::chrono::milliseconds(400)};

// "<XML DEFAULT="n" > </XML>": the result of KP.
std::string KpResult(int index) { return "<XML DEFAULT=\"" + std::to_string(index) + "\" > </XML>"; }
std::string ScalarXmlOf(const std::string& value) { return "<XML DEFAULT=\"" + value + "\" > </XML>"; }

class AutomationBusTest : public ::testing::Test {
 protected:
  AutomationBusTest() : bus(PrivateSessionBus::ForThisProgram()) {
    EXPECT_TRUE(run.Start());
    StoreAutomationAccount("robot", "secret", 3);
    AutomationServer::Options options;
    options.auth_delays = kDelays;
    options.report = [this](const std::string& line) { reports.push_back(line); };
    server = std::make_unique<AutomationServer>(QDBusConnection::connectToBus(QString::fromStdString(bus.address()),
                                                                              "morvis-under-test"),
                                                options);
    std::string error;
    EXPECT_TRUE(server->Start(error)) << error;
    EXPECT_TRUE(server->HoldsName());
  }
  ~AutomationBusTest() override {
    server.reset();
    QDBusConnection::disconnectFromBus("morvis-under-test");
  }
  int Vertices() const { return GlobalDocument()->Vertices.Count(); }
  QString ServerName() const {
    return QDBusConnection(QDBusConnection::connectToBus(QString::fromStdString(bus.address()), "morvis-under-test"))
        .baseService();
  }

  PrivateSessionBus& bus;
  morvis::testing::RunningProgram run;
  std::unique_ptr<AutomationServer> server;
  std::vector<std::string> reports;
};

TEST_F(AutomationBusTest, AClientRunsKpAndReadsStatusAndResult) {
  const int vertices = Vertices();
  QDBusMessage auth, kp, help, quote;
  QString version, introspection;
  AsClient([&] {
    BusClient client(bus.address(), "client");
    version = client.Property(kAutomationInterface, "VERSION").toString();
    auth = client.Call("Auth", {"robot", "secret"});
    kp = client.Call("RunCommand", {"KP,1,2"});
    help = client.Call("RunCommand", {"HELP,KP"});
    quote = client.Call("SetPLANEVAR", {"Q", "a\"b"});
    introspection =
        client.Call("Introspect", {}, "org.freedesktop.DBus.Introspectable").arguments().value(0).toString();
  });
  EXPECT_EQ(version, "8.1.20");
  EXPECT_EQ(auth.arguments(), (QVariantList{true}));
  ASSERT_EQ(kp.type(), QDBusMessage::ReplyMessage) << kp.errorName().toStdString() << ": " << kp.errorMessage().toStdString();
  EXPECT_EQ(kp.signature(), "ssi");
  EXPECT_EQ(kp.arguments(), (QVariantList{QString::fromStdString(KpResult(vertices)), "", 0}));
  ASSERT_EQ(Vertices(), vertices + 1);
  EXPECT_EQ(GlobalDocument()->Vertices.GetItem(vertices)->X, 1);
  // One command's help, as the console shows it for SYNTAX.
  ASSERT_EQ(help.arguments().size(), 3);
  EXPECT_EQ(help.arguments().at(2), 1);
  EXPECT_TRUE(help.arguments().at(1).toString().startsWith("Command Syntax:\r\nKP, X, Y, Z=0"));
  // A value DEF refuses is refused here too, and nothing is stored.
  EXPECT_EQ(quote.errorName(), "Morvis_beta.Error.Failed");
  EXPECT_EQ(VariableList().IndexOf("Q"), -1);
  EXPECT_TRUE(introspection.contains("<interface name=\"Morvis_beta.IMORVIS_Auto\">"));
  EXPECT_TRUE(introspection.contains("<interface name=\"Morvis_beta.IMORVIS_About\">"));
}

TEST_F(AutomationBusTest, WithoutAuthorisationVariablesAreAnErrorAndCommandsFail) {
  QDBusMessage wrong, variable, planevar, command, about;
  AsClient([&] {
    BusClient client(bus.address(), "client");
    wrong = client.Call("Auth", {"robot", "guess"});
    variable = client.Call("GetVARIABLE", {"X"});
    planevar = client.Call("SetPLANEVAR", {"X", "5"});
    command = client.Call("RunCommand", {"KP,1,2"});
    about = client.Call("Get", {kAboutInterface, "Description"}, "org.freedesktop.DBus.Properties");
  });
  EXPECT_EQ(wrong.arguments(), (QVariantList{false}));
  for (const QDBusMessage& refused : {variable, planevar}) {
    EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(refused.errorName(), "Morvis_beta.Error.NotAuthorised");
  }
  ASSERT_EQ(command.arguments().size(), 3);
  EXPECT_EQ(command.arguments().at(2), 2);
  EXPECT_EQ(about.arguments().value(0).value<QDBusVariant>().variant(), "Управляющая оболочка пакета MORVIS");
}

TEST_F(AutomationBusTest, ASecondCommandWhileOneRunsIsRefused) {
  const int vertices = Vertices();
  QDBusMessage first, second, after;
  AsClient([&] {
    BusClient client(bus.address(), "client");
    client.Call("Auth", {"robot", "secret"});
    QDBusPendingCall waiting = client.CallLater("RunCommand", {"WAIT,1.5"});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    second = client.Call("RunCommand", {"KP,5,5"});
    waiting.waitForFinished();
    first = waiting.reply();
    after = client.Call("RunCommand", {"KP,6,6"});
  });
  EXPECT_EQ(second.type(), QDBusMessage::ErrorMessage);
  EXPECT_EQ(second.errorName(), "Morvis_beta.Error.Busy");
  ASSERT_EQ(first.type(), QDBusMessage::ReplyMessage) << first.errorMessage().toStdString();
  EXPECT_EQ(first.arguments().value(2), 0);
  EXPECT_EQ(after.arguments().value(2), 0);
  ASSERT_EQ(Vertices(), vertices + 1);  // KP,6,6 only
  EXPECT_EQ(GlobalDocument()->Vertices.GetItem(vertices)->X, 6);
}

// A command that holds the user-interface thread (as a long mesh does, never
// looking at the windows): a second call that would change something is
// refused at once, not queued behind it; reads wait and are answered.
TEST_F(AutomationBusTest, ACallWhileACommandHoldsTheProgramIsRefusedAtOnce) {
  DeclareCommand("HOLD");
  RegisterCommandMethod("HOLD", [](tCommandParametersList&, int&, std::string&, std::string&, int, std::string&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    return kCommandDone;
  });
  const int vertices = Vertices();
  QDBusMessage held, second, planevar, read;
  std::chrono::milliseconds answered_in{0};
  AsClient([&] {
    BusClient client(bus.address(), "client");
    client.Call("Auth", {"robot", "secret"});
    QDBusPendingCall holding = client.CallLater("RunCommand", {"HOLD"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto sent = Clock::now();
    second = client.Call("RunCommand", {"KP,5,5"});
    planevar = client.Call("SetPLANEVAR", {"V", "1"});
    answered_in = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent);
    read = client.Call("GetPLANEVAR", {"V"});
    holding.waitForFinished();
    held = holding.reply();
  });
  EXPECT_EQ(second.errorName(), "Morvis_beta.Error.Busy");
  EXPECT_EQ(planevar.errorName(), "Morvis_beta.Error.Busy");
  EXPECT_LT(answered_in, std::chrono::milliseconds(700));  // not after HOLD's 1.5 s
  EXPECT_EQ(read.type(), QDBusMessage::ReplyMessage) << read.errorMessage().toStdString();
  EXPECT_EQ(held.arguments().value(2), 0) << held.errorMessage().toStdString();
  EXPECT_EQ(Vertices(), vertices);
  EXPECT_EQ(VariableList().IndexOf("V"), -1);
}

// Both variable writes refuse what DEF refuses, with DEF's message, and a
// refused write leaves the variable as commands read it.
TEST_F(AutomationBusTest, VariableWritesRefuseWhatDefRefuses) {
  struct Case {
    const char* member;
    QString name, value;
    const char* refusal;  // "" when stored
  };
  const Case cases[] = {
      {"SetVARIABLE", "Q", "a\"b", "Текст переменной Q недопустим"},
      {"SetVARIABLE", "Q", QString(100000, '<'), "Текст переменной Q недопустим"},
      {"SetVARIABLE", "Q", "<XML DEFAULT=\"\" > </XML>", "Параметр VALUE не задан"},
      {"SetVARIABLE", "Q", "<XML DEFAULT=\" \" > </XML>", "Параметр VALUE не задан"},
      {"SetPLANEVAR", "Q", "a\"b", "недопустимо: кавычка (\") не может быть записана в переменную"},
      {"SetPLANEVAR", "Q", " ", "Параметр VALUE не задан"},
      {"SetPLANEVAR", "", "5", "Параметр NAME не задан"},
      {"SetVARIABLE", "Q", "<XML DEFAULT=\"4\"><P></P></XML>", ""},
      {"SetPLANEVAR", "Q", "4", ""},
  };
  std::vector<QDBusMessage> writes, evals;
  QDBusMessage def;
  AsClient([&] {
    BusClient client(bus.address(), "client");
    client.Call("Auth", {"robot", "secret"});
    def = client.Call("RunCommand", {"DEF,Q,A\"B"});
    for (const Case& c : cases) {
      client.Call("SetPLANEVAR", {"Q", "7"});
      writes.push_back(client.Call(c.member, {c.name, c.value}));
      evals.push_back(client.Call("RunCommand", {"$Z=EVAL,Q+1"}));
    }
  });
  ASSERT_EQ(def.arguments().size(), 3);
  EXPECT_EQ(def.arguments().at(2), 2);
  EXPECT_TRUE(def.arguments().at(1).toString().contains("недопустимо: кавычка (\") не может быть записана в переменную"));
  ASSERT_EQ(writes.size(), std::size(cases));
  for (size_t i = 0; i < writes.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::string(c.member) + " " + c.value.left(20).toStdString());
    if (*c.refusal != '\0') {
      EXPECT_EQ(writes[i].errorName(), "Morvis_beta.Error.Failed");
      EXPECT_TRUE(writes[i].errorMessage().contains(QString::fromUtf8(c.refusal))) << writes[i].errorMessage().toStdString();
    } else {
      EXPECT_EQ(writes[i].type(), QDBusMessage::ReplyMessage) << writes[i].errorMessage().toStdString();
    }
    // The variable still has a value for commands: the one written, or 7.
    ASSERT_EQ(evals[i].arguments().size(), 3);
    EXPECT_EQ(evals[i].arguments().at(2), 0) << evals[i].arguments().at(1).toString().toStdString();
    EXPECT_EQ(evals[i].arguments().at(0).toString().toStdString(), ScalarXmlOf(*c.refusal != '\0' ? "8" : "5"));
  }
  EXPECT_EQ(VariableList().IndexOf(""), -1);
}

// Only a successful Auth binds: a client that only reads properties, or
// guesses, leaves this morvis to the next one. The bound client has it to
// itself until it leaves the bus; then the next client may bind. The name
// stays with this morvis all the while: no other program can take it and
// be sent the next client's password.
TEST_F(AutomationBusTest, TheFirstClientToAuthoriseHasThisMorvisUntilItLeaves) {
  const QString server_name = ServerName();
  BusClient idle(bus.address(), "idle");
  QVariant version;
  QDBusMessage command, guess;
  AsClient([&] {
    version = idle.Property(kAutomationInterface, "STATUS");
    command = idle.Call("RunCommand", {"KP,1,2"});
    guess = idle.Call("Auth", {"robot", "guess"});
  });
  EXPECT_EQ(version, true);
  EXPECT_EQ(command.arguments().value(2), 2);
  EXPECT_EQ(guess.arguments(), (QVariantList{false}));
  EXPECT_FALSE(server->HasClient());

  QString owner_after;
  QDBusConnectionInterface::RegisterServiceReply taken = QDBusConnectionInterface::ServiceRegistered;
  QDBusMessage auth, second, idle_again;
  BusClient first(bus.address(), "first");
  AsClient([&] {
    auth = first.Call("Auth", {"robot", "secret"});
    owner_after = first.Bus().serviceOwner(kAutomationService).value();
    BusClient other(bus.address(), "second");
    second = other.Call("GetVARIABLE", {"X"}, kAutomationInterface, server_name);
    idle_again = idle.Call("Get", {kAutomationInterface, "STATUS"}, "org.freedesktop.DBus.Properties");
    // Another program of the same user asks for the name.
    taken = other.Bus()
                .registerService(kAutomationService, QDBusConnectionInterface::DontQueueService,
                                 QDBusConnectionInterface::AllowReplacement)
                .value();
  });
  EXPECT_EQ(auth.arguments(), (QVariantList{true}));
  EXPECT_EQ(owner_after, server_name);
  EXPECT_EQ(taken, QDBusConnectionInterface::ServiceNotRegistered);
  EXPECT_EQ(second.errorName(), "Morvis_beta.Error.InUse");
  EXPECT_EQ(idle_again.errorName(), "Morvis_beta.Error.InUse");
  EXPECT_TRUE(server->HasClient());

  idle.Leave();
  first.Leave();
  EXPECT_TRUE(ServeUntil([&] { return !server->HasClient(); }));
  // Free again: the next client is answered, authorises and runs commands.
  const int vertices = Vertices();
  QDBusMessage before_auth, next_auth, kp;
  QString owner_later;
  AsClient([&] {
    BusClient third(bus.address(), "third");
    owner_later = third.Bus().serviceOwner(kAutomationService).value();
    before_auth = third.Call("GetVARIABLE", {"X"});
    next_auth = third.Call("Auth", {"robot", "secret"});
    kp = third.Call("RunCommand", {"KP,7,7"});
  });
  EXPECT_EQ(owner_later, server_name);
  EXPECT_EQ(before_auth.errorName(), "Morvis_beta.Error.NotAuthorised");
  EXPECT_EQ(next_auth.arguments(), (QVariantList{true}));
  EXPECT_EQ(kp.arguments().value(2), 0) << kp.errorMessage().toStdString();
  EXPECT_EQ(Vertices(), vertices + 1);
  EXPECT_TRUE(reports.empty());
}

// A name held by another program at start: the server says so, with the
// holder's process, waits for the name and takes it when it is let go.
TEST_F(AutomationBusTest, ANameHeldAtStartIsReportedAndTakenWhenLetGo) {
  server.reset();  // the fixture's server gives the name back
  QDBusConnection squatter = QDBusConnection::connectToBus(QString::fromStdString(bus.address()), "squatter");
  ASSERT_EQ(squatter.interface()->registerService(kAutomationService).value(),
            QDBusConnectionInterface::ServiceRegistered);
  AutomationServer::Options options;
  options.report = [this](const std::string& line) { reports.push_back(line); };
  AutomationServer waiting(QDBusConnection::connectToBus(QString::fromStdString(bus.address()), "morvis-under-test"),
                           options);
  std::string error;
  ASSERT_TRUE(waiting.Start(error)) << error;
  EXPECT_FALSE(waiting.HoldsName());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("is held by another program (process " + std::to_string(getpid()) + ")"),
            std::string::npos)
      << reports[0];

  squatter.interface()->unregisterService(kAutomationService);
  EXPECT_TRUE(ServeUntil([&] { return waiting.HoldsName(); }));
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(reports[1].find("is now held by this MORVIS"), std::string::npos) << reports[1];
  QDBusConnection::disconnectFromBus("squatter");
}

// Guessing is slow: each failed Auth is answered later than the one before,
// a second Auth meanwhile is refused, and the windows and the bus go on
// while a key is derived or a failure waits.
TEST_F(AutomationBusTest, FailedAuthsAreAnsweredLaterEachTimeWithoutHoldingUpTheProgram) {
  std::vector<std::chrono::milliseconds> took;
  QDBusMessage parallel, final_auth;
  bool status_while_checking = false, auth_done_before_status = true;
  BusClient client(bus.address(), "guesser");
  BusClient other(bus.address(), "other");
  AsClient([&] {
    for (int guess = 0; guess < 4; ++guess) {
      const auto start = Clock::now();
      client.Call("Auth", {"robot", "guess"});
      took.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start));
    }
  });
  StoreAutomationAccount("robot", "secret", 400000);  // a key that takes a while to derive
  AsClient([&] {
    QDBusPendingCall pending = client.CallLater("Auth", {"robot", "secret"});
    parallel = other.Call("Auth", {"robot", "secret"});
    status_while_checking = other.Property(kAutomationInterface, "STATUS").toBool();
    auth_done_before_status = pending.isFinished();
    pending.waitForFinished();
    final_auth = pending.reply();
  });
  const std::chrono::milliseconds waits[] = {kDelays.first, 2 * kDelays.first, kDelays.longest, kDelays.longest};
  ASSERT_EQ(took.size(), 4u);
  for (size_t i = 0; i < took.size(); ++i) EXPECT_GE(took[i], waits[i]) << "guess " << i + 1;
  EXPECT_EQ(parallel.errorName(), "Morvis_beta.Error.Busy");
  EXPECT_TRUE(status_while_checking);
  EXPECT_FALSE(auth_done_before_status);
  EXPECT_EQ(final_auth.arguments(), (QVariantList{true}));
}

TEST(ProgramAutomation, ClosingTheMainWindowWhileAClientDrivesItAsksFirst) {
  PrivateSessionBus& bus = PrivateSessionBus::ForThisProgram();
  morvis::testing::RunningProgram run;
  ASSERT_TRUE(run.Start());
  StoreAutomationAccount("robot", "secret", 3);
  const ProgramAutomation automation(run.program.MainForm(), false);
  ASSERT_NE(automation.Server(), nullptr);
  BusClient client(bus.address(), "driver");
  AsClient([&] { client.Call("Auth", {"robot", "secret"}); });
  ASSERT_TRUE(automation.Server()->HasClient());

  run.answers.push_back(QMessageBox::No);
  run.program.MainForm()->close();
  ASSERT_EQ(run.boxes.size(), 1u);
  EXPECT_NE(run.boxes[0].text.find("Закрыть МОРВИС?"), std::string::npos);
  EXPECT_TRUE(run.program.MainForm()->isVisible());
  client.Leave();
  ASSERT_TRUE(ServeUntil([&] { return !automation.Server()->HasClient(); }));
  run.program.MainForm()->close();
  EXPECT_EQ(run.boxes.size(), 1u);  // no client, no question
}

// The bus starts a morvis for a client that asks for the name when no
// morvis holds it; that morvis serves its client alone and ends when it
// leaves, and the next client gets a morvis of its own.
TEST(BusActivation, EachClientInTurnGetsAMorvisOfItsOwn) {
  morvis::testing::SolvingTestEnvironment environment;
  environment.InstallShippedTasks();
  morvis::testing::TempDir services;
  services.Write("Morvis_beta.MORVIS_Auto.service",
                 "[D-BUS Service]\nName=Morvis_beta.MORVIS_Auto\nExec=\"" MORVIS_PROGRAM "\" --automation\n");
  const std::string settings = (environment.app_dir() / "activation-settings.ini").string();
  SetSettingsFile(settings);
  StoreAutomationAccount("robot", "secret", 3);
  SetSettingsFile({});
  PrivateSessionBus bus(services.path(), {{"QT_QPA_PLATFORM", "offscreen"},
                                          {"MORVIS_APP_DIR", environment.app_dir().string()},
                                          {"MORVIS_SETTINGS", settings}});

  // Nothing of this test process serves the bus: plain blocking calls.
  struct Seen {
    bool authorised = false;
    QVariantList kp;
    uint pid = 0;
  };
  auto drive = [](Seen& seen, BusClient& client) {
    seen.authorised = client.Call("Auth", {"robot", "secret"}).arguments().value(0).toBool();
    seen.kp = client.Call("RunCommand", {"KP,1,2"}).arguments();
    seen.pid = client.Bus().servicePid(kAutomationService).value();
  };
  auto gone = [](uint pid) {
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (kill(static_cast<pid_t>(pid), 0) == 0 && Clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return kill(static_cast<pid_t>(pid), 0) != 0;
  };
  BusClient first(bus.address(), "first");
  Seen a, b;
  drive(a, first);
  EXPECT_TRUE(a.authorised);
  ASSERT_EQ(a.kp.size(), 3);
  EXPECT_EQ(a.kp.at(2), 0);
  ASSERT_NE(a.pid, 0u);
  // While the first client holds it, the name stays with its morvis, and
  // another client is told to wait.
  {
    BusClient other(bus.address(), "other");
    EXPECT_EQ(other.Bus().servicePid(kAutomationService).value(), a.pid);
    EXPECT_EQ(other.Call("Auth", {"robot", "secret"}).errorName(), "Morvis_beta.Error.InUse");
  }
  first.Leave();
  EXPECT_TRUE(gone(a.pid)) << "the first morvis outlived its client";

  BusClient second(bus.address(), "second");
  drive(b, second);
  EXPECT_TRUE(b.authorised);
  EXPECT_NE(b.pid, a.pid);
  // Each fresh project gets vertex 1: the two clients did not share a document.
  EXPECT_EQ(a.kp, b.kp);
  second.Leave();
  EXPECT_TRUE(gone(b.pid));
}

}  // namespace
}  // namespace morvis
