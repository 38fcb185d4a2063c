#include "platform/media/Texture2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace Platform {
namespace {

TEST(Texture2D, FloatAndByteConversions) {
    // write = round(clamp01(f) * 255); read = byte / 255.
    const std::vector<std::pair<float, int>> writes = {
        {0.0f, 0}, {1.0f, 255}, {-0.5f, 0}, {7.0f, 255}, {NAN, 0}, {0.1f, 26}, {0.2f, 51}, {0.3f, 77},
        {0.4f, 102}, {0.5f, 128}, {1.0f / 255.0f, 1}, {0.51f / 255.0f, 1}, {0.49f / 255.0f, 0}, {254.6f / 255.0f, 255}, {254.4f / 255.0f, 254},
    };
    Texture2D t(1, 1);
    for (const auto& [f, byte] : writes) {
        t.SetPixel(0, 0, Color{f, f, f, f});
        EXPECT_EQ(t.GetPixel32(0, 0).r, byte) << f;
        EXPECT_EQ(t.GetPixel32(0, 0).a, byte) << f;
    }
    for (int b = 0; b < 256; ++b) {
        t.SetPixel32(0, 0, Color32{static_cast<std::uint8_t>(b), 0, 0, 0});
        EXPECT_EQ(t.GetPixel(0, 0).r, static_cast<float>(b) / 255.0f);
        t.SetPixel(0, 0, t.GetPixel(0, 0));   // float round trip keeps every byte
        EXPECT_EQ(t.GetPixel32(0, 0).r, b);
    }
    // The border test "alpha <= 0.4" holds exactly for stored bytes up to 102.
    t.SetPixel32(0, 0, Color32{0, 0, 0, 102});
    EXPECT_LE(t.GetPixel(0, 0).a, 0.4f);
    t.SetPixel32(0, 0, Color32{0, 0, 0, 103});
    EXPECT_GT(t.GetPixel(0, 0).a, 0.4f);
}

TEST(Texture2D, AddressingIsBottomLeftAndWritesAreVisibleAtOnce) {
    Texture2D t(3, 2);
    EXPECT_EQ(t.GetPixel32(0, 0), (Color32{0, 0, 0, 0}));   // starts transparent black
    t.SetPixel32(2, 1, Color32{9, 8, 7, 6});
    EXPECT_EQ(t.Pixels32()[1 * 3 + 2], (Color32{9, 8, 7, 6}));   // row 1 (top) comes after row 0
    EXPECT_EQ(t.GetPixel32(2, 1), (Color32{9, 8, 7, 6}));        // no Apply needed to read it
    const auto version = t.Version();
    t.Apply();
    EXPECT_GT(t.Version(), version);

    // Outside reads follow the wrap mode; outside writes are ignored.
    t.SetPixel32(-1, 0, Color32{1, 1, 1, 1});
    t.SetPixel32(3, 0, Color32{1, 1, 1, 1});
    EXPECT_EQ(t.GetPixel32(0, 0), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(t.GetPixel32(5, 7), (Color32{9, 8, 7, 6}));        // clamped to (2, 1)
    t.SetWrap(WrapMode::Repeat);
    EXPECT_EQ(t.GetPixel32(-1, -1), (Color32{9, 8, 7, 6}));      // wraps to (2, 1)

    Texture2D rgb(2, 2, TextureFormat::RGB24);
    EXPECT_EQ(rgb.GetPixel32(1, 1).a, 255);
    rgb.SetPixel(0, 0, Color{1, 0, 0, 0});
    EXPECT_EQ(rgb.GetPixel32(0, 0), (Color32{255, 0, 0, 255}));
}

TEST(Texture2D, BilinearSamplesAtTexelCentresWithClampedEdges) {
    // 4 x 2 texture: red channel = 0, 40, 80, 120 along x in the bottom row, +100 in the top row.
    Texture2D t(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) t.SetPixel32(x, y, Color32{static_cast<std::uint8_t>(x * 40 + y * 100), 0, 0, 255});
    struct Case {
        float u, v, expectedByte;
    };
    const std::vector<Case> cases = {
        {0.125f, 0.25f, 0},      // centre of (0, 0)
        {0.375f, 0.25f, 40},     // centre of (1, 0)
        {0.5f, 0.25f, 60},       // halfway between columns 1 and 2
        {0.125f, 0.75f, 100},    // centre of (0, 1)
        {0.125f, 0.5f, 50},      // halfway between the rows
        {0.0f, 0.0f, 0},         // bottom-left corner: clamped, only texel (0, 0)
        {1.0f, 1.0f, 220},       // top-right corner: only texel (3, 1)
        {-3.0f, 0.25f, 0},       // far outside: clamped
        {0.25f, 0.25f, 20},      // a thumbnail's column 70 of 280 samples the page at 0.25
        {0.9375f, 0.25f, 120},   // beyond the last centre: clamped
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(t.GetPixelBilinear(c.u, c.v).r * 255.0f, c.expectedByte, 1e-3) << c.u << ", " << c.v;
        EXPECT_NEAR(t.GetPixelBilinear(c.u, c.v).a, 1.0f, 1e-6);
    }
    t.SetWrap(WrapMode::Repeat);
    EXPECT_NEAR(t.GetPixelBilinear(0.0f, 0.25f).r * 255.0f, 60.0f, 1e-3);   // blends column 3 and column 0
    EXPECT_NEAR(t.GetPixelBilinear(1.125f, 0.25f).r * 255.0f, 0.0f, 1e-3);
}

TEST(Texture2D, BulkAccessReinitializeCopyAndDestroy) {
    Texture2D t(2, 2);
    t.SetPixels({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0.5f}});
    EXPECT_EQ(t.GetPixel32(1, 1), (Color32{255, 255, 255, 128}));
    EXPECT_EQ(t.GetPixels().at(1).g, 1.0f);
    t.SetPixels({{1, 1, 1, 1}});   // wrong size: ignored
    EXPECT_EQ(t.GetPixel32(0, 0), (Color32{255, 0, 0, 255}));

    Texture2D copy(1, 1);
    copy.SetFilter(FilterMode::Point);
    copy.CopyFrom(t);
    EXPECT_EQ(copy.Width(), 2);
    EXPECT_EQ(copy.Pixels32(), t.Pixels32());
    EXPECT_EQ(copy.Filter(), FilterMode::Point);
    EXPECT_NE(copy.Id(), t.Id());

    t.Reinitialize(3, 1);
    EXPECT_EQ(t.Width(), 3);
    EXPECT_EQ(t.Height(), 1);
    EXPECT_EQ(t.Pixels32(), std::vector<Color32>(3));

    auto shared = Texture2D::Create(8, 8);
    const auto before = shared->Version();
    shared->Destroy();
    EXPECT_TRUE(shared->IsDestroyed());
    EXPECT_EQ(shared->Width(), 0);
    EXPECT_TRUE(shared->Pixels32().empty());
    EXPECT_GT(shared->Version(), before);
    EXPECT_EQ(shared->GetPixel32(0, 0), (Color32{}));   // safe to read: nothing there
    EXPECT_TRUE(shared->EncodeToPNG().empty());
    EXPECT_FALSE(shared->LoadImage(Texture2D(1, 1).EncodeToPNG(), nullptr));
}

}  // namespace
TEST(Texture2D, ChangedSinceReportsTheRectanglesAppliedAfterAVersion) {
    // Each case applies steps to a fresh 100 x 100 texture and asks what changed after the version
    // it had when `mark` steps were done. Rect {x, y, w, h}; a w of -1 means a whole Apply.
    struct Step {
        RectInt rect;
        bool reload = false;   // content replaced (Reinitialize) before this Apply
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::size_t mark;
        std::optional<RectInt> want;
    };
    const RectInt whole{0, 0, -1, 0};
    const std::vector<Case> cases = {
        {"nothing since", {{{1, 1, 5, 5}}}, 1, RectInt{}},
        {"one rectangle", {{{10, 20, 30, 40}}}, 0, RectInt{10, 20, 30, 40}},
        {"union of two", {{{10, 10, 10, 10}}, {{50, 60, 5, 5}}}, 0, RectInt{10, 10, 45, 55}},
        {"only the later one", {{{10, 10, 10, 10}}, {{50, 60, 5, 5}}}, 1, RectInt{50, 60, 5, 5}},
        {"clipped to the texture", {{{-10, 90, 30, 30}}}, 0, RectInt{0, 90, 20, 10}},
        {"outside: empty", {{{200, 200, 5, 5}}}, 0, RectInt{}},
        {"whole apply in between", {{{1, 1, 2, 2}}, {whole}, {{5, 5, 2, 2}}}, 0, std::nullopt},
        {"after the whole apply", {{{1, 1, 2, 2}}, {whole}, {{5, 5, 2, 2}}}, 2, RectInt{5, 5, 2, 2}},
        {"replaced content applies whole", {{{5, 5, 2, 2}, true}}, 0, std::nullopt},
        {"older than the history", std::vector<Step>(12, Step{{1, 1, 1, 1}}), 0, std::nullopt},
        {"within the history", std::vector<Step>(12, Step{{1, 1, 1, 1}}), 6, RectInt{1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        Texture2D t(100, 100);
        t.Apply();
        std::uint64_t marked = t.Version();
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            if (c.steps[i].reload) t.Reinitialize(100, 100);
            if (c.steps[i].rect.width < 0)
                t.Apply();
            else
                t.Apply(c.steps[i].rect);
            if (i + 1 == c.mark) marked = t.Version();
        }
        EXPECT_EQ(t.ChangedSince(marked), c.want) << c.name;
    }
}

}  // namespace Platform
