#pragma once
// A queue of TweenChunks, oldest first, run side by side (Simultaneous) or one after another
// (StepByStep).
//
// Add starts the chunk's tweens at once, so every tween of a step-by-step queue takes its start
// values when it is added; later chunks then wait (not advancing) until the ones before them
// are gone. A chunk that finishes is removed and the next one is updated in the same call with
// the same dt. Completion callbacks run inside UpdateContainer and may add chunks (reached in
// the same call when it has not yet passed their place), clear the queue, or destroy the player
// itself: the update notices and stops touching what is gone.
#include "tween/LifeToken.h"
#include "tween/TweenChunk.h"
#include "tween/TweenEnums.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Tamsel::Tween {

class TweenPlayer {
public:
    explicit TweenPlayer(TweenerType type) : m_type(type) {}
    TweenPlayer(const TweenPlayer&) = delete;
    TweenPlayer& operator=(const TweenPlayer&) = delete;

    std::size_t Count() const { return m_chunks.size(); }
    TweenerType Type() const { return m_type; }

    // Starts the chunk's tweens, then queues it.
    void Add(std::unique_ptr<TweenChunk> chunk);
    // Advances the chunks; true while any remains.
    bool UpdateContainer(float dt);
    // Every chunk snapped to its end (or stopped) and removed; no callback runs.
    void FastForward();
    void Stop();
    // Stops the tweens with this id in every chunk (see TweenChunk::Stop).
    void Remove(std::string_view tweenId);
    // Empties the queue without touching the tweens.
    void Clear() { m_chunks.clear(); }

private:
    struct Entry {
        std::unique_ptr<TweenChunk> chunk;
        std::uint64_t serial = 0;   // tells a chunk from a new one at a reused address
    };
    std::vector<Entry> m_chunks;
    TweenerType m_type;
    std::uint64_t m_nextSerial = 1;
    LifeToken m_life;
};

}  // namespace Tamsel::Tween
