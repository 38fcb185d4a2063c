// Text elements: rasterised with a real font, cached until what shapes the glyphs changes.
#include "UiTestSupport.h"

#include "platform/ui/DrawListBuilder.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextRasterizer.h"

#include <gtest/gtest.h>

namespace {

using namespace Platform;
using namespace UiTest;

// Checks how Label turns text into a texture and a quad. SetUp builds one label on a canvas of 2
// px per unit, and the tests change its text, size, font, wrapping or alignment, then look at the
// cached texture or at the draw list built from the scene. A setter that affects the glyphs must
// lead to a new texture, while the colour must not. Sizes are compared with other measured sizes
// or loose bounds, as exact pixels depend on the font.
class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        canvas = MakeCanvas(400, 400, 2.0f);
        // 150 x 60 units at 2 px per unit is a box of 300 x 120 px around the screen centre (200,
        // 200): x from 50 to 350, y from 140 to 260.
        SceneObject* o = MakeElement("Title", canvas, {0, 0}, {150, 60});
        label = o->AddComponent<Label>();
        label->SetText("Hello");
        label->SetFontSize(20);
    }
    void TearDown() override {
        ResetAll();
        TextRasterizer::Shutdown();
    }
    // Columns of the texture that hold any ink.
    static std::pair<int, int> InkColumns(const Texture2D& t) {
        // Without any ink the result stays {Width, -1}, so first > second marks a blank texture.
        // The alpha limit of 128 leaves out faint edge pixels.
        int lo = t.Width(), hi = -1;
        for (int y = 0; y < t.Height(); ++y)
            for (int x = 0; x < t.Width(); ++x)
                if (t.GetPixel32(x, y).a > 128) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
        return {lo, hi};
    }
    SceneObject* canvas = nullptr;
    Label* label = nullptr;
};

TEST_F(LabelTest, SystemFontsAreFound) {
    EXPECT_FALSE(TextRasterizer::ResolveFontPath("DejaVuSans").empty());
    EXPECT_FALSE(TextRasterizer::ResolveFontPath("DejaVuSans-Bold").empty());
    // Names are file names, never paths.
    EXPECT_TRUE(TextRasterizer::ResolveFontPath("../DejaVuSans").empty());
    EXPECT_TRUE(TextRasterizer::ResolveFontPath("/usr/share/fonts/truetype/dejavu/DejaVuSans").empty());
}

TEST_F(LabelTest, CacheIsRebuiltOnlyWhenTheGlyphsChange) {
    const auto first = label->CachedTexture();
    ASSERT_NE(first, nullptr);
    // Rasterised at the canvas scale: 20 units at 2 px per unit.
    EXPECT_GT(first->Height(), 35);
    EXPECT_EQ(label->CachedTexture(), first);

    label->SetColor(Color{1, 0, 0, 0.5f});   // colour tints at draw time
    EXPECT_EQ(label->CachedTexture(), first);
    // The canvas and the bare element draw nothing of their own, so the label's quad is the only
    // one.
    DrawList list = DrawListBuilder::Build();
    ASSERT_EQ(list.Quads().size(), 1u);
    EXPECT_EQ(list.Quads()[0].texture, first);
    EXPECT_EQ(list.Quads()[0].color, (Color{1, 0, 0, 0.5f}));

    label->SetText("Hello again");
    const auto second = label->CachedTexture();
    ASSERT_NE(second, first);
    EXPECT_GT(second->Width(), first->Width());

    label->SetFontSize(40);
    const auto third = label->CachedTexture();
    ASSERT_NE(third, second);
    EXPECT_GT(third->Height(), second->Height());

    label->SetFont("DejaVuSans-Bold");
    EXPECT_NE(label->CachedTexture(), third);

    label->SetText("");
    // Empty text gives no texture at all, and the draw list then has no quad for the label.
    EXPECT_EQ(label->CachedTexture(), nullptr);
    EXPECT_TRUE(DrawListBuilder::Build().Empty());
}

TEST_F(LabelTest, LinesBreakAtNewlinesAndWrapAtTheWidth) {
    label->SetText("one");
    // Measured rather than written down, so the checks below hold whatever the font's line height
    // is.
    const int oneLine = label->CachedTexture()->Height();
    label->SetText("one\ntwo");
    EXPECT_EQ(label->CachedTexture()->Height(), 2 * oneLine);

    label->SetText("many words that cannot fit on a single line of this label");
    const auto wrapped = label->CachedTexture();
    EXPECT_GT(wrapped->Height(), 2 * oneLine);
    EXPECT_LE(wrapped->Width(), 300);   // 150 units at 2 px per unit
    // Without wrapping the texture may grow past the 300 px of the rectangle; only newlines would
    // break the line.
    label->SetWrap(false);
    const auto single = label->CachedTexture();
    EXPECT_EQ(single->Height(), oneLine);
    EXPECT_GT(single->Width(), 300);
}

TEST_F(LabelTest, AlignmentPlacesLinesAndTheBlock) {
    label->SetText("wide line here\nx");
    label->SetAlignment(TextAlignment::UpperLeft);
    auto tex = label->CachedTexture();
    // The short second line (bottom rows) sits at the left...
    Texture2D bottomLeft(tex->Width(), tex->Height() / 2);
    // Row 0 is the bottom one. Both lines are equally high, so the lower half of the texture holds
    // just the "x".
    for (int y = 0; y < bottomLeft.Height(); ++y)
        for (int x = 0; x < tex->Width(); ++x) bottomLeft.SetPixel32(x, y, tex->GetPixel32(x, y));
    EXPECT_LT(InkColumns(bottomLeft).second, tex->Width() / 3);
    // ... and the block at the rectangle's top-left corner.
    DrawList list = DrawListBuilder::Build();
    ASSERT_EQ(list.Quads().size(), 1u);
    // Corner 1 of the quad is the top left and corner 3 the bottom right, with y pointing up: here
    // (50, 260) and, for LowerRight below, (350, 140).
    const Vec2 rectTopLeft{200 - 150, 200 + 60};
    EXPECT_NEAR(list.Quads()[0].corners[1].x, rectTopLeft.x, 1e-3);
    EXPECT_NEAR(list.Quads()[0].corners[1].y, rectTopLeft.y, 1e-3);

    label->SetAlignment(TextAlignment::LowerRight);
    tex = label->CachedTexture();
    // The same buffer is filled again, which works because alignment moves the ink but leaves the
    // texture size alone; every pixel is overwritten, so no ink of the first pass remains.
    for (int y = 0; y < bottomLeft.Height(); ++y)
        for (int x = 0; x < tex->Width(); ++x) bottomLeft.SetPixel32(x, y, tex->GetPixel32(x, y));
    EXPECT_GT(InkColumns(bottomLeft).first, tex->Width() * 2 / 3);
    list = DrawListBuilder::Build();
    EXPECT_NEAR(list.Quads()[0].corners[3].x, 200 + 150, 1e-3);
    EXPECT_NEAR(list.Quads()[0].corners[3].y, 200 - 60, 1e-3);
}

TEST_F(LabelTest, UnknownFontFallsBackToTheDefault) {
    label->SetFont("NoSuchFont");
    EXPECT_NE(label->CachedTexture(), nullptr);
    // A name with path parts resolves to no font file, so it takes the same way to the default
    // font as an unknown name.
    label->SetFont("../../etc/passwd");
    EXPECT_NE(label->CachedTexture(), nullptr);
}

TEST_F(LabelTest, RunawayTextIsCutNotAllocatedWithoutBound) {
    std::string text;
    // A line is more than 35 px high at this size, so 2000 of them would need over 70000 rows.
    for (int i = 0; i < 2000; ++i) text += "line\n";
    label->SetText(text);
    const auto tex = label->CachedTexture();
    ASSERT_NE(tex, nullptr);
    EXPECT_LE(tex->Height(), 8192);
    // The lower bound shows that the text is cut near the limit and not dropped or reduced to a
    // few lines.
    EXPECT_GT(tex->Height(), 4000);
}

TEST_F(LabelTest, Utf8TextRenders) {
    label->SetText("Färbe die Blümchen ✿");
    const auto tex = label->CachedTexture();
    ASSERT_NE(tex, nullptr);
    // True only if at least two columns hold ink; a blank texture would compare -1 with the width
    // and fail.
    EXPECT_GT(InkColumns(*tex).second, InkColumns(*tex).first);
}

}  // namespace
