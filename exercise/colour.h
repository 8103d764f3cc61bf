// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colours the engine names: a verdict's colour is one of them.

#include <cstdint>

using TColor = std::uint32_t; // 0xRRGGBB
inline constexpr TColor clRed = 0xFF0000, clGreen = 0x008000;
