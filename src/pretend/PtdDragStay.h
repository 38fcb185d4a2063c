#pragma once
// Rubbing: while the object is dragged over m_target, each run of the target's tween
// m_onCollidingTweenId counts one contact, up to m_maxCount (events per count and at the max).
#include "pretend/PtdDraggable.h"

namespace Tamsel::Pretend {

class PtdDragStay : public PtdDraggable {
    FERN_COMPONENT(PtdDragStay)
public:
    void OnSwiping(const UI::SwipeEventData& ev) override;
    int Counter() const { return m_counter; }

private:
    PtdObject* m_target = nullptr;
    std::string m_onCollidingTweenId;
    int m_maxCount = 1;
    bool m_hasExceedMaxEv = false;
    BaseSenderEv m_onExceedMaxEv;
    bool m_hasCounterEv = false;
    BaseSenderEv m_onIncrementedEv;
    int m_counter = 0;
};

}  // namespace Tamsel::Pretend
