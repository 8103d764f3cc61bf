# SPDX-License-Identifier: GPL-3.0-or-later
# The windows build's programs under Wine, for its tests and its benchmarks' probes, where the toolchain file found
# wine64 (and made it the CMAKE_CROSSCOMPILING_EMULATOR). One Wine prefix for every test, made by the build (the
# target wineprefix), in which no Wine program runs afterwards. A window program's test:
# `${TAVROLIN_WITH_WINE} <program> <command>` runs the command in a private copy of the prefix (a wineserver of its
# own); the command starts its own Xvfb with ${TAVROLIN_WITH_XVFB}. The console tests, through the emulator, share
# one copy made with the prefix, `wineprefix-console`: their wineserver writes the registry files there whenever
# it ends, and a copy of a prefix taken while that happens meets half-written files.
# Without Wine the programs build, and TAVROLIN_WITH_WINE stays empty.
if(CMAKE_CROSSCOMPILING_EMULATOR MATCHES "wine")
  if(NOT TARGET wineprefix)
    add_custom_command(OUTPUT ${TAVROLIN_WINEPREFIX}/system.reg
      COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/make-wineprefix.sh ${TAVROLIN_WINE64} ${TAVROLIN_WINEPREFIX}
      DEPENDS ${PROJECT_SOURCE_DIR}/scripts/make-wineprefix.sh
      COMMENT "Making the Wine prefix ${TAVROLIN_WINEPREFIX}")
    # Hard links to the prefix but for the registry files, which are what Wine writes.
    set(console_prefix ${TAVROLIN_WINEPREFIX}-console)
    add_custom_command(OUTPUT ${console_prefix}/system.reg
      COMMAND ${CMAKE_COMMAND} -E rm -rf ${console_prefix}
      COMMAND cp -al ${TAVROLIN_WINEPREFIX} ${console_prefix}
      COMMAND cp --remove-destination ${TAVROLIN_WINEPREFIX}/system.reg ${TAVROLIN_WINEPREFIX}/user.reg
        ${TAVROLIN_WINEPREFIX}/userdef.reg ${console_prefix}/
      DEPENDS ${TAVROLIN_WINEPREFIX}/system.reg
      COMMENT "Making the console tests' Wine prefix ${console_prefix}")
    add_custom_target(wineprefix ALL DEPENDS ${TAVROLIN_WINEPREFIX}/system.reg ${console_prefix}/system.reg)
  endif()
  set(TAVROLIN_WITH_WINE bash ${PROJECT_SOURCE_DIR}/scripts/with-wine.sh ${TAVROLIN_WINE64} ${TAVROLIN_WINEPREFIX})
  set(TAVROLIN_WITH_XVFB bash ${PROJECT_SOURCE_DIR}/scripts/with-xvfb.sh)
endif()
