// The real app with its books: first with the demo pack served by nginx (menu, play, the books
// with icons and thumbnails, a page opened and downloaded, filled, Home, the thumbnail shows the
// colours), then with the server gone (the same books and the coloured thumbnail from the
// device's cache, a page never downloaded says why it cannot open, the cached page opens); and
// with the bundled pack and no server at all, portrait and landscape.
#include "AppProcess.h"
#include "content/ContentServers.h"   // tests/content
#include "platform/media/ImageCodec.h"
#include "platform/media/Texture2D.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace Fernlark::E2E {
namespace {

namespace fs = std::filesystem;
constexpr const char* kList = "TamselEngine/ColoringLevelSelectSystem(Clone)/Canvas/View/List/Content";

std::shared_ptr<Platform::Texture2D> Shot(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    auto t = Platform::Texture2D::Create(1, 1);
    return t->LoadImage(bytes) ? t : nullptr;
}

// Pixels of the screenshot close to `c`: line art is near black, the loading panel purple.
int CountNear(const Platform::Texture2D& shot, Platform::Color32 c, int tolerance) {
    int n = 0;
    for (const Platform::Color32& p : shot.Pixels32())
        if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance) ++n;
    return n;
}
constexpr Platform::Color32 kInk{0, 0, 0, 255};
constexpr Platform::Color32 kLoadingPanel{0x5b, 0x3b, 0xa8, 255};

// Pixels of the first thumbnail (first book, top left) on a 540 x 960 screenshot that carry the
// red the colouring scene fills with first.
int RedInFirstThumbnail(const Platform::Texture2D& shot) {
    int n = 0;
    for (int y = 960 - 395; y < 960 - 260; ++y)
        for (int x = 40; x < 175; ++x) {
            const Platform::Color32 p = shot.GetPixel32(x, y);
            if (p.r > 180 && p.g < 110 && p.b < 110) ++n;
        }
    return n;
}

bool IsPage(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    Platform::DecodedImage image;
    return Platform::ImageCodec::Decode(bytes, image) && image.width == 1024 && image.height == 1024;
}

std::string OpenSelection() { return "wait-scene Menu\ntap Canvas/PlayButton\nwait-scene LevelSelectCombo\nwait 3\n"; }
std::string Thumb(int book, int thumb) {
    return std::string(kList) + "/Book" + std::to_string(book) + "/Strip/ThumbPlace/Thumb" + std::to_string(thumb);
}

TEST(BookJourney, ServedPackIsShownAndOpenedThenWorksFromTheCacheWithoutTheServer) {
    TempFolder tmp;
    auto nginx = std::make_unique<FernTest::NginxServer>(FERN_BUILT_ASSET_DIR);
    ASSERT_TRUE(nginx->Running()) << "nginx did not start";
    const std::string catalogue = "content.catalogueUrl=" + nginx->Url("/books/catalogue.json");
    const fs::path data = tmp.Path() / "data";

    // Menu, play, the books; open the cat (downloaded), fill its head, Home.
    tmp.Write("online.txt", OpenSelection() + "screenshot " + tmp.File("online.png") + "\n" + "tap " + Thumb(0, 0) +
                                "\nwait-scene Game 10\nwait 1\ntap Canvas/Game/PageHolder/Clip/MainCanvas/Page\nwait 1\n"
                                "tap Canvas/Game/Home\nwait-scene LevelSelectCombo 10\nwait 1\nscreenshot " +
                                tmp.File("coloured.png") + "\nquit\n");
    auto args = AppProcess::HeadlessArgs(tmp);
    args.insert(args.end(), {"--set", catalogue, "--script", tmp.File("online.txt")});
    const AppResult online = AppProcess::Run(args, tmp);
    ASSERT_EQ(online.exitCode, 0) << online.err;
    const auto onlineShot = Shot(tmp.File("online.png"));
    ASSERT_TRUE(onlineShot);
    // Thumbnails and icons show their line art (placeholders have none).
    EXPECT_GT(CountNear(*onlineShot, kInk, 60), 5000);
    EXPECT_TRUE(fs::exists(data / "level/Animals/icon.png"));
    EXPECT_TRUE(fs::exists(data / "level/Animals/01-cat_thumb.png"));
    EXPECT_TRUE(IsPage(data / "level/Animals/01-cat.png"));
    EXPECT_TRUE(fs::exists(data / "coloringlevels.txt"));
    // Back on the selection screen the thumbnail shows the colours.
    EXPECT_TRUE(fs::exists(data / "progress/Animals/01-cat_thumb.png"));
    const auto coloured = Shot(tmp.File("coloured.png"));
    ASSERT_TRUE(coloured);
    EXPECT_EQ(RedInFirstThumbnail(*onlineShot), 0);
    EXPECT_GT(RedInFirstThumbnail(*coloured), 300);

    nginx.reset();
    // The same books from the cache with the coloured thumbnail; a page never downloaded says
    // why it cannot open; the cached page still opens.
    tmp.Write("offline.txt", OpenSelection() + "wait 2\nscreenshot " + tmp.File("offline.png") + "\ntap " + Thumb(1, 0) +
                                 "\nwait 0.5\nscreenshot " + tmp.File("failed.png") + "\nwait 3\nscreenshot " +
                                 tmp.File("after.png") + "\ntap " + Thumb(0, 0) + "\nwait-scene Game 10\nquit\n");
    args = AppProcess::HeadlessArgs(tmp);
    args.insert(args.end(), {"--set", catalogue, "--script", tmp.File("offline.txt")});
    const AppResult offline = AppProcess::Run(args, tmp);
    ASSERT_EQ(offline.exitCode, 0) << offline.err;
    EXPECT_NE(offline.err.find("levels load : Json Load Failed"), std::string::npos);
    EXPECT_NE(offline.err.find("levels load level img from server failed"), std::string::npos) << offline.err;
    const auto offlineShot = Shot(tmp.File("offline.png"));
    const auto failed = Shot(tmp.File("failed.png"));
    const auto after = Shot(tmp.File("after.png"));
    ASSERT_TRUE(offlineShot && failed && after);
    EXPECT_GT(CountNear(*offlineShot, kInk, 60), 5000);      // the same books, from the cache
    EXPECT_GT(RedInFirstThumbnail(*offlineShot), 300);
    EXPECT_EQ(CountNear(*offlineShot, kLoadingPanel, 12), 0);
    EXPECT_GT(CountNear(*failed, kLoadingPanel, 12), 10000);  // the failure message is up...
    EXPECT_EQ(CountNear(*after, kLoadingPanel, 12), 0);       // ...and gone again
    EXPECT_FALSE(fs::exists(data / "level/Vehicles/01-car.png"));
}

TEST(BookJourney, BundledBooksWorkWithoutAnyServerAtEveryWindowShape) {
    for (const char* window : {"540x960", "1280x720"}) {
        TempFolder tmp;
        tmp.Write("script.txt", OpenSelection() + "screenshot " + tmp.File("books.png") + "\ntap " + Thumb(0, 3) +
                                    "\nwait-scene Game 10\nwait 1\nscreenshot " + tmp.File("page.png") + "\nquit\n");
        auto args = AppProcess::HeadlessArgs(tmp, window);
        args.insert(args.end(), {"--script", tmp.File("script.txt")});
        const AppResult run = AppProcess::Run(args, tmp);
        ASSERT_EQ(run.exitCode, 0) << window << "\n" << run.err;
        const auto shot = Shot(tmp.File("books.png"));
        ASSERT_TRUE(shot);
        EXPECT_GT(CountNear(*shot, kInk, 60), 5000) << window;
        EXPECT_TRUE(IsPage(tmp.Path() / "data/level/Animals/04-owl.png")) << window;
    }
}

}  // namespace
}  // namespace Fernlark::E2E
