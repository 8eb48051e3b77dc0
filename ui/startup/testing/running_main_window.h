#pragma once
// What tests of the windows inside the running program stand on: the whole
// program started offscreen (RunningProgram), its main window and document,
// and command lines run as the console runs them.
#include <gtest/gtest.h>

#include <string>

#include "kernel/document/project/global_document.h"
#include "kernel/document/project/object_2d.h"
#include "ui/mainform/main_form.h"
#include "ui/startup/testing/running_program.h"

namespace morvis::testing {

class RunningMainWindowTest : public ::testing::Test {
 protected:
  /// The program started; with `show`, its main window shown at 1200 × 800.
  void StartProgram(bool show = true) {
    ASSERT_TRUE(run.Start());
    form = run.program.MainForm();
    document = GlobalDocument();
    if (!show) return;
    form->setGeometry(0, 0, 1200, 800);
    form->show();
  }
  void SetUp() override { StartProgram(); }

  /// One command line, journalled as the console journals it; its status,
  /// and its result text in `result` when asked for.
  int Run(const std::string& line, std::string* result = nullptr) {
    int status = -1;
    std::string text;
    document->Console.ExecCommand(document, line, status, 1, text);
    if (result != nullptr) *result = text;
    return status;
  }

  RunningProgram run;
  TMainForm* form = nullptr;
  Object_2D* document = nullptr;
};

}  // namespace morvis::testing
