#pragma once
// Shared set-up of the tween tests: a fresh scene manager, the ui and tween components
// registered, an asset folder of the test's own (scene and template files, pictures with a
// resource index) in a temp dir, and a log capture.
#include "platform/os/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Platform {
// Readable values in test failure messages.
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Color& c, std::ostream* os) { *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")"; }
}  // namespace Platform

namespace TweenTests {

using LogLines = FernTest::LogCapture;

class TweenSceneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes "<assets>/<resource>.json", e.g. WriteAsset("scenes/Prompt", json).
    void WriteAsset(const std::string& resource, const std::string& text);
    // Writes solid-colour PNG pictures "pictures/<name>" of the given sizes and a resource index
    // naming them, then points the app's resources at the folder.
    void WritePictures(const std::vector<std::pair<std::string, std::pair<int, int>>>& pictures);
    void LoadNow(const std::string& scene);
    // One frame as the frame loop runs it: updates, routines, end of frame.
    void Frame(float dt);
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) Frame(dt);
    }
    Platform::SceneManager& Scenes() { return Platform::SceneManager::Instance(); }
    // A root object of the active scene with an element rectangle of its own.
    Platform::SceneObject* MakeObject(const std::string& name, Platform::SceneObject* parent = nullptr) {
        return Platform::SceneObject::Create(name, parent);
    }

    std::filesystem::path m_dir;
    std::optional<FernTest::TempDir> m_temp;   // owns m_dir
    LogLines m_log;
};

}  // namespace TweenTests
