# SPDX-License-Identifier: GPL-3.0-or-later
# What both MinGW-w64 toolchain files share: cmake/mingw-w64-x86_64.cmake (64-bit Windows) and
# cmake/mingw-w64-i686.cmake (32-bit Windows) set CMAKE_SYSTEM_PROCESSOR and the triplet, then include this. It
# cross-builds with Debian's MinGW-w64 (POSIX threads) and runs the programs it makes under Wine, with a Wine
# prefix of the build's own.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ runtime and winpthread linked in, so no MinGW DLL has to be found. No link time in the PE header:
# two builds of one source give the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")

# The tests run under Wine as console programs: no display to wait for, no
# debug channels, no prompt to install Mono or Gecko. Without Wine the
# programs build but do not run. They run in a copy of the build's prefix
# (cmake/wine.cmake), whose wineserver saves the registry there: the prefix
# itself stays as it was made while the window tests copy it.
# The prefix is a 64-bit one for both builds, as on 64-bit Windows: with wine32 installed beside wine64 it is a
# WoW64 prefix, and wine64 hands a 32-bit program to wine32's loader. A 32-bit build without wine32 runs nothing.
find_program(TAVROLIN_WINE64 NAMES wine64 PATHS /usr/lib/wine)
if(TAVROLIN_WINE64 AND triplet MATCHES "^i686")
  get_filename_component(wine_dir ${TAVROLIN_WINE64} DIRECTORY)
  if(NOT EXISTS ${wine_dir}/wine)
    set(TAVROLIN_WINE64 "")
  endif()
endif()
if(TAVROLIN_WINE64)
  set(TAVROLIN_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix" CACHE PATH "The Wine prefix the tests' copies are made from")
  set(CMAKE_CROSSCOMPILING_EMULATOR
    env -u DISPLAY -u WAYLAND_DISPLAY WINEPREFIX=${TAVROLIN_WINEPREFIX}-console WINEDEBUG=-all
    WINEDLLOVERRIDES=mscoree,mshtml= ${TAVROLIN_WINE64})
endif()
