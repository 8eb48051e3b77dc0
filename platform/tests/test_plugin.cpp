// Stands for a plug-in DLL in the tests of the shared-object loader.
#include <stdexcept>

extern "C" {
int test_plugin_calls = 0;
void PresentRoutine() { ++test_plugin_calls; }
void ThrowingRoutine() { throw std::runtime_error("plug-in failure"); }
int* CallCounter() { return &test_plugin_calls; }
}
