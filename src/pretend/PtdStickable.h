#pragma once
// Sticks the dropped object into the area it hit (a collision event): it moves there
// (centred, or by an offset) and becomes the other object's framework child, saved with the
// area's id ("collider_area"), so a restart puts it back into the same area. Events without
// collision data are ignored.
#include "pretend/IUpdateableComponent.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/TouchRecords.h"
#include "tween/CTweenChainer.h"
#include "tween/CTweenMove.h"

#include <memory>
#include <vector>

namespace Tamsel::Pretend {

class PtdStickable : public PtdComponentActive, public IUpdateableComponent {
    FERN_COMPONENT(PtdStickable)
public:
    static constexpr Tween::Easing m_moveEase = Tween::Easing::OutQuad;
    static constexpr float DefaultDuration = 0.2f;

    PtdStickable();
    ~PtdStickable() override;

    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void UpdateComponent(float dt) override;
    void DoStick(const StickableEv& ev, PtdObject& parent, Platform::SceneObject& parentArea, PtdObject& child,
                 Platform::SceneObject& childArea);
    bool IsSticking() const { return m_tweenMove != nullptr; }

private:
    std::vector<StickableEv> m_stickEvs;
    std::unique_ptr<Tween::CTweenMove> m_tweenMove;
    std::unique_ptr<Tween::CTweenChainer> m_tweener;
    // Moves whose completion already ran, freed on the next step (never inside their callback).
    std::vector<std::unique_ptr<Tween::CTweenMove>> m_done;
};

}  // namespace Tamsel::Pretend
