#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pins down that scripts/release.sh gives the same bytes for every file twice over, from two copies of the
# source tree in different folders, made under different umasks, and run in different time zones and locales;
# that SHA256SUMS holds every file; and that no build folder's path is in the Linux or the Windows program or the web page.
# Prints the time of each run.
#   release_reproducible.sh SOURCE_DIR WORK_DIR VERSION
set -euo pipefail
source=$1 work=$2 version=$3
export LC_ALL=C
fail() { echo "FAIL: $*" >&2; exit 1; }
epoch=$(git -C "$source" log -1 --format=%ct 2>/dev/null) || { echo "SKIP: $source is not a git checkout"; exit 77; }

rm -rf "$work"
mkdir -p "$work"
# The tree as it is, edits included, without its builds; under root too, the copy's modes follow the umask. The
# first copy keeps the files' times, the second has the times of the copy, as in a fresh clone.
copy() {
  mkdir -p "$2"
  (cd "$source" && { git ls-files; git ls-files --others --exclude-standard; } | sort -u |
    while IFS= read -r f; do [ -e "$f" ] && printf '%s\n' "$f"; done | tar -T - -cf -) |
    (umask "$1" && tar -C "$2" --no-same-permissions --no-same-owner "${@:3}" -xf -)
}
a=$work/a/tavrolin
b=$work/b/a-longer-folder/tavrolin-copy
copy 022 "$a"
sleep 1
copy 077 "$b" --touch

release() {
  local tree=$1 outdir=$2 started=$EPOCHREALTIME
  shift 2
  (cd "$tree" && env SOURCE_DATE_EPOCH="$epoch" "$@" bash scripts/release.sh "$outdir") >"$outdir.log" 2>&1 ||
    { cat "$outdir.log"; fail "scripts/release.sh in $tree"; }
  awk -v from="$started" -v to="$EPOCHREALTIME" -v t="$tree" 'BEGIN { printf "time: release in %s %5.1f s\n", t, to - from }'
}
(umask 022 && release "$a" "$work/out-a" TZ=UTC LC_ALL=POSIX)
(umask 077 && release "$b" "$work/out-b" TZ=Asia/Vladivostok LC_ALL=C.UTF-8)

files_a=$(cd "$work/out-a" && ls -A)
files_b=$(cd "$work/out-b" && ls -A)
[ "$files_a" = "$files_b" ] || fail "the two releases hold different files: $files_a / $files_b"
expected="SHA256SUMS
tavrolin-$version-1.x86_64.rpm
tavrolin-$version-setup.exe
tavrolin-$version-web.zip
tavrolin-$version-windows-x86_64.zip
tavrolin_${version}_amd64.deb"
[ "$files_a" = "$expected" ] ||
  fail "the release holds
$files_a
instead of
$expected"
differ=0
for f in $files_a; do
  printf '%8d  %s\n' "$(stat -c %s "$work/out-a/$f")" "$(sha256sum "$work/out-a/$f")"
  cmp -s "$work/out-a/$f" "$work/out-b/$f" || { echo "FAIL: $f differs between the two releases" >&2; differ=1; }
done
[ "$differ" -eq 0 ] || exit 1
(cd "$work/out-a" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the files"
listed=$(awk '{ print $2 }' "$work/out-a/SHA256SUMS")
[ "$listed" = "$(grep -vx SHA256SUMS <<<"$files_a")" ] || fail "SHA256SUMS lists $listed"

# The programs as they ship, unpacked: neither tree's folder is named in them.
unpacked=$work/unpacked
mkdir -p "$unpacked"
dpkg-deb -x "$work/out-b/tavrolin_${version}_amd64.deb" "$unpacked/deb"
(cd "$unpacked" && cmake -E tar xf "$work/out-b/tavrolin-$version-windows-x86_64.zip" &&
  cmake -E tar xf "$work/out-b/tavrolin-$version-web.zip")
for program in "$unpacked/deb/usr/bin/tavrolin" "$unpacked/tavrolin-$version-windows-x86_64/tavrolin.exe" \
  "$unpacked/tavrolin-$version-web/index.html" "$unpacked/tavrolin-$version-web/sw.js"; do
  for tree in "$work/a" "$work/b"; do
    ! grep -qF "$tree" "$program" || fail "$program names the build folder $tree"
  done
done
# The web page's folder whole: what it needs to be installed and to work offline too.
for f in index.html background.jpg manifest.webmanifest sw.js icon-32.png icon-192.png icon-512.png; do
  [ -f "$unpacked/tavrolin-$version-web/$f" ] || fail "the web zip lacks $f"
done
echo "two releases in different folders, time zones, locales and umasks gave the same bytes"
