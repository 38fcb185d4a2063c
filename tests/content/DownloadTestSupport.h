/*
 * Drives the download controller frame by frame against views that only count and keep what they
 * are given. SetUp clears the scene, sets network limits and creates the controller; a test then
 * calls InitLoader, places views and steps until a condition holds. The controller gets the
 * fixture's listener and persister as plain pointers, so TearDown stops the routines and resets
 * the scene while both still exist.
 */
#pragma once
// The download tests' world: a temporary data folder, a scene with the download controller on
// an object of its own, stand-in views whose pictures it loads, and a frame loop that steps the
// scene, the routines and the web requests.
#include "ContentTestSupport.h"
#include "content/ColoringLevelPersister.h"
#include "content/ILazyImageView.h"
#include "content/IResourceLoaderListener.h"
#include "content/LoadResourcesController.h"
#include "core/JsonDataSerializer.h"
#include "platform/net/WebRequests.h"
#include "platform/os/Settings.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace FernTest {

// A book icon or a thumbnail as the controller sees it: a rectangle on screen and a picture.
class FakeLazyView : public Platform::Component, public Fernlark::Coloring::ILazyImageView {
    FERN_COMPONENT(FakeLazyView)
public:
    std::string book;
    std::string url;
    std::shared_ptr<Platform::Texture2D> shown;
    int shows = 0;
    int releases = 0;

    const std::string& LazyBookName() const override { return book; }
    const std::string& LazyImageUrl() const override { return url; }
    const Platform::ElementRect& LazyRect() const override { return Rect(); }
    void LazyShowTexture(std::shared_ptr<Platform::Texture2D> texture) override {
        ++shows;
        // The view owns its picture, so the old one is destroyed before it is replaced.
        if (shown) shown->Destroy();
        shown = std::move(texture);
    }
    void LazyReleaseTexture() override {
        // Counted even when nothing is shown, so a test can detect a release that should not have
        // come.
        ++releases;
        if (shown) shown->Destroy();
        shown.reset();
    }
};
inline void FakeLazyView::Describe(Platform::TypeBuilder<FakeLazyView>&) {}

class RecordingListener : public Fernlark::Coloring::IResourceLoaderListener {
public:
    int started = 0, done = 0, failed = 0, rejected = 0;
    std::function<void()> onFailed;
    void OnJsonStarted() override { ++started; }
    void OnJsonDone() override { ++done; }
    void OnJsonFailed() override {
        ++failed;
        // Called after the count has gone up, so a callback that retries can use `failed` to
        // decide when to stop.
        if (onFailed) onFailed();
    }
    void OnJsonRejected() override { ++rejected; }
};

class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::SceneManager::Instance().Reset();
        // Limits that end a hanging request well inside a test; a test can override them again
        // before its requests start.
        Platform::Settings::Override("net.connectTimeoutSeconds", "5");
        Platform::Settings::Override("net.totalTimeoutSeconds", "10");
        Platform::Settings::Override("net.maxBodyBytes", "100000");
        Platform::ElementRect::SetScreenSize({1000.0f, 1000.0f});
        m_persister.Init(m_serializer);
        Platform::SceneObject* holder = Platform::SceneObject::Create("Loader");
        m_loader = holder->AddComponent<Fernlark::Coloring::LoadResourcesController>();
    }
    void TearDown() override {
        // Routines stop before the scene goes, so none resumes with a destroyed view. The settings
        // are cleared last, after the web requests have shut down.
        Platform::RoutineScheduler::Instance().StopEverything();
        Platform::SceneManager::Instance().Reset();
        Platform::WebRequests::Shutdown();
        Platform::Settings::Clear();
    }

    // The default interval of 0 lets every catalogue attempt through; tests of the throttle pass
    // their own.
    void InitLoader(const std::string& jsonUrl, int interval = 0) {
        m_loader->InitLoadResourcesController(&m_listener, jsonUrl, interval, &m_persister);
    }
    // A 100 x 100 view at (x, y) of the 1000 x 1000 screen (lower-left corner).
    FakeLazyView* MakeView(const std::string& book, const std::string& url, float x = 100.0f, float y = 100.0f) {
        Platform::SceneObject* object = Platform::SceneObject::Create("View");
        auto* view = object->AddComponent<FakeLazyView>();
        view->book = book;
        view->url = url;
        // With anchors and pivot in the lower-left corner, the anchored position is the view's
        // lower-left corner in screen units.
        object->Rect().SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        object->Rect().SetPivot({0.0f, 0.0f});
        object->Rect().SetSizeDelta({100.0f, 100.0f});
        MoveView(view, x, y);
        return view;
    }
    static void MoveView(FakeLazyView* view, float x, float y) { view->Rect().SetAnchoredPosition({x, y}); }

    // Steps frames until `done` holds; false when it did not within `maxFrames`.
    static bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) return true;
            StepFrame();
            // Gives the network real time to progress: 3000 frames last at least six seconds,
            // although the scene is told that 50 have passed.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // The last frame may have met the condition, so it is tested once more.
        return done();
    }
    static void StepFrame() {
        Platform::SceneManager::Instance().Update(1.0f / 60.0f);
        // Routines step before the web requests, so a routine that polls a request sees one
        // finished in this frame only in the next.
        Platform::RoutineScheduler::Instance().Step(1.0f / 60.0f);
        Platform::WebRequests::Step();
        Platform::SceneManager::Instance().EndOfFrame();
    }
    // Covers the lazy loads and the page download but not the catalogue, which tests wait for
    // through the listener.
    bool StepUntilIdle() {
        return StepUntil([this] { return m_loader->InFlightCount() == 0 && !m_loader->IsPageLoading(); });
    }

    TempDataFolder m_data;
    Tamsel::Serialization::JsonDataSerializer m_serializer;
    Fernlark::Coloring::ColoringLevelPersister m_persister;
    RecordingListener m_listener;
    Fernlark::Coloring::LoadResourcesController* m_loader = nullptr;
};

}  // namespace FernTest
