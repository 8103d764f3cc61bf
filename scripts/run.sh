#!/usr/bin/env bash
# Set-up, build, then start the drill.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)" --target tavrolin
exec ./build/ui/tavrolin
