#pragma once
// Counts a number on a text label from NumberData.m_from to m_to, shown as whole numbers,
// whatever the label showed before.
#include "tween/CTweenBase.h"
#include "tween/NumberData.h"

namespace Tamsel::Tween {

class CTweenNumber : public CTweenBase<TweenNumberData> {
public:
    CTweenNumber(std::string id, TargetType type, Platform::SceneObject& go, NumberData data);
    CTweenNumber(std::string id, TargetType type, Platform::SceneObject& go, NumberData data, LoopData loop);

    void Play() override;

    const NumberData& Record() const { return m_data; }

private:
    NumberData m_data;
};

}  // namespace Tamsel::Tween
