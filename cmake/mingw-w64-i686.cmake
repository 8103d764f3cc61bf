# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds for 32-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-i686-posix); the rest is
# cmake/mingw-w64.cmake, shared with the 64-bit toolchain.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(triplet i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
