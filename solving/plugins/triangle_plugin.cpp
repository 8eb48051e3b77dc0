// Mesher plug-in of the Triangle route. MESH meshes through the Triangle
// exchange files itself (a_poly.pol, triangle.ini) and only requires a valid
// mesher plug-in for the task type; this one says so. It builds no mesh of
// its own: BuildMesh2D, which MESH calls only for a plug-in that meshes the
// document directly, declines. Its options are the numbers of the switch
// line in triangle.ini (triangle_options.h): SETMESHOPT, GETMESHOPT and
// LISTMESHOPT reach them with "solvers" as the current folder.
#include <exception>
#include <string>

#include "solving/plugins/kit/plugin_kit.h"
#include "solving/plugins/triangle_options.h"

namespace morvis::plugin {

const PluginIdentity& ThisPlugin() {
  static const PluginIdentity identity{false, true, 255, 2, 8, 0,
                                       "Генератор треугольной сетки Triangle (a_poly.pol, triangle.ini)"};
  return identity;
}

}  // namespace morvis::plugin

MORVIS_PLUGIN_EXPORT MorvisBool BuildMesh2D(void* /*document*/) { return 0; }

// Nothing may escape an export: a failure becomes a refusal with its reason.
namespace {

// One of the option texts; false with the reason as the text when the
// options could not be read.
bool MakeOptionText(bool (*make)(std::string&), std::string& text) {
  try {
    return make(text);
  } catch (const std::exception& e) {
    text = e.what();
  } catch (...) {
    text = "неизвестная ошибка при чтении параметров";
  }
  return false;
}

uint32_t CheckedOptionText(bool (*make)(std::string&), char* buffer, uint32_t size, MorvisBool* read) {
  std::string text;
  const bool made = MakeOptionText(make, text);
  if (read) *read = made ? 1 : 0;
  return morvis::plugin::CopyText(text, buffer, size);
}

}  // namespace

MORVIS_PLUGIN_EXPORT uint32_t GetOptsChecked(char* buffer, uint32_t size, MorvisBool* read) {
  return CheckedOptionText(morvis::plugin::MeshOptionValues, buffer, size, read);
}

MORVIS_PLUGIN_EXPORT uint32_t GetOptionStringChecked(char* buffer, uint32_t size, MorvisBool* read) {
  return CheckedOptionText(morvis::plugin::MeshOptionListing, buffer, size, read);
}

// For callers without the failure channel: the values empty, the listing the
// reason under morvis' heading.
MORVIS_PLUGIN_EXPORT uint32_t GetOpts(char* buffer, uint32_t size) {
  std::string text;
  if (!MakeOptionText(morvis::plugin::MeshOptionValues, text)) text.clear();
  return morvis::plugin::CopyText(text, buffer, size);
}

MORVIS_PLUGIN_EXPORT uint32_t GetOptionString(char* buffer, uint32_t size) {
  std::string text;
  if (!MakeOptionText(morvis::plugin::MeshOptionListing, text)) text = "\r\n" + text;
  return morvis::plugin::CopyText(text, buffer, size);
}

MORVIS_PLUGIN_EXPORT MorvisBool SetOpts(const char* option, char* message, uint32_t message_size) {
  return morvis::plugin::TakeOption(option, message, message_size, morvis::plugin::SetMeshOption);
}
