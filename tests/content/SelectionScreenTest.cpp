// The selection screen as the app builds it from its templates: the book list from the bundled
// pack, retries and the fallback to the stored catalogue, the loading texts, opening a page and
// the guards around it, presses that scrolled, and the coloured thumbnail after a visit.
#include "ContentServers.h"
#include "ContentTestSupport.h"
#include "content/ColoringBookCombo.h"
#include "content/ColoringLevelPersister.h"
#include "content/ColoringLevelSelectSystem.h"
#include "content/ColoringThumb.h"
#include "content/ContentComponents.h"
#include "content/LoadResourcesController.h"
#include "content/LoadingView.h"
#include "content/ScrollController.h"
#include "core/GamePersisters.h"
#include "core/TamselEngine.h"
#include "platform/media/ImageCodec.h"
#include "platform/net/WebRequests.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/os/Settings.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "support/EngineBoot.h"
#include "support/LogCapture.h"
#include "ui/UiFrameworkComponents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace Fernlark::Coloring;
using Platform::LogLevel;

// Simulated time per frame, independent of how long the frame really takes.
constexpr float kDt = 1.0f / 60.0f;

// Runs the real engine, system template and selection scene over an asset folder of the test's
// own, where a file takes the place of the app's file with the same path. A test first changes
// templates or stores a catalogue, then calls Launch, and after that steps frames by hand. Scenes,
// settings, routines and requests are shared by the process, so TearDown clears them.
class SelectionScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetConsoleLevel(Platform::LogLevel::Error);
        m_own = m_data.Root() + "/own";
        fs::create_directories(m_own + "/scenes");
        fs::create_directories(m_own + "/templates");
        ASSERT_TRUE(FernTest::EngineBoot::UseAssets(m_own));
        // The type names in scenes and templates are looked up in this registry, so all three sets
        // must be in it before Launch builds something.
        auto& registry = FernTest::EngineBoot::RegisterBaseLibraries();
        Tamsel::UI::RegisterUiFrameworkComponents(registry);
        RegisterContentComponents(registry);
        Platform::Settings::Clear();
        FernTest::EngineBoot::ResetScenes();
        // A portrait window; the tests that depend on what is on screen count on this size.
        Platform::ElementRect::SetScreenSize({540.0f, 960.0f});
        // A persister tree with just the one child these tests use.
        std::ofstream(m_own + "/templates/TestPersisters.json") << R"({"format": 1, "object": {"name": "Persisters",
            "components": [{"type": "GamePersisters"}],
            "children": [{"name": "Levels", "components": [{"type": "ColoringLevelPersister"}]}]}})";
    }
    void TearDown() override {
        // Routines stop before the scene objects they may be working on are destroyed.
        Platform::RoutineScheduler::Instance().StopEverything();
        Platform::SceneManager::Instance().Reset();
        // The engine outlives scene changes, so resetting the scenes is not enough to give the
        // next test a new one.
        Tamsel::Core::TamselEngine::ResetInstanceForTest();
        Platform::WebRequests::Shutdown();
        Platform::Settings::Clear();
        FernTest::EngineBoot::ForgetAssets();
    }

    // The app's system template with one setting changed.
    void ChangeTemplate(const std::string& from, const std::string& to) {
        const std::string own = m_own + "/templates/ColoringLevelSelectSystem.json";
        // An own copy is read if there is one, so several changes add up; the first change starts
        // from the app's template.
        std::string text = FernTest::TempDataFolder::Read(
            fs::exists(own) ? own : std::string(FERN_BUILT_ASSET_DIR) + "/templates/ColoringLevelSelectSystem.json");
        const std::size_t at = text.find(from);
        // A setting that is no longer in the template fails here, where the test would otherwise
        // run on unchanged and check the wrong thing.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(own) << text;
    }
    // ...with another catalogue address.
    void UseCatalogue(const std::string& url) {
        // The address goes through the JSON writer for its quotes and escapes, since some tests
        // pass an address that contains a whole catalogue in JSON.
        ChangeTemplate(R"("m_jsonURL": "books/catalogue.json")", "\"m_jsonURL\": " + nlohmann::json(url).dump());
    }
    // The engine in its boot scene (index 0); the selection scene is index 1.
    void Launch() {
        std::ofstream(m_own + "/scenes/Boot.json") << R"({"format": 1, "objects": [
            {"name": "TamselEngine", "components": [{"type": "TamselEngine",
             "m_systemTemplates": ["TestPersisters", "ColoringLevelSelectSystem"]}]}]})";
        std::ofstream(m_own + "/scenes/Game.json") << R"({"format": 1, "objects": []})";
        ASSERT_TRUE(FernTest::EngineBoot::LoadBootScene({"Boot", "LevelSelectCombo", "Game"}));
        auto* engine = Tamsel::Core::TamselEngine::Instance();
        ASSERT_NE(engine, nullptr);
        // The systems belong to the engine and not to the scene, so these pointers stay good
        // across LoadScene until TearDown.
        m_system = engine->GetSystem<ColoringLevelSelectSystem>();
        ASSERT_NE(m_system, nullptr);
        m_persister = engine->GetSystem<Tamsel::Serialization::GamePersisters>()->GetPersister<ColoringLevelPersister>();
        Frame();
    }
    // One frame in fixed order. Layout comes first so that updates see rects that fit the current
    // screen, routines and requests follow the components, and objects marked for destruction go
    // at the end.
    void Frame(float dt = kDt) {
        Platform::Canvas::LayoutAll(Platform::ElementRect::ScreenSize());
        Platform::SceneManager::Instance().Update(dt);
        Platform::RoutineScheduler::Instance().Step(dt);
        Platform::WebRequests::Step();
        Platform::SceneManager::Instance().EndOfFrame();
    }
    // The condition is tested before each frame, so one that already holds costs no time. The real
    // pause of a millisecond gives local servers and downloads a chance to progress, as simulated
    // time alone would not. With the default limit that is about 33 simulated seconds.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Steps without pausing, so it suits timers and not waits for the network. 2.5 seconds are
    // about 150 frames.
    void Seconds(float s) {
        for (float t = 0; t < s; t += kDt) Frame();
    }
    void OpenSelectionScene() {
        Platform::SceneManager::Instance().LoadScene("LevelSelectCombo");
        // The frames let the new scene come in and be laid out before a test looks at it.
        Frame();
        Frame();
    }
    // Null if the book is of the single layout; an index past the end throws.
    ColoringBookCombo* Book(std::size_t i) const { return dynamic_cast<ColoringBookCombo*>(m_system->Books().at(i)); }
    // Puts a catalogue where the persister keeps the last good one. It has to be there before the
    // fallback reads it, so tests call this before Launch.
    void StoreCatalogue(const std::string& text) { FernTest::TempDataFolder::Write(m_data.In("coloringlevels.txt"), text); }

    FernTest::TempDataFolder m_data;
    std::string m_own;
    ColoringLevelSelectSystem* m_system = nullptr;
    ColoringLevelPersister* m_persister = nullptr;
};

TEST_F(SelectionScreenTest, BundledBooksAreBuiltAtStartAndShowTheirPicturesOnScreen) {
    Launch();
    ASSERT_TRUE(FramesUntil([&] { return m_system->Books().size() == 3; }));
    LoadingView* loading = m_system->GetLoadingView();
    EXPECT_TRUE(loading->IsShowing());
    // The view is still visible while its delayed hide is running; it is gone once the 2.5 seconds
    // further down have passed.
    EXPECT_TRUE(loading->IsHidePending());
    for (ColoringBook* book : m_system->Books()) EXPECT_EQ(book->GetThumbs().size(), 8u) << book->GetBookName();
    // Columns of two, left to right: the fifth thumbnail starts the third column.
    const auto& thumbs = Book(0)->GetThumbs();
    EXPECT_FLOAT_EQ(thumbs[0]->Rect().AnchoredPosition().y, -10.0f);
    EXPECT_FLOAT_EQ(thumbs[1]->Rect().AnchoredPosition().y, -172.0f);
    // Rows and columns are both 162 units apart. Index 4 falls in column 4 / 2 = 2, hence 19 + 2 x
    // 162 = 343.
    EXPECT_FLOAT_EQ(thumbs[4]->GetX(), 19.0f + 2 * 162.0f);
    OpenSelectionScene();
    // Nothing in flight is also true before the first request has been made, so the wait asks for
    // a ready thumbnail as well.
    ASSERT_TRUE(FramesUntil([&] { return m_system->GetResourceLoader()->InFlightCount() == 0 && thumbs[0]->IsLevelReady(); }));
    EXPECT_TRUE(Book(0)->GetIcon()->GetSprite()->Texture()->Width() > 0);
    // Only what is on screen (and a tenth around it) holds a picture.
    int ready = 0, off = 0;
    for (ColoringBook* book : m_system->Books())
        for (ColoringThumb* thumb : book->GetThumbs()) {
            ready += thumb->IsLevelReady() ? 1 : 0;
            off += LoadResourcesController::OnScreen(thumb->Rect()) ? 0 : 1;
        }
    // Without a thumbnail off screen the next check would not show that pictures are held back.
    EXPECT_GT(off, 0);
    // 24 is three books of eight, and each thumbnail must be either ready or off screen.
    EXPECT_EQ(ready, 24 - off);
    Seconds(2.5f);
    EXPECT_FALSE(loading->GetSceneObject().ActiveSelf());
}

TEST_F(SelectionScreenTest, FailedRequestsAreRetriedThreeTimesThenTheStoredCatalogueIsShown) {
    FernTest::TestServer server;
    ASSERT_TRUE(server.Running());
    UseCatalogue(server.Url("/missing/catalogue.json"));
    // The icon is empty and the addresses are never reached; only the book's name matters here.
    StoreCatalogue(R"({"datas":[{"key":"Stored","icon":"","urls":["x/a_thumb.png","x/a.png"]}]})");
    FernTest::LogCapture log;
    Launch();
    // A second hit means that the first failure has been handled and a retry is under way, so the
    // failure text is up while the list is still empty.
    ASSERT_TRUE(FramesUntil([&] { return server.Hits("/missing/catalogue.json") >= 2; }));
    EXPECT_EQ(m_system->GetLoadingView()->Text(), ColoringLevelSelectSystem::kFailedLevelDataText);
    EXPECT_TRUE(m_system->Books().empty());
    ASSERT_TRUE(FramesUntil([&] { return m_system->Books().size() == 1; }));
    // One first request and three retries, each of which logs its own warning.
    EXPECT_EQ(server.Hits("/missing/catalogue.json"), 4);
    EXPECT_EQ(log.CountContaining("levels load : Json Load Failed", LogLevel::Warning), 4);
    EXPECT_EQ(m_system->Books()[0]->GetBookName(), "Stored");
    // The counter is back at zero, which gives the next visit its full set of retries.
    EXPECT_EQ(m_system->LoadJsonCount(), 0);
    Seconds(2.5f);
    EXPECT_FALSE(m_system->GetLoadingView()->GetSceneObject().ActiveSelf());

    // The next visit, still offline, keeps the list as it is (scroll position included).
    ColoringBook* before = m_system->Books()[0];
    // Called so that the coming visit asks for the catalogue again. Its four tries bring the hits
    // from 4 to 8.
    m_persister->OnResetJsonInterval();
    OpenSelectionScene();
    ASSERT_TRUE(FramesUntil([&] { return server.Hits("/missing/catalogue.json") == 8; }));
    // Leaves time after the last hit for the failure and the fallback to be handled.
    Seconds(0.5f);
    ASSERT_EQ(m_system->Books().size(), 1u);
    // The same pointer shows that the book was kept and not rebuilt with equal contents.
    EXPECT_EQ(m_system->Books()[0], before);
}

TEST_F(SelectionScreenTest, ARejectedCatalogueHidesTheLoadingViewAndShowsTheStoredOne) {
    FernTest::TestServer server;
    ASSERT_TRUE(server.Running());
    UseCatalogue(server.Url("/html/catalogue.json"));
    StoreCatalogue(R"({"datas":[{"key":"Stored","icon":"","urls":[]}]})");
    Launch();
    ASSERT_TRUE(FramesUntil([&] { return m_system->Books().size() == 1; }));
    // An answer that arrives but is no catalogue is not asked for again, unlike a request that
    // fails.
    EXPECT_EQ(server.Hits("/html/catalogue.json"), 1);
    Seconds(2.5f);
    EXPECT_FALSE(m_system->GetLoadingView()->GetSceneObject().ActiveSelf());
    // An empty book lays out an empty strip; the list is as high as its one book and margins.
    EXPECT_TRUE(Book(0)->GetThumbs().empty());
}

TEST_F(SelectionScreenTest, AThumbnailWithoutAPageDoesNothingAndLogs) {
    FernTest::TestServer server;
    ASSERT_TRUE(server.Running());
    // The catalogue travels in the address itself and the server sends it back as the body. Its
    // five addresses are two pairs and a last thumbnail that has no page after it.
    UseCatalogue(server.Url("/text/c.json?body=") +
                 R"({"datas":[{"key":"Web","icon":"","urls":["/img/8x8/a_thumb.png","/slow/a.png","/img/8x8/b_thumb.png","/missing/b.png","/img/8x8/c_thumb.png"]}]})");
    Launch();
    ASSERT_TRUE(FramesUntil([&] { return m_system->Books().size() == 1; }));
    OpenSelectionScene();
    // Relative addresses starting with "/" are refused, so these thumbnails have no picture:
    // they are tapped through ToGame directly.
    FernTest::LogCapture log;
    m_system->ToGame("Web", "c_thumb.png");   // a thumbnail without a page
    EXPECT_EQ(log.CountContaining("has no page", LogLevel::Warning), 1);
    // The selection stays empty, so a refused tap leaves nothing half chosen.
    EXPECT_EQ(m_system->GetBookName(), "");
    // A book that is not in the list ends in the same warning; the count of 2 includes the one
    // above.
    m_system->ToGame("Nope", "a_thumb.png");
    EXPECT_EQ(log.CountContaining("has no page", LogLevel::Warning), 2);
    EXPECT_EQ(m_system->GetFileName(), "");
}

TEST_F(SelectionScreenTest, TheBusyGuardKeepsTheFirstChoiceAndAFailedPageShowsWhy) {
    FernTest::TestServer server;
    ASSERT_TRUE(server.Running());
    // Full addresses are used here because those starting with a slash would be refused.
    const std::string base = server.Url("");
    // The page of the first pair is one the server does not have, and the page of the second is a
    // real picture, so one book covers both outcomes.
    UseCatalogue(server.Url("/text/c.json?body=") + R"({"datas":[{"key":"Web","icon":"","urls":[")" + base +
                 R"(/img/8x8/a_thumb.png",")" + base + R"(/missing/a.png",")" + base + R"(/img/8x8/b_thumb.png",")" + base +
                 R"(/img/64x64/b.png"]}]})");
    Launch();
    ASSERT_TRUE(FramesUntil([&] { return m_system->Books().size() == 1; }));
    OpenSelectionScene();
    // The download runs over later frames, so the system is still busy when the second tap comes
    // below.
    m_system->ToGame("Web", "a_thumb.png");
    EXPECT_TRUE(m_system->IsBusy());
    EXPECT_TRUE(m_system->GetLoadingView()->IsShowing());
    EXPECT_NE(Platform::SceneObject::Find("Spinner"), nullptr);   // turning while the page downloads
    m_system->ToGame("Web", "b_thumb.png");   // a second quick tap changes nothing
    // The file name is that of the page, not of the thumbnail; a second choice let through would
    // have made it b.png.
    EXPECT_EQ(m_system->GetFileName(), "a.png");
    // Busy must end on a failure too, or no other page could be opened afterwards.
    ASSERT_TRUE(FramesUntil([&] { return !m_system->IsBusy(); }));
    EXPECT_EQ(m_system->GetLoadingView()->Text(), ColoringLevelSelectSystem::kFailedImageText);
    EXPECT_EQ(Platform::SceneObject::Find("Spinner"), nullptr);   // nothing is loading any more
    Seconds(2.5f);
    EXPECT_FALSE(m_system->GetLoadingView()->GetSceneObject().ActiveSelf());
    // A page that downloads goes to the colouring scene and is cached for next time.
    m_system->ToGame("Web", "b_thumb.png");
    ASSERT_TRUE(FramesUntil([&] { return Platform::SceneManager::Instance().ActiveScene().name == "Game"; }, 400));
    // The cache path is made of the book's key and the page's file name.
    EXPECT_TRUE(fs::exists(m_data.In("level/Web/b.png")));
}

TEST_F(SelectionScreenTest, APressThatScrolledOpensNothingAndAShortOneOpensThePage) {
    Launch();
    ASSERT_TRUE(FramesUntil([&] { return m_system->Books().size() == 3; }));
    OpenSelectionScene();
    ColoringThumb* thumb = Book(0)->GetThumbs()[0];
    ASSERT_TRUE(FramesUntil([&] { return thumb->IsLevelReady(); }));
    const Platform::Vec2 at{100.0f, 500.0f};
    // Sideways past the threshold: the strip scrolls, the release opens nothing.
    thumb->StartPress();
    // Each event carries the movement and then the position. The thumbnail lies over the strip and
    // receives the drag, so it has to pass it on for the strip to scroll.
    thumb->OnBeginScroll({{0, 0}, at});
    thumb->OnScroll({{-30, 0}, {at.x - 30, at.y}});
    // Two moves of 30 make 60 units, well beyond the limit of 5.
    thumb->OnScroll({{-30, 0}, {at.x - 60, at.y}});
    EXPECT_TRUE(Book(0)->GetScroller()->Scrollable()->IsScrolling());
    thumb->OnEndScroll({{0, 0}, {at.x - 60, at.y}});
    // The release still reaches the thumbnail, which has to remember that this press turned into a
    // scroll.
    thumb->EndPress(0.1f);
    EXPECT_EQ(m_system->GetBookName(), "");
    // Within 5 units it is still a press and opens the page (cached: straight to "Game").
    thumb->StartPress();
    thumb->OnBeginScroll({{0, 0}, at});
    // 3 units are below the limit. This is also the second press on the same thumbnail, so the
    // scroll noted for the first must have been cleared.
    thumb->OnScroll({{3, 0}, {at.x + 3, at.y}});
    thumb->OnEndScroll({{0, 0}, {at.x + 3, at.y}});
    thumb->EndPress(0.1f);
    // All three parts of the selection are set together: book, thumbnail and the page paired with
    // it.
    EXPECT_EQ(m_system->GetBookName(), "Animals");
    EXPECT_EQ(m_system->GetThumbFileName(), "01-cat_thumb.png");
    EXPECT_EQ(m_system->GetFileName(), "01-cat.png");
}

TEST_F(SelectionScreenTest, ReturningShowsTheColouredThumbnailAndReleasesTheOldPicture) {
    Launch();
    ASSERT_TRUE(FramesUntil([&] { return m_system->Books().size() == 3; }));
    OpenSelectionScene();
    // The thumbnail belongs to the system's book list, so the pointer stays good through both
    // scene changes below.
    ColoringThumb* thumb = Book(0)->GetThumbs()[1];
    ASSERT_TRUE(FramesUntil([&] { return thumb->IsLevelReady(); }));
    // Kept past the exchange so that its state can still be asked for at the end.
    const auto downloaded = thumb->ShownTexture();
    // Stands in for opening and colouring the page: the selection names the thumbnail to refresh,
    // and the file written next is the coloured picture, stored under the book's name.
    ASSERT_TRUE(m_system->SetSelection("Animals", "02-dog.png", "02-dog_thumb.png"));
    // The unusual width of 28 tells this picture from the downloaded one.
    ASSERT_TRUE(Platform::Files::WriteAllBytes(m_data.In("progress/Animals/02-dog_thumb.png"),
        Platform::ImageCodec::EncodePng(28, 28, std::vector<Platform::Color32>(28 * 28, Platform::Color32{200, 0, 0, 255}))));
    Platform::SceneManager::Instance().LoadScene("Game");
    Frame();
    Frame();
    OpenSelectionScene();
    ASSERT_TRUE(thumb->ShownTexture());
    EXPECT_EQ(thumb->ShownTexture()->Width(), 28);
    // Letting go of the reference is not enough: the old texture has to be destroyed, or each
    // visit would leave one behind.
    EXPECT_TRUE(downloaded->IsDestroyed());
}

TEST_F(SelectionScreenTest, ARebuildWhileAThumbnailIsPressedKeepsTheHighlightAndTheButtons) {
    Launch();
    ASSERT_TRUE(FramesUntil([&] { return m_system->Books().size() == 3; }));
    OpenSelectionScene();
    ColoringThumb* thumb = Book(0)->GetThumbs()[0];
    ASSERT_TRUE(FramesUntil([&] { return thumb->IsLevelReady(); }));
    // The press moves the shared highlight under this thumbnail, where it would be destroyed along
    // with it.
    thumb->StartPress();
    Platform::SceneObject* highlight = Platform::SceneObject::Find("PressIndicator");
    ASSERT_NE(highlight, nullptr);
    EXPECT_TRUE(highlight->IsChildOf(&thumb->GetSceneObject()));
    // A handle becomes empty when its object is destroyed, which a plain pointer could not show.
    Platform::Handle<Platform::SceneObject> highlightHandle(highlight);
    Platform::Handle<Platform::SceneObject> gallery(Platform::SceneObject::Find("GalleryButton"));
    ASSERT_TRUE(gallery);
    m_system->OnJsonDone();   // the list is built again; the old books go at the end of the frame
    // Checked before the frame ends: by then the highlight must have left the old thumbnail, since
    // children go with their parent. The old thumbnail itself still exists here.
    EXPECT_FALSE(highlight->IsChildOf(&thumb->GetSceneObject()));
    Frame();
    Frame();
    EXPECT_TRUE(highlightHandle);
    EXPECT_TRUE(gallery);
    // Book(0) is now the newly built first book, so the button has moved over and was not merely
    // kept alive.
    EXPECT_TRUE(gallery->IsChildOf(&Book(0)->GetSceneObject()));
}

TEST_F(SelectionScreenTest, TurningTheWindowPutsBooksSideBySide) {
    Launch();
    ASSERT_TRUE(FramesUntil([&] { return m_system->Books().size() == 3; }));
    OpenSelectionScene();
    // In the portrait window the second book starts at the left edge, below the first.
    EXPECT_FLOAT_EQ(Book(1)->Rect().AnchorMin().x, 0.0f);
    // At every window shape the music button sits at the right of the books' area, above them:
    // its right edge near the right edge of the rightmost book, over no book.
    Platform::SceneObject* music = Platform::SceneObject::Find("MusicGroup");
    ASSERT_NE(music, nullptr);
    // Gives left, bottom, right and top, so indexes 0 and 2 are the sides and 1 and 3 the heights.
    const auto box = [](const Platform::SceneObject& o) {
        const auto c = o.Rect().WorldCorners();   // bottom-left, top-left, top-right, bottom-right
        return std::array<float, 4>{c[0].x, c[0].y, c[2].x, c[2].y};
    };
    const auto checkMusicButton = [&](Platform::Vec2 screen) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
        Platform::Canvas::LayoutAll(screen);
        const auto button = box(*music);
        float booksRight = 0.0f;
        for (std::size_t i = 0; i < m_system->Books().size(); ++i) {
            const auto book = box(Book(i)->GetSceneObject());
            booksRight = std::max(booksRight, book[2]);
            // Two boxes overlap when their ranges cross in both directions; edges that only touch
            // do not count.
            const bool overlaps = button[0] < book[2] && book[0] < button[2] && button[1] < book[3] && book[1] < button[3];
            EXPECT_FALSE(overlaps) << "the music button covers book " << i;
        }
        EXPECT_LE(button[2], screen.x);
        // The tolerance grows with the window, 27 units at a width of 540 and 126 at 2520.
        EXPECT_NEAR(button[2], booksRight, 0.05f * screen.x) << "the music button is not at the right of the books";
        EXPECT_GT(button[0], screen.x / 2) << "the music button is not on the right half of the window";
    };
    checkMusicButton({540.0f, 960.0f});
    // The list ends in portrait again, so turning back is checked as well as turning away.
    for (const Platform::Vec2 screen : {Platform::Vec2{1280.0f, 720.0f}, Platform::Vec2{1920.0f, 1080.0f},
                                        Platform::Vec2{2520.0f, 1080.0f}, Platform::Vec2{540.0f, 960.0f}}) {
        Platform::ElementRect::SetScreenSize(screen);
        // Layout runs at the start of a frame, so what the first frame's update rearranges is laid
        // out by the second.
        Frame();
        Frame();
        checkMusicButton(screen);
    }
    Platform::ElementRect::SetScreenSize({1280.0f, 720.0f});
    Frame();
    Frame();
    ASSERT_EQ(m_system->Books().size(), 3u);
    // Three books share the width evenly, so the second starts at one third and at the same height
    // as the first.
    EXPECT_NEAR(Book(1)->Rect().AnchorMin().x, 1.0f / 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(Book(1)->Rect().AnchoredPosition().y, Book(0)->Rect().AnchoredPosition().y);
    // The third book's pictures load after the turn without the scene being opened again.
    ASSERT_TRUE(FramesUntil([&] { return Book(2)->GetThumbs()[0]->IsLevelReady(); }));
}

TEST_F(SelectionScreenTest, TheSingleLayoutShowsRowsOfThreeWithLazyPicturesAndNoGallery) {
    // Has to come before Launch, which reads the template when it builds the system.
    ChangeTemplate(R"("m_isComboBook": true)", R"("m_isComboBook": false)");
    Launch();
    ASSERT_TRUE(FramesUntil([&] { return m_system->Books().size() == 3; }));
    OpenSelectionScene();
    ColoringBook* book = m_system->Books()[0];
    // The other layout uses a different book class, so the cast must give null and Book() cannot
    // be used in this test.
    EXPECT_EQ(dynamic_cast<ColoringBookCombo*>(book), nullptr);
    const auto& thumbs = book->GetThumbs();
    ASSERT_EQ(thumbs.size(), 8u);
    // Three to a row, 210 apart; eight thumbnails make three rows.
    EXPECT_FLOAT_EQ(thumbs[0]->Rect().AnchoredPosition().y, -100.0f);
    EXPECT_FLOAT_EQ(thumbs[2]->Rect().AnchoredPosition().y, -100.0f);
    // The fourth thumbnail opens the second row: -100 - 210 = -310, back at the x of the first.
    EXPECT_FLOAT_EQ(thumbs[3]->Rect().AnchoredPosition().y, -310.0f);
    EXPECT_LT(thumbs[0]->GetX(), thumbs[1]->GetX());
    EXPECT_FLOAT_EQ(thumbs[3]->GetX(), thumbs[0]->GetX());
    // 100 units above the first row and three rows of 210 make 730; the last row counts in full
    // although it holds two thumbnails.
    EXPECT_FLOAT_EQ(book->GetHeight(), 730.0f);
    ASSERT_TRUE(FramesUntil([&] { return thumbs[0]->IsLevelReady(); }));
    Platform::SceneObject* gallery = Platform::SceneObject::Find("GalleryButton");
    EXPECT_EQ(gallery, nullptr);   // hidden (Find skips inactive objects)
}

}  // namespace
