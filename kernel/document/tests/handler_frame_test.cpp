// The frame every command handler runs in: it empties the outputs, checks for
// the open document when the handler asks for one (so the cases need a real
// document) and turns failures into status 2.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/command_parameters.h"
#include "kernel/document/project/object_2d.h"

namespace morvis {
namespace {

// Handlers for the frame cases: each leaves a trace of having run.
bool handler_ran = false;
int Works(tCommandParametersList&, int&, std::string& message, std::string&, int, std::string&) {
  handler_ran = true;
  message = "done";
  return kCommandDone;
}
int ReadsABadValue(tCommandParametersList&, int&, std::string&, std::string& undo, int, std::string&) {
  handler_ran = true;
  undo = "INVERSE";  // written before the value failed: it stands
  throw BadParameter();
}
int AsksForAnUndeclaredParameter(tCommandParametersList& parameters, int&, std::string&, std::string&, int,
                                 std::string&) {
  handler_ran = true;
  parameters.Value("NOPE");
  return kCommandDone;
}
int RunsAndThrows(tCommandParametersList&, int&, std::string&, std::string&, int, std::string&) {
  handler_ran = true;
  throw std::runtime_error("boom");
}

TEST(HandlerFrame, ClearsChecksTheDocumentAndTurnsFailuresIntoStatusTwo) {
  struct Case {
    const char* what;
    HandlerFrame frame;
    bool document_open;
    CommandProc handler;
    int status;
    const char* message;
    int flags;
    const char* undo;
    bool runs;
    const char* result = "";
  };
  const auto failure = [](const std::exception& e) { return std::string("failed: ") + e.what(); };
  const Case cases[] = {
      {"plain", {}, false, Works, kCommandDone, "done", 0, "", true},
      {"declared flags", {.flags = 5}, false, Works, kCommandDone, "done", 5, "", true},
      {"keeps the caller's result", {.keeps_result = true}, false, Works, kCommandDone, "done", 0, "", true,
       "stale"},
      {"no document", {.flags = 2, .no_document = "none open"}, false, Works, kCommandFailed, "none open", 2, "",
       false},
      {"document open", {.no_document = "none open"}, true, Works, kCommandDone, "done", 0, "", true},
      {"bad value", {.flags = 3}, false, ReadsABadValue, kCommandFailed, "Неверный параметер", 3, "INVERSE", true},
      {"missing parameter", {}, false, AsksForAnUndeclaredParameter, kCommandFailed, "Неверный параметер", 0, "",
       true},
      {"exception with a failure text", {.failure = failure}, false, RunsAndThrows, kCommandFailed, "failed: boom",
       0, "", true},
  };
  Object_2D document;
  tCommandParametersList parameters;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tMVCommanProc handler("H", c.handler, c.frame);
    CurrentDocument = c.document_open ? &document : nullptr;
    handler_ran = false;
    int flags = -1;
    std::string message = "stale", undo = "stale", result = "stale";
    EXPECT_EQ(handler.Execute(parameters, flags, message, undo, 0, result), c.status);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(flags, c.flags);
    EXPECT_EQ(undo, c.undo);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(handler_ran, c.runs);
  }
  CurrentDocument = nullptr;

  // Without a failure text the exception goes on to the executor, which
  // reports the handler as not properly implemented.
  tMVCommanProc throwing("T", RunsAndThrows);
  int flags = 0;
  std::string message, undo, result;
  EXPECT_THROW(throwing.Execute(parameters, flags, message, undo, 0, result), std::runtime_error);
}

}  // namespace
}  // namespace morvis
