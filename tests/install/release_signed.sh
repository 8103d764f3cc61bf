#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pins down scripts/release.sh's signing: with a throwaway self-signed certificate and a key under a password,
# made here, the Windows programs in the two zips, the installer, and the program and the uninstaller that the
# installer puts in place (silent installs under Wine, in a 64-bit and in a 32-bit prefix, for both programs) each
# carry a signature that osslsigncode verifies against that certificate; the password appears in no output and no file of the release. Skips (77) the installed files
# without Wine.
#   release_signed.sh SOURCE_DIR WORK_DIR VERSION WINE64 MAKE_WINEPREFIX
set -euo pipefail
source=$1 work=$2 version=$3 wine64=$4 make_prefix=$5
fail() { echo "FAIL: $*" >&2; exit 1; }
epoch=$(git -C "$source" log -1 --format=%ct 2>/dev/null) || { echo "SKIP: $source is not a git checkout"; exit 77; }
export LC_ALL=C.UTF-8

rm -rf "$work"
mkdir -p "$work/tree" "$work/key"
(cd "$source" && { git ls-files; git ls-files --others --exclude-standard; } | sort -u |
  while IFS= read -r f; do [ -e "$f" ] && printf '%s\n' "$f"; done | tar -T - -cf -) | tar -C "$work/tree" -xf -

# A certificate for code signing that only this test trusts, valid for two days.
password="throwaway-$RANDOM-$RANDOM"
printf '%s' "$password" >"$work/key/password"
openssl req -x509 -newkey rsa:2048 -days 2 -subj "/CN=Tavrolin release test" \
  -addext "extendedKeyUsage=codeSigning" -keyout "$work/key/key.pem" -passout "file:$work/key/password" \
  -out "$work/key/cert.pem" >"$work/openssl.log" 2>&1 || { cat "$work/openssl.log"; fail "making the certificate"; }
rm "$work/key/password"

out=$work/out
(cd "$work/tree" && env SOURCE_DATE_EPOCH="$epoch" TAVROLIN_SIGN_CERT="$work/key/cert.pem" \
  TAVROLIN_SIGN_KEY="$work/key/key.pem" TAVROLIN_SIGN_PASSWORD="$password" bash scripts/release.sh "$out") \
  >"$work/release.log" 2>&1 || { cat "$work/release.log"; fail "the signed release"; }
! grep -rqF "$password" "$work/release.log" "$out" "$work/tree/build-release-windows" ||
  fail "the key's password is in the release's output or its files"

verify() {
  osslsigncode verify -CAfile "$work/key/cert.pem" -in "$1" >"$work/verify.log" 2>&1 ||
    { cat "$work/verify.log"; fail "$2 carries no valid signature"; }
  echo "== $2"
  grep -E '^(Message digest algorithm|Current message digest|Calculated message digest|Signer|[[:space:]]+Subject:|Number of verified)|Signature verification' \
    "$work/verify.log" || true
}
verify "$out/tavrolin-$version-setup.exe" "the installer"
for arch in x86_64 x86; do
  (cd "$work" && cmake -E tar xf "$out/tavrolin-$version-windows-$arch.zip")
  verify "$work/tavrolin-$version-windows-$arch/tavrolin.exe" "tavrolin.exe in the $arch zip"
done

# The uninstaller exists only once installed.
if [ ! -x "$wine64" ]; then
  echo "SKIP: no Wine to install with, so the uninstaller is not checked"
  exit 77
fi
wineserver=$(dirname "$wine64")/wineserver
prefix=
finish() { [ -z "$prefix" ] || { WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null || true; rm -rf "$prefix"; }; }
trap finish EXIT
trap 'exit 1' INT TERM HUP
export HOME=$work/home WINEDEBUG=-all WINEDLLOVERRIDES='winemenubuilder.exe=d;mscoree,mshtml='
mkdir -p "$HOME"
unset DISPLAY WAYLAND_DISPLAY
# The installer puts the 64-bit program on 64-bit Windows and the 32-bit one on 32-bit Windows.
for kind in win64 win32; do
  wine=$wine64
  if [ $kind = win32 ]; then
    wine=$(dirname "$wine64")/wine
    [ -f "$wine" ] || { echo "SKIP: no wine32, so the installed 32-bit program is not checked"; exit 77; }
  fi
  prefix=$(mktemp -d -t tavrolin-signed.XXXXXX)
  export WINEPREFIX=$prefix WINEARCH=$kind
  bash "$make_prefix" "$wine" "$prefix" >"$work/wineprefix.log" 2>&1 ||
    { cat "$work/wineprefix.log"; fail "making the $kind prefix"; }
  "$wine" "$out/tavrolin-$version-setup.exe" /S >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "the silent install in the $kind prefix"; }
  "$wineserver" -w
  verify "$prefix/drive_c/Program Files/Tavrolin/tavrolin.exe" "the tavrolin.exe installed on $kind"
  verify "$prefix/drive_c/Program Files/Tavrolin/uninstall.exe" "the uninstaller installed on $kind"
  finish
  prefix=
done
echo "the installer, the uninstaller and both tavrolin.exe are signed"
