#pragma once
// A framework component that receives events. Subclasses follow one receive pattern:
//
//   bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override {
//       PtdComponentActive::OnReceiveEvent(ev, scope);      // activation step
//       if (!IsActive()) return false;
//       if (const auto* r = FirstMatch(m_myEvs, ev, scope)) { act(*r); return true; }
//       return false;
//   }
//
// so one event acts at most once per component, and an activation record and an action record
// that match the same event switch the component on and act in the same delivery.
// The activation state is kept in the owner's record under "active" + ComponentId.
#include "pretend/BaseReceiverEv.h"
#include "pretend/IActiveComponent.h"
#include "pretend/PtdComponentBase.h"

#include <vector>

namespace Tamsel::Pretend {

class PtdComponentActive : public PtdComponentBase, public IActiveComponent {
    FERN_COMPONENT(PtdComponentActive)
public:
    bool IsActive() const override { return m_isActive; }
    void SetIsActive(bool active) override { m_isActive = active; }
    // Sends a sendable event through the game controller; an empty one is dropped.
    void BroadcastEvent(const BaseSenderEv& ev) override;
    // The activation step: the first matching activation record sets IsActive and stores it.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController& gameController) override;
    void Reinit() override;
    void OnLoaded() override;

    void SetInactiveAtStart(bool inactive) { m_isInactive = inactive; }
    void SetActivateEvs(std::vector<ActivatorEv> evs) { m_activateEvs = std::move(evs); }

    // The first record, in array order, that matches the event.
    template <class R>
    static const R* FirstMatch(const std::vector<R>& records, const BaseSenderEv& ev, EventScope scope) {
        for (const R& r : records)
            if (r.Matches(ev, scope, false)) return &r;
        return nullptr;
    }

protected:
    IGameController* GameController() const { return m_gameController; }

private:
    bool m_isInactive = false;
    std::vector<ActivatorEv> m_activateEvs;
    IGameController* m_gameController = nullptr;
    bool m_isActive = true;
};

}  // namespace Tamsel::Pretend
