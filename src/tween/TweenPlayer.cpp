/*
 * Runs queued chunks while letting their callbacks change the queue or destroy the player. Methods
 * that call into a chunk first take a watch on m_life and check it before touching a member again.
 */
#include "tween/TweenPlayer.h"

#include <algorithm>

namespace Tamsel::Tween {

void TweenPlayer::Add(std::unique_ptr<TweenChunk> chunk) {
    if (!chunk) return;
    LifeToken::Watch watch(m_life);
    chunk->Start();
    // If the player is gone, the local pointer still owns the chunk and frees it on return.
    if (!watch.Alive()) return;
    m_chunks.push_back({std::move(chunk), m_nextSerial++});
}

bool TweenPlayer::UpdateContainer(float dt) {
    LifeToken::Watch watch(m_life);
    std::size_t i = 0;
    while (i < m_chunks.size()) {
        const std::uint64_t serial = m_chunks[i].serial;
        const bool running = m_chunks[i].chunk->UpdateChunk(dt);
        if (!watch.Alive()) return false;
        // The index alone is not enough: if entry 0 is removed while entry 1 updates, place 1
        // holds a different chunk.
        if (i >= m_chunks.size() || m_chunks[i].serial != serial) {
            // A callback changed the queue: find the chunk again, or go on from the same place
            // when it has been removed meanwhile.
            auto it = std::find_if(m_chunks.begin(), m_chunks.end(), [&](const Entry& e) { return e.serial == serial; });
            if (it == m_chunks.end()) continue;
            i = static_cast<std::size_t>(it - m_chunks.begin());
        }
        if (running) {
            // The first chunk still running holds back those behind it.
            if (m_type == TweenerType::StepByStep) break;
            ++i;
        } else {
            m_chunks.erase(m_chunks.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return !m_chunks.empty();
}

void TweenPlayer::FastForward() {
    LifeToken::Watch watch(m_life);
    while (!m_chunks.empty()) {
        // Taken out of the queue before the call, so code that reaches the player meanwhile no
        // longer finds this chunk there.
        std::unique_ptr<TweenChunk> chunk = std::move(m_chunks.front().chunk);
        m_chunks.erase(m_chunks.begin());
        chunk->FastForward();
        if (!watch.Alive()) return;
    }
}

void TweenPlayer::Stop() {
    LifeToken::Watch watch(m_life);
    while (!m_chunks.empty()) {
        std::unique_ptr<TweenChunk> chunk = std::move(m_chunks.front().chunk);
        m_chunks.erase(m_chunks.begin());
        chunk->Stop();
        if (!watch.Alive()) return;
    }
}

// Chunks stay queued even if this stops their last tween; UpdateContainer erases one when its
// update returns false.
void TweenPlayer::Remove(std::string_view tweenId) {
    LifeToken::Watch watch(m_life);
    for (std::size_t i = 0; i < m_chunks.size(); ++i) {
        m_chunks[i].chunk->Stop(tweenId);
        if (!watch.Alive()) return;
    }
}

}  // namespace Tamsel::Tween
