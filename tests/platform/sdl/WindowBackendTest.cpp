// The window back end under SDL's dummy video driver (what CI has): it opens, reports its drawable
// size, and a frame drawn into it is presented and can still be read back afterwards.
#include "platform/ui/UiTestSupport.h"

#include "platform/sdl/RenderBackend.h"
#include "platform/sdl/Renderer.h"
#include "platform/ui/DrawListBuilder.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using namespace Platform;
using namespace UiTest;

TEST(WindowBackendTest, PresentsAndKeepsTheComposedFrameReadable) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // The inner block destroys the renderer and then the backend before SDL video is shut down
        // after it; locals go in reverse order of declaration.
        std::string error;
        auto backend = RenderBackend::CreateWindowed("test", 60, 80, &error);
        ASSERT_NE(backend, nullptr) << error;
        EXPECT_FALSE(backend->IsHeadless());
        ASSERT_NE(backend->Window(), nullptr);
        EXPECT_EQ(backend->Width(), 60);
        EXPECT_EQ(backend->Height(), 80);
        EXPECT_FLOAT_EQ(backend->PixelDensity(), 1.0f);

        ResetAll();
        SceneObject* canvas = MakeCanvas(60, 80);
        // The centre is at pixel 40 - 20 = 20 and the height is 40, so green covers y 0..40: row
        // 10 is inside, row 70 outside.
        MakeImage("Green", canvas, {0, -20}, {60, 40}, Color{0, 1, 0, 1});   // lower half
        Renderer renderer(backend->Sdl());
        ASSERT_TRUE(renderer.BeginFrame(backend->Width(), backend->Height()));
        renderer.Draw(DrawListBuilder::Build());
        renderer.Present(true);
        // SDL treats the back buffer as invalid after a present, so reading here works only if the
        // composed frame is kept somewhere that presenting doesn't discard.
        auto frame = renderer.ReadFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetPixel32(30, 10), (Color32{0, 255, 0, 255}));
        // BeginFrame was given no colour here, so this also fixes its default clear as opaque
        // black.
        EXPECT_EQ(frame->GetPixel32(30, 70), (Color32{0, 0, 0, 255}));
        ResetAll();
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(WindowBackendTest, TheWindowCannotBeResizedBelowASensibleSize) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    struct Case {
        int width, height, minWidth, minHeight;
    };
    // Each side's minimum is the smaller of the requested size and 480: 800 gives 480, 60 stays
    // 60. The sides are independent, so 1280 x 300 gives 480 x 300. A window opened small is thus
    // never below its own minimum.
    for (const Case& c : {Case{800, 1200, 480, 480}, Case{60, 80, 60, 80}, Case{1280, 300, 480, 300}}) {
        std::string error;
        auto backend = RenderBackend::CreateWindowed("test", c.width, c.height, &error);
        ASSERT_NE(backend, nullptr) << error;
        int w = 0, h = 0;
        SDL_GetWindowMinimumSize(backend->Window(), &w, &h);
        EXPECT_EQ(w, c.minWidth) << c.width << "x" << c.height;
        EXPECT_EQ(h, c.minHeight) << c.width << "x" << c.height;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
