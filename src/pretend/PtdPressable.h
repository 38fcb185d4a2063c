#pragma once
// Holding: events when the pointer goes down, when it is held past m_duration (once per
// m_duration, or, additive, once per scene with the hold time adding up across presses) and when
// it goes up. The hold time counts also while inactive; only the events wait.
#include "core/Timer.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/TouchRecords.h"

#include <optional>

namespace Tamsel::Pretend {

class PtdPressable : public PtdComponentActive {
    FERN_COMPONENT(PtdPressable)
public:
    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController& gameController) override;
    void OnStartPress();
    void OnPress(float dt);
    void OnReleasePress(float heldTime);

private:
    float m_duration = 1.0f;
    bool m_hasStartPressEv = false;
    BaseSenderEv m_startPressEv;
    bool m_hasReleaseEv = false;
    BaseSenderEv m_releaseEv;
    bool m_hasExceedEv = false;
    BaseSenderEv m_exceedDurationEv;
    ResizeableImage m_tapArea;
    bool m_isAdditive = false;
    std::optional<Chrono::Timer> m_timer;
    bool m_listening = false;
};

}  // namespace Tamsel::Pretend
