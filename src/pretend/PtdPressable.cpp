/*
 * Turns the press gestures of the owning object into start, exceed and release events.
 * InitComponent hooks three callbacks to the owner's gesture handler, and m_timer then carries the
 * hold time between them. An empty m_timer after that means the additive exceed is spent.
 */
#include "pretend/PtdPressable.h"

#include "platform/scene/FieldTable.h"
#include "pretend/PtdObject.h"

namespace Tamsel::Pretend {

void PtdPressable::Describe(Platform::TypeBuilder<PtdPressable>& t) {
    t.Base<PtdComponentActive>();
    t.Field("m_duration", &PtdPressable::m_duration);
    t.Field("m_hasStartPressEv", &PtdPressable::m_hasStartPressEv);
    t.Field("m_startPressEv", &PtdPressable::m_startPressEv);
    t.Field("m_hasReleaseEv", &PtdPressable::m_hasReleaseEv);
    t.Field("m_releaseEv", &PtdPressable::m_releaseEv);
    t.Field("m_hasExceedEv", &PtdPressable::m_hasExceedEv);
    t.Field("m_exceedDurationEv", &PtdPressable::m_exceedDurationEv);
    t.Field("m_tapArea", &PtdPressable::m_tapArea);
    t.Field("m_isAdditive", &PtdPressable::m_isAdditive);
}

void PtdPressable::InitComponent(Core::ISceneStarter* sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_tapArea.Resize();
    m_timer.emplace(m_duration);
    // A repeated init renews the timer above but must not add the listeners again, or each press
    // would send its events twice.
    if (!Owner() || m_listening) return;
    m_listening = true;
    Owner()->InitGestureHandler();
    UI::CGestureHandler& g = *Owner()->Gestures();
    g.SetPressable();
    g.OnStartPressListeners().Add([this] { OnStartPress(); });
    g.OnPressingListeners().Add([this](float dt) { OnPress(dt); });
    g.OnEndPressListeners().Add([this](float held) { OnReleasePress(held); });
}

void PtdPressable::OnStartPress() {
    if (IsActive() && m_hasStartPressEv) BroadcastEvent(m_startPressEv);
}

void PtdPressable::OnPress(float dt) {
    if (!m_timer) return;
    // True means the time is not up yet.
    if (m_timer->UpdateTimer(dt)) return;
    // The timer is dropped or restarted before the activity test, so an expiry reached while
    // inactive uses up its period without sending anything.
    if (m_isAdditive)
        m_timer.reset();
    else
        m_timer->Reset();
    if (IsActive() && m_hasExceedEv) BroadcastEvent(m_exceedDurationEv);
}

void PtdPressable::OnReleasePress(float) {
    if (!m_isAdditive && m_timer) m_timer->Reset();
    if (IsActive() && m_hasReleaseEv) BroadcastEvent(m_releaseEv);
}

}  // namespace Tamsel::Pretend
