#pragma once
// The gallery under a real engine (persisters, audio, the app's "InGameGallery" template) with a
// data folder and a pictures folder of the test's own, a headless renderer whose frames the
// captures read, and helpers to fill the gallery folder with pictures.
#include "gallery/InGameGalleryManager.h"
#include "gallery/InGameGalleryPersister.h"
#include "gallery/InGameGalleryView.h"
#include "platform/media/Texture2D.h"
#include "platform/sdl/HeadlessBackend.h"
#include "platform/sdl/Renderer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace GalleryTests {

namespace fs = std::filesystem;

class GalleryTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    void SetUp() override;
    void TearDown() override;

    // Starts the engine with the persisters, the audio system and the gallery.
    void Launch();
    void Frame(float dt = kDt);
    void Run(float seconds);
    // Frames until `done` holds (at most a few seconds of real time for worker threads).
    bool RunUntil(const std::function<bool()>& done);
    // Draws a frame of `w` x `h` (a gradient with a block of `marker` at the bottom left) and
    // makes it the frame captures read.
    void DrawFrame(int w, int h, Platform::Color32 marker);
    // A capture through the gallery, run until written (or failed).
    void CaptureNow(Platform::Vec2 pos = {0, 0});

    // A PNG of `w` x `h` in one colour, written into the gallery folder.
    void WritePicture(const std::string& name, int w = 54, int h = 96, Platform::Color32 c = {200, 80, 40, 255});
    // "ingamegallery.txt" listing these names (thumb positions 0, 0).
    void WriteList(const std::vector<std::string>& names);
    // Pictures "p<i>.png" and their list, oldest first.
    void WriteGallery(int count);
    std::string ListFile() const;
    std::vector<std::string> ListedNames() const;
    std::vector<std::string> GalleryFiles() const;
    fs::path GalleryFolder() const { return m_dir / "data" / "screenshot"; }
    fs::path PicturesFolder() const { return m_dir / "pictures" / "Fernlark Colouring"; }

    // Opens the gallery and waits for the page's pictures.
    void OpenAndLoad();
    void WaitForPage();
    // File names of the active slots, in order.
    std::vector<std::string> ShownNames() const;
    void ClickButton(const std::string& pathBelowView);

    fs::path m_dir;
    std::optional<FernTest::TempDir> m_temp;   // owns m_dir
    Tamsel::InGameGallery::InGameGalleryManager* m_gallery = nullptr;
    Tamsel::InGameGallery::InGameGalleryPersister* m_persister = nullptr;
    Tamsel::InGameGallery::InGameGalleryView* m_view = nullptr;
    std::unique_ptr<Platform::HeadlessBackend> m_backend;
    std::unique_ptr<Platform::Renderer> m_renderer;
    std::shared_ptr<Platform::Texture2D> m_lastFrame;
};

}  // namespace GalleryTests
