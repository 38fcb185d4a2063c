#pragma once
// The exit dialog of a pretend-play scene: fades in and out ("tw_show", "tw_hide", 0.3 s) on its
// node's group opacity control. Its buttons call Open, Close and OnConfirmExit.
//
// The back key: in a scene with a PtdGameController the controller owns the key and calls
// OnBackKey only when neither the gallery nor the rate prompt took it; in a scene without one the
// dialog runs the same chain itself (gallery, rate prompt, then toggle), one consumer per press.
//
// OnConfirmExit saves the running pretend-play scene, then asks the quit handler (set by the
// desktop runner or a phone back end) to end the app.
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "tween/CTweenChainer.h"
#include "tween/CTweenFade.h"
#include "tween/FadeData.h"

#include <functional>
#include <memory>
#include <vector>

namespace Platform {
class CanvasGroup;
}
namespace RateGameSystem {
class RateGameManager;
}
namespace Tamsel::InGameGallery {
class InGameGalleryManager;
}

namespace Tamsel::Pretend {

class ExitConfirmation : public Platform::Component {
    FERN_COMPONENT(ExitConfirmation)
public:
    static constexpr const char* m_show = "tw_show";
    static constexpr const char* m_hide = "tw_hide";
    static constexpr float m_popUpFadeTime = 0.3f;

    using QuitHandler = std::function<void()>;
    static void SetQuitHandler(QuitHandler handler);

    ExitConfirmation();
    ~ExitConfirmation() override;

    void Awake() override;
    void Start() override;
    void Update(float dt) override;

    void Open();
    void Close();
    void OnConfirmExit();
    // The back key reached the dialog: toggles it unless a fade is running.
    void OnBackKey();

    static std::vector<Tween::FadeData> GenerateFadeData(float alpha);
    void Animate(bool stmt, bool fastForward);

    bool IsOpen() const { return m_isOpen; }
    bool IsBusy() const { return m_isBusy; }

private:
    bool m_isOpen = false;
    bool m_isBusy = false;
    int m_generation = 0;
    Platform::CanvasGroup* m_fadeGroup = nullptr;
    std::unique_ptr<Tween::CTweenFade> m_tween_show;
    std::unique_ptr<Tween::CTweenFade> m_tween_hide;
    std::unique_ptr<Tween::CTweenChainer> m_tweener;
    RateGameSystem::RateGameManager* m_rateGame = nullptr;
    InGameGallery::InGameGalleryManager* m_inGameGallery = nullptr;
};

}  // namespace Tamsel::Pretend
