// The renderer on the headless back end: pixels where the layout puts an image, tints, masks,
// group alpha, rotation, the texture cache and the orientation of captures.
#include "platform/ui/UiTestSupport.h"

#include "platform/os/Settings.h"
#include "platform/sdl/HeadlessBackend.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/ScreenCapture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DrawListBuilder.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace Platform;
using namespace UiTest;

::testing::AssertionResult Near(Color32 got, Color32 want, int tolerance = 3) {
    // The arguments widen to int here, so a channel difference can go negative before abs. With
    // the default tolerance of 3, 125 passes for a wanted 128 and 124 fails. Alpha is compared
    // like the colours.
    const auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || off(got.a, want.a))
        return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
                                             << int(got.a) << ") want (" << int(want.r) << "," << int(want.g) << ","
                                             << int(want.b) << "," << int(want.a) << ")";
    return ::testing::AssertionSuccess();
}

constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

// Every test draws on a canvas of 100 x 100 pixels at scale 2, with positions counted from its
// centre and y upwards. A layout offset u therefore lands on pixel 50 + 2u, and sizes double: an
// image at {-10, 10} is centred on pixel (30, 70). The expected pixels below are worked out this
// way.
class HeadlessRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use backend,
        // renderer and canvas without checking them again.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ResetAll();
        std::string error;
        backend = HeadlessBackend::Create(100, 100, &error);
        ASSERT_NE(backend, nullptr) << error;
        renderer = std::make_unique<Renderer>(backend->Sdl());
        canvas = MakeCanvas(100, 100, 2.0f);   // 50 x 50 layout units
    }
    // The order matters: the scene goes first, then the static pointer that the capture test
    // leaves in ScreenCapture, then the renderer that pointer refers to. The renderer was built on
    // the backend's SDL renderer, so it goes before the backend, and SDL video is shut down last.
    void TearDown() override {
        ResetAll();
        ScreenCapture::SetRenderer(nullptr);
        renderer.reset();
        backend.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Runs one whole frame: layout, clear to opaque black, draw, read back. Layout comes first so
    // that the draw list is built from current rectangles. The checks are EXPECT because gtest's
    // ASSERT forms need a function returning void. Calling it again draws a new frame with the
    // same renderer, so its texture cache carries over, which the cache tests rely on.
    std::shared_ptr<Texture2D> Render() {
        Canvas::LayoutAll({100, 100});
        EXPECT_TRUE(renderer->BeginFrame(100, 100, Color::Black()));
        renderer->Draw(DrawListBuilder::Build());
        auto frame = renderer->ReadFrame();
        EXPECT_NE(frame, nullptr);
        return frame;
    }
    // Apply publishes the pixels just written; without it, writes to a texture that was already
    // drawn stay invisible, as TexturesAreUploadedAgainOnlyAfterApply shows.
    static std::shared_ptr<Texture2D> Solid(int w, int h, Color32 c) {
        auto t = Texture2D::Create(w, h);
        for (auto& p : t->MutablePixels32()) p = c;
        t->Apply();
        return t;
    }

    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<Renderer> renderer;
    SceneObject* canvas = nullptr;
};

TEST_F(HeadlessRenderTest, ImageIsDrawnWhereTheLayoutPutsIt) {
    // Centre 10 units left of and 10 above the canvas centre, 10 x 10 units: pixels x 20..40, y 60..80.
    MakeImage("Red", canvas, {-10, 10}, {10, 10}, Color{1, 0, 0, 1});
    auto f = Render();
    EXPECT_TRUE(Near(f->GetPixel32(30, 70), kRed));
    // This point and the next lie 2 to 3 pixels inside opposite corners, so a wrong size or a
    // small shift fails even when the centre is still covered.
    EXPECT_TRUE(Near(f->GetPixel32(22, 62), kRed));
    EXPECT_TRUE(Near(f->GetPixel32(37, 77), kRed));
    EXPECT_TRUE(Near(f->GetPixel32(30, 30), kBlack));   // mirrored below: y really grows upwards
    EXPECT_TRUE(Near(f->GetPixel32(45, 70), kBlack));
    EXPECT_TRUE(Near(f->GetPixel32(30, 85), kBlack));
}

TEST_F(HeadlessRenderTest, ColourTintsPicturesIncludingAlpha) {
    auto sprite = Sprite::FromTexture(Solid(4, 4, Color32{255, 255, 255, 255}), "white");
    // The centre is pixel 50 - 24 = 26 and the width 40 pixels, so this image spans x 6..46 and
    // the faded one 54..94. They don't overlap.
    Image* tinted = MakeImage("Tinted", canvas, {-12, 0}, {20, 20}, Color{0, 0, 1, 1});
    tinted->SetSprite(sprite);
    Image* faded = MakeImage("Faded", canvas, {12, 0}, {20, 20}, Color{1, 0, 0, 0.5f});
    faded->SetSprite(Sprite::FromTexture(Solid(4, 4, Color32{255, 255, 255, 255}), "white2"));
    auto f = Render();
    EXPECT_TRUE(Near(f->GetPixel32(26, 50), kBlue));
    // Half-transparent red over black gives 255 * 0.5, about 128. The result stays opaque because
    // the background is.
    EXPECT_TRUE(Near(f->GetPixel32(74, 50), Color32{128, 0, 0, 255}, 4));
}

TEST_F(HeadlessRenderTest, MaskClipsDescendantsAndGroupAlphaMultiplies) {
    SceneObject* left = MakeElement("LeftHalf", canvas, {-12.5f, 0}, {25, 50});   // x 0..50 px
    left->AddComponent<Mask>();
    // The position is relative to the masking parent, whose centre is at pixel 25: 25 + 2 * 12.5 =
    // 50. The image thus reaches across the whole canvas, and only the mask can cut it at x = 50.
    MakeImage("Wide", left, {12.5f, 10}, {50, 10}, Color{1, 0, 0, 1});             // x 0..100 px, y 60..80
    SceneObject* group = MakeElement("Faded", canvas, {0, -15}, {50, 10});
    group->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    SceneObject* inner = MakeElement("Inner", group, {0, 0}, {50, 10});
    inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    MakeImage("White", inner, {0, 0}, {50, 10}, Color::White());                    // y 10..30 px at 1/4
    auto f = Render();
    EXPECT_TRUE(Near(f->GetPixel32(25, 70), kRed));
    // Pixels 48 and 52 straddle the mask's edge at 50, so an edge off by more than a couple of
    // pixels shows up.
    EXPECT_TRUE(Near(f->GetPixel32(48, 70), kRed));
    EXPECT_TRUE(Near(f->GetPixel32(52, 70), kBlack));
    EXPECT_TRUE(Near(f->GetPixel32(75, 70), kBlack));
    // White at 0.5 * 0.5 = 0.25 over black gives about 64. If only the nearest group counted, it
    // would be 128.
    EXPECT_TRUE(Near(f->GetPixel32(50, 20), Color32{64, 64, 64, 255}, 4));
}

TEST_F(HeadlessRenderTest, RotatedImageCoversItsRotatedShape) {
    Image* bar = MakeImage("Bar", canvas, {0, 0}, {40, 4}, Color{1, 0, 0, 1});   // 80 x 8 px
    // After the turn the bar covers x 46..54 and y 10..90. The red points lie outside the unturned
    // bar and the black one inside it, so ignoring the rotation fails all three checks.
    bar->Rect().SetRotation(90);
    auto f = Render();
    EXPECT_TRUE(Near(f->GetPixel32(50, 85), kRed));
    EXPECT_TRUE(Near(f->GetPixel32(50, 15), kRed));
    EXPECT_TRUE(Near(f->GetPixel32(85, 50), kBlack));
}

TEST_F(HeadlessRenderTest, CaptureHasItsOriginAtTheBottomLeft) {
    MakeImage("Corner", canvas, {-20, -20}, {10, 10}, Color{1, 0, 0, 1});   // pixels 0..20, 0..20
    Render();
    // Capture takes no renderer argument and uses the one registered here, so a frame has to be
    // drawn with it first.
    ScreenCapture::SetRenderer(renderer.get());
    auto shot = ScreenCapture::Capture();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Width(), 100);
    EXPECT_EQ(shot->Height(), 100);
    EXPECT_TRUE(Near(shot->GetPixel32(5, 5), kRed));
    // The red corner occupies rows 0..20 only; a vertically flipped capture would show red here
    // and black at (5, 5).
    EXPECT_TRUE(Near(shot->GetPixel32(5, 95), kBlack));
    // The PNG of the capture decodes back to the same orientation.
    const auto png = ScreenCapture::CapturePng();
    ASSERT_FALSE(png.empty());
    // Starts at 1 x 1, so LoadImage has to take over the size of the PNG before the pixels below
    // exist.
    Texture2D decoded(1, 1);
    ASSERT_TRUE(decoded.LoadImage(png));
    EXPECT_TRUE(Near(decoded.GetPixel32(5, 5), kRed));
    EXPECT_TRUE(Near(decoded.GetPixel32(5, 95), kBlack));
}

TEST_F(HeadlessRenderTest, TexturesAreUploadedAgainOnlyAfterApply) {
    auto tex = Solid(2, 2, kRed);
    Image* img = MakeImage("Pic", canvas, {0, 0}, {20, 20});
    img->SetSprite(Sprite::FromTexture(tex, "pic"));
    EXPECT_TRUE(Near(Render()->GetPixel32(50, 50), kRed));
    for (auto& p : tex->MutablePixels32()) p = kBlue;
    // Writing through MutablePixels32 changes only the pixels in memory; the renderer goes on
    // drawing its earlier copy until Apply.
    EXPECT_TRUE(Near(Render()->GetPixel32(50, 50), kRed));   // not published yet
    tex->Apply();
    EXPECT_TRUE(Near(Render()->GetPixel32(50, 50), kBlue));
    // The new upload replaced the old copy under the same entry instead of adding a second one.
    EXPECT_EQ(renderer->Textures().Size(), 1u);
    // The image still holds its sprite, yet a destroyed texture draws nothing, and its cache entry
    // is gone after the next frame.
    tex->Destroy();
    EXPECT_TRUE(Near(Render()->GetPixel32(50, 50), kBlack));
    EXPECT_EQ(renderer->Textures().Size(), 0u);
}

TEST_F(HeadlessRenderTest, ReleasedTexturesLeaveTheCache) {
    Image* img = MakeImage("Pic", canvas, {0, 0}, {20, 20});
    img->SetSprite(Sprite::FromTexture(Solid(2, 2, kRed), "pic"));
    Render();
    EXPECT_EQ(renderer->Textures().Size(), 1u);
    // The test keeps no pointer to either texture, so replacing the sprite lets go of the red one.
    // A size that stays at 1 means that blue came in and red went out; a leaked entry would make
    // it 2.
    img->SetSprite(Sprite::FromTexture(Solid(2, 2, kBlue), "pic2"));   // the red one is freed
    EXPECT_TRUE(Near(Render()->GetPixel32(50, 50), kBlue));
    EXPECT_EQ(renderer->Textures().Size(), 1u);
}

TEST_F(HeadlessRenderTest, PointFilteredTexturesKeepHardEdges) {
    auto tex = Texture2D::Create(2, 1);
    tex->SetPixel32(0, 0, kRed);
    tex->SetPixel32(1, 0, kBlue);
    tex->SetFilter(FilterMode::Point);
    tex->Apply();
    SceneObject* o = MakeElement("Raw", canvas, {0, 0}, {50, 50});
    o->AddComponent<RawImage>()->SetTexture(tex);
    auto f = Render();
    // Two texels stretch over 100 pixels and meet at x = 50. Smooth filtering would blend between
    // the texel centres at 25 and 75, making x = 45 about 40% blue, hence the tolerance of 0.
    EXPECT_TRUE(Near(f->GetPixel32(45, 50), kRed, 0));
    EXPECT_TRUE(Near(f->GetPixel32(55, 50), kBlue, 0));
}

// A 16 x 16 picture with a colour per quadrant, drawn 40 x 40 px at the centre by every path of the
// renderer (plain copy, prepared scaled copy, prepared and direct triangles): each quadrant must
// land where the transform puts it.
TEST_F(HeadlessRenderTest, PicturesKeepTheirOrientationOnEveryDrawingPath) {
    constexpr Color32 kGreen{0, 255, 0, 255}, kYellow{255, 255, 0, 255};
    struct Case {
        const char* name;
        float rotation;
        Vec2 scale;
        float alpha;
        Color32 bottomLeft, topLeft, topRight, bottomRight;   // what shows at each screen quadrant
    };
    // The colours follow from moving the upright corners. A positive rotation is
    // counter-clockwise: at 90 degrees the yellow top right corner moves to the top left. A scale
    // of -1 in x swaps left and right, in y top and bottom. The alpha of 0.999 makes the picture
    // see-through while 255 * 0.999, about 254.7, stays within Near's tolerance.
    const Case cases[] = {
        {"upright", 0, {1, 1}, 1, kRed, kGreen, kYellow, kBlue},
        {"upright see-through", 0, {1, 1}, 0.999f, kRed, kGreen, kYellow, kBlue},
        {"quarter turn", 90, {1, 1}, 1, kGreen, kYellow, kBlue, kRed},
        {"half turn", 180, {1, 1}, 1, kYellow, kBlue, kRed, kGreen},
        {"mirrored", 0, {-1, 1}, 1, kBlue, kYellow, kGreen, kRed},
        {"upside down", 0, {1, -1}, 1, kGreen, kRed, kBlue, kYellow},
    };
    auto tex = Texture2D::Create(16, 16);
    // Row 0 is the bottom row: texels with x and y below 8 are red and show at the bottom left
    // when upright.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) tex->SetPixel32(x, y, x < 8 ? (y < 8 ? kRed : kGreen) : (y < 8 ? kBlue : kYellow));
    tex->SetFilter(FilterMode::Point);
    tex->Apply();
    SceneObject* o = MakeElement("Raw", canvas, {0, 0}, {20, 20});   // pixels 30..70
    o->AddComponent<RawImage>()->SetTexture(tex);
    for (const Case& c : cases) {
        // Rotation, scale and colour are all set for each case, so nothing carries over from the
        // case before on the shared object.
        o->Rect().SetRotation(c.rotation);
        o->Rect().SetLocalScale(c.scale);
        o->GetComponent<RawImage>()->SetColor(Color{1, 1, 1, c.alpha});
        for (int frame = 0; frame < 2; ++frame) {   // the second frame reuses prepared quads
            auto f = Render();
            EXPECT_TRUE(Near(f->GetPixel32(40, 40), c.bottomLeft)) << c.name;
            EXPECT_TRUE(Near(f->GetPixel32(40, 60), c.topLeft)) << c.name;
            EXPECT_TRUE(Near(f->GetPixel32(60, 60), c.topRight)) << c.name;
            EXPECT_TRUE(Near(f->GetPixel32(60, 40), c.bottomRight)) << c.name;
            // Ten pixels left of the picture. Quarter turns and mirroring keep a centred square on
            // the same pixels, so this stays black in every case.
            EXPECT_TRUE(Near(f->GetPixel32(20, 50), kBlack)) << c.name;
        }
    }
}

TEST_F(HeadlessRenderTest, ApplyOfARectangleUploadsOnlyThatRectangle) {
    auto tex = Solid(64, 64, kRed);
    // One texel covers exactly one pixel: texel t appears at pixel 18 + t, which gives the screen
    // ranges noted below.
    SceneObject* o = MakeElement("Page", canvas, {0, 0}, {32, 32});   // 64 x 64 px at 18..82
    o->AddComponent<RawImage>()->SetTexture(tex);
    Render();
    // Taken after the first frame, so the full upload of 64 x 64 isn't counted in the differences
    // below.
    const auto uploaded = renderer->Textures().UploadedPixels();
    // Two changes, one published by its rectangle, the other not published at all.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            tex->SetPixel32(x, y, kBlue);             // screen 18..26
            tex->SetPixel32(40 + x, 40 + y, kBlue);   // screen 58..66, not applied
        }
    tex->Apply(RectInt{0, 0, 8, 8});
    auto f = Render();
    EXPECT_EQ(renderer->Textures().UploadedPixels() - uploaded, 64u);
    EXPECT_TRUE(Near(f->GetPixel32(22, 22), kBlue));
    // Texel 44 was changed to blue in memory but lies outside the applied rectangle, so the screen
    // keeps the old red. Pixel (30, 22) is texel (12, 4), just right of the rectangle and never
    // changed.
    EXPECT_TRUE(Near(f->GetPixel32(62, 62), kRed));
    EXPECT_TRUE(Near(f->GetPixel32(30, 22), kRed));
    // A partial change that makes the opaque picture see-through is blended from then on.
    for (int y = 20; y < 24; ++y)
        for (int x = 20; x < 24; ++x) tex->SetPixel32(x, y, Color32{0, 0, 0, 0});
    tex->Apply(RectInt{20, 20, 4, 4});
    f = Render();
    // Pixel 40 is texel 22, inside the cleared 4 x 4 block. Texel and background are both black,
    // so the colour can't tell blending from plain copying; the expected alpha of 255 is the
    // background's.
    EXPECT_TRUE(Near(f->GetPixel32(40, 40), kBlack));
    // Apply without a rectangle publishes everything, including the blue block left out earlier.
    tex->Apply();
    f = Render();
    EXPECT_TRUE(Near(f->GetPixel32(62, 62), kBlue));
    // The running total is 64 for the first rectangle, 16 for the second and 4096 for the whole
    // texture: 4176 pixels.
    EXPECT_EQ(renderer->Textures().UploadedPixels() - uploaded, 64u + 16u + 64u * 64u);
}

TEST_F(HeadlessRenderTest, TurnedPicturesFollowChangesOfTheirTexture) {
    auto tex = Solid(8, 8, kRed);
    SceneObject* o = MakeElement("Sticker", canvas, {0, 0}, {20, 20});
    o->AddComponent<RawImage>()->SetTexture(tex);
    // At 30 degrees the picture can't be drawn as an upright copy. Anything prepared for the
    // turned shape has to be renewed when the texture is applied again, which the second colour
    // check shows.
    o->Rect().SetRotation(30);
    EXPECT_TRUE(Near(Render()->GetPixel32(50, 50), kRed));
    for (auto& p : tex->MutablePixels32()) p = kBlue;
    tex->Apply();
    EXPECT_TRUE(Near(Render()->GetPixel32(50, 50), kBlue));
    o->Rect().SetAnchoredPosition({-12, 0});   // moved: drawn at the new place only
    auto f = Render();
    EXPECT_TRUE(Near(f->GetPixel32(26, 50), kBlue));
    EXPECT_TRUE(Near(f->GetPixel32(74, 50), kBlack));
    o->SetActive(false);
    // The picture stays hidden for three frames in all, so the check also covers frames after the
    // one in which it disappeared.
    Render();
    Render();
    EXPECT_TRUE(Near(Render()->GetPixel32(26, 50), kBlack));
}

TEST_F(HeadlessRenderTest, CopiesOffScreenAreReleasedBeyondTheByteBudget) {
    // One picture takes 16 * 16 * 4 = 1024 bytes. The renderer already exists at this point, so
    // the test depends on the budget being read after its construction.
    Settings::Override("render.textureCacheBytes", "2560");   // two and a half 16 x 16 pictures
    const Color32 colours[] = {kRed, kBlue, Color32{0, 255, 0, 255}, Color32{255, 255, 0, 255}};
    std::vector<SceneObject*> pictures;
    for (int i = 0; i < 4; ++i) {
        // The centres fall on pixels 12.5, 37.5, 62.5 and 87.5, each picture 20 pixels wide, so
        // they neither touch nor leave the canvas.
        SceneObject* o = MakeElement("Pic" + std::to_string(i), canvas, {-18.75f + 12.5f * static_cast<float>(i), 0}, {10, 10});
        o->AddComponent<RawImage>()->SetTexture(Solid(16, 16, colours[i]));
        pictures.push_back(o);
    }
    Render();   // all four on screen: kept although over the budget
    EXPECT_EQ(renderer->Textures().Bytes(), 4u * 1024u);
    EXPECT_EQ(renderer->Textures().Released(), 0u);
    for (int i = 0; i < 3; ++i) pictures[static_cast<std::size_t>(i)]->SetActive(false);
    Render();   // three off screen: released down to the budget
    // Dropping one copy leaves 3072 bytes, still above 2560; dropping a second leaves 2048 and
    // releasing stops. One hidden picture therefore keeps its copy beside the visible one.
    EXPECT_EQ(renderer->Textures().Bytes(), 2u * 1024u);
    EXPECT_EQ(renderer->Textures().Released(), 2u);
    for (SceneObject* o : pictures) o->SetActive(true);
    const auto uploads = renderer->Textures().Uploads();
    auto f = Render();   // shown again: uploaded again, drawn right
    // Only the two released copies need uploading; the other two are still cached.
    EXPECT_EQ(renderer->Textures().Uploads() - uploads, 2u);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(f->GetPixel32(12 + 25 * i, 50), colours[i])) << i;
    // Settings are static, so the small budget would otherwise remain in force for later tests.
    Settings::Clear();
}

}  // namespace
