// Which pixels a tap paints, and with what, on small pages drawn as text.
#include "FillFixtures.h"
#include "coloring/ColoringFill.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using Fernlark::Coloring::ColoringFill;
using Fernlark::Coloring::PixelRect;
using Fernlark::Coloring::TextureType;
using Platform::Color;
using Platform::Color32;
using Platform::Texture2D;

const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// ---- the painted region -------------------------------------------------------------------

struct RegionCase {
    const char* name;
    std::vector<std::string> art;   // 'S' start, 'o' expected painted, '.' paper left alone
};

class FillRegion : public ::testing::TestWithParam<RegionCase> {};

TEST_P(FillRegion, PaintsExactlyTheRegionOfTheTap) {
    const auto& c = GetParam();
    const Texture2D blank = FernTest::PageFromArt(c.art);
    Texture2D page = blank;
    ColoringFill fill(blank);
    int x = 0, y = 0;
    FernTest::StartOf(c.art, x, y);
    for (const TextureType style : {TextureType::Solid, TextureType::Pencil, TextureType::Glitter}) {
        page = blank;
        fill.Fill(page, x, y, kRed, style);
        EXPECT_EQ(FernTest::PaintedPixels(c.art, blank, page), FernTest::ExpectedPaint(c.art))
            << "style " << static_cast<int>(style);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, FillRegion,
    ::testing::Values(
        RegionCase{"OnePixel", {"#####", "#.#.#", "##S##", "#.#.#", "#####"}},
        // Four regions, each on two edges of the page: a fill stops at the edge and never wraps to
        // the other side or to the next row.
        RegionCase{"TopLeft", {"oo#..", "So#..", "#####", "..#..", "..#.."}},
        RegionCase{"TopRight", {"..#oo", "..#oS", "#####", "..#..", "..#.."}},
        RegionCase{"BottomLeft", {"..#..", "..#..", "#####", "oo#..", "So#.."}},
        RegionCase{"BottomRight", {"..#..", "..#..", "#####", "..#oo", "..#So"}},
        RegionCase{"WholeRowAcrossEdges", {".....", "#####", "oSooo", "#####", "....."}},
        // Diagonal neighbours do not connect.
        RegionCase{"FourConnectedOnly", {"##.##", "#S#..", "#o#.#", "###.#"}},
        // The transparent surround is border like the lines: paper beyond it stays.
        RegionCase{"StopsAtTransparency", {"ooo ...", "oSo ...", "ooo ..."}},
        RegionCase{"WindingCorridor", {"ooooooo", "######o", "oooooSo", "o######", "ooooooo"}}),
    [](const ::testing::TestParamInfo<RegionCase>& info) { return std::string(info.param.name); });

// ---- border thresholds ----------------------------------------------------------------------

struct WallCase {
    const char* name;
    Color32 wall;   // the line-art pixel between two paper pixels
    bool blocks;
};

class FillBorder : public ::testing::TestWithParam<WallCase> {};

// ". W ." in one row: tapping left paints the right pixel only when W is not border; tapping W
// itself paints only when it is not border.
TEST_P(FillBorder, DecidedFromTheLineArtBytes) {
    const auto& c = GetParam();
    Texture2D blank = FernTest::PageFromArt({"..."});
    blank.SetPixel32(1, 0, c.wall);
    ColoringFill fill(blank);
    Texture2D page = blank;
    fill.Fill(page, 0, 0, kRed, TextureType::Solid);
    EXPECT_EQ(page.GetPixel32(2, 0) == blank.GetPixel32(2, 0), c.blocks);

    page = blank;
    EXPECT_EQ(fill.CheckValidity(page, 3, 1, {1, 0}), !c.blocks);
    EXPECT_EQ(fill.IsBorder(1, 0), c.blocks);
    const PixelRect changed = fill.Fill(page, 1, 0, kRed, TextureType::Solid);
    EXPECT_EQ(changed.Empty(), c.blocks);
    EXPECT_EQ(page.GetPixel32(1, 0) == blank.GetPixel32(1, 0), c.blocks);
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, FillBorder,
    ::testing::Values(WallCase{"AllAt102", {102, 102, 102, 255}, true},
                      WallCase{"Red103", {103, 102, 102, 255}, false},
                      WallCase{"Green103", {102, 103, 102, 255}, false},
                      WallCase{"Blue103", {102, 102, 103, 255}, false},
                      WallCase{"Black", {0, 0, 0, 255}, true},
                      WallCase{"DarkNavy", {20, 30, 102, 255}, true},
                      WallCase{"Alpha25", {255, 255, 255, 25}, true},
                      WallCase{"Alpha26", {255, 255, 255, 26}, false},
                      WallCase{"DarkAndAlpha26", {0, 0, 0, 26}, true},
                      WallCase{"Clear", {0, 0, 0, 0}, true}),
    [](const ::testing::TestParamInfo<WallCase>& info) { return std::string(info.param.name); });

// ---- taps that paint nothing ------------------------------------------------------------------

TEST(ColoringFill, TapsOutsideThePageOrOnBorderPaintNothing) {
    const std::vector<std::string> art = {" ...", "#...", "...."};
    const Texture2D blank = FernTest::PageFromArt(art);
    ColoringFill fill(blank);
    struct Tap {
        int x, y;
    };
    // x or y = 4 / 3 is the page's right or top edge (a tap on the element's edge maps there).
    for (const Tap t : {Tap{4, 0}, Tap{0, 3}, Tap{4, 3}, Tap{-1, 0}, Tap{0, -1}, Tap{1 << 20, 0}, Tap{0, 1}, Tap{0, 2}}) {
        for (const TextureType style : {TextureType::Solid, TextureType::Pencil, TextureType::Glitter}) {
            Texture2D page = blank;
            EXPECT_TRUE(fill.Fill(page, t.x, t.y, kRed, style).Empty()) << t.x << "," << t.y;
            EXPECT_EQ(page.Pixels32(), blank.Pixels32()) << t.x << "," << t.y;
            // The loops guard themselves too.
            EXPECT_TRUE(fill.FillColor(page, t.x, t.y, kRed, style).Empty());
            EXPECT_EQ(page.Pixels32(), blank.Pixels32());
        }
    }
    EXPECT_TRUE(fill.IsTransparent(0, 2));
    EXPECT_FALSE(fill.IsTransparent(0, 1));   // a line, not outside
    EXPECT_TRUE(fill.IsTransparent(4, 0));
    EXPECT_FALSE(fill.IsTransparent(1, 1));
}

TEST(ColoringFill, StyleOutsideTheThreePaintsNothing) {
    const Texture2D blank = FernTest::PageFromArt({"...", "..."});
    ColoringFill fill(blank);
    Texture2D page = blank;
    EXPECT_TRUE(fill.Fill(page, 1, 1, kRed, static_cast<TextureType>(3)).Empty());
    EXPECT_EQ(page.Pixels32(), blank.Pixels32());
}

TEST(ColoringFill, PageOfAnotherSizeThanTheLineArtOrNoLineArtPaintsNothing) {
    const Texture2D blank = FernTest::PageFromArt({"...", "..."});
    ColoringFill fill(blank);
    Texture2D bigger = FernTest::PageFromArt({"....", "...."});
    const Texture2D before = bigger;
    EXPECT_TRUE(fill.Fill(bigger, 1, 1, kRed, TextureType::Solid).Empty());
    EXPECT_EQ(bigger.Pixels32(), before.Pixels32());

    ColoringFill none;
    Texture2D page = blank;
    EXPECT_TRUE(none.Fill(page, 1, 1, kRed, TextureType::Solid).Empty());
    EXPECT_EQ(page.Pixels32(), blank.Pixels32());
}

// ---- colours, repeated and dark fills -----------------------------------------------------------

TEST(ColoringFill, ReturnsTheRectangleOfChangedPixels) {
    const std::vector<std::string> art = {"......", ".####.", ".#S.#.", ".#..#.", ".####.", "......"};
    const Texture2D blank = FernTest::PageFromArt(art);
    for (const TextureType style : {TextureType::Solid, TextureType::Pencil, TextureType::Glitter}) {
        ColoringFill fill(blank);
        Texture2D page = blank;
        EXPECT_EQ(fill.Fill(page, 2, 3, kRed, style), (PixelRect{2, 2, 2, 2}));
        page = blank;
        EXPECT_EQ(fill.Fill(page, 0, 0, kRed, style), (PixelRect{0, 0, 6, 6}));
    }
}

TEST(ColoringFill, SolidWritesTheColourRoundedToNearestByte) {
    const Texture2D blank = FernTest::PageFromArt({"..", ".."});
    ColoringFill fill(blank);
    struct ColourCase {
        Color colour;
        Color32 bytes;
    };
    for (const ColourCase c : {ColourCase{{1.0f, 0.0f, 0.0f, 0.5f}, {255, 0, 0, 128}},
                               ColourCase{{0.1f, 0.2f, 0.3f, 0.1f}, {26, 51, 77, 26}},
                               ColourCase{{0.4f, 0.6f, 0.998f, 1.0f}, {102, 153, 254, 255}},
                               ColourCase{{-0.5f, 2.0f, 0.5f, 1.0f}, {0, 255, 128, 255}}}) {
        Texture2D page = blank;
        fill.Fill(page, 0, 0, c.colour, TextureType::Solid);
        for (const Color32 p : page.Pixels32()) EXPECT_EQ(p, c.bytes);
        // Same bytes as the texture's own float interface writes.
        Texture2D viaFloat = blank;
        viaFloat.SetPixel(0, 0, c.colour);
        EXPECT_EQ(viaFloat.GetPixel32(0, 0), c.bytes);
    }
}

TEST(ColoringFill, DarkPaintNeitherBlocksNorKeepsARegion) {
    const std::vector<std::string> art = {"ooo#...", "oSo#...", "ooo#..."};
    const Texture2D blank = FernTest::PageFromArt(art);
    ColoringFill fill(blank);
    Texture2D page = blank;
    const Color navy{0.0f, 0.0f, 0.3f, 1.0f};
    const Color lightBlue{0.6f, 0.8f, 1.0f, 1.0f};
    fill.Fill(page, 1, 1, Color::Black(), TextureType::Solid);
    EXPECT_EQ(page.GetPixel32(0, 0), (Color32{0, 0, 0, 255}));
    // The black region is still fillable: tapping inside it paints the whole region again.
    EXPECT_FALSE(fill.Fill(page, 2, 2, lightBlue, TextureType::Solid).Empty());
    EXPECT_EQ(FernTest::PaintedPixels(art, blank, page), FernTest::ExpectedPaint(art));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(page.GetPixel(x, y), page.GetPixel(1, 1));
    // Dark pencil and glitter too.
    for (const TextureType style : {TextureType::Pencil, TextureType::Glitter}) {
        fill.Fill(page, 0, 0, navy, style);
        fill.Fill(page, 1, 1, lightBlue, TextureType::Solid);
        EXPECT_EQ(page.GetPixel32(2, 2), (Color32{153, 204, 255, 255}));
    }
}

TEST(ColoringFill, RepeatedFillsRepaintTheWholeRegionEveryTime) {
    const std::vector<std::string> art = {"oooooo#..", "oo##oo#..", "oSo#oo#..", "oooooo#.."};
    const Texture2D blank = FernTest::PageFromArt(art);
    ColoringFill fill(blank);
    Texture2D page = blank;
    const Color colours[] = {kRed, kRed, {0.0f, 0.5f, 1.0f, 1.0f}, {0.2f, 0.9f, 0.2f, 0.5f}, kRed};
    for (const Color& colour : colours) {
        fill.Fill(page, 1, 1, colour, TextureType::Solid);
        Texture2D expected = blank;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                if (!fill.IsBorder(x, y)) expected.SetPixel(x, y, colour);
        EXPECT_EQ(page.Pixels32(), expected.Pixels32());
        // A textured fill in between leaves no trace for the next solid one.
        fill.Fill(page, 5, 0, colour, TextureType::Pencil);
    }
    // The region on the right, filled after many fills on the left, is complete.
    fill.Fill(page, 8, 3, kRed, TextureType::Solid);
    for (int y = 0; y < 4; ++y) EXPECT_EQ(page.GetPixel32(7, y), (Color32{255, 0, 0, 255}));
}

// ---- pencil and glitter alphas ------------------------------------------------------------------

// A 300 x 300 open page: alphas and their proportions.
struct AlphaCounts {
    std::map<std::uint8_t, int> alphas;
    int changes = 0;   // pencil: alpha differences between consecutive pixels of a row
    int total = 0;
};

AlphaCounts FillOpenPage(TextureType style, const Color& colour) {
    const int side = 300;
    Texture2D blank(side, side);
    for (auto& p : blank.MutablePixels32()) p = {255, 255, 255, 255};
    ColoringFill fill(blank);
    Texture2D page = blank;
    fill.Fill(page, side / 2, side / 2, colour, style);
    AlphaCounts counts;
    for (const Color32 p : page.Pixels32()) {
        EXPECT_EQ((Color32{p.r, p.g, p.b, 0}), (Color32{51, 102, 204, 0}));
        ++counts.alphas[p.a];
        ++counts.total;
    }
    return counts;
}

TEST(ColoringFill, SolidKeepsTheColoursAlpha) {
    const AlphaCounts counts = FillOpenPage(TextureType::Solid, {0.2f, 0.4f, 0.8f, 0.5f});
    EXPECT_EQ(counts.alphas, (std::map<std::uint8_t, int>{{128, counts.total}}));
}

TEST(ColoringFill, PencilUsesOnlyLowAlphasInAllFourSteps) {
    const AlphaCounts counts = FillOpenPage(TextureType::Pencil, {0.2f, 0.4f, 0.8f, 0.5f});
    std::set<std::uint8_t> seen;
    for (const auto& [alpha, n] : counts.alphas) seen.insert(alpha);
    EXPECT_EQ(seen, (std::set<std::uint8_t>{26, 51, 77, 102}));
    // Each of the four steps is drawn equally often; the patches share the page roughly evenly.
    for (const auto& [alpha, n] : counts.alphas) EXPECT_GT(n, counts.total / 10) << int(alpha);
}

TEST(ColoringFill, GlitterPutsALowAlphaOnAboutOnePixelInTen) {
    const AlphaCounts counts = FillOpenPage(TextureType::Glitter, {0.2f, 0.4f, 0.8f, 0.5f});
    std::set<std::uint8_t> seen;
    for (const auto& [alpha, n] : counts.alphas) seen.insert(alpha);
    EXPECT_EQ(seen, (std::set<std::uint8_t>{26, 51, 77, 102, 128}));
    const double full = static_cast<double>(counts.alphas.at(128)) / counts.total;
    EXPECT_NEAR(full, 89.0 / 99.0, 0.01);   // 90,000 pixels: the spread is about 0.001
    for (const std::uint8_t low : {26, 51, 77, 102})
        EXPECT_NEAR(static_cast<double>(counts.alphas.at(low)) / counts.total, 10.0 / 99.0 / 4.0, 0.006) << int(low);
}

TEST(ColoringFill, PencilAlphaChangesInStepsAlongTheWavefront) {
    // On an open page the breadth-first order runs in diamonds around the tap; the current alpha
    // changes on about 10 / 99 * 3 / 4 of the pixels, so long runs of one alpha follow the
    // wavefront and most neighbours on a diamond ring share their alpha.
    const int side = 201;
    Texture2D blank(side, side);
    for (auto& p : blank.MutablePixels32()) p = {255, 255, 255, 255};
    ColoringFill fill(blank);
    Platform::Random random(1234u);
    Texture2D page = blank;
    fill.FillLoopPencil(page, 100, 100, kRed, random);
    int same = 0, pairs = 0;
    for (int r = 20; r < 90; ++r)
        for (int i = 0; i < r; ++i) {
            // Points on the upper-right edge of the ring |dx| + |dy| = r, one step apart.
            const Color32 a = page.GetPixel32(100 + i, 100 + r - i);
            const Color32 b = page.GetPixel32(100 + i + 1, 100 + r - i - 1);
            same += a.a == b.a;
            ++pairs;
        }
    EXPECT_GT(static_cast<double>(same) / pairs, 0.5);
}

TEST(ColoringFill, EveryFillDrawsAFreshSequence) {
    const AlphaCounts a = FillOpenPage(TextureType::Pencil, {0.2f, 0.4f, 0.8f, 1.0f});
    const AlphaCounts b = FillOpenPage(TextureType::Pencil, {0.2f, 0.4f, 0.8f, 1.0f});
    EXPECT_NE(a.alphas, b.alphas);
}

// ---- diagnostics ----------------------------------------------------------------------------

TEST(ColoringFill, PrintTimeLogsUnlessStopped) {
    ColoringFill fill;
    FernTest::LogCapture log;
    fill.PrintTime("fill ms: ", true);
    EXPECT_TRUE(log.Lines().empty());
    fill.PrintTime("fill ms: ", false);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].rfind("fill ms: ", 0), 0u);
    EXPECT_GT(fill.lastTime, 0.0f);
}

}  // namespace
