# SPDX-License-Identifier: GPL-3.0-or-later
# Fails if PROGRAM loses a hardening of the Linux build's kind: ASLR (DYNAMIC_BASE, and HIGH_ENTROPY_VA for the
# 64-bit program: a 32-bit one has no address space for it), DEP (NX_COMPAT), the stack protector's guard and its
# failure handler, and _FORTIFY_SOURCE's checked functions.
# cmake -DOBJDUMP=<x86_64-w64-mingw32-objdump> -DPROGRAM=<exe> -P pe_hardening.cmake, for either program: the
# header says which it is.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE header RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed (${status})")
endif()
# The flags objdump spells out beneath the DllCharacteristics value.
string(REGEX MATCH "DllCharacteristics[^\n]*\n([\t ]+[A-Z_]+\n)*" flags "${header}")
message(STATUS "${flags}")
set(missing "")
set(required DYNAMIC_BASE NX_COMPAT)
if(header MATCHES "Magic[\t ]+020b")
  list(APPEND required HIGH_ENTROPY_VA)
elseif(NOT header MATCHES "Magic[\t ]+010b")
  message(FATAL_ERROR "${PROGRAM} has neither a PE32 nor a PE32+ header")
endif()
foreach(flag IN LISTS required)
  if(NOT flags MATCHES "[\t ]${flag}\n")
    list(APPEND missing ${flag})
  endif()
endforeach()

# The program as built, before it is stripped for the installer.
execute_process(COMMAND ${OBJDUMP} -t ${PROGRAM} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -t ${PROGRAM} failed (${status})")
endif()
# The 32-bit program's C symbols carry i386's leading underscore (___stack_chk_fail), the 64-bit one's none.
foreach(symbol __stack_chk_guard __stack_chk_fail __chk_fail)
  if(NOT symbols MATCHES "[ \t]_?${symbol}\n")
    list(APPEND missing ${symbol})
  endif()
endforeach()
if(NOT symbols MATCHES "[ \t]_?__[a-z]+_chk\n")
  list(APPEND missing "a checked function (__memcpy_chk, ...)")
endif()
if(missing)
  message(FATAL_ERROR "${PROGRAM} is missing: ${missing}")
endif()
