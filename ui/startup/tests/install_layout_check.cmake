# Installs the desktop integration of a build into a scratch prefix and
# checks that every file lands where the desktop looks for it, naming the
# program inside that prefix.
#   cmake -DBUILD_DIR=<build> -DPREFIX=<scratch> -DDATADIR=share
#         -DPROGRAM_DIR=lib/morvis -P install_layout_check.cmake
foreach(required BUILD_DIR PREFIX DATADIR PROGRAM_DIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "${required} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" --component morvis_desktop
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${output}\n${errors}")
endif()

set(share "${PREFIX}/${DATADIR}")
foreach(file
    applications/morvis.desktop
    dbus-1/services/Morvis_beta.MORVIS_Auto.service
    mime/packages/morvis-sdo.xml
    icons/hicolor/scalable/apps/morvis.svg
    icons/hicolor/scalable/mimetypes/application-x-morvis-document.svg)
  if(NOT EXISTS "${share}/${file}")
    message(FATAL_ERROR "not installed: ${DATADIR}/${file}")
  endif()
endforeach()

# Whole lines, compared as text (a list would split at the ";" they hold).
function(expect_line file line)
  file(READ "${file}" text)
  string(FIND "\n${text}\n" "\n${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} lacks the line\n  ${line}\nit holds:\n${text}")
  endif()
endfunction()

# The entry starts the program where this installation put it, for projects
# of the type the package declares.
set(desktop "${share}/applications/morvis.desktop")
expect_line("${desktop}" "Exec=\"${PREFIX}/${PROGRAM_DIR}/morvis\" %f")
expect_line("${desktop}" "MimeType=application/x-morvis-document;")
expect_line("${desktop}" "Icon=morvis")
set(bus_service "${share}/dbus-1/services/Morvis_beta.MORVIS_Auto.service")
expect_line("${bus_service}" "Name=Morvis_beta.MORVIS_Auto")
expect_line("${bus_service}" "Exec=\"${PREFIX}/${PROGRAM_DIR}/morvis\" --automation")
set(mime "${share}/mime/packages/morvis-sdo.xml")
expect_line("${mime}" "  <mime-type type=\"application/x-morvis-document\">")
expect_line("${mime}" "    <glob pattern=\"*.sdo\" case-sensitive=\"false\"/>")
expect_line("${mime}" "    <icon name=\"application-x-morvis-document\"/>")

file(REMOVE_RECURSE "${PREFIX}")
