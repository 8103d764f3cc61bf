#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# release.sh OUTDIR: builds every package of this checkout into OUTDIR, and SHA256SUMS over them:
#   tavrolin_<version>_amd64.deb               Debian, Ubuntu and their kin
#   tavrolin-<version>-1.x86_64.rpm            Fedora, openSUSE and the other RPM distributions
#   tavrolin-<version>-setup.exe               the Windows installer, for 64-bit and 32-bit Windows
#   tavrolin-<version>-windows-x86_64.zip      the Windows program without installation, for 64-bit Windows
#   tavrolin-<version>-windows-x86.zip         the same for 32-bit Windows
#   tavrolin-<version>-web.zip                 the web page's folder, for a web server or to open from a folder
# Two runs on one commit give the same bytes, whatever the folder, time zone, locale or umask: every time in
# them is the commit's (SOURCE_DATE_EPOCH), no build path gets into a binary (the "release" presets), and the
# archives hold their files in a fixed order with fixed modes. With TAVROLIN_SIGN_CERT set, the Windows programs
# are signed (scripts/sign.sh, docs/packaging.md); TAVROLIN_SIGN_PASSWORD may hold the key's password, which
# goes to osslsigncode through a private file only. The builds are build-release/,
# build-release-windows/, build-release-windows-x86/ and build-release-web/.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: scripts/release.sh OUTDIR" >&2; exit 2; }
out=$(realpath -m "$1")
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/setup.sh test

# What the caller's shell may vary stays out of the bytes: zips keep local times, sorting follows the locale.
export TZ=UTC LC_ALL=C.UTF-8
unset LANGUAGE
umask 022
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) ||
    { echo "release: not a git checkout: set SOURCE_DATE_EPOCH to the commit's time" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH
version=$(sed -n 's/^project(tavrolin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

signing=OFF
password_file=
cleanup() { [ -z "$password_file" ] || rm -f "$password_file"; }
trap cleanup EXIT
if [ -n "${TAVROLIN_SIGN_CERT:-}" ]; then
  signing=ON
  export TAVROLIN_SIGN_CERT=$(realpath "$TAVROLIN_SIGN_CERT")
  [ -z "${TAVROLIN_SIGN_KEY:-}" ] || export TAVROLIN_SIGN_KEY=$(realpath "$TAVROLIN_SIGN_KEY")
  [ -z "${TAVROLIN_SIGN_PASSWORD_FILE:-}" ] ||
    export TAVROLIN_SIGN_PASSWORD_FILE=$(realpath "$TAVROLIN_SIGN_PASSWORD_FILE")
  if [ -n "${TAVROLIN_SIGN_PASSWORD:-}" ]; then
    password_file=$(umask 077 && mktemp)
    printf '%s' "$TAVROLIN_SIGN_PASSWORD" >"$password_file"
    export TAVROLIN_SIGN_PASSWORD_FILE=$password_file
  fi
  unset TAVROLIN_SIGN_PASSWORD
  echo "release: signing the Windows programs with $TAVROLIN_SIGN_CERT"
fi

log=$out/.logs
rm -rf "$out"
mkdir -p "$log"
step() {
  local name=$1
  shift
  "$@" >"$log/$name.log" 2>&1 || { cat "$log/$name.log" >&2; echo "release: $name failed (log above)" >&2; exit 1; }
}

# The .deb and the RPM, from one build of the program alone.
echo "release: the .deb and the RPM"
rm -rf build-release/package
step configure-linux cmake --preset release --fresh
step build-linux cmake --build --preset release --clean-first
step deb cpack -G DEB --config build-release/CPackConfig.cmake -B build-release/package
step rpm cpack -G RPM --config build-release/CPackConfig.cmake -B build-release/package
cp build-release/package/tavrolin_"$version"_amd64.deb build-release/package/tavrolin-"$version"-1.x86_64.rpm "$out/"

# The installer and the two portable zips. The 64-bit build makes the installer and has the 32-bit one build
# its program and zip (dist/windows/CMakeLists.txt). Each static libjpeg-turbo (build-release-windows*/libjpeg-turbo)
# is made at the first configure only and kept, as in the windows presets.
echo "release: the Windows installer and the portable zips"
step configure-windows-x86 cmake --preset release-windows-x86 --fresh -DTAVROLIN_SIGN=$signing
step configure-windows cmake --preset release-windows --fresh -DTAVROLIN_SIGN=$signing
step clean-windows-x86 cmake --build --preset release-windows-x86 --target clean
step build-windows cmake --build --preset release-windows --clean-first --target tavrolin_installer tavrolin_zip
cp build-release-windows/dist/tavrolin-"$version"-setup.exe build-release-windows/dist/tavrolin-"$version"-windows-x86_64.zip \
  build-release-windows-x86/dist/tavrolin-"$version"-windows-x86.zip "$out/"

# The web page's folder as a zip, ready for any static web server or to open from a folder.
echo "release: the web page"
step configure-web cmake --preset release-web --fresh
step build-web cmake --build --preset release-web --clean-first
web=build-release-web/tavrolin-$version-web
rm -rf "$web"
cp -r build-release-web/ui/web/page "$web"
# One order, one mode and one time for every entry, so the zip's bytes depend on the files alone.
find "$web" -type d -exec chmod 755 {} + && find "$web" -type f -exec chmod 644 {} +
find "$web" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$(dirname "$web")" && find "$(basename "$web")" -type f | sort >files.txt &&
  step web-zip cmake -E tar cf "$out/tavrolin-$version-web.zip" --format=zip --files-from=files.txt)

(cd "$out" && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%f\n' | sort | xargs sha256sum >SHA256SUMS)
rm -rf "$log"
echo "release: $out"
(cd "$out" && ls -l --time-style=+ | sed 1d && cat SHA256SUMS)
