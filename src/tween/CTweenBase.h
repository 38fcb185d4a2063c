#pragma once
// The ITween that callers hold for a code-built tween: a CTween with loop settings and a
// completion callback. The concrete tweens (CTweenMove, CTweenFade, ...) turn their records into
// segments in Play().
//
// UpdateTween returns true while playing; otherwise it runs the completion callback, when set,
// and returns false. It does so on every such call: an owner that keeps updating a finished
// tween (as a TweenChunk does until all its members are done) runs the callback each time.
//
// Every tween is a Platform::Object, so groups hold it through a handle (see TweenRef).
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"
#include "tween/CTween.h"
#include "tween/ITween.h"
#include "tween/LoopData.h"

#include <string>

namespace Tamsel::Tween {

template <class T>
class CTweenBase : public ITween, public Platform::Object {
public:
    CTweenBase(std::string id, TargetType type, Platform::SceneObject& go) : m_tween(type, go, std::move(id)) {}
    CTweenBase(std::string id, TargetType type, Platform::SceneObject& go, LoopData loop)
        : m_tween(type, go, std::move(id)), m_loop(loop) {}

    const std::string& TweenId() const override { return m_tween.Id(); }
    bool IsPlaying() const override { return m_tween.IsPlaying(); }
    void Setup() override {}
    void Stop() override { m_tween.Stop(); }
    void FastForward() override { m_tween.FastForward(); }
    bool UpdateTween(float dt) override {
        if (m_tween.UpdateTween(dt)) return true;
        if (m_callback) {
            // The callback runs from a local, so it may drop this tween (and with it m_callback);
            // it is put back afterwards unless it set a new one or the tween is gone.
            const Platform::Handle<Platform::Object> self(this);
            OnCompleteCallback callback = std::move(m_callback);
            m_callback = nullptr;
            callback();
            if (self && !m_callback) m_callback = std::move(callback);
        }
        return false;
    }
    void Play() override {}

    CTweenBase& SetLoop(LoopData data) {
        m_loop = data;
        return *this;
    }
    CTweenBase& SetLoop(std::int32_t count, Loop loop) { return SetLoop(LoopData(count, loop)); }
    CTweenBase& SetCompleteCallback(OnCompleteCallback callback) {
        m_callback = std::move(callback);
        return *this;
    }
    // Play(), then the tween itself.
    CTweenBase& Start() {
        Play();
        return *this;
    }

    void Pause() { m_tween.Pause(); }
    void Resume() { m_tween.Resume(); }
    const LoopData& GetLoop() const { return m_loop; }
    CTween<T>& Tween() { return m_tween; }
    const CTween<T>& Tween() const { return m_tween; }

protected:
    CTween<T> m_tween;
    LoopData m_loop;
    OnCompleteCallback m_callback;
};

}  // namespace Tamsel::Tween
