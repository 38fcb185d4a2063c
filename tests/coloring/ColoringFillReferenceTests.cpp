// The fast fill against the plain breadth-first reference on the real 1024 x 1024 line-art pages.
#include "FillFixtures.h"
#include "ReferenceFill.h"
#include "coloring/ColoringFill.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Fernlark::Coloring::ColoringFill;
using Fernlark::Coloring::PixelRect;
using Fernlark::Coloring::TextureType;
using FernTest::ReferenceFill;
using Platform::Color;
using Platform::Texture2D;

class FillAgainstReference : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        m_blank = FernTest::LoadLinePage(GetParam());
        ASSERT_EQ(m_blank.Width(), 1024) << "built page " << GetParam() << " missing";
        ASSERT_EQ(m_blank.Height(), 1024);
        m_fill.SetLineArt(m_blank);
    }
    // The smallest rectangle around the pixels that differ, and their number.
    static PixelRect Changed(const Texture2D& a, const Texture2D& b, std::size_t& count) {
        int minX = a.Width(), minY = a.Height(), maxX = -1, maxY = -1;
        count = 0;
        const auto& pa = a.Pixels32();
        const auto& pb = b.Pixels32();
        for (std::size_t i = 0; i < pa.size(); ++i) {
            if (pa[i] == pb[i]) continue;
            const int x = static_cast<int>(i % 1024), y = static_cast<int>(i / 1024);
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
            ++count;
        }
        if (maxX < 0) return {};
        return {minX, minY, maxX - minX + 1, maxY - minY + 1};
    }

    Texture2D m_blank{0, 0};
    ColoringFill m_fill;
};

TEST_P(FillAgainstReference, SolidPaintsTheSamePixelsFromManyStartPoints) {
    Platform::Random unused(1u);
    int painted = 0, starts = 0;
    std::vector<bool> covered(1024 * 1024, false);
    for (int y = 5; y < 1024; y += 41)
        for (int x = 3; x < 1024; x += 37) {
            // A region already compared from an earlier start point is not compared again.
            if (covered[static_cast<std::size_t>(y) * 1024 + static_cast<std::size_t>(x)]) continue;
            ++starts;
            // On border both refuse the tap (the tap tests show that nothing is painted then).
            const bool border = !ReferenceFill::CheckValidity(m_blank, 1024, 1024, x, y);
            ASSERT_EQ(m_fill.IsBorder(x, y), border) << "start " << x << "," << y;
            if (border) continue;
            Texture2D fast = m_blank, reference = m_blank;
            const PixelRect changed = m_fill.Fill(fast, x, y, {0.9f, 0.3f, 0.1f, 1.0f}, TextureType::Solid);
            ReferenceFill::Fill(reference, m_blank, x, y, {0.9f, 0.3f, 0.1f, 1.0f}, TextureType::Solid, unused);
            ASSERT_EQ(fast.Pixels32(), reference.Pixels32()) << "start " << x << "," << y;
            std::size_t size = 0;
            EXPECT_EQ(changed, Changed(m_blank, fast, size)) << "start " << x << "," << y;
            EXPECT_GT(size, 0u) << "start " << x << "," << y;
            painted += size > 0;
            for (std::size_t i = 0; i < covered.size(); ++i)
                if (fast.Pixels32()[i] != m_blank.Pixels32()[i]) covered[i] = true;
            ++starts;
        }
    // The start points hit lines, the surround and every region of the page but the smallest.
    EXPECT_GE(painted, 10);
    EXPECT_LT(painted, starts);
}

TEST_P(FillAgainstReference, PencilPaintsInTheReferencesOrder) {
    // With the same random sequence the breadth-first order decides every pixel's alpha, so equal
    // textures mean equal paint order.
    struct Start {
        int x, y;
    };
    for (const Start s : {Start{512, 980}, Start{500, 600}, Start{60, 60}, Start{300, 500}, Start{470, 500}}) {
        Texture2D fast = m_blank, reference = m_blank;
        Platform::Random a(77u + static_cast<std::uint32_t>(s.x)), b(77u + static_cast<std::uint32_t>(s.x));
        const Color colour{0.2f, 0.6f, 0.9f, 0.8f};
        m_fill.FillLoopPencil(fast, s.x, s.y, colour, a);
        ReferenceFill::Fill(reference, m_blank, s.x, s.y, colour, TextureType::Pencil, b);
        ASSERT_EQ(fast.Pixels32(), reference.Pixels32()) << "start " << s.x << "," << s.y;
    }
}

TEST_P(FillAgainstReference, GlitterPaintsTheReferencesPixelsWithItsAlphas) {
    // Glitter draws each pixel's alpha on its own, so only the painted set, the colour and the
    // alphas used are compared (the proportions are checked on an open page).
    for (const int x : {512, 500, 60, 300}) {
        Texture2D fast = m_blank, reference = m_blank;
        Platform::Random unused(5u);
        const Color colour{0.2f, 0.6f, 0.9f, 0.8f};
        m_fill.Fill(fast, x, 980 - x, colour, TextureType::Glitter);
        ReferenceFill::Fill(reference, m_blank, x, 980 - x, colour, TextureType::Solid, unused);
        for (std::size_t i = 0; i < fast.Pixels32().size(); ++i) {
            const Platform::Color32 f = fast.Pixels32()[i], r = reference.Pixels32()[i];
            ASSERT_EQ((Platform::Color32{f.r, f.g, f.b, 0}), (Platform::Color32{r.r, r.g, r.b, 0})) << i;
            if (r == m_blank.Pixels32()[i]) {
                ASSERT_EQ(f, r) << i;
            } else {
                ASSERT_TRUE(f.a == 204 || f.a == 26 || f.a == 51 || f.a == 77 || f.a == 102) << int(f.a);
            }
        }
    }
}

TEST_P(FillAgainstReference, AColouringSessionMatchesTapForTap) {
    // Many taps on one page, dark colours among them: the fast fill keeps no state that the
    // reference does not have.
    Platform::Random taps(2024u), unused(3u);
    Texture2D fast = m_blank, reference = m_blank;
    const Color colours[] = {{0, 0, 0, 1}, {1, 0.8f, 0.1f, 1}, {0.1f, 0.1f, 0.4f, 1}, {0.5f, 1, 0.5f, 0.5f}};
    for (int i = 0; i < 12; ++i) {
        const int x = taps.Range(0, 1025), y = taps.Range(0, 1025);
        const Color& colour = colours[i % 4];
        m_fill.Fill(fast, x, y, colour, TextureType::Solid);
        ReferenceFill::Fill(reference, m_blank, x, y, colour, TextureType::Solid, unused);
    }
    EXPECT_EQ(fast.Pixels32(), reference.Pixels32());
}

INSTANTIATE_TEST_SUITE_P(LinePages, FillAgainstReference, ::testing::Values("page_house", "page_fish"));

}  // namespace

namespace {

// Random small pages, every pixel a start point: sizes around the 8-cell words of the scans and
// the frame around the page.
TEST(ColoringFillAgainstReference, RandomSmallPagesFromEveryPixel) {
    struct Size {
        int w, h;
    };
    Platform::Random pages(31u);
    for (const Size s : {Size{1, 1}, Size{1, 9}, Size{9, 1}, Size{2, 2}, Size{7, 5}, Size{8, 8}, Size{9, 3},
                         Size{17, 13}, Size{64, 3}, Size{3, 40}}) {
        for (int variant = 0; variant < 3; ++variant) {
            Texture2D blank(s.w, s.h);
            for (auto& p : blank.MutablePixels32()) {
                const int r = pages.Range(0, 100);
                p = r < 35 ? Platform::Color32{30, 30, 30, 255}
                    : r < 45 ? Platform::Color32{255, 255, 255, 0}
                             : Platform::Color32{255, 255, 255, 255};
            }
            ColoringFill fill(blank);
            for (int y = 0; y < s.h; ++y)
                for (int x = 0; x < s.w; ++x) {
                    Texture2D fast = blank, reference = blank;
                    Platform::Random unused(1u);
                    fill.Fill(fast, x, y, {1, 0, 0, 1}, TextureType::Solid);
                    ReferenceFill::Fill(reference, blank, x, y, {1, 0, 0, 1}, TextureType::Solid, unused);
                    ASSERT_EQ(fast.Pixels32(), reference.Pixels32()) << s.w << "x" << s.h << " at " << x << "," << y;
                    fast = blank;
                    reference = blank;
                    Platform::Random a(9u), b(9u);
                    fill.FillLoopPencil(fast, x, y, {0, 0, 1, 1}, a);
                    ReferenceFill::Fill(reference, blank, x, y, {0, 0, 1, 1}, TextureType::Pencil, b);
                    ASSERT_EQ(fast.Pixels32(), reference.Pixels32()) << s.w << "x" << s.h << " at " << x << "," << y;
                }
        }
    }
}

}  // namespace
