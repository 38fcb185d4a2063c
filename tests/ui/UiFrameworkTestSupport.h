#pragma once
// Scene pieces for the UI framework tests: a fresh platform per test, a root canvas over a fixed
// screen with a constant scale factor, hit-testable elements, and pointers driven through the
// platform's event system frame by frame.
#include "platform/os/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace UiFrameworkTest {

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetConsoleLevel(Platform::LogLevel::Error);
        Platform::SceneManager::Instance().Reset();
        Platform::EventSystem::Instance().Reset();
        Platform::Input::Reset();
    }
    void TearDown() override {
        Platform::EventSystem::Instance().Reset();
        Platform::SceneManager::Instance().Reset();
    }

    // A root canvas covering a `w` x `h` pixel screen, `factor` pixels per layout unit.
    static Platform::SceneObject* MakeCanvas(float w, float h, float factor) {
        Platform::ElementRect::SetScreenSize({w, h});
        Platform::SceneObject* root = Platform::SceneObject::Create("Canvas");
        root->AddComponent<Platform::Canvas>();
        auto* scaler = root->AddComponent<Platform::CanvasScaler>();
        scaler->SetUiScaleMode(Platform::ScaleMode::ConstantPixelSize);
        scaler->SetConstantScaleFactor(factor);
        Platform::Canvas::LayoutAll({w, h});
        return root;
    }
    // A centred element `size` units large, `centre` units from its parent's centre; with an image
    // it catches touches.
    static Platform::SceneObject* MakeElement(const std::string& name, Platform::SceneObject* parent, Platform::Vec2 centre,
                                              Platform::Vec2 size, bool hittable = true) {
        Platform::SceneObject* o = Platform::SceneObject::Create(name, parent);
        o->Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        o->Rect().SetAnchoredPosition(centre);
        o->Rect().SetSizeDelta(size);
        if (hittable) o->AddComponent<Platform::Image>();
        return o;
    }

    // One pointer (the mouse) through the event system, one call per frame.
    static void Pointer(Platform::Vec2 screen, bool down, bool pressed, bool released) {
        Platform::Input::PointerState p;
        p.id = 0;
        p.position = screen;
        p.down = down;
        p.pressedThisFrame = pressed;
        p.releasedThisFrame = released;
        Platform::EventSystem::Instance().Process({p});
    }
    static void Press(Platform::Vec2 at) { Pointer(at, true, true, false); }
    static void MoveTo(Platform::Vec2 at) { Pointer(at, true, false, false); }
    static void Release(Platform::Vec2 at) { Pointer(at, false, false, true); }

    static void Frame(float dt) {
        Platform::SceneManager::Instance().Update(dt);
        Platform::SceneManager::Instance().EndOfFrame();
    }
};

}  // namespace UiFrameworkTest
