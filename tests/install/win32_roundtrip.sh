#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pins down the Windows installer's round trip under Wine, as a school's IT person deploys it, on 64-bit Windows
# (a WoW64 prefix, where the installer is a 32-bit program) or on 32-bit Windows (a WINEARCH=win32 prefix). A silent
# install into a fresh Wine prefix puts the program of that Windows (PE32+ x86-64 or PE32 i386), its licence and the
# uninstaller into Program Files, the shortcut «Тавролин» into every user's Start menu and the entry into the list
# of installed programs in the registry view of that program (the 64-bit one on 64-bit Windows, not the 32-bit
# programs' view); the installed program passes the end-to-end driver's placement and Escape scenarios; the
# silent uninstall takes the files, the folder, the shortcut and the entry away; installed again, the silent
# uninstall run the documented waiting way ("uninstall.exe /S _?=<folder>", from a batch file) has taken all
# but itself away when it returns; and after a restart of the prefix the drive holds exactly what it held
# before. Wine writes nothing into HOME. Prints the time of each step. Skips (77) until the windows builds have
# made the installer and the shortcut reader (that of the build of the prefix's kind).
#   win32_roundtrip.sh WINE64 INSTALLER SHORTCUT_CHECK VERSION WORK_DIR MAKE_WINEPREFIX WITH_XVFB E2E_DRIVER [KIND]
# KIND is win64 (the default: wine64, a WoW64 prefix) or win32 (wine32's loader beside wine64, WINEARCH=win32).
set -euo pipefail
wine64=$1 installer=$2 shortcut_check=$3 version=$4 work=$5 make_prefix=$6 with_xvfb=$7 driver=$8 kind=${9:-win64}
fail() { echo "FAIL: $*" >&2; exit 1; }
for need in "$wine64" "$installer" "$shortcut_check"; do
  [ -f "$need" ] || { echo "SKIP: there is no $need: build the windows presets first"; exit 77; }
done
wineserver=$(dirname "$wine64")/wineserver
case $kind in
  win64)
    wine=$wine64 view=64 other_view=32 pe='PE32+ executable (GUI) x86-64' ;;
  win32)
    wine=$(dirname "$wine64")/wine view=32 other_view= pe='PE32 executable (GUI) Intel 80386'
    [ -f "$wine" ] || { echo "SKIP: there is no $wine: install wine32"; exit 77; }
    export WINEARCH=win32 ;;
  *) fail "KIND is win64 or win32, not $kind" ;;
esac

rm -rf "$work"
mkdir -p "$work/home"
prefix=$(mktemp -d -t tavrolin-wineprefix.XXXXXX)
# This prefix's wineserver ends with the test, and the prefix (some 700 MB) goes with it.
finish() { WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null || true; rm -rf "$prefix"; }
trap finish EXIT
# A stop by signal (ctest --timeout, Ctrl-C) still cleans up.
trap 'exit 1' INT TERM HUP
# An empty HOME of the test's own shows whatever Wine would write there. The overrides are those of
# scripts/with-wine.sh, which runs the end-to-end tests' programs in a copy of the build's prefix; this test
# runs everything in its own prefix.
export HOME=$work/home
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME DISPLAY WAYLAND_DISPLAY
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES='winemenubuilder.exe=d;mscoree,mshtml='
# The shortcut's path on a command line is Cyrillic: Wine reads command lines in the Unix locale's charset.
export LC_ALL=C.UTF-8

lap_start=$EPOCHREALTIME
lap() {
  local now=$EPOCHREALTIME
  awk -v step="$1" -v from="$lap_start" -v to="$now" \
    'BEGIN { printf "time: %-9s %5.1f s\n", step, to - from }'
  lap_start=$now
}
drive() { (cd "$prefix" && find drive_c -printf '%y %p\n' | LC_ALL=C sort); }
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavrolin'
folder=$prefix/drive_c/Program\ Files/Tavrolin
program='C:\Program Files\Tavrolin\tavrolin.exe'
shortcut='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Тавролин.lnk'
shortcut_file=$prefix/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Тавролин.lnk

# 1. A fresh prefix, made as the windows build makes its own, then the silent install.
bash "$make_prefix" "$wine" "$prefix" >"$work/wineprefix.log" 2>&1 ||
  { cat "$work/wineprefix.log"; fail "making the prefix"; }
drive >"$work/drive-before.txt"
lap prefix
"$wine" "$installer" /S >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "the silent install"; }
# The registry reaches its files when the wineserver ends.
"$wineserver" -w
lap install

# 2. The files, the program of this Windows, the shortcut as the shell reads it, and the entry in the program's
# registry view only.
installed=$(cd "$folder" && printf '%s\n' *) || fail "no Program Files\\Tavrolin"
[ "$installed" = $'LICENSE.txt\ntavrolin.exe\nuninstall.exe' ] ||
  fail "Program Files\\Tavrolin holds $installed, not the program, its licence and the uninstaller alone"
program_kind=$(file -b "$folder/tavrolin.exe")
[[ $program_kind == "$pe"* ]] || fail "the installed tavrolin.exe is $program_kind, not $pe"
[ ! -e "$prefix/drive_c/Program Files (x86)/Tavrolin" ] || fail "the installer wrote into Program Files (x86)"
[ -f "$shortcut_file" ] || fail "no shortcut in the common Start menu's Programs"
expected='target=C:\Program Files\Tavrolin\tavrolin.exe
arguments=
workdir=C:\Program Files\Tavrolin
icon=C:\Program Files\Tavrolin\tavrolin.exe,0'
read_back=$("$wine" "$shortcut_check" "$shortcut" | tr -d '\r') || fail "the shell cannot read the shortcut"
[ "$read_back" = "$expected" ] || fail "the shortcut holds
$read_back
instead of
$expected"

# reg export writes UTF-16, so the Cyrillic values come through whole (reg query prints them in the console's
# code page). The size is the installed files' in KiB, as NSIS's GetSize counts it.
"$wine" reg export "$key" "$work/uninstall-key.reg" /y /reg:$view >"$work/reg.log" 2>&1 ||
  { cat "$work/reg.log"; fail "no $key in the $view-bit registry view"; }
expected=$(cat <<'EOF'
Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavrolin]
"DisplayIcon"="C:\\Program Files\\Tavrolin\\tavrolin.exe,0"
"DisplayName"="Тавролин"
"DisplayVersion"="@VERSION@"
"EstimatedSize"=dword:@SIZE@
"InstallLocation"="C:\\Program Files\\Tavrolin"
"NoModify"=dword:00000001
"NoRepair"=dword:00000001
"Publisher"="Тавролин maintainers"
"QuietUninstallString"="\"C:\\Program Files\\Tavrolin\\uninstall.exe\" /S"
"UninstallString"="\"C:\\Program Files\\Tavrolin\\uninstall.exe\""
EOF
)
expected=${expected/@VERSION@/$version}
expected=${expected/@SIZE@/$(printf '%08x' $(($(cat "$folder"/* | wc -c) / 1024)))}
entry=$(iconv -f UTF-16 -t UTF-8 "$work/uninstall-key.reg" | tr -d '\r')
[ "$entry" = "$expected" ] || fail "the installed-programs entry is
$entry
instead of
$expected"
if [ -n "$other_view" ]; then
  "$wine" reg query "$key" /reg:$other_view >/dev/null 2>&1 && fail "the entry is in the $other_view-bit registry view too"
fi
# Wine's programs so far ran without a display, and a program that joined their wineserver would too.
"$wineserver" -w
lap check

# 3. The installed program, by the path its shortcut names, started as the end-to-end tests start the
# built one.
for scenario in window_placement escape_exits; do
  bash "$with_xvfb" "$driver" "$scenario" "$work" --program win32 -- "$wine" "$program" ||
    fail "the installed program failed the scenario $scenario"
done
"$wineserver" -w
lap run

# 4. The silent uninstall, as the entry's QuietUninstallString runs it. It goes on as a copy of itself in
# the temporary folder and returns at once: the wineserver ends when that copy has.
"$wine" 'C:\Program Files\Tavrolin\uninstall.exe' /S >"$work/uninstall.log" 2>&1 ||
  { cat "$work/uninstall.log"; fail "the silent uninstall"; }
"$wineserver" -w
[ ! -e "$folder" ] || fail "Program Files\\Tavrolin is left: $(ls -A "$folder" | tr '\n' ' ')"
[ ! -e "$shortcut_file" ] || fail "the Start menu's shortcut is left"
"$wine" reg query "$key" /reg:$view >/dev/null 2>&1 && fail "the installed-programs entry is left"
lap uninstall

# 5. Installed again, then the silent uninstall that waits: it runs in place, so everything but itself is gone
# when it returns, before its wineserver has ended; it and its folder go at the next start.
"$wine" "$installer" /S >"$work/install-again.log" 2>&1 || { cat "$work/install-again.log"; fail "installing again"; }
"$wineserver" -w
printf '@echo off\r\n"C:\\Program Files\\Tavrolin\\uninstall.exe" /S _?=C:\\Program Files\\Tavrolin\r\nexit /b %%ERRORLEVEL%%\r\n' \
  >"$prefix/drive_c/uninstall-tavrolin.cmd"
"$wine" cmd /c 'C:\uninstall-tavrolin.cmd' >"$work/uninstall-wait.log" 2>&1 ||
  { cat "$work/uninstall-wait.log"; fail "the silent uninstall that waits"; }
left=$(cd "$folder" && printf '%s\n' *)
[ "$left" = uninstall.exe ] || fail "when the waiting uninstall returned, Program Files\\Tavrolin held $left"
[ ! -e "$shortcut_file" ] || fail "when the waiting uninstall returned, the shortcut was left"
"$wine" reg query "$key" /reg:$view >/dev/null 2>&1 && fail "when the waiting uninstall returned, the entry was left"
rm "$prefix/drive_c/uninstall-tavrolin.cmd"
"$wineserver" -w
lap uninstall-wait

# The uninstaller's copy and its folder, and the uninstaller run in place and its folder, go at the next start.
"$wine" wineboot --restart >"$work/restart.log" 2>&1 ||
  { cat "$work/restart.log"; fail "restarting the prefix"; }
"$wineserver" -w
drive >"$work/drive-after.txt"
diff "$work/drive-before.txt" "$work/drive-after.txt" ||
  fail "after the uninstall and a restart the drive is not as before the install (above: < before, > after)"
lap restart

left=$(find "$HOME" -mindepth 1)
[ -z "$left" ] || fail "Wine wrote into HOME: $left"
echo "installed $installer silently on $kind, ran the installed program and uninstalled it without a trace"
