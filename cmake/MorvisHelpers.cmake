# morvis_test(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>] [SHARDS <n>])
# One GoogleTest executable. With MORVIS_TEST_EACH_CASE (the development
# tree) every test case becomes a CTest test of its own; otherwise (the CI
# tree), and always for window tests (LABELS gui), the executable is one CTest
# test: one process instead of one per case, whose start-up under the
# sanitizers costs more than most cases themselves. GoogleTest's summary at
# the end of the output names the cases that failed.
# The GoogleTest headers cost more to parse than most test files themselves:
# every test executable reuses one precompiled header of them.
function(morvis_test_pch)
  if(TARGET morvis_test_pch)
    return()
  endif()
  # An executable, so that the header is compiled as the tests are (-fPIE).
  file(WRITE ${CMAKE_BINARY_DIR}/morvis_test_pch.cpp "// precompiled GoogleTest headers\nint main() { return 0; }\n")
  add_executable(morvis_test_pch ${CMAKE_BINARY_DIR}/morvis_test_pch.cpp)
  set_target_properties(morvis_test_pch PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(morvis_test_pch PRIVATE GTest::gtest GTest::gmock)
  target_precompile_headers(morvis_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
endfunction()

# Tests of the window library parse Qt's widget headers too, which cost more
# than most test files themselves: they share a second precompiled header,
# compiled as they are (position-independent, with the window library's Qt
# definitions). Qt's test library stays out of it: its headers depend on
# definitions that differ from test to test.
function(morvis_widget_test_pch)
  if(TARGET morvis_widget_test_pch)
    return()
  endif()
  file(WRITE ${CMAKE_BINARY_DIR}/morvis_widget_test_pch.cpp
       "// precompiled GoogleTest and Qt widget headers\nint main() { return 0; }\n")
  add_executable(morvis_widget_test_pch ${CMAKE_BINARY_DIR}/morvis_widget_test_pch.cpp)
  set_target_properties(morvis_widget_test_pch PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(morvis_widget_test_pch PRIVATE morvis_ui GTest::gtest GTest::gmock)
  target_precompile_headers(morvis_widget_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h> <QtWidgets>)
endfunction()

function(morvis_test name)
  if(NOT MORVIS_BUILD_TESTS)
    return()
  endif()
  morvis_test_pch()
  cmake_parse_arguments(T "" "SHARDS" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  # Test files are batched like the rest of the code (unity build): the names
  # a test file keeps to itself (fixtures, constants, helpers) differ from
  # those of the other files of its program, and GoogleTest is named
  # ::testing inside namespace morvis (a neighbour may open morvis::testing).
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  # Tests that mesh for real start from the mesher switches as shipped, not
  # from the program folder's copy, which runs of the built programs change.
  target_compile_definitions(${name} PRIVATE
    MORVIS_SHIPPED_TRIANGLE_INI="${PROJECT_SOURCE_DIR}/preprocessing/meshing/triangle.ini")
  # Qt compiles its users position-independent (-fPIC), which the shared
  # header was not: tests of the window library take the widget header, and
  # the few that use Qt without the window library parse the headers
  # themselves.
  set(uses_qt FALSE)
  set(uses_widgets FALSE)
  foreach(lib IN LISTS T_LIBS)
    if(lib MATCHES "^(Qt6::|morvis_ui|morvis_viewport)")
      set(uses_qt TRUE)
    endif()
    if(lib MATCHES "^morvis_ui")
      set(uses_widgets TRUE)
    endif()
  endforeach()
  if(uses_widgets)
    morvis_widget_test_pch()
    target_precompile_headers(${name} REUSE_FROM morvis_widget_test_pch)
  elseif(NOT "gui" IN_LIST T_LABELS AND NOT uses_qt)
    target_precompile_headers(${name} REUSE_FROM morvis_test_pch)
  endif()
  if(NOT T_LABELS)
    set(T_LABELS core)
  endif()
  # Settings written by a test never reach the user's own settings file.
  set(settings "MORVIS_SETTINGS=${CMAKE_BINARY_DIR}/tests/morvis-test-settings.ini")
  if("gui" IN_LIST T_LABELS OR NOT MORVIS_TEST_EACH_CASE)
    # Window tests always run as one program per executable: they share one
    # application object instead of starting Qt again for every case.
    if(T_SHARDS AND T_SHARDS GREATER 1 AND NOT "gui" IN_LIST T_LABELS)
      math(EXPR last_shard "${T_SHARDS} - 1")
      foreach(shard RANGE ${last_shard})
        add_test(NAME ${name}_${shard} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
        set_tests_properties(${name}_${shard} PROPERTIES LABELS "${T_LABELS}"
          ENVIRONMENT "${settings};GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${shard}")
      endforeach()
    else()
      add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
      set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}" ENVIRONMENT "${settings}")
    endif()
  else()
    gtest_discover_tests(${name}
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
      PROPERTIES LABELS "${T_LABELS}" ENVIRONMENT "${settings}"
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# morvis_console_folder(TARGETS <targets...>)
# What every folder of the console programs' code does at its end: the
# numerical code of TARGETS keeps its optimisation in checked builds
# (MORVIS_NUMERIC_FLAGS; the warnings on shadowed names and silent
# conversions come with the folders' options, CMakeLists.txt at the top),
# and the folder's tests and benchmark programs are added as the options ask.
function(morvis_console_folder)
  cmake_parse_arguments(F "" "" "TARGETS" ${ARGN})
  foreach(target IN LISTS F_TARGETS)
    target_compile_options(${target} PRIVATE ${MORVIS_NUMERIC_FLAGS})
  endforeach()
  if(MORVIS_BUILD_TESTS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/CMakeLists.txt)
    add_subdirectory(tests)
  endif()
  if(MORVIS_BUILD_BENCHMARKS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/benchmark/CMakeLists.txt)
    add_subdirectory(benchmark)
  endif()
endfunction()
