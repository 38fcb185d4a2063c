#pragma once
// A frame-by-frame picture animation configured in a scene: one segment per clip, lasting the
// clip's m_duration; every update shows the current clip's picture on the image element (sized
// to fit m_maxSize when that is above 0, placed at m_clipPositions[i] when there is one). With
// Yoyo the clips run backwards on the way back; with Restart the animation starts again from the
// first clip. A frame stays visible for its duration plus the one update each segment spends
// leaving its delay.
// Scene fields: m_tweenData (m_id, m_otherTarget), m_clips, m_clipPositions, m_loopData.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"
#include "tween/CTween.h"
#include "tween/ITween.h"
#include "tween/ITweenTarget.h"
#include "tween/LoopData.h"
#include "tween/SpriteAnimData.h"
#include "tween/TweenCommonData.h"

#include <memory>
#include <vector>

namespace Tamsel::Tween {

class TweenSpriteAnim : public Platform::Component, public ITween, public ITweenTarget<TweenAnimData> {
    FERN_COMPONENT(TweenSpriteAnim)
public:
    const std::string& TweenId() const override { return m_tweenData.m_id; }
    bool IsPlaying() const override { return m_tween && m_tween->IsPlaying(); }
    // Finds the image of the target object and builds the tween over this component.
    void Setup() override;
    // Needs at least one clip (without one it logs and stays idle).
    void Play() override;
    void Stop() override;
    void FastForward() override;
    bool UpdateTween(float dt) override { return m_tween && m_tween->UpdateTween(dt); }
    // Stop(), then Play().
    void Replay();

    TweenAnimData& GetTargetData(TweenAnimData& data) override;
    // Shows the clip of the segment being played.
    void SetTargetData(const TweenAnimData& data) override;

    const std::vector<SpriteAnimData>& Clips() const { return m_clips; }

private:
    TweenCommonData m_tweenData;
    std::vector<SpriteAnimData> m_clips;
    std::vector<Platform::Vec2> m_clipPositions;
    LoopData m_loopData;

    std::unique_ptr<CTween<TweenAnimData>> m_tween;
    Platform::Handle<Platform::Image> m_image;
};

}  // namespace Tamsel::Tween
