#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Set-up of the run set only, a build of the program alone (the "run" preset, without tests, into build-run/),
# then start the drill.
set -euo pipefail
cd "$(dirname "$0")/.."
# The same hint the program gives when it has no display to open; the build still goes ahead.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "tavrolin: no display to open: set DISPLAY or WAYLAND_DISPLAY" >&2
fi
bash scripts/setup.sh run
cmake --preset run
cmake --build --preset run -j "$(nproc)" --target tavrolin
exec ./build-run/ui/tavrolin
