#pragma once
// The colouring game's app-wide system. At start it applies the stored sound and music volumes;
// on every scene change it picks the background music (the menu, build index 0, has its own
// track; every other scene plays the gameplay track), saves every persister, shows the rate
// prompt after a page has been taken to the sticker scene, and decides whether an interstitial
// advertisement may be asked for. It carries the more-games links and the store flavour that
// other systems read (IStoreFlavour).
//
// Advertising is off in this build (m_shouldShowAds false). Nothing here needs the advertising
// or cross-promotion systems: when they are absent the matching steps are skipped. The
// interstitial rules run against an InterstitialShower that the advertising side installs.
#include "core/IPrivacyPromptSwitch.h"
#include "core/IStoreFlavour.h"
#include "core/ISystem.h"
#include "core/Timer.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Tamsel::Audio {
class SfxManager;
}
namespace Tamsel::Serialization {
class GamePersisters;
}
namespace RateGameSystem {
class RateGameManager;
}

namespace Fernlark::Coloring {

class ColoringPersister;
class IColoringLevelSelection;

class ColoringSystem : public Platform::Component,
                       public Tamsel::Core::ISystem,
                       public Tamsel::Core::IStoreFlavour,
                       public Tamsel::Core::IPrivacyPromptSwitch {
    FERN_COMPONENT(ColoringSystem)
public:
    static constexpr const char* kMenuBgm = "bg_kids_menu";
    static constexpr const char* kGameBgm = "bg_kids_gameplay";
    static constexpr const char* kBillingModeText = "texts/BillingMode";
    static constexpr const char* kTimerNullLog = "*** Timer Null";

    // Asks the advertising side to show an interstitial; it calls onShown once one was shown.
    using InterstitialShower = std::function<void(std::function<void()> onShown)>;

    void InitSystem() override;
    void StartSystem(Tamsel::Core::TamselEngine& gameEngine) override;
    void UpdateSystem(float dt) override;
    void OnChangeScene(int index) override;
    // The app is closing (or the engine goes away): every persister is saved once more.
    void OnDestroy() override;

    bool IsAmazon() const override { return m_isAmazon; }
    bool IsSoundOn() const;
    void SetIsSoundOn(bool on);
    bool IsBGMOn() const;
    void SetIsBGMOn(bool on);
    const std::string& MoreGameLink() const { return m_isAmazon ? MoreAmazon : MoreAndroid1; }

    bool ShouldShowAds() const { return m_shouldShowAds; }
    bool IsInHideBannerScene() const;
    bool CheckAdsTimer(bool viaChangeScene);
    void TryForceShowInterstitial();
    void SetInterstitialShower(InterstitialShower shower) { m_interstitialShower = std::move(shower); }
    bool IsInterstitialCountdownRunning() const { return m_interstitialTimer.has_value(); }

    bool PPTosActive() const override { return m_PPTosActive; }
    bool PrimaryConsentActive() const { return m_primaryConsentActive; }
    Tamsel::Audio::SfxManager* GetSfxManager() const { return m_sfxManager; }
    ColoringPersister* GetColoringPersister() const { return m_coloringPersister; }
    int IndexScene() const { return m_indexScene; }

    // Configuration (scene data).
    bool m_PPTosActive = false;
    std::string MoreAndroid1;
    std::string MoreIOS1;
    std::string MoreAmazon;
    std::int32_t m_interstitialAdsCountdownSeconds = 90;
    std::vector<std::int32_t> m_hideBannerSceneIndex;
    std::vector<std::string> m_showInterstitialScenePrefix;
    bool m_isUsingOneBGM = false;
    bool m_primaryConsentActive = true;
    bool m_shouldShowAds = false;

private:
    void PlayMusicForScene(int index);
    void PlayLoopingIfSilent(const char* track);
    void ShowRatePromptAfterSticker(bool& shown);

    bool m_isAmazon = false;
    Tamsel::Audio::SfxManager* m_sfxManager = nullptr;
    Tamsel::Serialization::GamePersisters* m_persisters = nullptr;
    ColoringPersister* m_coloringPersister = nullptr;
    RateGameSystem::RateGameManager* m_rategameManager = nullptr;
    IColoringLevelSelection* m_levelSelect = nullptr;
    std::optional<Tamsel::Chrono::Timer> m_interstitialTimer;
    bool m_allowedTimerCheck = false;
    int m_indexScene = -1;
    InterstitialShower m_interstitialShower;
    bool m_started = false;
};

}  // namespace Fernlark::Coloring
