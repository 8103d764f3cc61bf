# SPDX-License-Identifier: GPL-3.0-or-later
# Fails if PROGRAM imports any DLL that is not Windows' own: one copied file must run on a school's computer
# with no MinGW runtime (libstdc++, libgcc, winpthread) or libjpeg DLL beside it.
# cmake -DOBJDUMP=<x86_64-w64-mingw32-objdump> -DPROGRAM=<exe> -P imports.cmake
cmake_minimum_required(VERSION 3.25)
set(windows_dlls advapi32 comctl32 comdlg32 gdi32 imm32 kernel32 msvcrt ole32 oleacc oleaut32 shell32 shlwapi
  user32 uxtheme version winmm)

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed (${status})")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${dump}")
if(NOT lines)
  message(FATAL_ERROR "${PROGRAM} lists no imported DLL: not a program objdump reads?")
endif()
set(foreign "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "DLL Name: *" "" dll "${line}")
  string(STRIP "${dll}" dll)
  string(TOLOWER "${dll}" name)
  string(REGEX REPLACE "\\.dll$" "" name "${name}")
  message(STATUS "imports ${dll}")
  if(NOT name IN_LIST windows_dlls)
    list(APPEND foreign ${dll})
  endif()
endforeach()
if(foreign)
  message(FATAL_ERROR "${PROGRAM} imports DLLs that are not Windows' own: ${foreign}")
endif()
