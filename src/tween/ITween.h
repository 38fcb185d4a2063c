#pragma once
// What groups and chainers drive: a tween with an id that can be set up, played, stopped,
// snapped to its end and advanced by the frame time. Code-built tweens (CTweenBase) and the
// tween components of scene files both implement it.
//
// Implementations that are also Platform::Object (every CTweenBase and every tween component)
// are held by TweenChunk and CTweenChainer through a handle, so destroying one while a group
// still lists it is safe: the group skips it from then on.
#include <functional>
#include <string>

namespace Tamsel::Tween {

// Runs when a tween or a group of tweens has finished.
using OnCompleteCallback = std::function<void()>;

class ITween {
public:
    virtual ~ITween() = default;
    virtual const std::string& TweenId() const = 0;
    virtual bool IsPlaying() const = 0;
    // Builds what the tween needs; called before anything else (CTweenChainer::Add calls it).
    virtual void Setup() = 0;
    // Captures the start values from the element and starts from the beginning.
    virtual void Play() = 0;
    // Stops where it is; the element keeps its current state. No callback.
    virtual void Stop() = 0;
    // Jumps to the end values; no callback.
    virtual void FastForward() = 0;
    // Advances by dt seconds; true while playing.
    virtual bool UpdateTween(float dt) = 0;
};

}  // namespace Tamsel::Tween
