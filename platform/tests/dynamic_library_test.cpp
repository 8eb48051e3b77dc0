/*
 * Checks that a library asked for by a DLL name is found as a shared object whatever the letter
 * case of that name, that its routines can be called, and that a failed load leaves an error text
 * and no symbols.
 */
#include "platform/dynamic_library.h"

#include <gtest/gtest.h>

namespace morvis {
namespace {

const std::filesystem::path kPluginDir = TEST_PLUGIN_DIR;

TEST(DynamicLibrary, ADllNameFindsItsSharedObject) {
  for (const char* name : {"test_plugin.so", "TEST_PLUGIN.DLL", "Test_Plugin.dll"}) {
    auto found = FindSharedObject(kPluginDir / name);
    ASSERT_TRUE(found) << name;
    EXPECT_EQ(found->filename(), "test_plugin.so");
  }
  EXPECT_FALSE(FindSharedObject(kPluginDir / "tri_main.dll"));
}

TEST(DynamicLibrary, PresentAndMissingRoutines) {
  DynamicLibrary library;
  ASSERT_TRUE(library.Load(kPluginDir / "test_plugin.dll")) << library.error();
  auto* call = library.Routine<void()>("PresentRoutine");
  auto* counter = library.Routine<int*()>("CallCounter");
  ASSERT_NE(call, nullptr);
  ASSERT_NE(counter, nullptr);
  // The count is read first and compared with before + 1, so the check does not depend on how many
  // calls were counted earlier.
  const int before = *counter();
  call();
  EXPECT_EQ(*counter(), before + 1);
  EXPECT_EQ(library.Symbol("MissingRoutine"), nullptr);
}

TEST(DynamicLibrary, AMissingLibraryIsReported) {
  DynamicLibrary library;
  EXPECT_FALSE(library.Load(kPluginDir / "absent.dll"));
  EXPECT_FALSE(library.loaded());
  EXPECT_FALSE(library.error().empty());
  EXPECT_EQ(library.Symbol("PresentRoutine"), nullptr);
}

}  // namespace
}  // namespace morvis
