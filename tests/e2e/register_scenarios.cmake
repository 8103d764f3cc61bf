# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DDRIVER=... -DPROGRAM=... -DOUTPUT_DIR=... -DWITH_XVFB=... -DVALGRIND=... -DSUPPRESSIONS=...
#       -DNO_SHAPE=... -DWINDOW_MANAGER=... -DSANITIZE=... -DWITH_WINE=... -DWINE64=... -DWINEPREFIX=...
#       -DWIN32_PROGRAM=... -DWINE_REG=... -DDBUS_RUN_SESSION=... -DTESTS_FILE=...
#       -DX86_SCENARIOS=<a,b,...> -DX86_PROGRAM=... -DX86_WINEPREFIX=... -DWINE32=... -P register_scenarios.cmake
# Asks the driver for its scenarios' tests ("<test> <how it runs the program> <linux|win32>" a line, "#" a
# comment) and writes the CTest file that registers each, on an Xvfb of its own. A Win32 test runs the
# program under wine64 in the windows build's Wine prefix, and skips while that build has not made them. Each
# of X86_SCENARIOS runs against the 32-bit program too (e2e.win32_x86.<scenario>), in the windows-x86 build's
# prefix, started by wine32's loader.

execute_process(COMMAND "${DRIVER}" --list OUTPUT_VARIABLE listed RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${DRIVER} --list failed")
endif()

set(valgrind_prefix "${VALGRIND}" --tool=memcheck --error-exitcode=99 --leak-check=full
    --show-leak-kinds=definite --errors-for-leak-kinds=definite --num-callers=40 --gen-suppressions=all
    --child-silent-after-fork=yes "--suppressions=${SUPPRESSIONS}")

string(REPLACE "," ";" x86_scenarios "${X86_SCENARIOS}")

# The comments first: a list would take their semicolons for separators.
string(REGEX REPLACE "#[^\n]*\n" "" listed "${listed}")
string(REPLACE "\n" ";" lines "${listed}")
set(content "")
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    continue()
  endif()
  separate_arguments(fields UNIX_COMMAND "${line}")
  list(GET fields 0 test)
  list(GET fields 1 running)
  list(GET fields 2 program)
  string(REGEX REPLACE "^([^.]+)\\.(.+)$" "\\1" label "${test}")
  string(REGEX REPLACE "^([^.]+)\\.(win32\\.)?(.+)$" "\\3" name "${test}")
  # The sanitizer build drives the same Win32 program as the normal build: nothing new to find.
  if(program STREQUAL "win32" AND SANITIZE)
    continue()
  endif()
  set(options "")
  set(prefix "")
  set(timeout 120)
  set(properties "")
  set(arguments "")
  set(win32_setting "")
  set(session "")
  if(running STREQUAL "under_memcheck")
    if(SANITIZE)
      continue()
    endif()
    set(prefix ${valgrind_prefix})
    # A session bus of its own: without one, Qt's D-Bus thread has libdbus try to autolaunch one (through
    # dbus-launch, where installed), and what memcheck then sees in that thread depends on the machine and on
    # whatever bus the caller's environment names.
    set(session "${DBUS_RUN_SESSION}" --)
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
  elseif(running STREQUAL "with_toolkit_options")
    set(arguments -geometry 300x300+500+300 -qwindowtitle X)
  elseif(running MATCHES "^at_dpi_([0-9]+)$")
    # The desktop at that DPI: Qt's scale factor for the Qt window (dpi / 96: 1.25, 1.5, 2), the LogPixels of
    # the Win32 window's Wine prefix; and a screen that holds the window at 200 %.
    set(dpi ${CMAKE_MATCH_1})
    math(EXPR hundredths "${dpi} * 100 / 96")
    math(EXPR whole "${hundredths} / 100")
    math(EXPR fraction "${hundredths} % 100 + 100")
    string(SUBSTRING "${fraction}" 1 2 fraction)
    set(options --env "QT_SCALE_FACTOR=${whole}.${fraction}")
    set(properties "ENVIRONMENT [==[TAVROLIN_LOGPIXELS=${dpi};XVFB_SCREEN=1400x1400x24]==]")
  elseif(running STREQUAL "without_visual_styles")
    # Qt's classic style; Wine with its theme off, as a desktop with the classic theme or high contrast.
    if(program STREQUAL "win32")
      set(win32_setting bash "${WINE_REG}" "${WINE64}" add
        "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager" ThemeActive 0 --)
    else()
      set(options --env QT_STYLE_OVERRIDE=windows)
    endif()
  elseif(running STREQUAL "in_high_contrast")
    # Visual styles off, as Windows turns them off for a high-contrast theme, and its buttons' colours.
    set(colours "HKCU\\Control Panel\\Colors")
    set(win32_setting
      bash "${WINE_REG}" "${WINE64}" add
        "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager" ThemeActive 0 --
      bash "${WINE_REG}" "${WINE64}" add "${colours}" ButtonFace "0 0 0" --
      bash "${WINE_REG}" "${WINE64}" add "${colours}" ButtonText "255 255 255" --)
  elseif(running STREQUAL "without_arial_unicode")
    # Wine's replacement for the family gone, as on a Windows without Office.
    set(win32_setting bash "${WINE_REG}" "${WINE64}" delete
      "HKCU\\Software\\Wine\\Fonts\\Replacements" "Arial Unicode MS" --)
  elseif(NOT running STREQUAL "plainly")
    message(FATAL_ERROR "the driver runs ${test} ${running}: no such way here")
  endif()
  set(runs "${test}|${PROGRAM}")
  if(program STREQUAL "win32")
    string(APPEND properties " SKIP_RETURN_CODE 77")
    set(runs "${test}|${WIN32_PROGRAM}|${WINEPREFIX}|win32|${WINE64}")
    list(FIND x86_scenarios "${name}" x86)
    if(x86 GREATER -1)
      list(APPEND runs "e2e.win32_x86.${name}|${X86_PROGRAM}|${X86_WINEPREFIX}|win32_x86|${WINE32}")
    endif()
  endif()
  foreach(run IN LISTS runs)
    string(REPLACE "|" ";" run "${run}")
    list(GET run 0 test)
    list(GET run 1 exe)
    if(program STREQUAL "win32")
      list(GET run 2 wineprefix)
      list(GET run 3 output)
      list(GET run 4 loader)
      set(command bash "${WITH_WINE}" "${WINE64}" "${wineprefix}" "${exe}" ${win32_setting}
        bash "${WITH_XVFB}" "${DRIVER}" "${name}" "${OUTPUT_DIR}/${output}" --program win32 ${options}
        -- ${prefix} "${loader}" "${exe}" ${arguments})
    else()
      set(command bash "${WITH_XVFB}" ${session} "${DRIVER}" "${name}" "${OUTPUT_DIR}" ${options} -- ${prefix} "${exe}"
        ${arguments})
    endif()
    list(JOIN command "]==] [==[" command)
    string(APPEND content "add_test([==[${test}]==] [==[${command}]==])\n"
      "set_tests_properties([==[${test}]==] PROPERTIES TIMEOUT ${timeout} LABELS ${label} ${properties})\n")
  endforeach()
endforeach()
file(WRITE "${TESTS_FILE}" "${content}")
# The Win32 tests' screenshots and failure shots, apart from the Linux ones of the same names, and the 32-bit
# program's apart from the 64-bit one's.
file(MAKE_DIRECTORY "${OUTPUT_DIR}/win32" "${OUTPUT_DIR}/win32_x86")
