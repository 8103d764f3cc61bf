#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pins down that the .deb built by CPack passes Debian's lintian without a tag, depends on the
# libraries and fonts the program needs, installs with the package manager, starts to a visible
# window that Escape closes with exit status 0, and is removed again afterwards (also when a step
# fails). Without root it checks the package and skips the installation.
#   deb_roundtrip.sh BUILD_DIR WORK_DIR WITH_XVFB E2E_DRIVER
set -euo pipefail
build=$1
work=$2
with_xvfb=$3
driver=$4
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/tavrolin_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single tavrolin .deb"
deb=${debs[0]}

# Every tag down to the pedantic ones fails. The package ships no lintian override; one added
# later, with its reason, would show as overridden and pass.
status=0
lintian --pedantic --display-info --show-overrides --fail-on error,warning,info,pedantic "$deb" \
  >"$work/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges' "$work/lintian.log" || true
[ "$status" -eq 0 ] || fail "lintian finds fault with the package (above)"
echo "lintian: passed"

# shlibdeps must have found the toolkit and the JPEG library in the binary; the fonts are declared.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
names=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
for need in libqt6core6 libqt6gui6 libqt6widgets6 libjpeg62-turbo libstdc++6 fonts-liberation fonts-dejavu-core; do
  grep -qxF "$need" <<<"$names" || fail "Depends lacks $need"
done

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: installing a package needs root (CI runs this test as root)"
  exit 77
fi

if dpkg-query -W -f='${Status}' tavrolin 2>/dev/null | grep -q 'install ok installed'; then
  echo "note: a tavrolin package was already installed; it is replaced and removed afterwards"
fi
remove() { dpkg --purge tavrolin >/dev/null 2>&1 || true; }
trap remove EXIT
# A stop by signal (ctest --timeout, Ctrl-C) still runs the removal.
trap 'exit 1' INT TERM HUP
export DEBIAN_FRONTEND=noninteractive
# Another apt run (an unattended upgrade, say) may hold the lock for a while.
apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get install"; }

for path in /usr/bin/tavrolin /usr/share/applications/org.tavrolin.Tavrolin.desktop \
            /usr/share/metainfo/org.tavrolin.Tavrolin.metainfo.xml \
            /usr/share/icons/hicolor/32x32/apps/org.tavrolin.Tavrolin.png \
            /usr/share/icons/hicolor/scalable/apps/org.tavrolin.Tavrolin.svg \
            /usr/share/man/man1/tavrolin.1.gz /usr/share/doc/tavrolin/copyright; do
  dpkg -L tavrolin | grep -qx "$path" || fail "the package does not own $path"
  [ -e "$path" ] || fail "$path is missing after install"
done

# The end-to-end driver's own scenarios: the window where and as it should be, then Escape with status 0.
for scenario in window_placement escape_exits; do
  "$with_xvfb" "$driver" "$scenario" "$work" -- /usr/bin/tavrolin ||
    fail "the installed program failed the scenario $scenario"
done

remove
trap - EXIT
[ ! -e /usr/bin/tavrolin ] || fail "/usr/bin/tavrolin is left after removing the package"
dpkg-query -W -f='${Status}' tavrolin 2>/dev/null | grep -q 'install ok installed' && fail "the package is still installed"
echo "package $deb installed, ran and was removed"
