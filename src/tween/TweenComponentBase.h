#pragma once
// What the tween components of scene files share: the id and other-target record, the target
// kind, the loop settings, and the code-built tween (TTween) that Setup() makes from them.
// Every ITween operation forwards to that tween.
//
// Setup() builds the tween for m_otherTarget when set, else for the component's own object. If
// the other target was set but has been destroyed, nothing is built (logged) and the component
// stays idle. Play() before Setup() sets up first; the other operations do nothing until then.
#include "platform/os/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "tween/ITween.h"
#include "tween/LoopData.h"
#include "tween/TweenCommonData.h"
#include "tween/TweenEnums.h"

#include <memory>

namespace Tamsel::Tween {

template <class TTween>
class TweenComponentBase : public Platform::Component, public ITween {
public:
    const std::string& TweenId() const override { return m_tweenData.m_id; }
    bool IsPlaying() const override { return m_tween && m_tween->IsPlaying(); }
    void Setup() override {
        m_tween.reset();
        Platform::SceneObject* target = TargetObject();
        if (!target) return;
        m_tween = Build(*target);
    }
    void Play() override {
        if (!m_tween) Setup();
        if (m_tween) m_tween->Play();
    }
    void Stop() override {
        if (m_tween) m_tween->Stop();
    }
    void FastForward() override {
        if (m_tween) m_tween->FastForward();
    }
    bool UpdateTween(float dt) override { return m_tween && m_tween->UpdateTween(dt); }

    // The tween built by Setup(), or nullptr.
    TTween* BuiltTween() const { return m_tween.get(); }
    TargetType Type() const { return m_type; }
    const TweenCommonData& CommonData() const { return m_tweenData; }
    const LoopData& GetLoopData() const { return m_loopData; }

protected:
    virtual std::unique_ptr<TTween> Build(Platform::SceneObject& target) = 0;

    Platform::SceneObject* TargetObject() {
        if (m_tweenData.m_otherTarget.IsGone()) {
            Platform::Log::Warning("tween \"" + m_tweenData.m_id + "\" on " + GetSceneObject().Path() +
                                   ": its other target has been destroyed; nothing to animate");
            return nullptr;
        }
        if (Platform::SceneObject* other = m_tweenData.m_otherTarget.Get()) return other;
        return &GetSceneObject();
    }

    TweenCommonData m_tweenData;
    TargetType m_type = TargetType::Image;
    LoopData m_loopData;
    std::unique_ptr<TTween> m_tween;
};

}  // namespace Tamsel::Tween
