// The promotion system's downloads against nginx on 127.0.0.1: the catalogue for the build's
// store, the pictures cached under "crosspromo/", new versions, and downloads that fail.
#include "ContentServers.h"
#include "core/CoreComponents.h"
#include "core/GamePersisters.h"
#include "core/TamselEngine.h"
#include "crosspromo/CrossPromoComponents.h"
#include "crosspromo/CrossPromoManager.h"
#include "crosspromo/CrossPromoPersister.h"
#include "crosspromo/CrossPromoUtils.h"
#include "platform/media/ImageCodec.h"
#include "platform/net/WebRequests.h"
#include "platform/os/DataFolder.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/os/Settings.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneComponents.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateCache.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

namespace {

namespace fs = std::filesystem;
using CrossPromo::CrossPromoManager;
using CrossPromo::CrossPromoPersister;

// Default link of every entry that Entry builds; only the test of a changed link passes another.
constexpr const char* kPuzzlesStorePage = "https://play.google.com/store/apps/details?id=com.fernlark.puzzles";

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A square of one colour, so size 16 encodes 256 equal pixels. ASSERT_TRUE needs a void function
// and returns from this helper alone, so a failed write marks the test as failed but does not stop
// SetUp.
void WritePng(const fs::path& path, int size) {
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(Platform::Files::WriteAllBytes(
        path.string(), Platform::ImageCodec::EncodePng(size, size, std::vector<Platform::Color32>(
                                                                        static_cast<std::size_t>(size * size), {0, 128, 255, 255}))));
}

class CrossPromoDownloadTest : public ::testing::Test {
protected:
    // The order matters: the server needs the folder it serves, and the Promo template needs the
    // running server's address for its catalogue link. No scene is loaded here, so a test can
    // still change settings or the catalogue before it calls Launch.
    void SetUp() override {
        Platform::Log::SetConsoleLevel(Platform::LogLevel::Error);
        m_temp.emplace("fern_promo_dl");
        m_root = fs::path(m_temp->Path());
        Platform::DataFolder::SetPath((m_root / "data").string());
        m_www = m_root / "www";
        WritePng(m_www / "p" / "a.png", 16);
        WritePng(m_www / "p" / "b.png", 16);
        WritePng(m_www / "p" / "pop.png", 32);
        // Served normally under a picture's name although the body is HTML, like the sign-in page
        // of a public network. The request succeeds, so only a look at the content can reject it.
        WriteText(m_www / "p" / "page.png", "<html><body>Please sign in</body></html>");
        WriteText(m_www / "p" / "huge.png", std::string(CrossPromoManager::kMaxPictureBytes + 10, 'x'));
        m_server.emplace(m_www.string());
        ASSERT_TRUE(m_server->Running());

        const fs::path own = m_root / "assets";
        // The lambda is called long after SetUp has returned, so it holds its own copy of the
        // folder path. A resource "templates/Promo" becomes "templates/Promo.json" below that
        // folder.
        Platform::SceneFile::SetLocator([own](std::string_view resource) { return (own / (std::string(resource) + ".json")).string(); });
        auto& registry = Platform::ComponentRegistry::Instance();
        Platform::RegisterSceneComponents(registry);
        Tamsel::Core::RegisterCoreComponents(registry);
        registry.Add<Tamsel::Serialization::GamePersisters>();
        CrossPromo::RegisterCrossPromoComponents(registry);
        Platform::Settings::Override(CrossPromoManager::kEnabledSetting, "true");
        WriteText(own / "templates" / "Persisters.json", R"({"format": 1, "object": {"name": "Persisters",
            "components": [{"type": "GamePersisters"}],
            "children": [{"name": "Promo", "components": [{"type": "CrossPromoPersister"}]}]}})");
        // With an interval of 3600 a second download within one test falls under the throttle,
        // which is why the tests call OnLoadFailed before they ask for another.
        WriteText(own / "templates" / "Promo.json", R"({"format": 1, "object": {"name": "Promo",
            "components": [{"type": "CrossPromoManager", "m_isActive": true, "m_loadJsonInterval": 3600,
                            "m_jsonUrlAndroid": ")" + m_server->Url("/catalogue.json") + R"("}]}})");
        WriteText(own / "scenes" / "Boot.json", R"({"format": 1, "objects": [{"name": "Engine", "components": [
            {"type": "TamselEngine", "m_systemTemplates": ["Persisters", "Promo"]}]}]})");
    }
    // Undoes the process-wide state, since the next test in this binary shares the same
    // singletons. The scene and its routines stop while the server still answers, and the server
    // goes before the temporary folder it serves from. GoogleTest runs this even when an ASSERT in
    // SetUp failed.
    void TearDown() override {
        Platform::SceneManager::Instance().Reset();
        Platform::RoutineScheduler::Instance().StopEverything();
        Tamsel::Core::TamselEngine::ResetInstanceForTest();
        Platform::SceneFile::SetLocator(nullptr);
        Platform::TemplateCache::Clear();
        Platform::Settings::Override(CrossPromoManager::kEnabledSetting, "false");
        m_server.reset();
        m_temp.reset();
    }

    // Entry("a.png") gives an object whose "img" is the server's /p/a.png and whose "url" is the
    // puzzles page. The arguments go in unescaped, so they must hold no quotes or backslashes.
    std::string Entry(const std::string& picture, const std::string& url = kPuzzlesStorePage) const {
        return R"({"img":")" + m_server->Url("/p/" + picture) + R"(","url":")" + url + R"("})";
    }
    // Replaces the file that the server hands out, so the next download sees the new content
    // without a restart. Each argument is a comma-separated run of entries, and an empty one gives
    // an empty array.
    void Catalogue(const std::string& banners, const std::string& popups) {
        WriteText(m_www / "catalogue.json", "{\"banners\":[" + banners + "],\"popups\":[" + popups + "]}");
    }
    // Starts the app's systems (a new launch) and lets the first download finish.
    void Launch() {
        // Clears what lives in memory but leaves the data folder and the server alone, so a second
        // Launch in one test behaves like a later start of the same installation, with its cached
        // pictures in place.
        Platform::SceneManager::Instance().Reset();
        Platform::RoutineScheduler::Instance().StopEverything();
        Tamsel::Core::TamselEngine::ResetInstanceForTest();
        Platform::TemplateCache::Clear();
        Platform::SceneManager::Instance().SetBuildList({"Boot"});
        std::string error;
        ASSERT_TRUE(Platform::SceneManager::Instance().LoadSceneNow("Boot", &error)) << error;
        // The engine was reset above, so both pointers are fetched again on each launch; a test
        // must not keep the earlier ones.
        auto* engine = Tamsel::Core::TamselEngine::Instance();
        m_manager = engine->GetSystem<CrossPromoManager>();
        ASSERT_NE(m_manager, nullptr);
        m_persister = engine->GetSystem<Tamsel::Serialization::GamePersisters>()->GetPersister<CrossPromoPersister>();
        ASSERT_TRUE(Idle());
    }
    // Plays the app's main loop by hand, because a download advances only while frames are
    // stepped. It returns at once when nothing is downloading, and false if the work is still
    // going after 3000 frames, which is 50 seconds of game time but at least 6 of real time.
    bool Idle() {
        for (int frame = 0; frame < 3000 && m_manager->IsDownloading(); ++frame) {
            Platform::SceneManager::Instance().Update(1.0f / 60.0f);
            Platform::RoutineScheduler::Instance().Step(1.0f / 60.0f);
            Platform::WebRequests::Step();
            Platform::SceneManager::Instance().EndOfFrame();
            // The server and the transfer need real time; without the pause the 3000 frames could
            // be used up before an answer arrives.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return !m_manager->IsDownloading();
    }
    // Tests only that the file exists; whether it decodes is checked through LoadTexture.
    bool Cached(const std::string& name) const { return fs::exists(m_root / "data" / "crosspromo" / name); }

    std::optional<FernTest::TempDir> m_temp;
    fs::path m_root, m_www;
    std::optional<FernTest::NginxServer> m_server;
    CrossPromoManager* m_manager = nullptr;
    CrossPromoPersister* m_persister = nullptr;
};

}  // namespace

TEST_F(CrossPromoDownloadTest, ANewCatalogueIsStoredOnceAllItsPicturesAreCachedAndReusedNextTime) {
    Catalogue(Entry("a.png") + "," + Entry("b.png"), Entry("pop.png"));
    ASSERT_NO_FATAL_FAILURE(Launch());
    EXPECT_FALSE(m_manager->IsImagesDownloadFailed());
    EXPECT_EQ(m_persister->StoredData().banners.size(), 2u);
    EXPECT_EQ(m_persister->StoredData().popups.size(), 1u);
    for (const char* name : {"a.png", "b.png", "pop.png"}) EXPECT_TRUE(Cached(name)) << name;
    // Only pop.png is 32 pixels wide, the other pictures being 16, so the width also shows that
    // the right file was loaded.
    const auto pop = CrossPromo::CrossPromoUtils::LoadTexture("pop.png");
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->Width(), 32);
    WriteText(m_root / "data" / "crosspromo" / "broken.png", "not a picture");
    WriteText(m_root / "data" / "outside.png", "x");
    for (const char* name : {"missing.png", "broken.png", "..", "../outside.png", ""})
        EXPECT_EQ(CrossPromo::CrossPromoUtils::LoadTexture(name), nullptr) << name;
    EXPECT_TRUE(m_persister->DownloadedData().banners.empty()) << "emptied after use";

    // The next launch: the same catalogue fetches nothing and stores nothing new.
    fs::remove(m_www / "p" / "a.png");   // would fail if it were fetched again
    // Created after the first launch, so the zero counts below speak for the second one alone.
    FernTest::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(Launch());
    EXPECT_FALSE(m_manager->IsImagesDownloadFailed());
    EXPECT_EQ(log.Count("cross promo : Load Icon"), 0);
    EXPECT_EQ(log.Count("cross promo : refresh stored json"), 0);
}

TEST_F(CrossPromoDownloadTest, SwappedEntriesOrAChangedLinkAreANewVersionWithoutRefetching) {
    Catalogue(Entry("a.png") + "," + Entry("b.png"), "");
    ASSERT_NO_FATAL_FAILURE(Launch());
    // The same two pictures in reverse order, one with another link: the catalogue differs while
    // both files are already cached.
    Catalogue(Entry("b.png") + "," + Entry("a.png", "market://details?id=com.fernlark.puzzles"), "");
    FernTest::LogCapture log;
    m_persister->OnLoadFailed();   // lift the throttle for this attempt
    // This only starts the download; Idle has to step the frames that finish it.
    m_manager->DownloadJson();
    ASSERT_TRUE(Idle());
    EXPECT_EQ(log.Count("cross promo : Load Icon"), 0);
    EXPECT_EQ(log.Count("cross promo : refresh stored json"), 1);
    ASSERT_EQ(m_persister->StoredData().banners.size(), 2u);
    // Index 1 proves the new order as well as the new link, as a.png stood at index 0 before.
    EXPECT_EQ(m_persister->StoredData().banners[1].url, "market://details?id=com.fernlark.puzzles");
}

TEST_F(CrossPromoDownloadTest, AFailedOrFakePictureKeepsTheStoredCatalogueAndLiftsTheThrottle) {
    Catalogue(Entry("a.png"), "");
    ASSERT_NO_FATAL_FAILURE(Launch());
    // A copy, so it keeps the first catalogue's entries whatever the later downloads do to the
    // persister.
    const auto stored = m_persister->StoredData().banners;
    ASSERT_EQ(stored.size(), 1u);
    for (const char* bad : {"missing.png", "page.png", "huge.png"}) {
        SCOPED_TRACE(bad);
        // The bad picture comes first on purpose: b.png and pop.png are served properly, so their
        // absence from the cache shows that the download stopped before reaching them.
        Catalogue(Entry(bad) + "," + Entry("b.png"), Entry("pop.png"));
        m_persister->OnLoadFailed();
        // A new capture in each round, so the expected count of 1 belongs to this picture alone.
        FernTest::LogCapture log;
        m_manager->DownloadJson();
        ASSERT_TRUE(Idle());
        EXPECT_TRUE(m_manager->IsImagesDownloadFailed());
        EXPECT_EQ(log.Count("cross promo : Load Failed"), 1);
        EXPECT_EQ(m_persister->StoredData().banners, stored);
        EXPECT_FALSE(Cached(bad)) << "nothing that is not a picture is cached";
        EXPECT_FALSE(Cached("b.png")) << "the loop stops at the failure";
        EXPECT_FALSE(Cached("pop.png")) << "the pop-up pictures wait for the banners";
        EXPECT_EQ(m_persister->LastTimeLoad(), 0) << "the next attempt goes at once";
    }
}

TEST_F(CrossPromoDownloadTest, ABrokenCatalogueOrAMissingOneNeverLeavesTheSystemBusy) {
    Catalogue(Entry("a.png"), "");
    ASSERT_NO_FATAL_FAILURE(Launch());
    // An empty file, valid JSON with null where the array belongs, and text that is not JSON. Each
    // is delivered successfully, so the trouble starts only when the body is read.
    for (const std::string& body : {std::string(), std::string(R"({"banners":null})"), std::string("<html>")}) {
        WriteText(m_www / "catalogue.json", body);
        m_persister->OnLoadFailed();
        m_manager->DownloadJson();
        ASSERT_TRUE(Idle()) << body;
        EXPECT_EQ(m_persister->StoredData().banners.size(), 1u);
    }
    // Now the request itself fails, which has its own log message and sets the load time back to
    // 0.
    fs::remove(m_www / "catalogue.json");
    m_persister->OnLoadFailed();
    FernTest::LogCapture log;
    m_manager->DownloadJson();
    ASSERT_TRUE(Idle());
    EXPECT_EQ(log.Count("cross promo : Json Load Failed"), 1);
    EXPECT_EQ(m_persister->LastTimeLoad(), 0);

    // The throttle: a second attempt right after a successful one is refused.
    Catalogue(Entry("a.png"), "");
    // Goes through because the failure above left the load time at 0. Its success starts the
    // interval, so the call right after it is refused.
    m_manager->DownloadJson();
    ASSERT_TRUE(Idle());
    FernTest::LogCapture again;
    m_manager->DownloadJson();
    EXPECT_EQ(again.Count("cross promo : try to load json, but interval too short"), 1);
    // No frames are stepped before this check: the refusal happens inside the call and starts
    // nothing.
    EXPECT_FALSE(m_manager->IsDownloading());
}

TEST_F(CrossPromoDownloadTest, SwitchedOffBySettingNothingIsRequested) {
    // Must come after SetUp, which switches the system on, and before Launch, which starts it.
    Platform::Settings::Override(CrossPromoManager::kEnabledSetting, "false");
    // The catalogue is valid and within reach, so the empty store below is due to the setting.
    Catalogue(Entry("a.png"), "");
    ASSERT_NO_FATAL_FAILURE(Launch());
    EXPECT_FALSE(m_manager->IsActive());
    EXPECT_TRUE(m_persister->StoredData().banners.empty());
    EXPECT_FALSE(Cached("a.png"));
}
