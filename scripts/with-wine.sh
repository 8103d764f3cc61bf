#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# with-wine.sh WINE64 PREFIX PROGRAM CMD [ARGS...]: runs CMD, which starts the Windows PROGRAM with WINE64,
# in the Wine prefix PREFIX that the windows build makes. Skips (status 77) when either is missing. Wine
# then writes nothing into HOME (no menu entries) and asks nothing (no Mono or Gecko to install).
# TAVROLIN_LOGPIXELS=N sets the desktop's DPI to N in the copy (LogPixels under HKCU\Control Panel\Desktop,
# where Windows keeps the user's scale and Wine 8 reads it): 120, 144 and 192 are 125 %, 150 % and 200 %.
set -euo pipefail
wine64=$1 prefix=$2 program=$3
shift 3
if [ ! -x "$wine64" ] || [ ! -f "$program" ] || [ ! -f "$prefix/system.reg" ]; then
  echo "with-wine: no $program or no Wine prefix $prefix: build the windows preset first" >&2
  exit 77
fi
# A private copy of the prefix, and so a wineserver of its own: tests that shared one wineserver on several
# X servers at once lost key presses and window ends. The copy is of hard links, next to the prefix so on the
# same file system, but for the registry files: Wine writes those in place when they have more than one link.
# No Wine program runs in the prefix itself after the build made it (the console tests have a copy of their own,
# cmake/wine.cmake), so it holds still while it is copied.
private=$(mktemp -d "$prefix.XXXXXX")
wineserver=$(dirname "$wine64")/wineserver
trap 'WINEPREFIX=$private "$wineserver" -k 2>/dev/null || true; rm -rf "$private"' EXIT
cp -al "$prefix/." "$private"
cp --remove-destination "$prefix"/*.reg "$private"
if [ -n "${TAVROLIN_LOGPIXELS:-}" ]; then
  # Written into the registry file before any Wine process starts: wine64 reg would start a session first.
  awk -v dpi="$TAVROLIN_LOGPIXELS" '
    { print }
    /^\[Control Panel\\\\Desktop\] / { getline; print; printf "\"LogPixels\"=dword:%08x\n", dpi; done = 1 }
    END { if (!done) exit 1 }' "$prefix/user.reg" >"$private/user.reg"
fi
export WINEPREFIX=$private WINEDEBUG=-all WINEDLLOVERRIDES='winemenubuilder.exe=d;mscoree,mshtml='
"$@"
