# morvis_test(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>])
# One GoogleTest executable; every test case becomes a CTest test.
function(morvis_test name)
  if(NOT MORVIS_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(NOT T_LABELS)
    set(T_LABELS core)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    # Settings written by a test never reach the user's own settings file.
    PROPERTIES LABELS "${T_LABELS}"
               ENVIRONMENT "MORVIS_SETTINGS=${CMAKE_BINARY_DIR}/tests/morvis-test-settings.ini"
    DISCOVERY_TIMEOUT 60)
endfunction()
