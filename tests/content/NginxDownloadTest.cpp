// A pack served by nginx, as a parent's or a school's static web server would: the catalogue with
// relative addresses, icons, thumbnails and pages, then the same books from the cache with the
// server gone.
#include "ContentServers.h"
#include "DownloadTestSupport.h"
#include "platform/media/ImageCodec.h"
#include "platform/os/Files.h"

#include <filesystem>
#include <memory>

namespace FernTest {
namespace {

namespace fs = std::filesystem;

// Writes a square picture of a single colour and makes its folders first. ASSERT_TRUE leaves only
// this helper; the failure is recorded and the caller carries on.
void WritePng(const std::string& path, int size, Platform::Color32 colour) {
    fs::create_directories(fs::path(path).parent_path());
    ASSERT_TRUE(Platform::Files::WriteAllBytes(
        path, Platform::ImageCodec::EncodePng(size, size, std::vector<Platform::Color32>(static_cast<std::size_t>(size * size), colour))));
}

// Lays out a small pack under m_root and plays the part of the selection screen with fake views.
// Data goes from the catalogue through the persister's filtered lists into BuildViews, and the
// loader fills in the pictures.
class NginxTest : public DownloadTest {
protected:
    void SetUp() override {
        DownloadTest::SetUp();
        m_root = m_data.Root() + "/www";
        // The addresses come in pairs, thumbnail then page, and are relative to the catalogue's
        // own folder. Filtering splits them into a list of thumbnails and a list of pages with the
        // same order, so page 0 is the fish and page 1 the crab.
        TempDataFolder::Write(m_root + "/pack/catalogue.json", R"({"datas":[
            {"key":"Sea Animals","icon":"sea/icon.png","urls":["sea/thumb_fish.png","sea/fish.png","sea/thumb_crab.png","sea/crab.png"]}]})");
        WritePng(m_root + "/pack/sea/icon.png", 64, {0, 0, 255, 255});
        WritePng(m_root + "/pack/sea/thumb_fish.png", 70, {255, 0, 0, 255});
        WritePng(m_root + "/pack/sea/thumb_crab.png", 70, {0, 255, 0, 255});
        WritePng(m_root + "/pack/sea/fish.png", 1024, {255, 255, 255, 255});
        WritePng(m_root + "/pack/sea/crab.png", 1024, {255, 255, 255, 255});
    }
    // One view per image of the first book: its icon, then its thumbnails.
    std::vector<FakeLazyView*> BuildViews() {
        // Views of an earlier call must go first, since the loader would otherwise still hold them
        // beside the new ones.
        m_loader->ClearRegistrations();
        const auto& book = m_persister.GetLevelThumbData().datas.at(0);
        // The icon comes first in the result and the thumbnails follow at steps of 120 units.
        std::vector<FakeLazyView*> views{MakeView(book.key, book.icon, 0, 800)};
        m_loader->RegisterBook(views[0]);
        for (std::size_t i = 0; i < book.urls.size(); ++i) {
            views.push_back(MakeView(book.key, book.urls[i], 120.0f * static_cast<float>(i), 600));
            m_loader->RegisterThumb(views.back());
        }
        // The on-screen passes work on what was registered above, so they have to come after the
        // loop. The pictures themselves arrive later, while the test steps the loader.
        m_loader->FindOnScreenIcon();
        m_loader->FindOnScreenThumb();
        m_loader->InitOnScreenShown();
        return views;
    }
    std::string m_root;
};

TEST_F(NginxTest, PackIsDownloadedOnceAndWorksOfflineAfterwards) {
    // Held by pointer so that the server can be stopped halfway through the test.
    auto nginx = std::make_unique<NginxServer>(m_root);
    ASSERT_TRUE(nginx->Running()) << "nginx did not start";
    InitLoader(nginx->Url("/pack/catalogue.json"));
    m_loader->DownloadJson();
    ASSERT_TRUE(StepUntil([&] { return m_listener.done == 1; }));
    // The lists read below are filled by this call, which in turn needs the catalogue that the
    // wait above brought in.
    m_persister.FilterThumbData();
    ASSERT_TRUE(m_loader->CheckBookFolder("Sea Animals"));
    std::vector<FakeLazyView*> views = BuildViews();
    ASSERT_TRUE(StepUntilIdle());
    for (FakeLazyView* view : views) EXPECT_TRUE(view->shown) << view->url;
    bool opened = false;
    // Just the crab page is opened here; the fish page stays untouched for the offline half.
    const std::string page = m_persister.GetLevelData().at("Sea Animals").at(1);
    m_loader->LoadLevelImage("Sea Animals", page, [&](bool ok) { opened = ok; });
    // A failed load leaves `opened` false, so it shows up as a wait that runs out.
    ASSERT_TRUE(StepUntil([&] { return opened; }));
    EXPECT_TRUE(m_loader->IsLevelExist("Sea Animals", "crab.png"));

    // The server goes away; the books, pictures and the opened page stay.
    nginx.reset();
    // New views hold no picture yet, so whatever they show now was read from disk.
    views = BuildViews();
    ASSERT_TRUE(StepUntilIdle());
    for (FakeLazyView* view : views) EXPECT_TRUE(view->shown) << view->url;
    // Starts as true so that a false afterwards can have come only from the callback. The separate
    // done flag is needed because a failed load must also report back.
    bool fishOpened = true;
    bool fishDone = false;
    m_loader->LoadLevelImage("Sea Animals", m_persister.GetLevelData().at("Sea Animals").at(0), [&](bool ok) {
        fishOpened = ok;
        fishDone = true;
    });
    ASSERT_TRUE(StepUntil([&] { return fishDone; }));
    EXPECT_FALSE(fishOpened);   // never downloaded, and no server now
}

TEST_F(NginxTest, DemoPackIsServedAsAnyStaticPackWouldBe) {
    NginxServer nginx(FERN_BUILT_ASSET_DIR);
    ASSERT_TRUE(nginx.Running()) << "nginx did not start";
    InitLoader(nginx.Url("/books/catalogue.json"));
    m_loader->DownloadJson();
    ASSERT_TRUE(StepUntil([&] { return m_listener.done == 1; }));
    m_persister.FilterThumbData();
    ASSERT_GE(m_persister.GetLevelThumbData().datas.size(), 3u);
    // Each book needs its folder before pictures are stored, although the views below are built
    // for the first book alone.
    for (const auto& book : m_persister.GetLevelThumbData().datas) ASSERT_TRUE(m_loader->CheckBookFolder(book.key));
    const std::vector<FakeLazyView*> views = BuildViews();
    ASSERT_TRUE(StepUntilIdle());
    for (FakeLazyView* view : views) {
        // Asserted and not just expected, because the next line reads the picture.
        ASSERT_TRUE(view->shown) << view->url;
        EXPECT_GT(view->shown->Width(), 100) << view->url;
    }
    const auto& book = m_persister.GetLevelThumbData().datas.at(0);
    bool opened = false;
    m_loader->LoadLevelImage(book.key, m_persister.GetLevelData().at(book.key).at(0), [&](bool ok) { opened = ok; });
    ASSERT_TRUE(StepUntil([&] { return opened; }));
}

}  // namespace
}  // namespace FernTest
