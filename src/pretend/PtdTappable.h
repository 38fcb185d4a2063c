#pragma once
// Taps step through a cycle of events: each tap sends the next entry of m_tapData (with its
// sounds) and saves the index ("tap_idx" + id). An empty list ignores taps; a start or saved
// index outside the list starts the cycle from the first entry. An optional lock-out ignores
// taps for m_delayTapTime seconds after each tap.
#include "core/Timer.h"
#include "pretend/IUpdateableComponent.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/SenderRecords.h"
#include "pretend/TouchRecords.h"

#include <optional>
#include <vector>

namespace Tamsel::Audio {
class SfxManager;
}

namespace Tamsel::Pretend {

class PtdTappable : public PtdComponentActive, public IUpdateableComponent {
    FERN_COMPONENT(PtdTappable)
public:
    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController& gameController) override;
    void OnLoaded() override;
    void UpdateComponent(float dt) override;
    void OnTap(Platform::Vec2 position);

    bool IsTappable() const { return IsActive() && !m_tapDelayTimer; }
    bool HasSolved() const { return m_isPuzzleable && m_idx == m_puzzleableIdx; }
    int Index() const { return m_idx; }

private:
    int Normalised(int index) const;

    std::vector<TapSenderEv> m_tapData;
    int m_startIdx = 0;
    bool m_isPuzzleable = false;
    int m_puzzleableIdx = 0;
    bool m_hasNextTapDelay = false;
    float m_delayTapTime = 0.0f;
    ResizeableImage m_tapArea;
    int m_idx = 0;
    Audio::SfxManager* m_sfxManager = nullptr;
    std::optional<Chrono::Timer> m_tapDelayTimer;
    bool m_listening = false;
};

}  // namespace Tamsel::Pretend
