// SPDX-License-Identifier: GPL-3.0-or-later
// The embedded bytes are exactly those of the files given to tavrolin_add_assets.
#include "assets/embedded.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << path;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(EmbeddedAssets, AreTheCommittedFilesByteForByte) {
    // No byte lost, added or changed at either end by the generated arrays.
    const std::vector<std::uint8_t> picture = FileBytes(TAVROLIN_PICTURE_FILE),
                                    icon = FileBytes(TAVROLIN_ICON_FILE);
    const auto embeddedPicture = BackgroundPicture(), embeddedIcon = MainIconFile();
    EXPECT_EQ(std::vector<std::uint8_t>(embeddedPicture.begin(), embeddedPicture.end()), picture);
    EXPECT_EQ(std::vector<std::uint8_t>(embeddedIcon.begin(), embeddedIcon.end()), icon);
    EXPECT_FALSE(picture.empty());
    EXPECT_FALSE(icon.empty());
}

} // namespace
