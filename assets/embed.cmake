# SPDX-License-Identifier: GPL-3.0-or-later
# Turns two files into a C++ source of byte arrays; run at build time by tavrolin_add_assets.
# -DPICTURE=<file> -DICON=<file> -DOUTPUT=<file.cpp>

function(byte_list file result)
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # Sixteen bytes a line keeps the generated file readable in a debugger.
  string(REPEAT "0x..," 16 line)
  string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  set(${result} "${bytes}" PARENT_SCOPE)
  set(${result}_SIZE ${size} PARENT_SCOPE)
endfunction()

byte_list("${PICTURE}" picture)
byte_list("${ICON}" icon)

set(text "// Generated from ${PICTURE} and ${ICON}; do not edit.
#include \"assets/embedded.h\"

#include <array>

namespace {
constexpr std::array<std::uint8_t, ${picture_SIZE}> Picture{
    ${picture}
};
constexpr std::array<std::uint8_t, ${icon_SIZE}> Icon{
    ${icon}
};
} // namespace

std::span<const std::uint8_t> BackgroundPicture() { return Picture; }
std::span<const std::uint8_t> MainIconFile() { return Icon; }
")

# Rewriting an unchanged file would only trigger a needless recompile.
file(WRITE "${OUTPUT}.tmp" "${text}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
