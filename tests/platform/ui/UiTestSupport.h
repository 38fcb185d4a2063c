#pragma once
// Small scene-building helpers for the interface tests: a root canvas over a fixed screen with
// a constant scale factor, and elements placed by centre and size in canvas units.
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"

#include <string>

namespace UiTest {

using namespace Platform;

// Screen of `w` x `h` pixels; a root canvas with a constant factor.
inline SceneObject* MakeCanvas(float w, float h, float factor = 1.0f, int sortOrder = 0, const std::string& name = "Canvas") {
    ElementRect::SetScreenSize({w, h});
    SceneObject* root = SceneObject::Create(name);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortOrder(sortOrder);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ConstantPixelSize);
    scaler->SetConstantScaleFactor(factor);
    Canvas::LayoutAll({w, h});
    return root;
}

// An element whose centre sits `centre` units from its parent's centre.
inline SceneObject* MakeElement(const std::string& name, SceneObject* parent, Vec2 centre, Vec2 size) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    o->Rect().SetPivot({0.5f, 0.5f});
    o->Rect().SetAnchoredPosition(centre);
    o->Rect().SetSizeDelta(size);
    return o;
}

inline Image* MakeImage(const std::string& name, SceneObject* parent, Vec2 centre, Vec2 size, Color color = Color::White()) {
    SceneObject* o = MakeElement(name, parent, centre, size);
    auto* img = o->AddComponent<Image>();
    img->SetColor(color);
    return img;
}

// Fresh platform state for each test.
inline void ResetAll() {
    SceneManager::Instance().Reset();
    EventSystem::Instance().Reset();
    Input::Reset();
}

}  // namespace UiTest
