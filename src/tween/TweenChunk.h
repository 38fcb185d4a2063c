#pragma once
// Tweens started together that finish together, with one completion callback.
//
// UpdateChunk advances every member (also those that finished earlier, so a finished code tween
// runs its own callback again on each such update) and, once none is playing any more, runs the
// chunk's callback and reports the end. Members are held through TweenRef: a destroyed tween is
// skipped. The order in which members are updated is the order they were given (not a promise).
#include "tween/ITween.h"
#include "tween/LifeToken.h"
#include "tween/TweenRef.h"

#include <string_view>
#include <vector>

namespace Tamsel::Tween {

class TweenChunk {
public:
    // Duplicates (and null pointers) are dropped.
    TweenChunk(const std::vector<ITween*>& tweens, OnCompleteCallback callback);
    TweenChunk(const TweenChunk&) = delete;
    TweenChunk& operator=(const TweenChunk&) = delete;

    // Play() on every member.
    void Start();
    void FastForward();
    void Stop();
    // Stops every member with this id (letter case ignored) and removes it from the chunk. A
    // chunk left empty finishes on its next update and runs its callback then.
    void Stop(std::string_view tweenId);
    // True while any member is playing; runs the callback on the update that finds none.
    bool UpdateChunk(float dt);

    std::size_t Count() const { return m_tweens.size(); }
    bool Contains(const ITween& tween) const;

private:
    std::vector<TweenRef> m_tweens;
    OnCompleteCallback m_callback;
    LifeToken m_life;
};

}  // namespace Tamsel::Tween
