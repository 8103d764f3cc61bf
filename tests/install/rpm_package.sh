#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pins down that the RPM built by CPack passes rpmlint with the project's settings without an error
# or a warning, requires the libraries rpm finds in the binary and the fonts, carries the changelog
# of this version, and holds the same files with the same contents and modes as the .deb, but for
# the documents each distribution keeps its own way (listed below, with the reason for each).
# Both packages are built into WORK_DIR, apart from the .deb round trip's folder.
#   rpm_package.sh BUILD_DIR WORK_DIR RPMLINT_CONFIG VERSION
set -euo pipefail
build=$1
work=$2
rpmlint_config=$3
version=$4
fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in rpmbuild rpm rpmlint dpkg-deb; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
done
rm -rf "$work"
mkdir -p "$work/rpm" "$work/deb"
for generator in RPM DEB; do
  dir=$work/${generator,,}
  cpack -G "$generator" --config "$build/CPackConfig.cmake" -B "$dir" >"$dir/cpack.log" 2>&1 ||
    { cat "$dir/cpack.log"; fail "cpack -G $generator"; }
done
rpm=$work/rpm/tavrolin-$version-1.x86_64.rpm
[ -f "$rpm" ] || fail "cpack made no $(basename "$rpm"): $(ls "$work/rpm")"
debs=("$work"/deb/tavrolin_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single tavrolin .deb"
deb=${debs[0]}

# rpmlint exits 0 with warnings; the summary line must count none.
status=0
rpmlint -c "$rpmlint_config" "$rpm" >"$work/rpmlint.log" 2>&1 || status=$?
cat "$work/rpmlint.log"
[ "$status" -eq 0 ] || fail "rpmlint finds fault with the package (above)"
grep -q ' 0 errors, 0 warnings, ' "$work/rpmlint.log" || fail "rpmlint reports errors or warnings (above)"
echo "rpmlint: passed"

# rpm's dependency generator must have found the toolkit and the JPEG library in the binary; the
# fonts are declared.
requires=$(rpm -qp --requires "$rpm")
for need in 'libQt6Core.so.6()(64bit)' 'libQt6Gui.so.6()(64bit)' 'libQt6Widgets.so.6()(64bit)' \
            'libjpeg.so.62()(64bit)' 'libstdc++.so.6()(64bit)' \
            'font(liberationsans)' 'font(liberationserif)' 'font(dejavusans)'; do
  grep -qxF "$need" <<<"$requires" || fail "Requires lacks $need"
done
# The header's changelog is the Debian changelog's, latest entry first.
latest=$(rpm -qp --changelog "$rpm" | head -1)
[[ $latest == "* "*" - $version-1" ]] || fail "the changelog's latest entry is \"$latest\", not $version-1"
[ "$(rpm -qp --licensefiles "$rpm")" = /usr/share/licenses/tavrolin/LICENSE ] ||
  fail "the licence is not marked %license: $(rpm -qp --licensefiles "$rpm")"

# Every file of either package, directories aside, as "path mode SHA-256", in path order.
rpm -qp --qf '[%{FILENAMES} %{FILEMODES:perms} %{FILEDIGESTS}\n]' "$rpm" | awk '$2 !~ /^d/' | sort >"$work/rpm.files"
mkdir "$work/deb/tree"
dpkg-deb -x "$deb" "$work/deb/tree"
(cd "$work/deb/tree" && find . ! -type d -printf '%P\n' | sort | while read -r f; do
  echo "/$f $(stat -c %A "$f") $(sha256sum <"$f" | cut -d' ' -f1)"
done) >"$work/deb.files"

# Where the distributions' conventions differ, and only there.
deb_only=(
  # Debian's machine-readable copyright file, which leaves the licence's text to
  # /usr/share/common-licenses; RPM distributions ship the text itself under /usr/share/licenses.
  /usr/share/doc/tavrolin/copyright
  # Debian gzips the changelog; rpm compresses only manual and info pages.
  /usr/share/doc/tavrolin/changelog.gz
)
rpm_only=(
  /usr/share/licenses/tavrolin/LICENSE
  /usr/share/doc/tavrolin/changelog
)
only_in() { comm -23 <(cut -d' ' -f1 "$1") <(cut -d' ' -f1 "$2"); }
diff <(printf '%s\n' "${deb_only[@]}" | sort) <(only_in "$work/deb.files" "$work/rpm.files") ||
  fail "the files only in the .deb are not the ones listed (<: listed, >: found)"
diff <(printf '%s\n' "${rpm_only[@]}" | sort) <(only_in "$work/rpm.files" "$work/deb.files") ||
  fail "the files only in the RPM are not the ones listed (<: listed, >: found)"
# The rest come from the same install rules: the same files, bytes and modes.
without() { awk 'NR == FNR { skip[$1]; next } !($1 in skip)' <(printf '%s\n' "${@:2}") "$1"; }
diff <(without "$work/deb.files" "${deb_only[@]}") <(without "$work/rpm.files" "${rpm_only[@]}") ||
  fail "the files in both packages differ between the .deb (<) and the RPM (>)"

# Directories: dpkg counts a directory's owners, so the .deb lists every one on the way; an RPM owns
# only its own and leaves the shared ones (/usr/share/icons/hicolor/..., /usr/share/man/man1) to the
# packages of the system that own them.
owned=$(rpm -qp --qf '[%{FILEMODES:perms} %{FILENAMES}\n]' "$rpm" | sed -n 's/^d[^ ]* //p' | sort)
[ "$owned" = $'/usr/share/doc/tavrolin\n/usr/share/licenses/tavrolin' ] ||
  fail "the RPM owns other directories than its own: $owned"
echo "$(basename "$rpm") ($(stat -c %s "$rpm") bytes) matches $(basename "$deb") ($(stat -c %s "$deb") bytes)"
