#pragma once
// A bin: the object dropped onto it (a collision event whose record matches) moves under the
// bin, shrinks away towards the record's anchor (0.3 s, in-out quad) or plays its own tween of
// the record's id, and is then destroyed (IsDestroyed) until a respawnable brings it back.
#include "pretend/BaseReceiverEv.h"
#include "pretend/IUpdateableComponent.h"
#include "pretend/PtdComponentActive.h"
#include "tween/CTweenChainer.h"
#include "tween/CTweenMove.h"
#include "tween/CTweenScale.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tamsel::Pretend {

class PtdDestroyer : public PtdComponentActive, public IUpdateableComponent {
    FERN_COMPONENT(PtdDestroyer)
public:
    static constexpr float m_destroyTime = 0.3f;
    static constexpr Tween::Easing m_destroyEase = Tween::Easing::InOutQuad;

    PtdDestroyer();
    ~PtdDestroyer() override;

    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void UpdateComponent(float dt) override;
    void Destruct(PtdObject& target, const DestroyerEv& record);

private:
    void OnTargetDestroyed(PtdObject& target, const BaseSenderEv& onDestroyed);

    struct Shrink {
        std::unique_ptr<Tween::CTweenMove> move;
        std::unique_ptr<Tween::CTweenScale> scale;
    };
    std::vector<DestroyerEv> m_destroyEvs;
    std::unique_ptr<Tween::CTweenChainer> m_tweener;
    // One pair of tweens per object ever destroyed here, reused (nothing is created per drop).
    std::map<PtdObject*, Shrink> m_shrinks;
};

}  // namespace Tamsel::Pretend
