#pragma once
// One segment of a tween: values moving from a start array to an end array with an easing,
// after a delay, over a duration (both drawn from the segment's TimeData ranges).
//
// A segment spends the update in which its delay runs out starting its duration; that update
// does not interpolate (the element shows the start values). With no delay this is the first
// update. The update in which the duration runs out ends the segment without interpolating; the
// owner then sets the exact end values (Done).
#include "core/Timer.h"
#include "platform/os/Types.h"
#include "tween/TweenData.h"

#include <optional>
#include <vector>

namespace Tamsel::Tween {

class TweenLerpData {
public:
    TweenLerpData(std::vector<float> start, std::vector<float> end, const TweenData& tweenData);
    // To, Linear.
    TweenLerpData(std::vector<float> start, std::vector<float> end, float duration, float delay);
    TweenLerpData(Platform::Vec2 start, Platform::Vec2 end, float duration, float delay);
    TweenLerpData(float start, float end, const TweenData& tweenData);
    TweenLerpData(float start, float end, const TimeData& timeData);
    TweenLerpData(float start, float end, float duration, float delay);

    void Init(std::vector<float> start, std::vector<float> end, const TweenData& tweenData);

    // Values back to the start, a fresh delay drawn, no interpolation running.
    void Replay();
    // Advances by dt; false once the segment is over (see the class comment).
    bool Lerping(float dt);
    // Values = start + clamp01(ease(percentage)) x (end - start), written in place.
    void Lerp(float percentage);
    // Stops both timers and sets the values to the end.
    void Done();
    // Exchanges start and end (a yoyo loop plays the chain backwards).
    void Swap();
    void SetValues(std::vector<float> newValues) { m_values = std::move(newValues); }
    const std::vector<float>& Values() const { return m_values; }

    const std::vector<float>& Start() const { return m_start; }
    const std::vector<float>& End() const { return m_end; }
    const TweenData& Data() const { return m_tweenData; }

private:
    std::vector<float> m_start;
    std::vector<float> m_end;
    TweenData m_tweenData;
    std::optional<Chrono::Timer> m_lerpTimer;
    std::optional<Chrono::Timer> m_delayTimer;
    std::vector<float> m_values;
};

}  // namespace Tamsel::Tween
