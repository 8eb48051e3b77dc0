#pragma once
// What window tests of whole projects stand on: command files in the
// program folder, the console's "Из файла ...", the menu's items by their
// texts, the questions asked; and a small project solved for real with the
// package's mesher and static axisymmetric solver.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "kernel/command/execution/command_executor.h"
#include "kernel/command/xml/xml_helpers.h"
#include "platform/case_path.h"
#include "ui/shell/console_model.h"
#include "ui/shell/mv_console.h"
#include "ui/startup/testing/running_main_window.h"

namespace morvis::testing {

inline constexpr const char* kDiscardQuestion = "Текущая задача будет удалена из памяти. Продолжить?";

/// The bytes of a file found in any letter case, as the commands find it
/// ("" when there is none): to see whether a save touched it.
inline std::string FileBytesNoCase(const std::string& file) { return ReadFileNoCase(file).value_or(""); }

class WindowProjectTest : public RunningMainWindowTest {
 protected:
  /// A command file in the program folder.
  std::string CommandFile(const std::string& name, const std::string& text) {
    const std::string file = run.File(name);
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  /// "Из файла ..." of the console with the file chosen.
  void FromFile(const std::string& file) { run.program.Console()->model().RunCommandFile(file); }
  /// A menu item by its path of texts, "Файл/Новая задача/Плоская".
  QAction* MenuItem(const std::string& path) {
    QList<QAction*> items = form->menuBar()->actions();
    QAction* found = nullptr;
    for (const QString& text : QString::fromStdString(path).split('/')) {
      found = nullptr;
      for (QAction* item : items)
        if (item->text().remove('&') == text) found = item;
      if (found == nullptr) return nullptr;
      items = found->menu() ? found->menu()->actions() : QList<QAction*>{};
    }
    return found;
  }
  /// Runs `attempt` once, from the event processing of the command `start`
  /// begins, as soon as `ready` holds (polled every `poll_ms`; 0: at every
  /// look the command takes at the windows' events).
  void WhileRunning(const std::function<void()>& start, const std::function<bool()>& ready,
                    const std::function<void()>& attempt, int poll_ms = 10) {
    bool attempted = false;
    QTimer poll;
    poll.setInterval(poll_ms);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (attempted || CommandsInProgress() == 0 || !ready()) return;
      attempted = true;
      attempt();
    });
    poll.start();
    start();
    poll.stop();
    EXPECT_TRUE(attempted) << "the command ended before anything was tried";
  }
  /// How many boxes have asked `question` so far.
  int Asked(const std::string& question = kDiscardQuestion) const {
    int asked = 0;
    for (const ShownBox& box : run.boxes) asked += box.text == question;
    return asked;
  }
};

class SolvedDiskTest : public WindowProjectTest {
 protected:
  void SetUp() override {
    InstallPrograms(std::chrono::milliseconds(0));
    StartProgram();
  }
  /// The mesher and the static axisymmetric solver in the program folder;
  /// with a delay, a stand-in for the solver that waits that long before it
  /// runs the real one (a solve long enough to do something meanwhile).
  void InstallPrograms(std::chrono::milliseconds solver_delay) {
    const std::filesystem::path programs = MORVIS_PROGRAM_DIR;
    run.InstallMesher(programs);
    const std::filesystem::path solver = run.environment.app_dir() / "piezoaxi";
    if (solver_delay.count() == 0) {
      std::filesystem::create_symlink(programs / "piezoaxi", solver);
      return;
    }
    std::ofstream(solver) << "#!/bin/sh\nsleep " << solver_delay.count() / 1000.0 << "\nexec '"
                          << (programs / "piezoaxi").string() << "' \"$@\"\n";
    std::filesystem::permissions(solver, std::filesystem::perms::owner_all);
  }
  /// A PZT-4 disk 20 mm across and 2 mm thick between electrodes at 0 and
  /// 100 V, held against rigid motion only: the field in it is uniform, so
  /// the potential halfway up is 50 V whatever the material's constants.
  /// Saved, so that the project loaded from it has nothing unsaved. Key
  /// point 2 is at (10, 0) mm.
  std::string SavedDisk() {
    const std::string file = run.File("disk.sdo");
    for (const char* line :
         {"NEWFILE", "SSOL,STATSYMM", "SETSOLVOPT,OMEGA,0", "UNITS,MM", "KP,0,0", "KP,10,0", "KP,10,2", "KP,0,2",
          "LINEKP,1,2", "LINEKP,2,3", "LINEKP,3,4", "LINEKP,4,1", "ADDAREA,5,1,MATERIAL=PZT-4", "MV,1,UN_S1,0",
          "MV,1,UN_S2,0", "MV,4,UN_S1,0", "MV,4,UN_S2,0", "MV,1,PHI_S1,0", "MV,3,PHI_S1,100"})
      EXPECT_EQ(Run(line), 0) << line;
    EXPECT_EQ(Run("SAVEFILE," + file), 0);
    return file;
  }
  /// The potential halfway up the disk, or nothing while there is no solution.
  std::optional<double> MidPotential() {
    std::string result;
    if (Run("VALUE,5,1,R=2", &result) != 0) return std::nullopt;
    return std::strtod(GetXMLAttr(result, "DEFAULT").c_str(), nullptr);
  }
};

}  // namespace morvis::testing
