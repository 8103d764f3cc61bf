# Runs both generators into the build tree and fails unless their output is byte-identical to the committed assets.
# -DDRAW_BACKGROUND=<exe> -DDRAW_ICON=<exe> -DASSETS=<source dir of the assets> -DWORK=<scratch dir>

file(MAKE_DIRECTORY "${WORK}")
foreach(pair "${DRAW_BACKGROUND};background.jpg" "${DRAW_ICON};MAINICON.ico")
  list(GET pair 0 generator)
  list(GET pair 1 name)
  file(REMOVE "${WORK}/${name}")
  execute_process(COMMAND "${generator}" "${WORK}/${name}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${generator} failed: ${status}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/${name}" "${ASSETS}/${name}"
    RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "assets/${name} is not what ${generator} writes now; "
      "run `cmake --build <build dir> --target update_assets` and commit the result")
  endif()
  file(SIZE "${WORK}/${name}" size)
  message(STATUS "${name}: ${size} bytes, identical to the committed file")
endforeach()
