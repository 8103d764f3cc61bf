# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DDRIVER=... -DPROGRAM=... -DOUTPUT_DIR=... -DWITH_XVFB=... -DVALGRIND=... -DSUPPRESSIONS=...
#       -DNO_SHAPE=... -DWINDOW_MANAGER=... -DSANITIZE=... -DTESTS_FILE=... -P register_scenarios.cmake
# Asks the driver for its scenarios ("<label>.<name> <how it runs the program>" a line) and writes the
# CTest file that registers one test per scenario, each on an Xvfb of its own.

execute_process(COMMAND "${DRIVER}" --list OUTPUT_VARIABLE listed RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${DRIVER} --list failed")
endif()

set(valgrind_prefix "${VALGRIND}" --tool=memcheck --error-exitcode=99 --leak-check=full
    --show-leak-kinds=definite --errors-for-leak-kinds=definite --num-callers=40 --gen-suppressions=all
    --child-silent-after-fork=yes "--suppressions=${SUPPRESSIONS}")

string(REPLACE "\n" ";" lines "${listed}")
set(content "")
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    continue()
  endif()
  separate_arguments(fields UNIX_COMMAND "${line}")
  list(GET fields 0 test)
  list(GET fields 1 running)
  string(REGEX REPLACE "^([^.]+)\\.(.+)$" "\\1" label "${test}")
  string(REGEX REPLACE "^([^.]+)\\.(.+)$" "\\2" name "${test}")
  set(options "")
  set(prefix "")
  set(timeout 120)
  set(properties "")
  if(running STREQUAL "under_memcheck")
    if(SANITIZE)
      continue()
    endif()
    set(prefix ${valgrind_prefix})
    set(options --slowdown 10)
    set(timeout 600)
  elseif(running STREQUAL "without_shape")
    set(options --env "LD_PRELOAD=${NO_SHAPE}")
    # The preload comes before the sanitizer runtime in a sanitizer build.
    if(SANITIZE)
      set(properties "ENVIRONMENT_MODIFICATION [==[ASAN_OPTIONS=string_append::verify_asan_link_order=0]==]")
    endif()
  elseif(running STREQUAL "under_window_manager")
    set(options --window-manager "${WINDOW_MANAGER}")
  elseif(NOT running STREQUAL "plainly")
    message(FATAL_ERROR "the driver runs ${test} ${running}: no such way here")
  endif()
  set(command bash "${WITH_XVFB}" "${DRIVER}" "${name}" "${OUTPUT_DIR}" ${options} -- ${prefix} "${PROGRAM}")
  list(JOIN command "]==] [==[" command)
  string(APPEND content "add_test([==[${test}]==] [==[${command}]==])\n"
    "set_tests_properties([==[${test}]==] PROPERTIES TIMEOUT ${timeout} LABELS ${label} ${properties})\n")
endforeach()
file(WRITE "${TESTS_FILE}" "${content}")
