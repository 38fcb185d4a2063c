/*
 * Steps through m_tapData by one entry for each accepted tap, with the position kept in m_idx.
 * InitComponent sets m_idx from the start index and OnLoaded may replace it with the saved one, so
 * loading has to come after init. While m_tapDelayTimer holds a timer taps are refused, and
 * UpdateComponent empties it when the time is up.
 */
#include "pretend/PtdTappable.h"

#include "platform/scene/FieldTable.h"
#include "pretend/PtdObject.h"
#include "pretend/SaveKeys.h"
#include "pretend/SfxLookup.h"

namespace Tamsel::Pretend {

void PtdTappable::Describe(Platform::TypeBuilder<PtdTappable>& t) {
    t.Base<PtdComponentActive>();
    t.Field("m_tapData", &PtdTappable::m_tapData);
    t.Field("m_startIdx", &PtdTappable::m_startIdx);
    t.Field("m_isPuzzleable", &PtdTappable::m_isPuzzleable);
    t.Field("m_puzzleableIdx", &PtdTappable::m_puzzleableIdx);
    t.Field("m_hasNextTapDelay", &PtdTappable::m_hasNextTapDelay);
    t.Field("m_delayTapTime", &PtdTappable::m_delayTapTime);
    t.Field("m_tapArea", &PtdTappable::m_tapArea);
}

// Clamps to the list: with three entries -1 gives 0 and 7 gives 2. An empty list also gives 0,
// which is no valid entry, so OnTap tests for that itself.
int PtdTappable::Normalised(int index) const {
    const int count = static_cast<int>(m_tapData.size());
    if (count == 0 || index < 0) return 0;
    return index >= count ? count - 1 : index;
}

void PtdTappable::InitComponent(Core::ISceneStarter* sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_tapArea.Resize();
    m_idx = Normalised(m_startIdx);
    m_sfxManager = FindSfxManager(sceneStarter);
    m_tapDelayTimer.reset();
    // A second listener would advance the cycle twice per tap.
    if (!Owner() || m_listening) return;
    m_listening = true;
    Owner()->InitGestureHandler();
    Owner()->Gestures()->SetTappable();
    Owner()->Gestures()->OnTapListeners().Add([this](Platform::Vec2 p) { OnTap(p); });
}

void PtdTappable::OnLoaded() {
    PtdComponentActive::OnLoaded();
    std::int32_t saved = 0;
    // The component id in the key keeps the indexes of several tappables on one object apart.
    // Without a readable saved number the start index stays.
    if (Owner() && Owner()->ObjectData().TryGetInt(SaveKeys::TappableIndex + ComponentId(), saved)) {
        // A saved index beyond the list (the scene lost entries) starts the cycle again.
        m_idx = saved < 0 || saved >= static_cast<int>(m_tapData.size()) ? 0 : saved;
    }
}

void PtdTappable::UpdateComponent(float dt) {
    if (m_tapDelayTimer && !m_tapDelayTimer->UpdateTimer(dt)) m_tapDelayTimer.reset();
}

void PtdTappable::OnTap(Platform::Vec2) {
    if (!IsTappable() || m_tapData.empty()) return;
    // The index advances before sending, so with three entries and a start index of 0 the taps
    // send entries 1, 2, 0.
    m_idx = m_idx + 1 >= static_cast<int>(m_tapData.size()) ? 0 : m_idx + 1;
    const TapSenderEv& entry = m_tapData[static_cast<std::size_t>(m_idx)];
    PlaySfxs(m_sfxManager, entry.m_sfxs);
    BroadcastEvent(BaseSenderEv(entry.m_senderId, entry.m_eventId));
    if (m_hasNextTapDelay) m_tapDelayTimer.emplace(m_delayTapTime);
    if (Owner()) Owner()->ObjectData().InsertPair(KVData(SaveKeys::TappableIndex + ComponentId(), m_idx));
}

}  // namespace Tamsel::Pretend
