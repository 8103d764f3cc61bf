// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

// The files embedded in the program, as they were when it was built. Which files these are is chosen by the
// library that is linked (tavrolin_add_assets), so a test can embed a damaged picture.
std::span<const std::uint8_t> BackgroundPicture(); // the JPEG bytes
std::span<const std::uint8_t> MainIconFile();      // the .ico bytes
