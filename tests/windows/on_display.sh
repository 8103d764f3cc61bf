#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# on_display.sh PREFIX WINE64 PROGRAM [ARGS...]: runs a Windows GUI program under Wine in PREFIX on the
# display that with-xvfb.sh opened, then ends PREFIX's wineserver, so that no desktop process of it outlives
# that display and greets the next run with a dead one.
set -u
prefix=$1 wine=$2
shift 2
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
"$wine" "$@"
status=$?
"$(dirname "$wine")/wineserver" -k 2>/dev/null
exit $status
