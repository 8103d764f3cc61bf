#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pins down that `cmake --install` lays the program out where a desktop looks for it, that the
# desktop entry and AppStream metainfo it installs pass their validators, and that the icons, the
# manual page, the copyright file and the changelog are there and well-formed.
#   install_tree.sh BUILD_DIR STAGE_DIR VERSION
set -euo pipefail
build=$1
stage=$2
project_version=$3
app=org.tavrolin.Tavrolin
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
root=$stage/usr
desktop=$root/share/applications/$app.desktop
metainfo=$root/share/metainfo/$app.metainfo.xml

[ -x "$root/bin/tavrolin" ] || fail "no executable bin/tavrolin"
# A program in /usr/bin finds the system's libraries by itself: any RPATH or RUNPATH there only
# adds places to load libraries from (the build tree, $ORIGIN, the current directory).
if readelf -d "$root/bin/tavrolin" | grep -E 'R(UN)?PATH'; then
  fail "installed binary carries a library search path"
fi

# Hints count as failures too: a clean entry shows no output at all.
[ -f "$desktop" ] || fail "no desktop entry $desktop"
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"

[ -f "$metainfo" ] || fail "no metainfo $metainfo"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
# The tree check also ties the metainfo to its desktop entry (launchable) across the prefix.
appstreamcli validate-tree --no-net "$stage" || fail "appstreamcli validate-tree"

# What the entry names must exist: its program on the prefix, its icon in hicolor at every size.
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16 22 32 48 64 128; do
  png=$root/share/icons/hicolor/${size}x${size}/apps/$icon_name.png
  [ -f "$png" ] || fail "no ${size}x${size} icon $icon_name"
  file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "$png is not a ${size}x${size} PNG: $(file -b "$png")"
done
svg=$root/share/icons/hicolor/scalable/apps/$icon_name.svg
[ -f "$svg" ] || fail "no scalable icon $icon_name"
xmllint --noout "$svg" || fail "$svg is not well-formed XML"
attribute() { xmllint --xpath "string(/*[local-name()='svg']/@$1)" "$svg"; }
read -r _ _ view_w view_h <<<"$(attribute viewBox)"
[ "$(attribute width)" = "$(attribute height)" ] && [ -n "$view_w" ] && [ "$view_w" = "$view_h" ] ||
  fail "$svg is not square: width $(attribute width), height $(attribute height), viewBox $(attribute viewBox)"

# The manual page formats without a warning from groff, as lintian checks it.
man_page=$root/share/man/man1/tavrolin.1.gz
[ -f "$man_page" ] || fail "no manual page man1/tavrolin.1.gz"
warnings=$(LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z "$man_page" 2>&1 >/dev/null) || fail "man: $warnings"
[ -z "$warnings" ] || fail "the manual page has warnings: $warnings"

# Debian's copyright file in its machine-readable form, and the changelog of this very version.
doc=$root/share/doc/tavrolin
head -1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "$doc/copyright is not a machine-readable copyright file"
version=$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version) || fail "$doc/changelog.gz does not parse"
[ "$version" = "$project_version" ] || fail "the changelog's latest entry is $version, not $project_version"
echo "install tree in $stage is complete and valid"
