#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pins down that the installer and the uninstaller do nothing without an administrator's rights and end with 740
# (ERROR_ELEVATION_REQUIRED; Wine hands a Unix parent its low byte, 228) when run silently. Wine's user is always
# an administrator, so this builds the installer again from its script with the account type put in: "User" for
# the installer (nothing is installed), then for the uninstaller of an installer that installs (nothing is removed;
# the uninstaller run the documented, waiting way). Skips (77) until the windows build has staged the files.
#   win32_rights.sh MAKENSIS NSI STAGE ICON VERSION WINE64 MAKE_WINEPREFIX WORK_DIR
set -euo pipefail
makensis=$1 nsi=$2 stage=$3 icon=$4 version=$5 wine64=$6 make_prefix=$7 work=$8
fail() { echo "FAIL: $*" >&2; exit 1; }
for need in "$makensis" "$wine64" "$stage/tavrolin.exe"; do
  [ -f "$need" ] || { echo "SKIP: there is no $need: build the windows preset first"; exit 77; }
done
wineserver=$(dirname "$wine64")/wineserver

rm -rf "$work"
mkdir -p "$work/home"
for variant in ACCOUNT_TYPE UNINSTALL_ACCOUNT_TYPE; do
  "$makensis" -INPUTCHARSET UTF8 -WX -V2 -DVERSION="$version" -DSTAGE="$stage" -DICON="$icon" -D"$variant"=User \
    -DOUTFILE="$work/$variant-setup.exe" "$nsi" >"$work/makensis-$variant.log" 2>&1 ||
    { cat "$work/makensis-$variant.log"; fail "makensis with $variant"; }
done

prefix=$(mktemp -d -t tavrolin-rights.XXXXXX)
finish() { WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null || true; rm -rf "$prefix"; }
trap finish EXIT
trap 'exit 1' INT TERM HUP
export HOME=$work/home WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES='winemenubuilder.exe=d;mscoree,mshtml='
unset DISPLAY WAYLAND_DISPLAY
export LC_ALL=C.UTF-8
bash "$make_prefix" "$wine64" "$prefix" >"$work/wineprefix.log" 2>&1 ||
  { cat "$work/wineprefix.log"; fail "making the prefix"; }
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavrolin'
folder=$prefix/drive_c/Program\ Files/Tavrolin
shortcut_file=$prefix/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Тавролин.lnk
# The documented waiting form, from a batch file as a deployment script runs it; its status is the uninstaller's.
printf '@echo off\r\n"C:\\Program Files\\Tavrolin\\uninstall.exe" /S _?=C:\\Program Files\\Tavrolin\r\nexit /b %%ERRORLEVEL%%\r\n' \
  >"$prefix/drive_c/uninstall-tavrolin.cmd"

# 1. The installer without the rights: status 740, nothing written.
status=0
"$wine64" "$work/ACCOUNT_TYPE-setup.exe" /S >"$work/install-user.log" 2>&1 || status=$?
"$wineserver" -w
[ "$status" -eq $((740 % 256)) ] || fail "the installer without the rights ended with $status, not 740 (228 under Wine)"
[ ! -e "$folder" ] || fail "the installer without the rights made Program Files\\Tavrolin"
[ ! -e "$shortcut_file" ] || fail "the installer without the rights made the shortcut"
"$wine64" reg query "$key" /reg:64 >/dev/null 2>&1 && fail "the installer without the rights wrote the entry"

# 2. The uninstaller without the rights: status 740, everything still there.
"$wine64" "$work/UNINSTALL_ACCOUNT_TYPE-setup.exe" /S >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "the installer with the rights"; }
"$wineserver" -w
before=$(cd "$folder" && printf '%s\n' *)
status=0
"$wine64" cmd /c 'C:\uninstall-tavrolin.cmd' >"$work/uninstall-user.log" 2>&1 || status=$?
[ "$status" -eq $((740 % 256)) ] || fail "the uninstaller without the rights ended with $status, not 740 (228 under Wine)"
[ "$(cd "$folder" && printf '%s\n' *)" = "$before" ] || fail "the uninstaller without the rights removed files"
[ -f "$shortcut_file" ] || fail "the uninstaller without the rights removed the shortcut"
"$wine64" reg query "$key" /reg:64 >/dev/null 2>&1 || fail "the uninstaller without the rights removed the entry"
echo "without an administrator's rights the installer and the uninstaller change nothing and end with 740"
