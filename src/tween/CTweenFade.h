#pragma once
// Fades an element (image or label alpha, or group opacity) through a chain of FadeData
// segments. With m_shouldFlipOnStart, Play first writes alpha 0 when the last record's alpha is
// at least 1, else 1: a fade-in starts from invisible, a fade-out from opaque. On a group target
// that also makes it ignore touches until it is fully opaque again.
#include "tween/CTweenBase.h"
#include "tween/FadeData.h"

#include <vector>

namespace Tamsel::Tween {

class CTweenFade : public CTweenBase<TweenFadeData> {
public:
    // Without an id the id is the object's name; without a loop the chain plays once.
    // Linear, no delay.
    CTweenFade(Platform::SceneObject& go, float alpha, float duration, TargetType type, bool shouldFlipOnStart);
    CTweenFade(Platform::SceneObject& go, float alpha, float duration, float delay, Easing ease, TargetType type);
    CTweenFade(TargetType type, Platform::SceneObject& go, FadeData fadeData);
    CTweenFade(std::string id, TargetType type, Platform::SceneObject& go, std::vector<FadeData> fadeData,
               bool shouldFlipOnStart);
    CTweenFade(TargetType type, Platform::SceneObject& go, std::vector<FadeData> fadeData, bool shouldFlipOnStart);
    CTweenFade(std::string id, TargetType type, Platform::SceneObject& go, std::vector<FadeData> fadeData,
               LoopData loopData, bool shouldFlipOnStart);

    // Replaces the records, the loop and the flip setting.
    void Init(std::vector<FadeData> fadeData, LoopData loopData, bool flipOnStart);

    void Play() override;

    const std::vector<FadeData>& Records() const { return m_data; }
    bool ShouldFlipOnStart() const { return m_shouldFlipOnStart; }

private:
    std::vector<FadeData> m_data;
    bool m_shouldFlipOnStart = false;
};

}  // namespace Tamsel::Tween
