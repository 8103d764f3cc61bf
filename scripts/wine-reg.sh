#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# wine-reg.sh WINE64 add|delete KEY VALUE [DATA] -- CMD [ARGS...]: sets (add) or removes (delete) one value
# in the registry of the Wine prefix WINEPREFIX, waits until Wine has written it, then runs CMD. For a
# test's private prefix (scripts/with-wine.sh): a desktop without visual styles, a font family missing.
set -euo pipefail
wine64=$1 verb=$2 key=$3 value=$4
shift 4
data=()
if [ "$verb" = add ]; then
  data=(/d "$1")
  shift
fi
[ "$1" = -- ] || { echo "wine-reg: expected -- before the command" >&2; exit 2; }
shift
# Without a display, as the build's prefix was made; the command then runs on its own.
DISPLAY= WAYLAND_DISPLAY= "$wine64" reg "$verb" "$key" /v "$value" "${data[@]}" /f >/dev/null
"$(dirname "$wine64")/wineserver" -w
exec "$@"
