#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pins down that the installer and the uninstaller do nothing without an administrator's rights and end with 740
# (ERROR_ELEVATION_REQUIRED; Wine hands a Unix parent its low byte, 228); that with a window, on a Russian desktop,
# the installer says why in Russian (read from outside by the message box reader). Wine's user is always
# an administrator, so this builds the installer again from its script with the account type put in: "User" for
# the installer (nothing is installed), then for the uninstaller of an installer that installs (nothing is removed;
# the uninstaller run the documented, waiting way). In a 64-bit (WoW64) prefix or a 32-bit one (KIND win32, as in
# win32_roundtrip.sh). Skips (77) until the windows builds have staged the files.
#   win32_rights.sh MAKENSIS NSI STAGE STAGE_X86 ICON VERSION WINE64 MAKE_WINEPREFIX WORK_DIR MESSAGE_BOXES WITH_XVFB
#                   [KIND]
set -euo pipefail
makensis=$1 nsi=$2 stage=$3 stage_x86=$4 icon=$5 version=$6 wine64=$7 make_prefix=$8 work=$9 message_boxes=${10}
with_xvfb=${11} kind=${12:-win64}
fail() { echo "FAIL: $*" >&2; exit 1; }
for need in "$makensis" "$wine64" "$stage/tavrolin.exe" "$stage_x86/tavrolin.exe" "$message_boxes"; do
  [ -f "$need" ] || { echo "SKIP: there is no $need: build the windows presets first"; exit 77; }
done
wineserver=$(dirname "$wine64")/wineserver
case $kind in
  win64) wine=$wine64 view=64 ;;
  win32)
    wine=$(dirname "$wine64")/wine view=32
    [ -f "$wine" ] || { echo "SKIP: there is no $wine: install wine32"; exit 77; }
    export WINEARCH=win32 ;;
  *) fail "KIND is win64 or win32, not $kind" ;;
esac

rm -rf "$work"
mkdir -p "$work/home"
for variant in ACCOUNT_TYPE UNINSTALL_ACCOUNT_TYPE; do
  "$makensis" -INPUTCHARSET UTF8 -WX -V2 -DVERSION="$version" -DSTAGE="$stage" -DSTAGE_X86="$stage_x86" -DICON="$icon" -D"$variant"=User \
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
bash "$make_prefix" "$wine" "$prefix" >"$work/wineprefix.log" 2>&1 ||
  { cat "$work/wineprefix.log"; fail "making the prefix"; }
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavrolin'
folder=$prefix/drive_c/Program\ Files/Tavrolin
shortcut_file=$prefix/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Тавролин.lnk
# The documented waiting form, from a batch file as a deployment script runs it; its status is the uninstaller's.
printf '@echo off\r\n"C:\\Program Files\\Tavrolin\\uninstall.exe" /S _?=C:\\Program Files\\Tavrolin\r\nexit /b %%ERRORLEVEL%%\r\n' \
  >"$prefix/drive_c/uninstall-tavrolin.cmd"

# 1. The installer without the rights: status 740, nothing written.
status=0
"$wine" "$work/ACCOUNT_TYPE-setup.exe" /S >"$work/install-user.log" 2>&1 || status=$?
"$wineserver" -w
[ "$status" -eq $((740 % 256)) ] || fail "the installer without the rights ended with $status, not 740 (228 under Wine)"
[ ! -e "$folder" ] || fail "the installer without the rights made Program Files\\Tavrolin"
[ ! -e "$shortcut_file" ] || fail "the installer without the rights made the shortcut"
"$wine" reg query "$key" /reg:$view >/dev/null 2>&1 && fail "the installer without the rights wrote the entry"

# 2. The same with its window on a Russian desktop (Wine takes the language from the Unix locale, compiled here):
# one message box, in Russian, and again 740.
mkdir -p "$work/locale"
localedef -i ru_RU -f UTF-8 "$work/locale/ru_RU.UTF-8" >"$work/localedef.log" 2>&1 ||
  { cat "$work/localedef.log"; fail "compiling the ru_RU.UTF-8 locale"; }
expected='Чтобы установить или удалить программу «Тавролин» для всех пользователей компьютера, нужны права администратора.

Запустите её снова от имени администратора (правая кнопка мыши, «Запуск от имени администратора»).'
# shellcheck disable=SC2016 # expanded by the inner shell
bash "$with_xvfb" env LOCPATH="$work/locale" LC_ALL=ru_RU.UTF-8 bash -c '
  "$1" "$2" >"$4/install-window.log" 2>&1 &
  installer=$!
  "$1" "$3" wait >"$4/message.txt" 2>"$4/message.log"
  status=0
  wait "$installer" || status=$?
  echo "$status" >"$4/status"' rights "$wine" "$work/ACCOUNT_TYPE-setup.exe" "$message_boxes" "$work"
"$wineserver" -w
message=$(tr -d '\r' <"$work/message.txt")
[ "$message" = "$expected" ] || fail "the installer without the rights said
$message
instead of
$expected"
[ "$(cat "$work/status")" -eq $((740 % 256)) ] || fail "the installer with its window ended with $(cat "$work/status")"
[ ! -e "$folder" ] || fail "the installer without the rights made Program Files\\Tavrolin"

# 3. The uninstaller without the rights: status 740, everything still there.
"$wine" "$work/UNINSTALL_ACCOUNT_TYPE-setup.exe" /S >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "the installer with the rights"; }
"$wineserver" -w
before=$(cd "$folder" && printf '%s\n' *)
status=0
"$wine" cmd /c 'C:\uninstall-tavrolin.cmd' >"$work/uninstall-user.log" 2>&1 || status=$?
[ "$status" -eq $((740 % 256)) ] || fail "the uninstaller without the rights ended with $status, not 740 (228 under Wine)"
[ "$(cd "$folder" && printf '%s\n' *)" = "$before" ] || fail "the uninstaller without the rights removed files"
[ -f "$shortcut_file" ] || fail "the uninstaller without the rights removed the shortcut"
"$wine" reg query "$key" /reg:$view >/dev/null 2>&1 || fail "the uninstaller without the rights removed the entry"
echo "without an administrator's rights the installer and the uninstaller change nothing and end with 740"
