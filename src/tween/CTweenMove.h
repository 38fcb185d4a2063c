#pragma once
// Moves an element's anchored position through a chain of MoveData segments.
#include "core/RangeData.h"
#include "tween/CTweenBase.h"
#include "tween/MoveData.h"

#include <vector>

namespace Tamsel::Tween {

class CTweenMove : public CTweenBase<TweenMoveData> {
public:
    // Without an id the id is the object's name; without a loop the chain plays once. The
    // single-value forms make one To record without delay.
    CTweenMove(std::string id, Platform::SceneObject& go, Platform::Vec2 pos, float duration, Easing ease, TargetType type);
    // The duration is drawn from `range`.
    CTweenMove(Platform::SceneObject& go, Platform::Vec2 pos, RangeData range, Easing ease, TargetType type);
    CTweenMove(Platform::SceneObject& go, Platform::Vec2 pos, float duration, Easing ease, TargetType type);
    CTweenMove(Platform::SceneObject& go, std::vector<MoveData> moves, TargetType type);
    CTweenMove(TargetType type, Platform::SceneObject& go, MoveData moveData);
    CTweenMove(std::string id, TargetType type, Platform::SceneObject& go, std::vector<MoveData> moveData);
    CTweenMove(std::string id, TargetType type, Platform::SceneObject& go, std::vector<MoveData> moveData, LoopData loop);

    void Play() override;

    const std::vector<MoveData>& Records() const { return m_data; }

private:
    std::vector<MoveData> m_data;
};

}  // namespace Tamsel::Tween
