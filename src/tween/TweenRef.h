#pragma once
// A non-owning reference to an ITween that reports "gone" once the tween was destroyed, when
// the tween is a Platform::Object (code-built tweens and tween components are). Other ITween
// implementations are taken to outlive the groups that hold them.
#include "platform/scene/Object.h"
#include "tween/ITween.h"

namespace Tamsel::Tween {

class TweenRef {
public:
    explicit TweenRef(ITween& tween)
        : m_tween(&tween), m_life(dynamic_cast<Platform::Object*>(&tween)), m_tracked(m_life.Id() != 0) {}

    // The tween, or nullptr once it has been destroyed.
    ITween* Get() const {
        if (m_tracked && !m_life.Get()) return nullptr;
        return m_tween;
    }
    bool Refers(const ITween& tween) const { return m_tween == &tween && Get() != nullptr; }
    bool operator==(const TweenRef& o) const { return m_tween == o.m_tween && m_life == o.m_life; }

private:
    ITween* m_tween;
    Platform::Handle<Platform::Object> m_life;
    bool m_tracked;
};

}  // namespace Tamsel::Tween
