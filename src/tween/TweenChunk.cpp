#include "tween/TweenChunk.h"

#include "core/StringExt.h"

#include <algorithm>

namespace Tamsel::Tween {

TweenChunk::TweenChunk(const std::vector<ITween*>& tweens, OnCompleteCallback callback)
    : m_callback(std::move(callback)) {
    m_tweens.reserve(tweens.size());
    for (ITween* t : tweens) {
        if (!t) continue;
        TweenRef ref(*t);
        if (std::find(m_tweens.begin(), m_tweens.end(), ref) == m_tweens.end()) m_tweens.push_back(ref);
    }
}

bool TweenChunk::Contains(const ITween& tween) const {
    return std::any_of(m_tweens.begin(), m_tweens.end(), [&](const TweenRef& r) { return r.Refers(tween); });
}

// The loops below index afresh on every step and check the watch after each call: a member's
// Play or callback may stop members of this chunk or destroy the chunk itself.
void TweenChunk::Start() {
    LifeToken::Watch watch(m_life);
    for (std::size_t i = 0; i < m_tweens.size(); ++i) {
        if (ITween* t = m_tweens[i].Get()) t->Play();
        if (!watch.Alive()) return;
    }
}

void TweenChunk::FastForward() {
    LifeToken::Watch watch(m_life);
    for (std::size_t i = 0; i < m_tweens.size(); ++i) {
        if (ITween* t = m_tweens[i].Get()) t->FastForward();
        if (!watch.Alive()) return;
    }
}

void TweenChunk::Stop() {
    LifeToken::Watch watch(m_life);
    for (std::size_t i = 0; i < m_tweens.size(); ++i) {
        if (ITween* t = m_tweens[i].Get()) t->Stop();
        if (!watch.Alive()) return;
    }
}

void TweenChunk::Stop(std::string_view tweenId) {
    std::vector<ITween*> matching;
    for (const TweenRef& ref : m_tweens)
        if (ITween* t = ref.Get(); t && StringExt::IsEqual(t->TweenId(), tweenId)) matching.push_back(t);
    LifeToken::Watch watch(m_life);
    for (ITween* t : matching) {
        // Removed first: a stopped tween must not be found here again by a re-entrant call.
        auto it = std::find_if(m_tweens.begin(), m_tweens.end(), [&](const TweenRef& r) { return r.Refers(*t); });
        if (it == m_tweens.end()) continue;
        m_tweens.erase(it);
        t->Stop();
        if (!watch.Alive()) return;
    }
}

bool TweenChunk::UpdateChunk(float dt) {
    LifeToken::Watch watch(m_life);
    bool anyPlaying = false;
    for (std::size_t i = 0; i < m_tweens.size(); ++i) {
        ITween* t = m_tweens[i].Get();
        if (!t) continue;
        const bool playing = t->UpdateTween(dt);
        if (!watch.Alive()) return false;
        anyPlaying = anyPlaying || playing;
    }
    if (anyPlaying) return true;
    if (m_callback) {
        // A copy runs, so the callback may drop whatever owns this chunk.
        const OnCompleteCallback callback = m_callback;
        callback();
    }
    return false;
}

}  // namespace Tamsel::Tween
