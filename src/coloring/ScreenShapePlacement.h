#pragma once
// Places an element for the window's shape: the scene gives its portrait placement; when the
// screen's width / height is at least m_landscapeFromRatio the element takes m_landscape instead
// (anchors, position, size and scale), so that a landscape window uses its width (the pickers
// beside the page rather than below it). Decided at creation, before the scene's controllers
// start, and again whenever the window crosses between the shapes.
#include "platform/os/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodecs.h"
#include "platform/scene/TypeInfo.h"

namespace Fernlark::Coloring {

class ScreenShapePlacement : public Platform::Component {
    FERN_COMPONENT(ScreenShapePlacement)
public:
    struct Placement {
        FERN_RECORD(Placement)
        Platform::Vec2 m_anchorMin{0.5f, 0.5f};
        Platform::Vec2 m_anchorMax{0.5f, 0.5f};
        Platform::Vec2 m_pos{0, 0};
        Platform::Vec2 m_size{100, 100};
        Platform::Vec2 m_scale{1, 1};
    };

    void Awake() override;
    void Update(float dt) override;
    static bool IsLandscape(Platform::Vec2 screen, float fromRatio);
    bool AppliedLandscape() const { return m_applied == Shape::Landscape; }

private:
    enum class Shape { None, Portrait, Landscape };
    void Apply();
    static Placement Capture(const Platform::ElementRect& rect);
    static void Put(Platform::ElementRect& rect, const Placement& p);

    Placement m_landscape;
    float m_landscapeFromRatio = 1.0f;
    Placement m_portrait;
    Shape m_applied = Shape::None;
};

}  // namespace Fernlark::Coloring
