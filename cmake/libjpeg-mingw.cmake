# SPDX-License-Identifier: GPL-3.0-or-later
# libjpeg for the MinGW-w64 cross build. Debian ships none built for MinGW, so scripts/libjpeg-mingw.sh builds a
# static libjpeg-turbo from Debian's source package into the build folder, once, at the first configure, with the
# build's own toolchain file (64-bit or 32-bit). Then find_package(JPEG) finds it just as it finds the system's
# libjpeg on Linux, or MSYS2's or vcpkg's on Windows.
set(TAVROLIN_LIBJPEG_DIR ${CMAKE_BINARY_DIR}/libjpeg-turbo)
set(TAVROLIN_LIBJPEG_PREFIX ${TAVROLIN_LIBJPEG_DIR}/install)
if(NOT EXISTS ${TAVROLIN_LIBJPEG_PREFIX}/lib/libjpeg.a)
  message(STATUS "Building libjpeg-turbo for MinGW-w64 from Debian's source package in ${TAVROLIN_LIBJPEG_DIR}")
  file(MAKE_DIRECTORY ${TAVROLIN_LIBJPEG_DIR})
  set(log ${TAVROLIN_LIBJPEG_DIR}/build.log)
  execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../scripts/libjpeg-mingw.sh ${TAVROLIN_LIBJPEG_DIR}
    ${CMAKE_TOOLCHAIN_FILE}
    OUTPUT_FILE ${log} ERROR_FILE ${log} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    file(READ ${log} output)
    message(FATAL_ERROR "${output}\nBuilding libjpeg-turbo failed (${status}); the log above is in ${log}")
  endif()
  message(STATUS "Building libjpeg-turbo for MinGW-w64 - done")
endif()
# The toolchain file searches for libraries and headers only under the MinGW root: the install folder is one more.
list(APPEND CMAKE_FIND_ROOT_PATH ${TAVROLIN_LIBJPEG_PREFIX})
set(JPEG_ROOT ${TAVROLIN_LIBJPEG_PREFIX})
