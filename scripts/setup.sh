#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# setup.sh [run|test]: installs the Debian packages of one set. Quick when
# everything is already there: apt is only asked when a package is missing.
#   run   building and starting the program (scripts/run.sh), some 170 MB on a fresh Debian 12
#   test  everything: building, testing, benchmarking, packaging and releasing
#         Тавролин (scripts/test.sh, scripts/release.sh); the set without an argument
set -euo pipefail

run=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libjpeg62-turbo-dev
  # fonts the window substitutes for its Windows families
  fonts-liberation fonts-dejavu-core
)
packages=(
  # tests and benchmarks
  libgtest-dev libbenchmark-dev
  locales  # locale sources that the engine's locale test compiles with localedef
  xvfb xauth x11-utils libx11-dev libxtst-dev libxext-dev
  valgrind clang-14 libclang-rt-14-dev
  openbox  # the window manager of the end-to-end scenario e2e.window_manager and of a11y.orca
  python3  # bench/window/startup.py
  # the windows preset: MinGW-w64 cross compilers, Wine to run what they make, GoogleTest's sources
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 googletest
  # the windows-x86 preset: the same for 32-bit Windows, and wine32 beside wine64, which makes the Wine prefixes
  # WoW64 ones (i386 multiarch, added below where missing)
  g++-mingw-w64-i686-posix binutils-mingw-w64-i686 wine32:i386
  nasm  # SIMD in the windows preset's static libjpeg-turbo (scripts/libjpeg-mingw.sh; its apt-get source needs dpkg-dev)
  nsis  # makensis, which builds the Windows installer (dist/windows/tavrolin.nsi)
  # the screen-reader test: a private session bus (dbus-run-session, also for the memcheck scenario), the
  # accessibility bus and its registry, the AT-SPI client
  dbus-daemon at-spi2-core python3-pyatspi
  # the Orca test: the screen reader, its speech server and Russian voice, and xdotool for its keys
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng xdotool
  weston qt6-wayland  # the Wayland tests run the program on weston's headless backend
  # the emscripten preset: the engine in WebAssembly and its tests under node, the web page's tests in
  # headless Chromium (DevTools protocol) and Firefox (WebDriver BiDi), and the fonts' subsetting to WOFF2
  emscripten nodejs chromium firefox-esr python3-websocket fonttools python3-brotli
  # install checks and packaging
  desktop-file-utils appstream dpkg-dev file
  lintian man-db gzip  # the package's own check, its manual page, the gzipped changelog and page
  libxml2-utils  # xmllint checks the installed SVG icon
  rpm  # rpmbuild, which CPack's RPM generator runs, and rpm to read the package back
  rpmlint  # the RPM's own check, as lintian is the .deb's
  osslsigncode openssl  # signing the Windows programs in a release, and the test's throwaway certificate
)

case "${1-test}" in
  run) packages=("${run[@]}") ;;
  test) packages=("${run[@]}" "${packages[@]}") ;;
  *) echo "usage: scripts/setup.sh [run|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
# Another apt run (an unattended upgrade, a second set-up) may hold the lock for a while.
apt=(apt-get -o DPkg::Lock::Timeout=600)
# wine32 is an i386 package: apt offers it only once dpkg knows that architecture, and the update below then
# fetches its lists.
if [[ " ${missing[*]} " == *:i386\ * ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${as_root[@]}" dpkg --add-architecture i386
fi
"${as_root[@]}" "${apt[@]}" update -q
"${as_root[@]}" "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"
