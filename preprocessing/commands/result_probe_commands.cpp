// VALUE and ELEV: a result of the solved task at a point and along a segment.
#include "kernel/command/execution/current_document.h"
#include "kernel/command/xml/mxml.h"
#include "kernel/command/xml/xml_helpers.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/global/result_names.h"
#include "kernel/global/view_options.h"
#include "preprocessing/commands/command_support.h"
#include "preprocessing/commands/preprocessor_commands.h"
#include "preprocessing/commands/result_probe.h"

namespace morvis {
namespace {

constexpr const char* kNotSolved = "Task not solved yet";
// Slots from here on hold the post-processor's fields.
constexpr int kFirstFieldSlot = 9;

// A post-processor field belongs to the step it was computed for: once
// another step, mode or solution is loaded the slot still holds the old
// values, and the view no longer offers it. Probing it then would give
// another step's field as this one's.
bool FieldOfAnotherStep(int slot, std::string& message) {
  if (slot < kFirstFieldSlot || ViewOptions().AvailableResults[static_cast<std::size_t>(slot)]) return false;
  message = std::string("Result ") + kResultNames[static_cast<std::size_t>(slot)] +
            " is not computed for the solution or step loaded now: run POSTPROC first";
  return true;
}
// Points of an elevation; a bound keeps a typing slip from filling the memory.
constexpr int kMaxElevationSteps = 1000000;

}  // namespace

int Cmd_VALUE(tCommandParametersList& parameters, int&, std::string& message, std::string&, int, std::string& result) {
  Object_2D* document = CurrentDocument;
  if (!document->Meshed || !document->Solved) {
    message = kNotSolved;
    return kCommandFailed;
  }
  const long double x = RealParameter(parameters, "X");
  const long double y = RealParameter(parameters, "Y");
  // Slot 0 is u (u_r): every result a probe can read is 0..32.
  const int slot = IntegerInRange(parameters, "R", 0, 32);
  if (FieldOfAnotherStep(slot, message)) return kCommandFailed;
  bool found = false;
  const long double value = InterpolateResultAtPoint(*document, slot, found, x, y);
  if (!found) {
    message = "Точка вне тела";
    return kCommandFailed;
  }
  result = ScalarXml(ResultNumberText(value));
  return kCommandDone;
}

int Cmd_ELEV(tCommandParametersList& parameters, int&, std::string& message, std::string&, int, std::string& result) {
  Object_2D* document = CurrentDocument;
  if (!document->Meshed || !document->Solved) {
    message = kNotSolved;
    return kCommandFailed;
  }
  const long double x1 = RealParameter(parameters, "X1");
  const long double y1 = RealParameter(parameters, "Y1");
  const long double x2 = RealParameter(parameters, "X2");
  const long double y2 = RealParameter(parameters, "Y2");
  const int n = IntegerInRange(parameters, "STEPS", 1, kMaxElevationSteps);
  const int slot = FindResultName(TextParameter(parameters, "R"));
  if (slot < 0) throw BadParameterValue(parameters, "R", "a result name");
  if (FieldOfAnotherStep(slot, message)) return kCommandFailed;
  const long double dx = (x2 - x1) / n, dy = (y2 - y1) / n;
  mXML xml;
  xml.SetText(kEmptyXml);
  mXMLNode& root = xml.Root();
  root.SetAttribute("DEFAULT", "DATA");
  root.SetAttribute("TYPE", "ELEVATION");
  root.SetAttribute("STEPS", parameters.Value("STEPS"));
  for (int k = 0; k <= n; ++k) {
    const long double x = x1 + k * dx, y = y1 + k * dy;
    bool found = false;
    const long double value = InterpolateResultAtPoint(*document, slot, found, x, y);
    mXMLNode* point = root.AddChild("POINT");
    point->SetAttribute("X", ResultNumberText(x));
    point->SetAttribute("Y", ResultNumberText(y));
    point->SetAttribute("F", found ? ResultNumberText(value) : std::string("BREAK"));
  }
  result = xml.GetText();
  return kCommandDone;
}

}  // namespace morvis
