#pragma once
// Markers for looking at the pinch zoom while developing (only with Constants::IsDebugMode): the
// fingers' centre, the pinch anchor and the frame's pivot, each with its numbers as caption.
#include "platform/os/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

namespace Platform {
class Label;
}

namespace Fernlark::Coloring {

class ColoringLevel;

class ColoringPinchDebug : public Platform::Component {
    FERN_COMPONENT(ColoringPinchDebug)
public:
    void InitPinchDebug(ColoringLevel& controller);
    void OnMarkCenter(Platform::Vec2 center, Platform::Vec2 anchor);
    void OnMarkPivot(Platform::Vec2 pivotPos);

private:
    void Place(Platform::SceneObject* mark, Platform::Label* text, Platform::Vec2 fractions);

    Platform::SceneObject* m_centerPinchMark = nullptr;
    Platform::Label* m_centerPinchMarkText = nullptr;
    Platform::SceneObject* m_anchorMark = nullptr;
    Platform::Label* m_anchorMarkText = nullptr;
    Platform::SceneObject* m_pivotMark = nullptr;
    Platform::Label* m_pivotMarkText = nullptr;
    ColoringLevel* m_controller = nullptr;
};

}  // namespace Fernlark::Coloring
