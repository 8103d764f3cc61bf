# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DSOURCE=<tree> -DWORK=<scratch dir> -DGENERATOR=<generator> -DCXX=<compiler> -P build_without_tests.cmake
# Configures and builds the program and its icons the way a packager does, with
# -DBUILD_TESTING=OFF and every package that only the tests and benchmarks use
# made unfindable: the configure step must not ask for one, the build must not
# find a test program, and no test may be registered.

set(test_only_packages GTest benchmark Qt6Test X11 Python3)
set(test_only_programs valgrind xdotool Xvfb openbox xmllint "llvm-rc[-0-9]*")

file(REMOVE_RECURSE "${WORK}")
set(disabled)
foreach(package IN LISTS test_only_packages)
  list(APPEND disabled -DCMAKE_DISABLE_FIND_PACKAGE_${package}=ON)
endforeach()
execute_process(
  COMMAND ${CMAKE_COMMAND} -S "${SOURCE}" -B "${WORK}" -G "${GENERATOR}" -DCMAKE_CXX_COMPILER=${CXX}
          -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF ${disabled}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the build without tests does not configure")
endif()

# A program found by find_program stays in the cache.
list(JOIN test_only_programs "|" programs)
file(STRINGS "${WORK}/CMakeCache.txt" cache REGEX "/(${programs})$")
if(cache)
  message(FATAL_ERROR "the build without tests looked for test programs: ${cache}")
endif()

# Everything a packager builds: the program and its icons.
execute_process(COMMAND ${CMAKE_COMMAND} --build "${WORK}" -j 2 RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the program does not build without the tests")
endif()
if(NOT EXISTS "${WORK}/ui/tavrolin")
  message(FATAL_ERROR "the build without tests made no ui/tavrolin")
endif()

execute_process(COMMAND ${CMAKE_CTEST_COMMAND} -N WORKING_DIRECTORY "${WORK}" OUTPUT_VARIABLE listed)
if(NOT listed MATCHES "Total Tests: 0")
  message(FATAL_ERROR "the build without tests registers tests:\n${listed}")
endif()
