#pragma once
// The whole windowed program started offscreen for one test: a program
// folder of its own with the shipped task types and plug-ins, its own
// settings, and message boxes answered from a queue and recorded instead of
// shown.
#include <QMessageBox>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "solving/config/testing/solving_test_environment.h"
#include "ui/shell/qt_user_services.h"
#include "ui/startup/morvis_program.h"
#include "ui/testing/gui_test_app.h"

namespace morvis::testing {

struct ShownBox {
  std::string caption;
  std::string text;
};

class RunningProgram {
 public:
  RunningProgram() {
    GuiApplication();
    environment.InstallShippedTasks();
    program.Services().SetMessageBoxRunner([this](QMessageBox& box) {
      boxes.push_back({box.windowTitle().toStdString(), box.text().toStdString()});
      if (!answers.empty()) {
        const QMessageBox::StandardButton answer = answers.front();
        answers.pop_front();
        return static_cast<int>(answer);
      }
      return static_cast<int>(box.standardButtons() & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok);
    });
  }
  ~RunningProgram() { program.ShutDown(); }

  bool Start(const std::vector<std::string>& arguments = {}) { return program.Start(arguments); }
  /// The mesher of the build in `programs` (its folder of programs), its
  /// switches and the shipped material base, put in this program's folder
  /// before Start, for tests that mesh for real.
  void InstallMesher(const std::filesystem::path& programs) {
    std::filesystem::copy_file(MORVIS_SHIPPED_TRIANGLE_INI, environment.solvers() / "triangle.ini");
    std::filesystem::copy_file(programs / "Materials.mb", environment.app_dir() / "Materials.mb",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::create_symlink(programs / "tri_main", environment.app_dir() / "tri_main");
  }
  std::string File(const std::string& name) const { return (environment.app_dir() / name).string(); }

  SolvingTestEnvironment environment;
  MorvisProgram program;
  std::vector<ShownBox> boxes;
  std::deque<QMessageBox::StandardButton> answers;
};

}  // namespace morvis::testing
