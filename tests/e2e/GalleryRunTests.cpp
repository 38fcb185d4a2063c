// The real app with its gallery: three captures over the menu, the gallery opened from the menu's
// gallery button, paged, a
// picture enlarged and one deleted behind the confirmation, closed; after a restart the gallery
// shows the two that remain. Copies for the computer go to a pictures folder inside the scratch
// folder (the setting "pictures.folder"), never to the real home.
#include "AppProcess.h"
#include "platform/media/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace Fernlark::E2E {
namespace {

namespace fs = std::filesystem;
constexpr const char* kGallery = "TamselEngine/InGameGallery(Clone)";

std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> out;
    if (fs::exists(folder))
        for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

std::string ReadGalleryText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

int Listed(const std::string& list) {
    int n = 0;
    for (std::size_t at = list.find("m_fileName"); at != std::string::npos; at = list.find("m_fileName", at + 1)) ++n;
    return n;
}

std::shared_ptr<Platform::Texture2D> LoadGalleryPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto t = Platform::Texture2D::Create(2, 2);
    return t->LoadImage(bytes) ? t : nullptr;
}

std::vector<std::string> Args(const TempFolder& tmp, const std::string& script, const std::string& window) {
    auto args = AppProcess::HeadlessArgs(tmp, window);
    args.insert(args.end(), {"--set", "pictures.folder=" + tmp.File("pictures"), "--script", tmp.File(script)});
    return args;
}

TEST(GalleryRun, CaptureBrowseDeleteAndFindTheRestAfterARestart) {
    TempFolder tmp;
    const std::string g = kGallery;
    std::string first = "wait-scene Menu\n";
    for (int i = 0; i < 3; ++i) first += "call " + g + " InGameGalleryManager.Capture\nwait 1.2\n";
    first += "tap Canvas/BottomRow/Gallery\n"   // the menu's gallery button
             "wait 0.8\n"
             "screenshot " + tmp.File("open.png") + "\n"
             "tap " + g + "/Canvas/View/Pager/Next\n"
             "tap " + g + "/Canvas/View/Pager/Prev\n"
             "tap " + g + "/Canvas/View/Content/Pic1/ImagePlace/Image\n"
             "wait 0.5\n"
             "screenshot " + tmp.File("zoomed.png") + "\n"
             "tap " + g + "/Canvas/View/Zoom/Cover\n"
             "wait 0.3\n"
             "tap " + g + "/Canvas/View/Content/Pic2/Delete\n"
             "wait 0.3\n"
             "screenshot " + tmp.File("confirm.png") + "\n"
             "tap " + g + "/Canvas/View/Confirm/Content/Yes\n"
             "wait 0.3\n"
             "screenshot " + tmp.File("deleted.png") + "\n"
             "tap " + g + "/Canvas/View/Close\n"
             "wait 0.3\n"
             "screenshot " + tmp.File("closed.png") + "\n"
             "quit\n";
    tmp.Write("first.txt", first);
    const AppResult run = AppProcess::Run(Args(tmp, "first.txt", "540x960"), tmp);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(run.Logged("error")) << run.err;

    const fs::path gallery = tmp.File("data/screenshot");
    EXPECT_EQ(FilesIn(gallery).size(), 2u);
    EXPECT_EQ(Listed(ReadGalleryText(tmp.File("data/ingamegallery.txt"))), 2);
    // The copies on the computer stay: deleting in the app never touches them.
    const std::vector<std::string> copies = FilesIn(fs::path(tmp.File("pictures")) / "Fernlark Colouring");
    EXPECT_EQ(copies.size(), 3u);
    for (const std::string& name : FilesIn(gallery)) EXPECT_NE(std::find(copies.begin(), copies.end(), name), copies.end());
    // A gallery picture is a whole frame of the window.
    if (!FilesIn(gallery).empty()) {
        auto picture = LoadGalleryPng((gallery / FilesIn(gallery)[0]).string());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Width(), 540);
        EXPECT_EQ(picture->Height(), 960);
    }
    for (const char* shot : {"open.png", "zoomed.png", "confirm.png", "deleted.png", "closed.png"})
        EXPECT_NE(LoadGalleryPng(tmp.File(shot)), nullptr) << shot;

    // Restart, in a landscape window: the gallery shows the two that remain.
    tmp.Write("second.txt", "wait-scene Menu\n"
                            "call " + g + " InGameGalleryManager.Open\n"
                            "wait 0.5\n"
                            "screenshot " + tmp.File("again.png") + "\n"
                            "quit\n");
    const AppResult again = AppProcess::Run(Args(tmp, "second.txt", "1280x720"), tmp);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_FALSE(again.Logged("error")) << again.err;
    EXPECT_EQ(Listed(ReadGalleryText(tmp.File("data/ingamegallery.txt"))), 2);
    EXPECT_NE(LoadGalleryPng(tmp.File("again.png")), nullptr);
}

// The grown-ups' corner turns the copies for the computer off; the choice holds after a restart,
// and the next capture stays in the app.
TEST(GalleryRun, TheGrownUpsCornerTurnsTheComputerCopiesOff) {
    TempFolder tmp;
    const std::string g = kGallery;
    tmp.Write("corner.txt", "wait-scene Menu\n"
                            "wait 0.5\n"
                            "tap GrownUps/Canvas/Home/Open\n"
                            "wait 0.5\n"
                            "tap GrownUps/Canvas/Corner/Panel/Save/Switch\n"
                            "wait 0.2\n"
                            "screenshot " + tmp.File("corner.png") + "\n"
                            "tap GrownUps/Canvas/Corner/Panel/Close\n"
                            "wait 0.5\n"
                            "quit\n");
    auto cornerArgs = Args(tmp, "corner.txt", "540x960");
    // A script cannot answer the parental gate in front of the corner; the gate has its own run.
    cornerArgs.insert(cornerArgs.end(), {"--set", "parentalGate.enabled=false"});
    const AppResult run = AppProcess::Run(cornerArgs, tmp);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(ReadGalleryText(tmp.File("data/ingamegallery.txt")).find(R"("m_saveToPictures":false)"), std::string::npos);

    tmp.Write("capture.txt", "wait-scene Menu\n"
                             "call " + g + " InGameGalleryManager.Capture\n"
                             "wait 1.2\n"
                             "quit\n");
    const AppResult again = AppProcess::Run(Args(tmp, "capture.txt", "540x960"), tmp);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(FilesIn(tmp.File("data/screenshot")).size(), 1u);
    EXPECT_TRUE(FilesIn(fs::path(tmp.File("pictures")) / "Fernlark Colouring").empty());
}

}  // namespace
}  // namespace Fernlark::E2E
