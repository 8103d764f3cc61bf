// SPDX-License-Identifier: GPL-3.0-or-later
// The committed background picture, decoded through DecodeJpeg, against the geometry of the window's card.
#include "assets/embedded.h"
#include "ui/picture/JpegPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr int Width = 393, Height = 612;
constexpr int Blue[3] = {0x5A, 0x8E, 0xD4};

// Tolerances, per channel, measured on the committed JPEG (quality 65, chroma subsampled 2 x 2). Sharp 3-px
// lines with 1-px gaps ring, and the subsampled chroma smears the blue into its neighbours, so they are wider
// than the source's colours suggest. Measured maxima of |decoded - ideal| (R, G, B), and the limits: 4 above
// each.
//   blue on the straight edges                        24, 14, 42
//   white in the gaps and beside the straight edges   44, 15,  4
//   blue in the corners, >= 1 px inside a stroke      51, 31, 73
//   white >= 1 px from any stroke                     37, 21, 27
//   white >= 4 px from any stroke                     15, 21, 27
//   white >= 8 px from any stroke                     13,  7, 11
struct TTolerance {
    int R, G, B;
};
constexpr TTolerance StraightBlue{28, 18, 46}, GapWhite{48, 19, 8}, CornerBlue{55, 35, 77};
constexpr TTolerance NearWhite{41, 25, 31}, White{19, 25, 31}, FarWhite{17, 11, 15};

class BackgroundPicture : public testing::Test {
protected:
    static void SetUpTestSuite() {
        Picture = new TBitmap24(DecodeJpeg(::BackgroundPicture(), Width, Height));
    }
    static void TearDownTestSuite() {
        delete Picture;
        Picture = nullptr;
    }

    static const std::uint8_t* Pixel(int x, int y) {
        return Picture->Rgb.data() + (static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)) * 3;
    }
    static bool Matches(int x, int y, const int (&colour)[3], const TTolerance& tolerance) {
        const std::uint8_t* p = Pixel(x, y);
        return std::abs(p[0] - colour[0]) <= tolerance.R && std::abs(p[1] - colour[1]) <= tolerance.G &&
               std::abs(p[2] - colour[2]) <= tolerance.B;
    }
    static bool IsBlue(int x, int y, const TTolerance& tolerance) { return Matches(x, y, Blue, tolerance); }
    static bool IsWhite(int x, int y, const TTolerance& tolerance) {
        static constexpr int white[3] = {255, 255, 255};
        return Matches(x, y, white, tolerance);
    }
    static std::string Where(int x, int y) {
        const std::uint8_t* p = Pixel(x, y);
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") = RGB(" + std::to_string(p[0]) +
               ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ")";
    }

    static TBitmap24* Picture;
};

TBitmap24* BackgroundPicture::Picture = nullptr;

// An outline's outer edge in pixel-edge coordinates (pixel x covers [x, x + 1)); corners of radius 16.5, 3 px
// wide, so the inner edge is concentric with radius 13.5.
struct TOutline {
    double Left, Top, Right, Bottom;
};
constexpr TOutline Front{0, 0, 387, 608}, Back{4, 0, 393, 612};
constexpr double Radius = 16.5, StrokeWidth = 3;

// Signed distance from (x, y) to the outline's outer edge, negative inside it.
double OuterEdgeDistance(const TOutline& o, double x, double y) {
    const double qx = std::abs(x - (o.Left + o.Right) / 2) - ((o.Right - o.Left) / 2 - Radius);
    const double qy = std::abs(y - (o.Top + o.Bottom) / 2) - ((o.Bottom - o.Top) / 2 - Radius);
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - Radius;
}

// How deep the point lies inside the stroke of either outline (negative when outside both).
double StrokeDepth(double x, double y) {
    double depth = -1e9;
    for (const TOutline* o : {&Front, &Back}) {
        const double d = OuterEdgeDistance(*o, x, y);
        depth = std::max(depth, std::min(-d, d + StrokeWidth));
    }
    return depth;
}

// How far the point lies from the strokes of both outlines (negative when on one).
double StrokeClearance(double x, double y) {
    double clearance = 1e9;
    for (const TOutline* o : {&Front, &Back}) {
        const double d = OuterEdgeDistance(*o, x, y);
        clearance = std::min(clearance, std::max(d, -StrokeWidth - d));
    }
    return clearance;
}

TEST_F(BackgroundPicture, DecodesAtItsFullSize) {
    // The embedded picture is the 393 x 612 card, three bytes a pixel.
    EXPECT_EQ(Picture->Width, Width);
    EXPECT_EQ(Picture->Height, Height);
    EXPECT_EQ(Picture->Rgb.size(), std::size_t{Width} * Height * 3);
}

struct TStraightSection {
    const char* Name;
    bool Vertical;     // the pattern runs across columns (true) or rows (false)
    int From, To;      // the rows (or columns) along which the edges are straight
    int First;         // the first column (or row) of the pattern
    const char* Cells; // 'B' blue stroke, 'W' white
};

// Both outlines are straight from row 17 to 590 and from column 21 to 369.
constexpr TStraightSection StraightSections[] = {
    {"left: front 0-2, gap 3, back 4-6", true, 17, 590, 0, "BBBWBBBW"},
    {"right: front 384-386, gap 387-389, back 390-392", true, 17, 590, 382, "WWBBBWWWBBB"},
    {"top: both outlines on rows 0-2", false, 21, 369, 0, "BBBWW"},
    {"bottom: front 605-607, gap 608, back 609-611", false, 21, 369, 602, "WWWBBBWBBB"},
};

TEST_F(BackgroundPicture, StraightEdgesHaveTheirExactColumnsAndRows) {
    // Along the straight parts every stroke is exactly 3 px and every gap exactly where the card says.
    for (const TStraightSection& section : StraightSections) {
        SCOPED_TRACE(section.Name);
        const int cells = static_cast<int>(std::char_traits<char>::length(section.Cells));
        for (int along = section.From; along <= section.To; ++along)
            for (int i = 0; i < cells; ++i) {
                const int x = section.Vertical ? section.First + i : along;
                const int y = section.Vertical ? along : section.First + i;
                if (section.Cells[i] == 'B')
                    ASSERT_TRUE(IsBlue(x, y, StraightBlue)) << Where(x, y) << " should be blue";
                else
                    ASSERT_TRUE(IsWhite(x, y, GapWhite)) << Where(x, y) << " should be white";
            }
    }
}

TEST_F(BackgroundPicture, CornersAreArcsWithinOnePixelAndTheRestIsWhite) {
    // Every pixel 1 px or more inside a stroke is blue and every pixel 1 px or more away from both is white,
    // so the arcs (outer radius 16.5, inner 13.5) are right within 1 px and nothing else is drawn.
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            const double clearance = StrokeClearance(cx, cy);
            if (StrokeDepth(cx, cy) >= 1) {
                ASSERT_TRUE(IsBlue(x, y, CornerBlue)) << Where(x, y) << " should be blue";
            } else if (clearance >= 1) {
                const TTolerance& tolerance = clearance >= 8 ? FarWhite : clearance >= 4 ? White : NearWhite;
                ASSERT_TRUE(IsWhite(x, y, tolerance)) << Where(x, y) << " should be white";
            }
        }
}

TEST_F(BackgroundPicture, CornerAreasOutsideTheArcsAreWhite) {
    // The four corner pixels lie outside every arc; the window's 25-px corner cut takes them away anyway.
    constexpr std::pair<int, int> corners[] = {
        {0, 0}, {Width - 1, 0}, {0, Height - 1}, {Width - 1, Height - 1}};
    for (auto [x, y] : corners)
        EXPECT_TRUE(IsWhite(x, y, White)) << Where(x, y); // 6 px from the arcs
}

struct TMergedRow {
    int Row;
    double From, To; // the band from one outline's outer edge to the other's inner edge, at the pixel centres
};

double ArcX(double centreX, double radius, int row, double side) {
    const double dy = 16.5 - (row + 0.5);
    return centreX + side * std::sqrt(radius * radius - dy * dy);
}

TEST_F(BackgroundPicture, TopCornersMergeIntoOneBand) {
    // Where the two top arcs come closer than their width there is no white between them: at the top left
    // from the front's outer edge to the back's inner edge, at the top right from the front's inner edge to
    // the back's outer edge, with 1 px of slack at each end.
    std::vector<TMergedRow> rows;
    for (int row = 3; row <= 5; ++row) // the left arcs overlap down to row 6
        rows.push_back({row, ArcX(16.5, 16.5, row, -1), ArcX(20.5, 13.5, row, -1)});
    rows.push_back({3, ArcX(370.5, 13.5, 3, +1), ArcX(376.5, 16.5, 3, +1)}); // the right ones down to row 3
    for (const TMergedRow& band : rows) {
        int checked = 0;
        for (int x = 0; x < Width; ++x)
            if (x + 0.5 >= band.From + 1 && x + 0.5 <= band.To - 1) {
                EXPECT_TRUE(IsBlue(x, band.Row, CornerBlue)) << Where(x, band.Row);
                ++checked;
            }
        EXPECT_GE(checked, 5) << "row " << band.Row << ": the band is wider than this";
    }
}

} // namespace
