#pragma once
// Where a scene file puts an element on screen, worked out from the file itself and the canvas
// scaler's rule, independently of the app's own layout code: the end-to-end tests compare the
// app's screenshots with this.
#include "platform/os/Types.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Fernlark::E2E {

class SceneLayout {
public:
    // Reads "<assetSourceDir>/scenes/<scene>.json"; the root canvas is the root object named
    // `canvasName` and its CanvasScaler gives the reference resolution and match factor.
    SceneLayout(const std::string& sceneFile, const std::string& canvasName, Platform::Vec2 screen);

    // Screen pixels per layout unit (match width or height, log2 blend).
    float Factor() const { return m_factor; }
    // Screen position (pixels, origin bottom-left) of a point of a direct child of the canvas,
    // given as a fraction of the child's own rectangle ((0.5, 0.5) = its centre). The child's
    // anchors must not be split (anchorMin == anchorMax).
    Platform::Vec2 ChildPoint(const std::string& childName, Platform::Vec2 fraction) const;
    Platform::Vec2 ChildSize(const std::string& childName) const;   // in layout units

    const nlohmann::json& Child(const std::string& childName) const;

private:
    nlohmann::json m_scene;
    const nlohmann::json* m_canvas = nullptr;
    Platform::Vec2 m_screen;
    float m_factor = 1.0f;
};

}  // namespace Fernlark::E2E
