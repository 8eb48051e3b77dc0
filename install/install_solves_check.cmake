# Installs a build into a scratch prefix and runs the shipped disk example
# with the installed morvis-run from a folder of its own: the program folder
# the installation made must hold everything a solve needs (programs,
# plug-ins, task table, material base, mesher switches, libraries), and the
# run must print the example's closed-form values. A second installation
# keeps a material base the user changed.
#   cmake -DBUILD_DIR=<build> -DPREFIX=<scratch> -DPROGRAM_DIR=lib/morvis
#         -DEXAMPLE=<examples/pzt_disk.inp> -DGUI=ON|OFF -P install_solves_check.cmake
foreach(required BUILD_DIR PREFIX PROGRAM_DIR EXAMPLE GUI)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "${required} is not set")
  endif()
endforeach()

function(install_build)
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${result}):\n${output}\n${errors}")
  endif()
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
install_build()
set(folder "${PREFIX}/${PROGRAM_DIR}")
set(expected morvis-run tri_main piezoplane piezoaxi modalaxi acouplane acouaxi tranplane tranaxi fieldaxi
    fieldaxi4 fieldplane fieldplane4 harmpost morvis_tasks.ini Materials.mb solvers/triangle.ini
    solvers/piezoplane.slv solvers/piezoaxi.slv solvers/modalaxi.slv solvers/harmonic.slv solvers/transient.slv
    solvers/triangle.slv AutoSave)
if(GUI)
  list(APPEND expected morvis)
endif()
foreach(file IN LISTS expected)
  if(NOT EXISTS "${folder}/${file}")
    message(FATAL_ERROR "not installed: ${PROGRAM_DIR}/${file}")
  endif()
endforeach()

# The run: its own settings file and current folder, no program folder named
# (the installed morvis-run finds its own).
set(work "${PREFIX}/work")
file(MAKE_DIRECTORY "${work}")
file(COPY "${EXAMPLE}" DESTINATION "${work}")
get_filename_component(example_name "${EXAMPLE}" NAME)
set(ENV{MORVIS_SETTINGS} "${work}/settings.ini")
unset(ENV{MORVIS_APP_DIR})
execute_process(COMMAND "${folder}/morvis-run" "${example_name}" WORKING_DIRECTORY "${work}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 1)  # 1: done, with the values PRNVAR printed as hints
  message(FATAL_ERROR "the installed morvis-run ended with ${result}:\n${output}\n${errors}")
endif()
# u_z = d33 E z = -1.4565E-8 m and 50 V at mid-height (examples/pzt_disk.inp).
foreach(value "PRNVAR,UZ\nResult> -1\\.4564[0-9]*E-8\n" "PRNVAR,PHI\nResult> (49\\.99999[0-9]*|50|50\\.00000[0-9]*)\n")
  if(NOT output MATCHES "${value}")
    message(FATAL_ERROR "the example's value ${value} is not in the output:\n${output}\n${errors}")
  endif()
endforeach()
foreach(made solvers/DEFORM.TXT solvers/REZULT1.TXT)
  if(NOT EXISTS "${folder}/${made}")
    message(FATAL_ERROR "the solve did not run in the installed folder: no ${made}")
  endif()
endforeach()

# Installing again keeps what the user changed.
file(WRITE "${folder}/Materials.mb" "the user's")
install_build()
file(READ "${folder}/Materials.mb" kept)
if(NOT kept STREQUAL "the user's")
  message(FATAL_ERROR "a second installation replaced the user's material base")
endif()

file(REMOVE_RECURSE "${PREFIX}")
