# SPDX-License-Identifier: GPL-3.0-or-later
# Fails if PROGRAM loses a hardening of the Linux build's kind: ASLR with a 64-bit address space
# (DYNAMIC_BASE, HIGH_ENTROPY_VA), DEP (NX_COMPAT), the stack protector's guard and its failure handler, and
# _FORTIFY_SOURCE's checked functions.
# cmake -DOBJDUMP=<x86_64-w64-mingw32-objdump> -DPROGRAM=<exe> -P pe_hardening.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE header RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed (${status})")
endif()
# The flags objdump spells out beneath the DllCharacteristics value.
string(REGEX MATCH "DllCharacteristics[^\n]*\n([\t ]+[A-Z_]+\n)*" flags "${header}")
message(STATUS "${flags}")
set(missing "")
foreach(flag DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT)
  if(NOT flags MATCHES "[\t ]${flag}\n")
    list(APPEND missing ${flag})
  endif()
endforeach()

# The program as built, before it is stripped for the installer.
execute_process(COMMAND ${OBJDUMP} -t ${PROGRAM} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -t ${PROGRAM} failed (${status})")
endif()
foreach(symbol __stack_chk_guard __stack_chk_fail __chk_fail)
  if(NOT symbols MATCHES "[ \t]${symbol}\n")
    list(APPEND missing ${symbol})
  endif()
endforeach()
if(NOT symbols MATCHES "[ \t]__[a-z]+_chk\n")
  list(APPEND missing "a checked function (__memcpy_chk, ...)")
endif()
if(missing)
  message(FATAL_ERROR "${PROGRAM} is missing: ${missing}")
endif()
