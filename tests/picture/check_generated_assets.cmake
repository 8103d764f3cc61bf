# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the generators into the build tree and fails unless their output is byte-identical to the committed assets.
# -DDRAW_BACKGROUND=<exe> -DDRAW_ICON=<exe> -DASSETS=<source dir of the assets> -DWORK=<scratch dir>

file(MAKE_DIRECTORY "${WORK}")
# check(<asset> <generator command...>): the command gets the output file as its last argument.
function(check name)
  list(JOIN ARGN " " command)
  file(REMOVE "${WORK}/${name}")
  execute_process(COMMAND ${ARGN} "${WORK}/${name}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${command} failed: ${status}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/${name}" "${ASSETS}/${name}"
    RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "assets/${name} is not what `${command}` writes now; "
      "run `cmake --build <build dir> --target update_assets` and commit the result")
  endif()
  file(SIZE "${WORK}/${name}" size)
  message(STATUS "${name}: ${size} bytes, identical to the committed file")
endfunction()

check(background.jpg "${DRAW_BACKGROUND}")
check(MAINICON.ico "${DRAW_ICON}" ico)
check(icon.svg "${DRAW_ICON}" svg)
file(GLOB pngs RELATIVE "${ASSETS}" "${ASSETS}/icon-*.png")
foreach(name IN LISTS pngs)
  string(REGEX REPLACE "^icon-([0-9]+)[.]png$" "\\1" size "${name}")
  check(${name} "${DRAW_ICON}" png ${size})
endforeach()
