#pragma once
// A tween of one value kind T on one element: the element's adapter, the value object the
// segments write into, and the lerper while playing.
//
// UpdateTween(dt) advances the chain and applies the values to the element; when the chain is
// over it applies the exact end values, drops the lerper and returns false. Play applies nothing
// until the first update. A paused tween stays playing without progress until resumed.
//
// A tween without an adapter (an unsupported target kind, or a missing image or label; the
// factory logged why) never plays, and neither does one given no segments: a group waiting on
// it finishes at once.
#include "platform/os/Log.h"
#include "tween/ITweenTarget.h"
#include "tween/LoopData.h"
#include "tween/TweenLerpData.h"
#include "tween/TweenLerper.h"
#include "tween/TweenTargetFactory.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tamsel::Tween {

template <class T>
class CTween {
public:
    // Target made by TweenTargetFactory<T> for `go`.
    CTween(TargetType type, Platform::SceneObject& go, std::string id)
        : m_ownedTarget(TweenTargetFactory<T>::Create(type, go)), m_target(m_ownedTarget.get()), m_id(std::move(id)) {}
    // `target` outlives the tween.
    CTween(ITweenTarget<T>& target, std::string id) : m_target(&target), m_id(std::move(id)) {}
    // These three start playing at once.
    CTween(ITweenTarget<T>& target, std::vector<TweenLerpData> lerpData, LoopData loopData) : m_target(&target) {
        Play(std::move(lerpData), loopData);
    }
    CTween(ITweenTarget<T>& target, std::vector<TweenLerpData> lerpData)
        : CTween(target, std::move(lerpData), LoopData()) {}
    CTween(ITweenTarget<T>& target, TweenLerpData lerpData)
        : CTween(target, std::vector<TweenLerpData>{std::move(lerpData)}, LoopData()) {}

    // The lerper points into this object.
    CTween(const CTween&) = delete;
    CTween& operator=(const CTween&) = delete;

    void Play(std::vector<TweenLerpData> lerpData, LoopData loopData) {
        m_lerper.reset();
        if (!m_target) return;
        if (lerpData.empty()) {
            Platform::Log::Warning("tween \"" + m_id + "\": no segments to play");
            return;
        }
        m_lerper.emplace(m_values, std::move(lerpData), loopData);
    }
    void Play(TweenLerpData lerpData, LoopData loopData) {
        Play(std::vector<TweenLerpData>{std::move(lerpData)}, loopData);
    }

    void Pause() { m_isPaused = true; }
    void Resume() { m_isPaused = false; }
    bool IsPaused() const { return m_isPaused; }
    // Drops the lerper; the element keeps its current state.
    void Stop() { m_lerper.reset(); }
    // The last segment's end values at once; no callback.
    void FastForward() {
        if (!m_lerper) return;
        m_lerper->FastForward();
        SetValues();
        m_lerper.reset();
    }

    bool UpdateTween(float dt) {
        if (!m_lerper) return false;
        if (m_isPaused) return true;
        if (m_lerper->Lerping(dt)) {
            SetValues();
            return true;
        }
        m_lerper->SetDone();
        SetValues();
        m_lerper.reset();
        return false;
    }

    // Applies the current values to the element.
    void SetValues() {
        if (m_target) m_target->SetTargetData(m_values);
    }
    // Stores `values` as the current values and applies them at once.
    void SetValues(std::vector<float> values) {
        m_values.TargetData = std::move(values);
        SetValues();
    }
    // The element's current values (read through the adapter).
    std::vector<float> Values() {
        if (m_target) m_target->GetTargetData(m_values);
        return m_values.TargetData;
    }

    const std::string& Id() const { return m_id; }
    void SetId(std::string id) { m_id = std::move(id); }
    bool IsPlaying() const { return m_lerper.has_value(); }
    bool HasTarget() const { return m_target != nullptr; }
    // The value object the segments write into (its CurIdx is the segment being played).
    const T& Data() const { return m_values; }

private:
    std::unique_ptr<ITweenTarget<T>> m_ownedTarget;
    ITweenTarget<T>* m_target = nullptr;
    T m_values;
    std::optional<TweenLerper> m_lerper;
    bool m_isPaused = false;
    std::string m_id;
};

}  // namespace Tamsel::Tween
