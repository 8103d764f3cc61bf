// SPDX-License-Identifier: GPL-3.0-or-later
// A library made by tavrolin_add_assets from empty files: empty spans, which the decoders refuse.
#include "assets/embedded.h"
#include "ui/picture/IconFile.h"
#include "ui/picture/JpegPicture.h"

#include <gtest/gtest.h>

namespace {

TEST(EmptyAssets, GiveEmptySpansThatTheDecodersRefuse) {
    // An empty file embeds as zero bytes (it still compiles) and decoding it throws TPictureError.
    EXPECT_TRUE(BackgroundPicture().empty());
    EXPECT_TRUE(MainIconFile().empty());
    EXPECT_THROW(DecodeJpeg(BackgroundPicture(), 393, 612), TPictureError);
    EXPECT_THROW(DecodeIcon(MainIconFile()), TPictureError);
}

} // namespace
