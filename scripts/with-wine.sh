#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# with-wine.sh WINE64 PREFIX PROGRAM CMD [ARGS...]: runs CMD, which starts the Windows PROGRAM with WINE64,
# in the Wine prefix PREFIX that the windows build makes. Skips (status 77) when either is missing. Wine
# then writes nothing into HOME (no menu entries) and asks nothing (no Mono or Gecko to install).
set -euo pipefail
wine64=$1 prefix=$2 program=$3
shift 3
if [ ! -x "$wine64" ] || [ ! -f "$program" ] || [ ! -f "$prefix/system.reg" ]; then
  echo "with-wine: no $program or no Wine prefix $prefix: build the windows preset first" >&2
  exit 77
fi
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES='winemenubuilder.exe=d;mscoree,mshtml='
exec "$@"
