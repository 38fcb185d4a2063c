// The colouring scene "Game" from the app's own scene file, under the app's engine, on a small
// synthetic blank page: opening the page, taps, the buttons, zoom and pan, the back key, pausing,
// and the plain sticker scene.
#include "coloring/ColoringEngineFixture.h"
#include "support/LogCapture.h"
#include "coloring/BackgroundCover.h"
#include "coloring/ColorPick.h"
#include "coloring/ContainScale.h"
#include "coloring/ScreenShapePlacement.h"
#include "coloring/ColoringCanvasMoveController.h"
#include "coloring/ColoringCanvasZoomController.h"
#include "coloring/ColoringGameController.h"
#include "coloring/ColoringLevel.h"
#include "coloring/ColoringObject.h"
#include "coloring/ColoringPickerController.h"
#include "coloring/ColoringStickerController.h"
#include "coloring/ColoringUIController.h"
#include "coloring/TexturePickerController.h"
#include "content/ColoringLevelSelectSystem.h"
#include "platform/media/ImageCodec.h"
#include "platform/scene/ElementRect.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/ZoomEmulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace ColoringTests {
namespace {

namespace fs = std::filesystem;
using namespace Fernlark::Coloring;
using Platform::Color32;
using Platform::Input;
using Platform::TouchPhase;
using Platform::Vec2;

// Both kInk and kClear stop a fill: by the limits in the fill tests a pixel is border when no
// colour channel exceeds 102, or when its alpha is 25 or less.
constexpr Color32 kWhite{255, 255, 255, 255}, kInk{20, 20, 30, 255}, kClear{0, 0, 0, 0};

// 1024 x 1024: transparent where x or y is below 64; a vertical line at x 510..513 and, left of
// it, a horizontal line at y 510..513; white elsewhere. Regions: left-bottom, left-top, right.
std::vector<Color32> BlankPage() {
    std::vector<Color32> px(1024 * 1024, kWhite);
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x) {
            Color32& c = px[static_cast<std::size_t>(y * 1024 + x)];
            // Transparency is decided before the lines, so (511, 20) is clear and not ink. The
            // lines still run right up to the surround and to each other, which closes the three
            // regions; a gap would let a fill spread from one into the next.
            if (x < 64 || y < 64) c = kClear;
            else if ((x >= 510 && x <= 513) || (x < 510 && y >= 510 && y <= 513)) c = kInk;
        }
    return px;
}

void WritePng(const fs::path& file, int w, int h, const std::vector<Color32>& px) {
    fs::create_directories(file.parent_path());
    const auto bytes = Platform::ImageCodec::EncodePng(w, h, px);
    // Binary mode keeps line-end translation away from the PNG bytes. The stream is a temporary,
    // so the file is flushed and closed at the end of this statement, before the engine can read
    // it.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The loaded scene's root named `name` (Find would meet the rate prompt's canvas first).
Platform::SceneObject* SceneRoot(std::string_view name) {
    // Gives null when the loaded scene has no such root. Several tests use the result directly, so
    // they depend on the right scene being active.
    for (Platform::SceneObject* root : Platform::SceneManager::Instance().Roots())
        if (root->Name() == name) return root;
    return nullptr;
}

class ColoringSceneTest : public ColoringEngineTest {
protected:
    void SetUp() override {
        ColoringEngineTest::SetUp();
        WritePng(DataDir() / "level" / "demo" / "page.png", 1024, 1024, BlankPage());
        // Where Home leads while the book selection is not in the build list.
        WriteAsset("scenes/Menu", R"({"format": 1, "objects": [{"name": "MenuStandIn"}]})");
    }
    std::string ActiveScene() const { return Platform::SceneManager::Instance().ActiveScene().name; }
    // Starts the engine, chooses the demo page and opens the colouring scene.
    void Open(bool choose = true) {
        // A failed ASSERT inside Launch leaves just Launch; the wrapper makes Open stop too, and
        // the tests wrap Open for the same reason. A second Open launches again over the same data
        // folder, which is how a test sees what an earlier run saved.
        ASSERT_NO_FATAL_FAILURE(Launch(kSystems, {"Boot", "Other", "Game", "Sticker", "Menu"}));
        auto* selection = m_engine->GetSystem<ColoringLevelSelectSystem>();
        ASSERT_NE(selection, nullptr);
        if (choose) {
            ASSERT_TRUE(selection->SetSelection("demo", "page.png", "page_thumb.png"));
        }
        // The selection has to be made before this load, because the tests expect the page to be
        // open as soon as Open returns.
        ASSERT_NO_FATAL_FAILURE(LoadNow("Game"));
        Platform::SceneObject* controller = SceneRoot("GameController");
        ASSERT_NE(controller, nullptr);
        m_game = controller->GetComponent<ColoringGameController>();
        ASSERT_NE(m_game, nullptr);
        m_level = m_game->Level();
        m_page = m_level ? m_level->GetColorObject() : nullptr;
    }
    Color32 Pixel(int x, int y) const { return m_page->Texture()->GetPixel32(x, y); }
    // Calls the page's tap handler directly, without touches or a frame, so the result can be read
    // on the next line. The pixel still goes through a screen point and back, which keeps the
    // mapping under the current zoom and position in the test.
    void TapPixel(int x, int y) { m_page->OnTap(m_page->ScreenPointOfPixel(x, y)); }
    Platform::ElementRect& Frame_() const { return m_level->MainCanvas()->Rect(); }
    float Scale() const { return Frame_().LocalScale().x; }
    // Screen point of a fraction of the frame's visible area.
    Vec2 FramePoint(float fx, float fy) const {
        // Measured in the parent's space, because the canvas itself is scaled and moved by the
        // zoom. (0.5, 0.5) is the centre, and fractions outside 0 to 1 are allowed: y = 1.3 gives
        // 0.8 of the height above the centre, which is 0.3 above the top edge.
        const auto& size = m_level->GetMainCanvasSize();
        Platform::SceneObject* parent = m_level->MainCanvas()->Parent();
        return parent->Rect().LocalToScreen({(fx - 0.5f) * size.screen_w, (fy - 0.5f) * size.screen_h});
    }
    void Touch(std::int64_t id, TouchPhase phase, Vec2 at) {
        Frame(kDt, [&] { Input::FeedTouch(id, phase, at); });
    }
    void Touch2(std::int64_t a, TouchPhase pa, Vec2 at, std::int64_t b, TouchPhase pb, Vec2 bt) {
        // Both touches are fed in the same frame. In separate frames the pinch would see a
        // distance with one finger moved and the other not.
        Frame(kDt, [&] {
            Input::FeedTouch(a, pa, at);
            Input::FeedTouch(b, pb, bt);
        });
    }
    void LiftAll(std::initializer_list<std::int64_t> ids) {
        Frame(kDt, [&] {
            for (auto id : ids)
                for (const auto& t : Input::Touches())
                    if (t.fingerId == id) Input::FeedTouch(id, TouchPhase::Ended, t.position);
        });
        // One more frame runs so that the next gesture begins after the lift has been handled.
        Frame();
    }
    // Two fingers about the frame's centre, `from` then `to` screen pixels apart.
    void Pinch(float from, float to) {
        // The fingers stay symmetric about the centre, so the gesture multiplies the scale by to /
        // from: 100 to 200 doubles it, and 400 to 100 asks for a quarter, before the limits apply.
        const Vec2 c = FramePoint(0.5f, 0.5f);
        Touch2(1, TouchPhase::Began, c - Vec2{from / 2, 0}, 2, TouchPhase::Began, c + Vec2{from / 2, 0});
        Touch2(1, TouchPhase::Moved, c - Vec2{to / 2, 0}, 2, TouchPhase::Moved, c + Vec2{to / 2, 0});
        LiftAll({1, 2});
    }

    // These three point into the scene that Open loaded. Once another scene has replaced it they
    // must not be used until Open has set them again.
    ColoringGameController* m_game = nullptr;
    ColoringLevel* m_level = nullptr;
    ColoringObject* m_page = nullptr;
};

TEST_F(ColoringSceneTest, OpensTheBlankPageBehindAndOnTheCanvasAndTheSavedPageNextTime) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(m_game->IsPageOpen());
    ASSERT_NE(m_page, nullptr);
    EXPECT_EQ(Pixel(700, 700), kWhite);
    EXPECT_EQ(Pixel(10, 10), kClear);
    auto* bg = m_level->MainCanvas()->FindChild("ContentBG")->GetComponent<Platform::Image>();
    ASSERT_TRUE(bg->GetSprite());
    EXPECT_EQ(bg->GetSprite()->Texture()->GetPixel32(511, 700), kInk) << "the blank page shows behind the page";
    EXPECT_FALSE(SceneRoot("Canvas")->FindByPath("ResetPopup")->ActiveSelf());

    TapPixel(700, 700);   // the right region, in the first colour (red)
    // The pixel read lies far from the tapped one, so the check covers the spread over the region
    // and not just the tap.
    EXPECT_EQ(Pixel(1000, 1000).a, 255);
    EXPECT_NE(Pixel(1000, 1000), kWhite);
    EXPECT_EQ(Pixel(300, 300), kWhite) << "the left regions are untouched";
    // Pausing must save at once and without leaving the scene, as the files are looked for
    // directly afterwards.
    m_game->OnApplicationPause(true);
    EXPECT_TRUE(fs::exists(DataDir() / "progress" / "demo" / "page.png"));
    EXPECT_TRUE(fs::exists(DataDir() / "progress" / "demo" / "page_thumb.png"));

    // The page is opened from the saved file this time: the tap was made under the previous
    // launch.
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(Pixel(1000, 1000), Pixel(700, 700));
    EXPECT_NE(Pixel(700, 700), kWhite) << "the saved colours come back";
}

TEST_F(ColoringSceneTest, ASavedPageThatIsBrokenOrTheWrongSizeOpensTheBlankPage) {
    const fs::path saved = DataDir() / "progress" / "demo" / "page.png";
    for (int variant = 0; variant < 2; ++variant) {
        if (variant == 0) {
            fs::create_directories(saved.parent_path());
            std::ofstream(saved, std::ios::binary) << "not a picture";
        } else {
            // A picture that decodes well but has the wrong size. It is red throughout, so the
            // white expected below cannot have come from it.
            WritePng(saved, 512, 512, std::vector<Color32>(512 * 512, Color32{255, 0, 0, 255}));
        }
        // The capture has to exist before Open, since the message is logged while the page loads.
        FernTest::LogCapture log;
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_TRUE(m_game->IsPageOpen()) << variant;
        EXPECT_EQ(Pixel(700, 700), kWhite) << variant;
        EXPECT_GE(log.Lines().size(), 1u);
    }
}

TEST_F(ColoringSceneTest, AMissingBlankPageShowsTheMessageAndTheBackKeyLeaves) {
    // The page is removed after SetUp wrote it and before Open, so the selection is still made but
    // its picture cannot be loaded.
    fs::remove(DataDir() / "level" / "demo" / "page.png");
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_FALSE(m_game->IsPageOpen());
    EXPECT_TRUE(SceneRoot("Canvas")->FindByPath("PageError")->ActiveSelf());
    // The scene stays on its message until the child acts; it does not leave by itself.
    EXPECT_FALSE(m_game->IsLeaving());
    Frame(kDt, [] { Input::FeedKey(Platform::Key::Escape, true); });
    EXPECT_EQ(ActiveScene(), "Menu");
    EXPECT_FALSE(fs::exists(DataDir() / "progress" / "demo" / "page.png")) << "nothing is saved for that page";
}

TEST_F(ColoringSceneTest, TapsMapToTexturePixelsAndSkipTheSurroundLinesAndPinches) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const auto& rect = m_page->GetSceneObject().Rect();
    // The very top-right corner of the page element maps to 1024 and is clamped onto 1023.
    const Vec2 corner = rect.LocalToScreen({rect.Size().x * 0.5f, rect.Size().y * 0.5f});
    const auto p = m_page->PixelAt(corner);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, 1023);
    EXPECT_EQ(p->y, 1023);
    // The page reaches half its width to either side of the centre, so 0.6 lies a tenth of the
    // width beyond the right edge and gives no pixel.
    EXPECT_FALSE(m_page->PixelAt(rect.LocalToScreen({rect.Size().x * 0.6f, 0}))) << "outside the page";

    TapPixel(20, 700);   // transparent surround: nothing, no record
    EXPECT_EQ(m_page->UndoController().Records().size(), 0u);
    TapPixel(511, 700);  // a line: a record that changes nothing
    EXPECT_EQ(m_page->UndoController().Records().size(), 1u);
    EXPECT_EQ(Pixel(511, 700), kInk);

    // The pinch state is set by hand, so that the refusal of taps is tested apart from the
    // handling of touches.
    m_level->IsPinch(true);
    TapPixel(700, 700);
    EXPECT_EQ(Pixel(700, 700), kWhite) << "no fill during a pinch";
    m_level->IsPinch(false);
    TapPixel(700, 700);
    EXPECT_NE(Pixel(700, 700), kWhite);
    // One record from the line and one from the last tap: the tap made during the pinch has left
    // none.
    EXPECT_EQ(m_page->UndoController().Records().size(), 2u);
}

TEST_F(ColoringSceneTest, PickersChooseTheColourAndTheStyleOfTheNextFill) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ColoringPickerController* colors = m_level->ColorPicker();
    TexturePickerController* styles = m_level->TexturePicker();
    ASSERT_TRUE(colors && styles);
    ASSERT_GE(colors->PageCount(), 4);
    EXPECT_EQ(colors->MaxColorAPage(), 12);
    // Pages are counted from 0 but the colours on them are named from "1" to "12", so this picks
    // the first colour of the fourth page.
    colors->ShowPage(3);
    colors->CheckColor("1");   // black, a dark paint that the next taps can cover again
    styles->SelectTexture(0);
    TapPixel(200, 200);
    // Black lies below the border limit. The next tap can paint over it because borders are taken
    // from the line art and not from the painted page.
    EXPECT_EQ(Pixel(200, 200), (Color32{0, 0, 0, 255}));
    colors->ShowPage(0);
    colors->CheckColor("12");  // white
    TapPixel(200, 200);
    // Read away from the tapped pixel, so the fill must have crossed the black area to get here.
    EXPECT_EQ(Pixel(300, 100), kWhite) << "the black region takes white again";

    styles->SelectTexture(2);  // pencil
    EXPECT_EQ(styles->GetSelectedTexture(), TextureType::Pencil);
    colors->CheckColor("1");
    // This is the left-top region, which has not been painted yet in this test.
    TapPixel(200, 700);
    const std::uint8_t a = Pixel(200, 700).a;
    // Pencil replaces the colour's alpha by one of four steps, 0.1 to 0.4 of 255 rounded to bytes:
    // 0.1 gives 25.5 and so 26. Which one this pixel gets is random, so any of the four passes.
    EXPECT_TRUE(a == 26 || a == 51 || a == 77 || a == 102) << int(a);
    ASSERT_FALSE(colors->Swatches().empty());
    EXPECT_TRUE(colors->Swatches()[2][0]->IsPencilShown()) << "every swatch shows the pencil";
    EXPECT_FALSE(colors->Swatches()[2][0]->IsGlitterShown());
}

TEST_F(ColoringSceneTest, ButtonsResetUndoAndLeaveOnceWithTheStickerFlag) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ColoringUIController* ui = m_level->UIController();
    ASSERT_NE(ui, nullptr);
    TapPixel(700, 700);
    // Delete itself just opens the question. The page changes after PressPopupYes, and
    // PressPopupNo has to leave the paint alone.
    ui->Delete();
    Run(0.2f);
    EXPECT_TRUE(ui->IsPopupShown());
    ui->PressPopupNo();
    Run(0.2f);
    EXPECT_FALSE(ui->IsPopupShown());
    EXPECT_NE(Pixel(700, 700), kWhite);
    ui->Delete();
    Run(0.2f);
    ui->PressPopupYes();
    Run(0.2f);
    EXPECT_EQ(Pixel(700, 700), kWhite) << "reset to the blank page";
    // The reset neither clears the list nor adds to it: the one record is the fill made before.
    EXPECT_EQ(m_page->UndoController().Records().size(), 1u) << "the undo list stays";
    ui->Undo();
    Run(0.2f);
    EXPECT_EQ(m_page->UndoController().Records().size(), 0u);

    TapPixel(700, 700);
    m_persister->SetIsToStickerScene(false);
    // Three presses without a frame between them. The first locks the buttons, and the scene
    // changes while the frames below run.
    ui->ToSticker();
    ui->ToSticker();
    ui->Home();
    EXPECT_TRUE(ui->IsLocked());
    Run(0.2f);
    EXPECT_EQ(ActiveScene(), "Sticker") << "the first press leads, the others are ignored";
    // The second press of ToSticker must not count the page again.
    EXPECT_EQ(m_persister->GetTotalSelectedLevel(), 1);
    EXPECT_TRUE(fs::exists(DataDir() / "progress" / "demo" / "page.png")) << "saved before leaving";
}

TEST_F(ColoringSceneTest, AFailedSaveIsLoggedAndTheChildStillLeaves) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // A file where the book's progress folder would go: the page cannot be written.
    fs::create_directories(DataDir() / "progress");
    // A plain file under the name of the book's folder makes it impossible to create that folder,
    // so the save fails for certain.
    std::ofstream(DataDir() / "progress" / "demo") << "in the way";
    TapPixel(700, 700);
    FernTest::LogCapture log;
    m_level->UIController()->Home();
    Run(0.2f);
    // Leaving does not depend on the save: the failure goes to the log and the child reaches the
    // menu all the same.
    EXPECT_EQ(ActiveScene(), "Menu");
    EXPECT_GE(log.CountContaining("page not saved", Platform::LogLevel::Error), 1);
}

TEST_F(ColoringSceneTest, BackKeyPressesHomeOrClosesTheRatePrompt) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NE(m_rate, nullptr);
    m_rate->Show(false);
    Run(1.0f);
    ASSERT_TRUE(m_rate->IsShowing());
    Frame(kDt, [] { Input::FeedKey(Platform::Key::Escape, true); });
    EXPECT_FALSE(m_rate->IsShowing());
    // The key was used up by the prompt. If it reached Home as well, closing the prompt would also
    // leave the page.
    EXPECT_FALSE(m_level->UIController()->IsLocked());
    // The key is released first, because a key that is still held would not count as a new press.
    Frame(kDt, [] { Input::FeedKey(Platform::Key::Escape, false); });
    Frame(kDt, [] { Input::FeedKey(Platform::Key::Escape, true); });
    EXPECT_TRUE(m_level->UIController()->IsLocked()) << "Home was pressed";
    Run(0.2f);
    EXPECT_EQ(ActiveScene(), "Menu");
}

TEST_F(ColoringSceneTest, PinchZoomsBetweenOneAndEightAndTheFrameAlwaysCoversTheView) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Pinch(100, 200);
    EXPECT_NEAR(Scale(), 2.0f, 1e-3f);
    Pinch(100, 1000);
    EXPECT_FLOAT_EQ(Scale(), 8.0f) << "2 x 10 is capped";
    // From 8 this asks for 8 x 10 / 400 = 0.2, which is raised to the lower limit of 1.
    Pinch(400, 10);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FLOAT_EQ(Frame_().LocalScale().y, 1.0f) << "both axes snap together";

    // Held by reference, so the checks further down read the values after each zoom and move.
    auto& size = m_level->GetMainCanvasSize();
    auto* move = m_level->MainCanvas()->Parent()->FindChild("MoveArea")->GetComponent<ColoringCanvasMoveController>();
    move->Move(300, -200);
    EXPECT_EQ(Frame_().AnchoredPosition(), (Vec2{0, 0})) << "at scale 1 the page cannot move";
    Pinch(100, 200);
    // Far beyond what the zoom allows, so both axes must end on their limits. The limit is half
    // the frame's width less half the view's: with m_w 1200 and screen_halfw 300 it would be 600 -
    // 300 = 300. At scale 1 the two halves are equal, which is why the move before had no effect.
    move->Move(5000, -5000);
    EXPECT_NEAR(Frame_().AnchoredPosition().x, size.m_w / 2 - size.screen_halfw, 0.01f);
    EXPECT_NEAR(Frame_().AnchoredPosition().y, size.screen_halfh - size.m_h / 2, 0.01f);
    EXPECT_NEAR(size.m_left, -size.screen_halfw, 0.01f) << "the left edge stays on the view's edge";
    // The frame still sits at its limit for scale 2. At scale 1 that offset would uncover part of
    // the view, so the zoom has to bring the position back to zero as well.
    Pinch(400, 100);   // zooming out near a corner re-applies the border rule
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_NEAR(Frame_().AnchoredPosition().x, 0.0f, 0.01f);
    EXPECT_NEAR(Frame_().AnchoredPosition().y, 0.0f, 0.01f);
}

TEST_F(ColoringSceneTest, PinchesOutsideTheFrameAreIgnoredAndChangedPairsStartOver) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // Starting above the frame: ignored until every finger is up, taps stay possible.
    const Vec2 above = FramePoint(0.5f, 1.3f), c = FramePoint(0.5f, 0.5f);
    // One finger above the frame is enough to reject the pinch, although the other is at its
    // centre.
    Touch2(1, TouchPhase::Began, above, 2, TouchPhase::Began, c);
    Touch2(1, TouchPhase::Moved, above + Vec2{-200, 0}, 2, TouchPhase::Moved, c + Vec2{200, 0});
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(m_level->GetIsPinch());
    LiftAll({1, 2});
    // Left of the frame but within its height: accepted.
    const Vec2 left = FramePoint(-0.2f, 0.5f);
    Touch2(1, TouchPhase::Began, left, 2, TouchPhase::Began, left + Vec2{100, 0});
    EXPECT_TRUE(m_level->GetIsPinch());
    Touch2(1, TouchPhase::Moved, left, 2, TouchPhase::Moved, left + Vec2{300, 0});
    EXPECT_NEAR(Scale(), 3.0f, 1e-3f);
    LiftAll({1, 2});
    EXPECT_FALSE(m_level->GetIsPinch());

    // Two fingers on the same pixel: no scale, no NaN; the pinch starts once they are apart.
    Touch2(3, TouchPhase::Began, c, 4, TouchPhase::Began, c);
    Touch2(3, TouchPhase::Moved, c, 4, TouchPhase::Moved, c + Vec2{50, 0});
    EXPECT_TRUE(std::isfinite(Scale()));
    EXPECT_NEAR(Scale(), 3.0f, 1e-3f) << "the first spread only sets the starting distance";
    Touch2(3, TouchPhase::Moved, c, 4, TouchPhase::Moved, c + Vec2{100, 0});
    EXPECT_NEAR(Scale(), 6.0f, 1e-3f);

    // A third finger, then one of the first two lifts: the new pair starts over, no jump.
    Frame(kDt, [&] { Input::FeedTouch(5, TouchPhase::Began, c + Vec2{0, 300}); });
    // Fingers 4 and 5 remain, about 316 pixels apart. Measured against the old pair's 100 pixels
    // that would ask for more than three times the scale and jump to the limit of 8, so the new
    // pair needs its own starting distance.
    Frame(kDt, [&] { Input::FeedTouch(3, TouchPhase::Ended, c); });
    EXPECT_NEAR(Scale(), 6.0f, 1e-3f);
    Touch2(4, TouchPhase::Moved, c + Vec2{100, 0}, 5, TouchPhase::Moved, c + Vec2{0, 300});
    EXPECT_NEAR(Scale(), 6.0f, 1e-3f) << "the same distance for the new pair";
    EXPECT_TRUE(m_level->GetIsPinch());
    TapPixel(700, 700);
    EXPECT_EQ(Pixel(700, 700), kWhite) << "taps stay off until every finger is up";
    LiftAll({4, 5});
    TapPixel(700, 700);
    EXPECT_NE(Pixel(700, 700), kWhite);
}

// Desktops without a touch screen: the platform turns the wheel and Ctrl+drag into two touches
// about the pointer; the page zooms about the pointer with the same limits.
TEST_F(ColoringSceneTest, WheelAndCtrlDragZoomAboutThePointerWithTheSameLimits) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Platform::ZoomEmulator zoom;
    // Taken at scale 1 and away from the page's centre, so a zoom about the centre instead of the
    // pointer would move another pixel under the mouse.
    const Vec2 mouse = m_page->ScreenPointOfPixel(600, 700);
    auto wheel = [&](float notches) {
        Frame(kDt, [&] {
            // The wheel is fed inside the frame and EndFrame closes it. Frames without a wheel
            // step still call EndFrame, as the emulator counts them before it lifts its two
            // fingers.
            zoom.Wheel(mouse, notches);
            zoom.EndFrame();
        });
    };
    for (int i = 0; i < 8; ++i) wheel(1);
    EXPECT_GT(Scale(), 1.5f);
    EXPECT_TRUE(m_level->GetIsPinch());
    const auto under = m_page->PixelAt(mouse);
    ASSERT_TRUE(under);
    EXPECT_NEAR(under->x, 600, 3) << "the page pixel under the pointer stays under it";
    EXPECT_NEAR(under->y, 700, 3);
    for (int i = 0; i < 60; ++i) wheel(1);
    EXPECT_FLOAT_EQ(Scale(), 8.0f);
    // The emulated fingers stay down for some idle frames, so that a run of wheel steps is one
    // pinch. Two frames more than that count leave time for the lift to reach the page.
    for (int i = 0; i < Platform::ZoomEmulator::kIdleFrames + 2; ++i) Frame(kDt, [&] { zoom.EndFrame(); });
    EXPECT_FALSE(m_level->GetIsPinch()) << "the wheel's fingers lift when it rests";

    for (int i = 0; i < 80; ++i) wheel(-1);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    for (int i = 0; i < Platform::ZoomEmulator::kIdleFrames + 2; ++i) Frame(kDt, [&] { zoom.EndFrame(); });

    Frame(kDt, [&] {
        zoom.CtrlDragBegin(mouse);
        zoom.EndFrame();
    });
    // Ten steps of 10 pixels make the 100 pixels that double the scale from 1 to 2.
    for (int i = 1; i <= 10; ++i)
        Frame(kDt, [&] {
            zoom.CtrlDragMove(mouse + Vec2{10.0f * i, 0});
            zoom.EndFrame();
        });
    EXPECT_NEAR(Scale(), 2.0f, 0.05f) << "dragging 100 px right doubles the finger distance";
    Frame(kDt, [&] {
        zoom.CtrlDragEnd(mouse + Vec2{100, 0});
        zoom.EndFrame();
    });
    // The lift is fed in the frame before; this one lets the page end the pinch.
    Frame();
    EXPECT_FALSE(m_level->GetIsPinch());
}

TEST_F(ColoringSceneTest, StickerSceneShowsTheSavedPageAndCountsItForTheRatePrompt) {
    ASSERT_NO_FATAL_FAILURE(Open());
    TapPixel(700, 700);
    m_level->UIController()->ToSticker();
    Run(0.2f);
    ASSERT_EQ(ActiveScene(), "Sticker");
    auto* sticker = SceneRoot("StickerController")->GetComponent<ColoringStickerController>();
    ASSERT_NE(sticker, nullptr);
    EXPECT_TRUE(sticker->IsShowingPage());
    auto* image = SceneRoot("Canvas")->FindByPath("Group/PageImage")->GetComponent<Platform::Image>();
    ASSERT_TRUE(image->GetSprite());
    // The pixel lies in the region painted above, so white here would mean that the blank page is
    // shown instead of the saved one.
    EXPECT_NE(image->GetSprite()->Texture()->GetPixel32(700, 700), kWhite);
    EXPECT_EQ(m_persister->GetTotalSelectedLevel(), 1);
    EXPECT_FALSE(m_persister->IsToStickerScene()) << "cleared by the scene change";
    sticker->BackToPage();
    Frame();
    EXPECT_EQ(ActiveScene(), "Game");
}

}  // namespace
}  // namespace ColoringTests

namespace ColoringTests {
namespace {

struct Box {
    float x0, y0, x1, y1;
};
Box ScreenBox(const Platform::SceneObject& o) {
    // The smallest and largest coordinates of the four corners are taken, so the result does not
    // depend on the order in which the corners come.
    const auto c = o.Rect().WorldCorners();
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const Vec2& p : c) {
        b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// The scene fixture already derives from the test base class, so the parameter is added through
// WithParamInterface; TestWithParam would bring in that base a second time.
class ColoringLayoutTest : public ColoringSceneTest, public ::testing::WithParamInterface<Vec2> {};

// From a tall phone (9:21) to a wide desktop window (21:9): every control and the page's card lie
// inside the window and none overlaps another; the page is as large as the window allows.
TEST_P(ColoringLayoutTest, EveryControlAndThePageFitTheWindowWithoutOverlapping) {
    const Vec2 screen = GetParam();
    // Set before the scene opens, so that its first layout already uses this window.
    Platform::ElementRect::SetScreenSize(screen);
    ASSERT_NO_FATAL_FAILURE(Open());
    // Laid out twice with a frame between: what the placement and scale components change during
    // the frame is taken up by the second pass, and the boxes are then measured on the settled
    // layout.
    Platform::Canvas::LayoutAll(screen);
    Frame();
    Platform::Canvas::LayoutAll(screen);
    Platform::SceneObject* game = SceneRoot("Canvas")->FindChild("Game");
    // The order matters, as later checks use positions in this list: 4 is the page's card and 10
    // is the colour selector's area.
    const char* names[] = {"Home", "Undo", "Delete", "ToSticker", "PageHolder/Card", "StyleRow/StyleButton",
                           "StyleRow/StyleClip/StylePanel/Solid", "StyleRow/StyleClip/StylePanel/Glitter",
                           "StyleRow/StyleClip/StylePanel/Pencil", "ColorPicker/ButtonPrev", "ColorPicker/SelectorArea",
                           "ColorPicker/ButtonNext"};
    std::vector<Box> boxes;
    for (const char* name : names) {
        Platform::SceneObject* o = game->FindByPath(name);
        ASSERT_NE(o, nullptr) << name;
        const Box b = ScreenBox(*o);
        EXPECT_GE(b.x0, -1.0f) << name;
        EXPECT_GE(b.y0, -1.0f) << name;
        EXPECT_LE(b.x1, screen.x + 1.0f) << name;
        EXPECT_LE(b.y1, screen.y + 1.0f) << name;
        boxes.push_back(b);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& a = boxes[i];
            const Box& b = boxes[j];
            // Two boxes are apart when a gap separates them on at least one axis. Edges may touch
            // or overlap by up to one pixel, which absorbs rounding.
            const bool apart = a.x1 <= b.x0 + 1 || b.x1 <= a.x0 + 1 || a.y1 <= b.y0 + 1 || b.y1 <= a.y0 + 1;
            EXPECT_TRUE(apart) << names[i] << " overlaps " << names[j];
        }
    // The card takes nearly half of the window's shorter side or more.
    const Box card = boxes[4];
    // For a window of 1280 x 720 this asks for a card at least 324 pixels wide.
    EXPECT_GE(card.x1 - card.x0, 0.45f * std::min(screen.x, screen.y));
    // Landscape windows put the pickers beside the page, portrait ones below it.
    const Box picker = boxes[10];
    // The window counts as landscape from a ratio of 1.1, so 1000 x 1000 is treated as portrait.
    // Screen y grows upwards, so below the page means that the picker's top is at or under the
    // card's bottom.
    if (screen.x >= 1.1f * screen.y) EXPECT_GE(picker.x0, card.x1 - 1);
    else EXPECT_LE(picker.y1, card.y0 + 1);
}

// The last two windows lie on either side of the 1.1 ratio: 1000 x 1000 stacks the pickers under
// the page and 1150 x 1000 puts them beside it.
INSTANTIATE_TEST_SUITE_P(Windows, ColoringLayoutTest,
                         ::testing::Values(Vec2{540, 960}, Vec2{768, 1024}, Vec2{1280, 720}, Vec2{1920, 1080},
                                           Vec2{540, 1260}, Vec2{2520, 1080}, Vec2{1000, 1000}, Vec2{1150, 1000}),
                         [](const auto& info) {
                             // Test names may hold just letters and digits, so the size is written
                             // in the form 540x960.
                             return std::to_string(int(info.param.x)) + "x" + std::to_string(int(info.param.y));
                         });

}  // namespace
}  // namespace ColoringTests

namespace ColoringTests {
namespace {

TEST(ColoringLayoutRules, CoverKeepsTheAspectAndFitScalesTheWholeGroupIn) {
    struct Cover {
        Vec2 area;
        float aspect;
        Vec2 size;
    };
    // The aspect is width over height. For 1920 x 1080 and 0.5625, filling the height would give a
    // width of 607.5, too narrow, so the width decides and the height becomes 1920 / 0.5625 =
    // 3413.33. For aspect 2 in a square the height decides and the width doubles.
    for (const Cover& c : {Cover{{1080, 1920}, 0.5625f, {1080, 1920}}, Cover{{1920, 1080}, 0.5625f, {1920, 3413.33f}},
                           Cover{{1000, 1000}, 2.0f, {2000, 1000}}, Cover{{0, 100}, 1.0f, {0, 100}}}) {
        const Vec2 s = BackgroundCover::CoverSize(c.area, c.aspect);
        EXPECT_NEAR(s.x, c.size.x, 0.1f);
        EXPECT_NEAR(s.y, c.size.y, 0.1f);
        if (c.area.x > 0) {
            EXPECT_GE(s.x + 0.01f, c.area.x);
            EXPECT_GE(s.y + 0.01f, c.area.y);
        }
    }
    EXPECT_FLOAT_EQ(ContainScale::FitScale({1920, 1080}, {2080, 1080}), 1920.0f / 2080.0f);
    // The smaller of the two ratios wins: the width gives 943 / 1080, about 0.87, and the height
    // 2200 / 1920, about 1.15, which would push the group out at the sides.
    EXPECT_FLOAT_EQ(ContainScale::FitScale({943, 2200}, {1080, 1920}), 943.0f / 1080.0f);
    EXPECT_FLOAT_EQ(ContainScale::FitScale({100, 100}, {0, 10}), 1.0f) << "an empty group keeps its scale";
    EXPECT_TRUE(ScreenShapePlacement::IsLandscape({1280, 720}, 1.1f));
    EXPECT_FALSE(ScreenShapePlacement::IsLandscape({1000, 1000}, 1.1f));
    // A ratio of exactly 1.1 counts as landscape.
    EXPECT_TRUE(ScreenShapePlacement::IsLandscape({1100, 1000}, 1.1f));
    // An empty screen needs its own answer, since 0 >= 1.1 x 0 would hold.
    EXPECT_FALSE(ScreenShapePlacement::IsLandscape({0, 0}, 1.1f));
}

}  // namespace
}  // namespace ColoringTests
