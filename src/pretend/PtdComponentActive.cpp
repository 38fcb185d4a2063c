/*
 * Gives event-receiving components their on/off state and their way to send events. InitComponent
 * must come before OnLoaded, since it resets the state from the scene's m_isInactive and OnLoaded
 * then applies a saved value over it. Events can change the state later, and each such change is
 * written to the owner's data.
 */
#include "pretend/PtdComponentActive.h"

#include "platform/scene/FieldTable.h"
#include "pretend/IGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/SaveKeys.h"

namespace Tamsel::Pretend {

void PtdComponentActive::Describe(Platform::TypeBuilder<PtdComponentActive>& t) {
    t.Base<PtdComponentBase>();
    t.Field("m_isInactive", &PtdComponentActive::m_isInactive);
    t.Field("m_activateEvs", &PtdComponentActive::m_activateEvs);
}

void PtdComponentActive::InitComponent(Core::ISceneStarter*, IGameController& gameController) {
    m_gameController = &gameController;
    m_isActive = !m_isInactive;
}

// Goes back to the scene's starting state without touching the saved value.
void PtdComponentActive::Reinit() { m_isActive = !m_isInactive; }

void PtdComponentActive::OnLoaded() {
    if (!Owner()) return;
    std::int32_t value = 0;
    // With no saved value the state from InitComponent stays; a saved number other than 1 means
    // inactive.
    if (Owner()->ObjectData().TryGetInt(SaveKeys::IsActive + ComponentId(), value)) m_isActive = value == 1;
}

bool PtdComponentActive::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    const ActivatorEv* record = FirstMatch(m_activateEvs, ev, scope);
    if (!record) return false;
    m_isActive = record->m_flag;
    if (Owner()) Owner()->ObjectData().InsertPair(KVData(SaveKeys::IsActive + ComponentId(), m_isActive ? "1" : "0"));
    return true;
}

void PtdComponentActive::BroadcastEvent(const BaseSenderEv& ev) {
    if (!ev.IsSendable() || !m_gameController || !Owner()) return;
    m_gameController->BroadcastEvent(*Owner(), ev);
}

}  // namespace Tamsel::Pretend
