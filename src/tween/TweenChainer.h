#pragma once
// Plays the tween components of its own subtree by id. When the scene starts it registers
// every tween component of the subtree (inactive ones included, each set up) and plays the ids
// of m_playOnAwake; every frame it advances its chainer by the frame time.
// Scene fields: m_tweenerType (TweenerType), m_playOnAwake (list of tween ids). Bindable
// methods for buttons: Play(id), Stop, FastForward, Replay.
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "tween/CTweenChainer.h"
#include "tween/TweenEnums.h"

#include <memory>
#include <string>
#include <vector>

namespace Tamsel::Tween {

class TweenChainer : public Platform::Component {
    FERN_COMPONENT(TweenChainer)
public:
    void Start() override;
    void Update(float dt) override;

    // Plays every registered tween with this id that is not already playing.
    void Play(std::string tweenId);
    void Stop();
    void FastForward();
    // FastForward(), then plays m_playOnAwake again.
    void Replay();

    // The chainer (built on first use: Start, or a call before it).
    CTweenChainer& Chainer();
    const std::vector<std::string>& PlayOnAwake() const { return m_playOnAwake; }

private:
    TweenerType m_tweenerType = TweenerType::Simultaneous;
    std::vector<std::string> m_playOnAwake;
    std::unique_ptr<CTweenChainer> m_tweener;
};

}  // namespace Tamsel::Tween
