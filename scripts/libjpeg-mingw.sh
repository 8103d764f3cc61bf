#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds libjpeg-turbo for Windows (MinGW-w64) as a static library from Debian's own source package: Debian ships
# no libjpeg for MinGW. Usage: libjpeg-mingw.sh [folder [toolchain file]], by default build-windows/libjpeg-turbo and
# cmake/mingw-w64-x86_64.cmake (64-bit; cmake/mingw-w64-i686.cmake for 32-bit); the windows presets run it at
# configure time with their own toolchain file (cmake/libjpeg-mingw.cmake). The folder keeps each step's result,
# so a second run does nothing:
#   apt/      a private sources list and apt's lists and cache for it: the system's apt configuration is left alone
#   src/      what `apt-get source` fetched and unpacked, with Debian's patches applied
#   build/    the CMake build, with the project's toolchain file
#   install/  include/ and lib/libjpeg.a, where find_package(JPEG) finds them
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(realpath -m "${1:-$root/build-windows/libjpeg-turbo}")
toolchain=$(realpath "${2:-$root/cmake/mingw-w64-x86_64.cmake}")
install=$dir/install
[ -f "$install/lib/libjpeg.a" ] && exit 0

# The deb-src entries match the machine's own deb entries for Debian's archive of this release, its updates and its
# security updates, wherever its sources say that archive is (a mirror, a proxy, a snapshot): apt tells which entries
# those are, from either form of sources file and from the Release files it has fetched.
apt_dir=$dir/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache" "$apt_dir/sources.list.d" "$dir/src"
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
apt-get indextargets --format '$(CODENAME) $(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' 'Origin: Debian' |
  awk -v c="$codename" '$1 == c || $1 == c "-updates" || $1 == c "-security" { print "deb-src", $2, $3, $4 }' |
  sort -u > "$apt_dir/sources.list"
if [ ! -s "$apt_dir/sources.list" ]; then
  echo "libjpeg-mingw: apt knows no Debian archive for $codename; run apt-get update first" >&2
  exit 1
fi
apt=(apt-get -q -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")

source_dir=$(find "$dir/src" -mindepth 1 -maxdepth 1 -type d -name 'libjpeg-turbo-*' -print -quit)
if [ -z "$source_dir" ]; then
  echo "libjpeg-mingw: fetching libjpeg-turbo's source package from:"
  sed 's/^/  /' "$apt_dir/sources.list"
  "${apt[@]}" update
  # Unpacked in a scratch folder first, so an interrupted fetch leaves no half source tree behind.
  rm -rf "$dir/src.part" && mkdir "$dir/src.part"
  # apt downloads as its unprivileged user when it can write there, as it does for its own lists.
  if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then chown _apt "$dir/src.part"; fi
  (cd "$dir/src.part" && "${apt[@]}" source libjpeg-turbo)
  chown "$(id -u):$(id -g)" "$dir/src.part"
  rm -rf "$dir/src" && mv "$dir/src.part" "$dir/src"
  source_dir=$(find "$dir/src" -mindepth 1 -maxdepth 1 -type d -name 'libjpeg-turbo-*' -print -quit)
fi

# Static only, without the TurboJPEG API that nothing here uses; with the libjpeg 6.2 API and the SIMD code (nasm),
# as Debian's libjpeg62-turbo has them on Linux.
cmake -S "$source_dir" -B "$dir/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$install" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DREQUIRE_SIMD=ON -Wno-dev
cmake --build "$dir/build"
cmake --install "$dir/build"
