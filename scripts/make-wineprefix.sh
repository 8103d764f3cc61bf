#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# make-wineprefix.sh WINE64 PREFIX: makes the Wine prefix that the Windows programs run in, the console
# tests and the window alike, and maps the window's font families to Debian's fonts. The program names only
# its own families; without a replacement Wine draws every one of them, Times New Roman too, in a sans-serif.
# With wine32 beside wine64 (scripts/setup.sh) it is a WoW64 prefix, 64-bit with the 32-bit DLLs in syswow64, in
# which the windows-x86 build's programs run as on 64-bit Windows.
set -euo pipefail
wine64=$1
export WINEPREFIX=$2 WINEDEBUG=-all WINEDLLOVERRIDES='winemenubuilder.exe=d;mscoree,mshtml='
unset DISPLAY WAYLAND_DISPLAY
"$wine64" wineboot --init
key='HKCU\Software\Wine\Fonts\Replacements'
while IFS='=' read -r family replacement; do
  "$wine64" reg add "$key" /v "$family" /d "$replacement" /f >/dev/null
done <<'REPLACEMENTS'
Times New Roman=Liberation Serif
Arial=Liberation Sans
MS Sans Serif=Liberation Sans
Arial Unicode MS=DejaVu Sans
REPLACEMENTS
# The registry reaches its files when the wineserver ends, a few seconds after its last program.
"$(dirname "$wine64")/wineserver" -w
