// The download controller against the fault-injecting server: the catalogue, both passes of the
// lazy loads, the in-flight table, the cache, and page downloads.
#include "ContentServers.h"
#include "DownloadTestSupport.h"
#include "content/CachedImage.h"
#include "content/ResourceNames.h"
#include "platform/media/ImageCodec.h"
#include "platform/net/FileUri.h"
#include "platform/net/WebRequest.h"
#include "platform/os/Files.h"
#include "support/LogCapture.h"

#include <filesystem>

namespace FernTest {
namespace {

using Fernlark::Coloring::LoadResourcesController;
using Platform::LogLevel;
namespace fs = std::filesystem;

// A single colour is enough here, as tests tell pictures apart by their size.
std::vector<std::uint8_t> PngOf(int w, int h, Platform::Color32 colour) {
    return Platform::ImageCodec::EncodePng(w, h, std::vector<Platform::Color32>(static_cast<std::size_t>(w * h), colour));
}

class LoaderTest : public DownloadTest {
protected:
    void SetUp() override {
        DownloadTest::SetUp();
        // Stops the test at once when the server is down, instead of letting each download run
        // into its limit.
        ASSERT_TRUE(m_server.Running());
    }
    TestServer m_server;
};

TEST_F(LoaderTest, SourceOfEachPassFollowsTheCache) {
    InitLoader("");
    ASSERT_TRUE(m_loader->CheckBookFolder("Book"));
    // The two folders use the same file name: "level" holds the picture as downloaded, "progress"
    // the coloured version.
    const std::string level = m_data.In("level/Book/a.png");
    const std::string progress = m_data.In("progress/Book/a.png");
    // Not cached: nothing on the device, the server address from the server.
    EXPECT_EQ(m_loader->GetImageSource(true, "Book", "a.png", "http://s/a.png"), "");
    // The first argument selects the pass: true looks on the device, false asks for a server
    // address. An empty result means that this pass has nothing to load.
    EXPECT_EQ(m_loader->GetImageSource(false, "Book", "a.png", "http://s/a.png"), "http://s/a.png");
    // A coloured version alone does not count.
    TempDataFolder::Write(progress, "p");
    EXPECT_EQ(m_loader->GetImageSource(true, "Book", "a.png", "http://s/a.png"), "");
    // Cached: the coloured version first, and the server is not asked.
    TempDataFolder::Write(level, "l");
    EXPECT_EQ(m_loader->GetImageSource(true, "Book", "a.png", "http://s/a.png"), Platform::FileUri::FromPath(progress));
    // The passes exclude each other: once the file is cached, the server pass returns nothing.
    EXPECT_EQ(m_loader->GetImageSource(false, "Book", "a.png", "http://s/a.png"), "");
    fs::remove(progress);
    EXPECT_EQ(m_loader->GetImageSource(true, "Book", "a.png", "http://s/a.png"), Platform::FileUri::FromPath(level));
    // Unsafe names never become paths.
    EXPECT_EQ(m_loader->GetImageSource(false, "..", "a.png", "http://s/a.png"), "");
    EXPECT_EQ(m_loader->GetImageSource(false, "Book", "..", "http://s/a.png"), "");
    EXPECT_FALSE(m_loader->IsLevelExist("Book/..", "a.png"));
}

TEST_F(LoaderTest, BookFoldersAreEachCreatedWhenMissing) {
    InitLoader("");
    // Only one of the two folders exists beforehand; finding it must not stop the other from being
    // created.
    fs::create_directories(m_data.In("level/Book"));
    EXPECT_TRUE(m_loader->CheckBookFolder("Book"));
    EXPECT_TRUE(fs::is_directory(m_data.In("progress/Book")));
    FernTest::LogCapture log;
    for (const char* bad : {"", "..", "a/b", "a\\b"}) EXPECT_FALSE(m_loader->CheckBookFolder(bad)) << bad;
    EXPECT_EQ(log.CountContaining("no folders for book", LogLevel::Warning), 4);
    // Nothing may have been made beside the data folder, where a name that climbs upwards could
    // lead.
    EXPECT_FALSE(fs::exists(m_data.Root() + "/level"));
}

// The addresses are relative, so the text does not depend on the port the server gets.
const char* kCatalogue = R"({"datas":[{"key":"Book","icon":"x/icon.png","urls":["x/thumb_a.png","x/a.png"]}]})";

TEST_F(LoaderTest, CatalogueDownloadIsDeliveredOncePerRun) {
    // The server sends back the text given as `body`, so the address itself carries the catalogue.
    InitLoader(m_server.Url("/text/c.json?body=") + kCatalogue);
    m_loader->DownloadJson();
    EXPECT_EQ(m_listener.started, 1);
    ASSERT_TRUE(StepUntil([&] { return m_listener.done == 1; }));
    // Stays true after success. This is what turns away the second DownloadJson below, although
    // nothing is under way any more.
    EXPECT_TRUE(m_loader->IsDownloading());
    EXPECT_EQ(m_persister.GetLevelThumbData().datas.at(0).key, "Book");
    EXPECT_TRUE(fs::exists(m_data.In("coloringlevels.txt")));
    // Relative addresses resolve against the catalogue's folder.
    EXPECT_EQ(m_loader->ResolveAddress("x/a.png"), m_server.Url("/text/x/a.png"));
    LogCapture log;
    m_loader->DownloadJson();
    EXPECT_EQ(log.CountContaining("levels load : try to load json, but still downloading last request", LogLevel::Info), 1);
    EXPECT_EQ(m_listener.started, 1);
}

TEST_F(LoaderTest, CatalogueFailuresClearTheThrottleAndRejectionsKeepTheStoredCatalogue) {
    ASSERT_TRUE(m_persister.SetDownloadedJson(kCatalogue));
    const std::string stored = TempDataFolder::Read(m_data.In("coloringlevels.txt"));
    // "Failed" means that the request brought no usable answer; "rejected" means that text arrived
    // but was not a catalogue. The listener hears of exactly one of the two.
    const struct {
        std::string url;
        bool failed;   // else rejected
    } cases[] = {
        {"http://127.0.0.1:" + std::to_string(TestServer::UnusedPort()) + "/c.json", true},
        {m_server.Url("/missing/c.json"), true},
        {m_server.Url("/error/c.json"), true},
        {m_server.Url("/redirect-file/c.json"), true},
        {"ftp://127.0.0.1/c.json", true},
        {m_server.Url("/html/c.json"), false},
        {m_server.Url("/text/c.json?body={\"books\":[]}"), false},
    };
    for (const auto& c : cases) {
        // A new listener for each address keeps the counts separate. It lives for one pass of the
        // loop only, so the pass waits for the outcome before it ends.
        RecordingListener listener;
        m_loader->InitLoadResourcesController(&listener, c.url, 600, &m_persister);
        LogCapture log;
        m_loader->DownloadJson();
        ASSERT_TRUE(StepUntil([&] { return listener.failed + listener.rejected > 0; })) << c.url;
        EXPECT_EQ(listener.failed, c.failed ? 1 : 0) << c.url;
        EXPECT_EQ(listener.rejected, c.failed ? 0 : 1) << c.url;
        EXPECT_FALSE(m_loader->IsDownloading());
        if (c.failed) {
            EXPECT_EQ(log.CountContaining("levels load : Json Load Failed", LogLevel::Warning), 1) << c.url;
            // 0 is the cleared state. With an interval of 600 seconds, a time left standing would
            // block the next attempt.
            EXPECT_EQ(m_persister.LastTimeLoad(), 0) << c.url;
        }
        EXPECT_EQ(TempDataFolder::Read(m_data.In("coloringlevels.txt")), stored);
        // The loop relies on a cleared throttle only after failures, so it is reset by hand before
        // the next address.
        m_persister.OnResetJsonInterval();
    }
}

TEST_F(LoaderTest, CatalogueRequestsAreGuardedByAddressAndThrottle) {
    LogCapture log;
    InitLoader("");
    m_loader->DownloadJson();
    EXPECT_EQ(log.CountContaining("levels load : empty json url", LogLevel::Info), 1);
    InitLoader(m_server.Url("/missing/c.json"), 600);
    // Not just a check: this call takes the one attempt of the interval, so the DownloadJson after
    // it is refused.
    EXPECT_TRUE(m_persister.IsIntervalValid(600));
    m_loader->DownloadJson();
    EXPECT_EQ(log.CountContaining("levels load : try to load json, but interval too short", LogLevel::Info), 1);
    // A refused request is not reported as started, neither for the empty address nor for the
    // throttle.
    EXPECT_EQ(m_listener.started, 0);
    // A failed request clears the throttle, so the retry made at once is not refused.
    m_persister.OnResetJsonInterval();
    // The retry runs inside the failure callback, so the controller must have left its downloading
    // state and cleared the throttle before it calls the listener.
    m_listener.onFailed = [this] {
        if (m_listener.failed < 3) m_loader->DownloadJson();
    };
    m_loader->DownloadJson();
    ASSERT_TRUE(StepUntil([&] { return m_listener.failed == 3; }));
    EXPECT_EQ(m_listener.started, 3);
    // One first attempt and two retries; the third failure ends the chain.
    EXPECT_EQ(m_server.Hits("/missing/c.json"), 3);
}

TEST_F(LoaderTest, ThumbnailIsFetchedOnceThenReadFromTheCache) {
    InitLoader(m_server.Url("/c.json"));
    ASSERT_TRUE(m_loader->CheckBookFolder("Book"));
    FakeLazyView* view = MakeView("Book", m_server.Url("/img/20x10/thumb_a.png?raw=1"));
    m_loader->RegisterThumb(view);
    // Registering only lists the view. This call works out which registered views are on screen,
    // and InitOnScreenShown then starts their loads.
    m_loader->FindOnScreenThumb();
    m_loader->InitOnScreenShown();
    EXPECT_TRUE(m_loader->IsInFlight(view));
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_TRUE(view->shown);
    EXPECT_EQ(view->shown->Width(), 20);
    // The query ?raw=1 is not part of the cached file's name.
    const std::string cached = m_data.In("level/Book/thumb_a.png");
    ASSERT_TRUE(fs::exists(cached));
    EXPECT_EQ(m_server.Hits("/img/20x10/thumb_a.png"), 1);

    // The next build of the list reads the cache; a coloured version takes its place.
    std::string error;
    // 7 x 7 instead of 20 x 10, so the width alone shows which file was read.
    ASSERT_TRUE(Platform::Files::WriteAllBytes(m_data.In("progress/Book/thumb_a.png"), PngOf(7, 7, {1, 2, 3, 255})));
    m_loader->ClearRegistrations();
    FakeLazyView* again = MakeView("Book", view->url);
    m_loader->RegisterThumb(again);
    m_loader->FindOnScreenThumb();
    m_loader->InitOnScreenShown();
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_TRUE(again->shown);
    EXPECT_EQ(again->shown->Width(), 7);
    // Still one request, so the second view was served from the device.
    EXPECT_EQ(m_server.Hits("/img/20x10/thumb_a.png"), 1);
}

TEST_F(LoaderTest, CachedFileThatNoLongerDecodesIsFetchedAgain) {
    InitLoader(m_server.Url("/c.json"));
    ASSERT_TRUE(m_loader->CheckBookFolder("Book"));
    // The file exists, so by name it counts as cached; only decoding shows that it is no picture.
    TempDataFolder::Write(m_data.In("level/Book/thumb_b.png"), "torn");
    FakeLazyView* view = MakeView("Book", m_server.Url("/img/8x8/thumb_b.png"));
    m_loader->RegisterThumb(view);
    m_loader->FindOnScreenThumb();
    m_loader->InitOnScreenShown();
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_TRUE(view->shown);
    // The device pass failed on the torn file and the server pass then ran, once.
    EXPECT_EQ(m_server.Hits("/img/8x8/thumb_b.png"), 1);
    std::string error;
    // The fetched picture has replaced the torn file, so the next build can read it from the
    // device.
    EXPECT_TRUE(Fernlark::Coloring::CachedImage::Decode(*Platform::Files::ReadAllBytes(m_data.In("level/Book/thumb_b.png")), error));
}

TEST_F(LoaderTest, FailedFetchesCacheNothingAndKeepThePlaceholder) {
    // Shortens the wait for the slow address from ten seconds to one.
    Platform::Settings::Override("net.totalTimeoutSeconds", "1");
    InitLoader(m_server.Url("/c.json"));
    ASSERT_TRUE(m_loader->CheckBookFolder("Book"));
    const std::string refused = "http://127.0.0.1:" + std::to_string(TestServer::UnusedPort()) + "/refused.png";
    const std::vector<std::string> urls = {
        refused,
        m_server.Url("/missing/t404.png"),
        m_server.Url("/error/t500.png"),
        m_server.Url("/cut/tcut.png"),
        m_server.Url("/html/thtml.png"),
        m_server.Url("/slow/tslow.png"),
        m_server.Url("/huge/thuge.png"),
        m_server.Url("/giant/tgiant.png"),
        m_server.Url("/redirect-ftp/tftp.png"),
        m_server.Url("/redirect-file/tfile.png"),
        "ftp://127.0.0.1/tscheme.png",
        "file:///etc/tlocal.png",
    };
    std::vector<FakeLazyView*> views;
    for (std::size_t i = 0; i < urls.size(); ++i) {
        // Twelve views, 50 apart, start at x = 10 to 560 and so are all on screen. Their overlap
        // does not matter.
        views.push_back(MakeView("Book", urls[i], 10.0f + 50.0f * static_cast<float>(i), 10.0f));
        m_loader->RegisterThumb(views.back());
    }
    m_loader->FindOnScreenThumb();
    // Sets the time of the last attempt to now. Without it, the final check for 0 would pass even
    // if failed pictures left the throttle alone.
    m_persister.IsIntervalValid(600);
    m_loader->InitOnScreenShown();
    ASSERT_TRUE(StepUntilIdle());
    for (std::size_t i = 0; i < urls.size(); ++i) EXPECT_FALSE(views[i]->shown) << urls[i];
    // Not even a partial file may remain, since a file that exists is taken as cached.
    EXPECT_TRUE(fs::is_empty(m_data.In("level/Book")));
    EXPECT_EQ(m_persister.LastTimeLoad(), 0);
}

TEST_F(LoaderTest, AViewThatLeavesDuringItsLoadGetsNothingAndOneThatComesBackGetsItOnce) {
    InitLoader(m_server.Url("/c.json"));
    ASSERT_TRUE(m_loader->CheckBookFolder("Book"));
    FakeLazyView* leaves = MakeView("Book", m_server.Url("/img/8x8/thumb_leave.png"), 100.0f, 100.0f);
    FakeLazyView* returns = MakeView("Book", m_server.Url("/img/8x8/thumb_return.png"), 300.0f, 100.0f);
    m_loader->RegisterThumb(leaves);
    m_loader->RegisterThumb(returns);
    m_loader->FindOnScreenThumb();
    m_loader->InitOnScreenShown();
    ASSERT_TRUE(m_loader->IsInFlight(leaves) && m_loader->IsInFlight(returns));
    // Both scroll out of view (past the tenth of a screen around it)...
    MoveView(leaves, 100.0f, 1200.0f);
    MoveView(returns, 300.0f, 1200.0f);
    // Moving a view changes nothing by itself; the controller notices on its next ScreenUpdate. At
    // y = 1200 a view is past the limit of 1100.
    m_loader->ScreenUpdate();
    EXPECT_FALSE(m_loader->IsOnScreen(leaves));
    // ...and one comes back before its load is done.
    MoveView(returns, 300.0f, 100.0f);
    m_loader->ScreenUpdate();
    EXPECT_TRUE(m_loader->IsOnScreen(returns));
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_FALSE(leaves->shown);
    // Nothing had been shown yet, so there is nothing to give back.
    EXPECT_EQ(leaves->releases, 0);
    ASSERT_TRUE(returns->shown);
    EXPECT_EQ(returns->shows, 1);
    // Coming back during the load joins the one in flight instead of starting a second.
    EXPECT_EQ(m_server.Hits("/img/8x8/thumb_return.png"), 1);
    // Once loaded, leaving gives the texture back at once.
    const auto texture = returns->shown;
    // At x = -300 the view's right edge is at -200, outside the margin that ends at -100.
    MoveView(returns, -300.0f, 100.0f);
    m_loader->ScreenUpdate();
    EXPECT_EQ(returns->releases, 1);
    EXPECT_TRUE(texture->IsDestroyed());
}

TEST_F(LoaderTest, LoadsOfADroppedBuildTouchNothing) {
    InitLoader(m_server.Url("/c.json"));
    ASSERT_TRUE(m_loader->CheckBookFolder("Book"));
    FakeLazyView* old = MakeView("Book", m_server.Url("/img/8x8/thumb_old.png"));
    FakeLazyView* gone = MakeView("Book", m_server.Url("/img/8x8/thumb_gone.png"));
    // One view is registered as a book icon and the other as a thumbnail, so both lists have a
    // load under way when they are dropped.
    m_loader->RegisterBook(old);
    m_loader->RegisterThumb(gone);
    m_loader->FindOnScreenIcon();
    m_loader->FindOnScreenThumb();
    m_loader->InitOnScreenShown();
    m_loader->ClearRegistrations();
    // This view is destroyed outright, so its load must not go through the old pointer. The other
    // one stays alive and can be inspected afterwards.
    gone->GetSceneObject().Destroy();
    // The downloads themselves go on and are cached for the next build...
    ASSERT_TRUE(StepUntil([&] {
        return fs::exists(m_data.In("level/Book/thumb_old.png")) && fs::exists(m_data.In("level/Book/thumb_gone.png"));
    }));
    // The files can appear before the loads have ended, so a few more frames give a wrong delivery
    // the chance to happen.
    for (int i = 0; i < 5; ++i) StepFrame();
    // ...but reach no view of the dropped build.
    EXPECT_EQ(m_loader->InFlightCount(), 0u);
    EXPECT_FALSE(old->shown);
    EXPECT_EQ(old->releases, 0);
}

TEST_F(LoaderTest, OnScreenMeansWithinATenthOfTheScreenAround) {
    // The margin is 100 on a 1000 screen, so the area runs from -100 to 1100. At x = -199 the
    // right edge is at -99 and counts; at -200 it only touches -100 and does not. On the far side
    // the left edge decides: 1099 is in, 1100 is out.
    const struct {
        float x, y;
        bool on;
    } cases[] = {
        {100, 100, true},   {-199, 100, true}, {-200, 100, false}, {1099, 100, true},
        {1100, 100, false}, {100, -199, true}, {100, -200, false}, {100, 1099, true},
        {100, 1100, false},
    };
    for (const auto& c : cases) {
        FakeLazyView* view = MakeView("Book", "u", c.x, c.y);
        EXPECT_EQ(LoadResourcesController::OnScreen(view->Rect()), c.on) << c.x << ", " << c.y;
    }
}

TEST_F(LoaderTest, PageDownloadsAreCheckedFittedAndCached) {
    InitLoader(m_server.Url("/c.json"));
    // The space and the "#" have to be escaped in a file address, which the read-back below
    // depends on.
    ASSERT_TRUE(m_loader->CheckBookFolder("My Book #1"));
    const struct {
        std::string path;
        bool ok;
    } cases[] = {
        {"/img/1024x1024/page.png", true},
        {"/img/512x256/wide.png?raw=1", true},
        {"/img/8x8/odd%20name.png?v=2#x", true},
        {"/html/portal.png", false},
        {"/missing/lost.png", false},
        {"/giant/giant.png", false},
    };
    for (const auto& c : cases) {
        int calls = 0;
        // Starts as the opposite of what is expected, so only a value set by the callback can
        // pass.
        bool result = !c.ok;
        // The callback writes to locals of this pass by reference, so the pass waits for the call
        // before they go out of scope.
        m_loader->LoadLevelImage("My Book #1", m_server.Url(c.path), [&](bool ok) {
            ++calls;
            result = ok;
        });
        EXPECT_TRUE(m_loader->IsPageLoading());
        ASSERT_TRUE(StepUntil([&] { return calls > 0; })) << c.path;
        EXPECT_EQ(result, c.ok) << c.path;
        EXPECT_FALSE(m_loader->IsPageLoading());
        const std::string fileName = Fernlark::Coloring::ResourceNames::FileNameFromUrl(c.path);
        const std::string file = m_data.In("level/My Book #1/" + fileName);
        // A refused page leaves no file, so a later attempt is not mistaken for a cache hit.
        ASSERT_EQ(fs::exists(file), c.ok) << c.path;
        if (!c.ok) continue;
        Platform::DecodedImage image;
        ASSERT_TRUE(Platform::ImageCodec::Decode(*Platform::Files::ReadAllBytes(file), image));
        // Stored pages are 1024 x 1024 whatever size arrived, including the 512 x 256 and the 8 x
        // 8 picture.
        EXPECT_EQ(image.width, 1024);
        EXPECT_EQ(image.height, 1024);
        // Read back through the escaped file address, as the device pass does.
        Platform::WebRequest request = Platform::WebRequest::Get(Platform::FileUri::FromPath(file));
        request.Send();
        ASSERT_TRUE(StepUntil([&] { return request.IsDone(); }));
        EXPECT_EQ(request.Result(), Platform::WebRequestResult::Success) << request.Error();
    }
    // A wide page keeps its shape: fitted and centred, transparent above and below.
    Platform::DecodedImage wide;
    ASSERT_TRUE(Platform::ImageCodec::Decode(*Platform::Files::ReadAllBytes(m_data.In("level/My Book #1/wide.png")), wide));
    // 512 x 256 is doubled to 1024 x 512 and centred, so it fills rows 256 to 767. Row 10 is in
    // the empty band above it, row 512 inside the picture.
    EXPECT_EQ(wide.pixels[10u * 1024u + 512u].a, 0);
    EXPECT_EQ(wide.pixels[512u * 1024u + 512u].a, 255);
    // A cached page is not fetched again.
    int calls = 0;
    // Success adds 1 and failure 100, so a total of 1 means exactly one call, and a good one.
    m_loader->LoadLevelImage("My Book #1", m_server.Url("/img/1024x1024/page.png"), [&](bool ok) { calls += ok ? 1 : 100; });
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    // The one request is from the loop above; the cached page still reports success to its caller.
    EXPECT_EQ(m_server.Hits("/img/1024x1024/page.png"), 1);
}

}  // namespace
}  // namespace FernTest
