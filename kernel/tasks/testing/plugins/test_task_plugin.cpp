// Small task plug-ins for the tests of the plug-in wrapper, built from this
// one source in five flavours:
//   FULL         every export, with values the tests check (a plane solver)
//   NO_IDENTITY  every export but ISSOLVER and ISMESHGENERATOR
//   BARE         only ISSOLVER, answering false
//   THROWING     ISSOLVER, then exceptions from the other exports
//   LAYERED      a static solver of three dimensions (a layered model)
#include <cstring>
#include <stdexcept>
#include <string>

#include "kernel/tasks/plugin_abi.h"

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

[[maybe_unused]] int load_time_calls = 0;
[[maybe_unused]] int postproc_calls = 0;

[[maybe_unused]] uint32_t Copy(const std::string& text, char* buffer, uint32_t size) {
  if (size > 0) {
    const size_t n = std::min<size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
  }
  return static_cast<uint32_t>(text.size());
}

[[maybe_unused]] void Fail() { throw std::runtime_error("test plug-in failure"); }

}  // namespace

#if defined(TEST_PLUGIN_FULL) || defined(TEST_PLUGIN_THROWING)
EXPORT MorvisBool ISSOLVER(void) {
  ++load_time_calls;
  return 1;
}
#endif

#if defined(TEST_PLUGIN_BARE)
EXPORT MorvisBool ISSOLVER(void) { return 0; }
#endif

#if defined(TEST_PLUGIN_LAYERED)
EXPORT MorvisBool ISSOLVER(void) { return 1; }
EXPORT uint8_t GETTASKTYPE(void) { return 1; }
EXPORT int32_t GETDIMNUM(void) { return 3; }
#endif

#if defined(TEST_PLUGIN_FULL)
EXPORT MorvisBool ISMESHGENERATOR(void) { return 1; }
#endif

#if defined(TEST_PLUGIN_FULL) || defined(TEST_PLUGIN_NO_IDENTITY)
EXPORT uint8_t GETTASKTYPE(void) { return 4; }
EXPORT int32_t GETDIMNUM(void) { return 2; }
EXPORT int32_t GetVerMajor(void) { return 3; }
EXPORT int32_t GetVerMinor(void) { return 7; }
EXPORT uint32_t GETDESCRIPTION(char* buffer, uint32_t size) { return Copy("Тестовый решатель", buffer, size); }
EXPORT uint32_t GetOpts(char* buffer, uint32_t size) { return Copy("A=1\r\nB=2", buffer, size); }
// Longer than the first buffer the caller offers, so the caller must ask again.
EXPORT uint32_t GetOptionString(char* buffer, uint32_t size) {
  return Copy("\r\n" + std::string(10000, 'x') + "end", buffer, size);
}
EXPORT MorvisBool SetOpts(const char* option, char* message, uint32_t size) {
  const std::string text = option;
  if (text == "GOOD=1") return Copy("", message, size), 1;
  if (text == "HINT=1") return Copy("принято с замечанием", message, size), 1;
  Copy("не принято: " + text, message, size);
  return 0;
}
EXPORT MorvisBool BuildMesh2D(void* document) { return document != nullptr; }
EXPORT void POSTPROC(void) { ++postproc_calls; }
EXPORT void ThrowingRoutine(void) { Fail(); }
// Lets a test see how often the load-time exports ran in this copy of the library.
EXPORT int32_t TestLoadTimeCalls(void) { return load_time_calls; }
EXPORT int32_t TestPostprocCalls(void) { return postproc_calls; }
#endif

#if defined(TEST_PLUGIN_THROWING)
EXPORT uint8_t GETTASKTYPE(void) {
  Fail();
  return 0;
}
EXPORT int32_t GETDIMNUM(void) { return 9; }  // never reached: the load stops at GETTASKTYPE
EXPORT uint32_t GetOpts(char*, uint32_t) {
  Fail();
  return 0;
}
EXPORT uint32_t GetOptionString(char*, uint32_t) {
  Fail();
  return 0;
}
EXPORT MorvisBool SetOpts(const char*, char*, uint32_t) {
  Fail();
  return 1;
}
EXPORT MorvisBool BuildMesh2D(void*) {
  Fail();
  return 1;
}
#endif
