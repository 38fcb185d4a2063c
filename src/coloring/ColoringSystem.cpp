/*
 * Handles what has to happen around scene changes: music, saving, the rate prompt and interstitial
 * ads. StartSystem looks up the other systems and applies the stored volumes, and the lookups may
 * come back null, so later methods check before use. OnChangeScene then drives most of the work,
 * while UpdateSystem only runs down the pause between two ads. The scene index it stores is shared
 * by the banner and ad checks.
 */
#include "coloring/ColoringSystem.h"

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "coloring/ColoringPersister.h"
#include "coloring/IColoringLevelSelection.h"
#include "core/GamePersisters.h"
#include "core/TamselEngine.h"
#include "platform/media/Resources.h"
#include "platform/os/Log.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneManager.h"
#include "prompts/RateGameManager.h"

#include <algorithm>
#include <filesystem>

namespace Fernlark::Coloring {

void ColoringSystem::Describe(Platform::TypeBuilder<ColoringSystem>& t) {
    t.Field("m_PPTosActive", &ColoringSystem::m_PPTosActive);
    t.Field("MoreAndroid1", &ColoringSystem::MoreAndroid1);
    t.Field("MoreIOS1", &ColoringSystem::MoreIOS1);
    t.Field("MoreAmazon", &ColoringSystem::MoreAmazon);
    t.Field("m_interstitialAdsCountdownSeconds", &ColoringSystem::m_interstitialAdsCountdownSeconds);
    t.Field("m_hideBannerSceneIndex", &ColoringSystem::m_hideBannerSceneIndex);
    t.Field("m_showInterstitialScenePrefix", &ColoringSystem::m_showInterstitialScenePrefix);
    t.Field("m_isUsingOneBGM", &ColoringSystem::m_isUsingOneBGM);
    t.Field("m_primaryConsentActive", &ColoringSystem::m_primaryConsentActive);
    t.Field("m_shouldShowAds", &ColoringSystem::m_shouldShowAds);
}

void ColoringSystem::InitSystem() {}

void ColoringSystem::StartSystem(Tamsel::Core::TamselEngine& gameEngine) {
    // If the text cannot be loaded, m_isAmazon keeps the value it had. Otherwise it turns false
    // when "GooglePlay" occurs anywhere in the text, and true for any other content.
    if (auto text = Platform::Resources::LoadText(kBillingModeText))
        m_isAmazon = text->find("GooglePlay") == std::string::npos;

    m_levelSelect = gameEngine.GetSystem<IColoringLevelSelection>();
    m_persisters = gameEngine.GetSystem<Tamsel::Serialization::GamePersisters>();
    if (m_persisters) m_coloringPersister = m_persisters->GetPersister<ColoringPersister>();
    if (!m_coloringPersister) Platform::Log::Warning("coloring : no ColoringPersister; volumes are not stored");
    if (auto* audio = gameEngine.GetSystem<Tamsel::Audio::AudioSystem>())
        m_sfxManager = audio->GetManager<Tamsel::Audio::SfxManager>();

    // The stored volumes go in before OnChangeScene starts any music, so a muted player does not
    // hear the first track. Without a persister the manager keeps its own volumes.
    if (m_sfxManager) {
        if (m_coloringPersister) {
            m_sfxManager->SetVolume(m_coloringPersister->SoundVolume());
            m_sfxManager->SetBGMVolume(m_coloringPersister->BGMVolume());
        }
        m_sfxManager->SetBGMName(kMenuBgm, kGameBgm);
    }
    m_rategameManager = gameEngine.GetSystem<RateGameSystem::RateGameManager>();
    // The music itself starts with the first scene's OnChangeScene, which follows at once: starting
    // the gameplay track here would sound a moment of it under the menu.
    if (m_shouldShowAds && !m_interstitialShower)
        Platform::Log::Info("coloring : advertising is enabled but no advertising system is present; no ads are asked for");
    m_started = true;
}

void ColoringSystem::UpdateSystem(float dt) {
    // An empty timer means no pause is running, which is the state CheckAdsTimer needs to ask for
    // an ad. Once UpdateTimer returns false the timer is dropped, and that opens the way again.
    if (!m_interstitialTimer) return;
    if (!m_interstitialTimer->UpdateTimer(dt)) {
        m_interstitialTimer.reset();
        Platform::Log::Info(kTimerNullLog);
    }
}

void ColoringSystem::OnChangeScene(int index) {
    // Stored first because CheckAdsTimer, further down, looks up the scene name through it.
    m_indexScene = index;
    PlayMusicForScene(index);
    if (m_persisters) (void)m_persisters->SaveAll();

    bool rateShown = false;
    ShowRatePromptAfterSticker(rateShown);
    // A visible rate prompt takes precedence, so the player never gets a prompt and an ad from the
    // same scene change.
    if (!rateShown && m_shouldShowAds && m_interstitialShower) (void)CheckAdsTimer(true);
}

void ColoringSystem::OnDestroy() {
    // The persisters are looked up in StartSystem, so a system that was never started has nothing
    // to save.
    if (m_started && m_persisters) (void)m_persisters->SaveAll();
}

void ColoringSystem::PlayMusicForScene(int index) {
    if (!m_sfxManager) return;
    if (m_isUsingOneBGM) {
        // With a single track no other music has to be stopped. Otherwise scene 0 gets the menu
        // track and every other index the gameplay track, with the opposite one stopped first.
        PlayLoopingIfSilent(kMenuBgm);
    } else if (index == 0) {
        m_sfxManager->StopAudioByName(kGameBgm, false, 1.0f);
        PlayLoopingIfSilent(kMenuBgm);
    } else {
        m_sfxManager->StopAudioByName(kMenuBgm, false, 1.0f);
        PlayLoopingIfSilent(kGameBgm);
    }
}

// A track already playing carries on, so returning to the menu from the menu (or moving between
// play scenes) never restarts the music.
void ColoringSystem::PlayLoopingIfSilent(const char* track) {
    // Uses m_sfxManager unchecked; PlayMusicForScene has already returned if it is null.
    if (!m_sfxManager->IsSoundPlaying(track)) m_sfxManager->PlaySound(track, -1, 0.0f, false);
}

// Writes shown only when the prompt appears, so the caller must start it at false. The sticker
// flag is cleared before the other checks, so one visit is evaluated once. With a ShowCounter of
// 3, a total of 2 shows nothing and is kept for the next visit, while 3 shows the prompt and
// resets the count.
void ColoringSystem::ShowRatePromptAfterSticker(bool& shown) {
    if (!m_coloringPersister || !m_coloringPersister->IsToStickerScene()) return;
    m_coloringPersister->SetIsToStickerScene(false);
    if (!m_rategameManager) return;
    if (m_coloringPersister->GetTotalSelectedLevel() >= m_rategameManager->ShowCounter()) {
        m_rategameManager->Show(false);
        m_coloringPersister->ResetSelectedLevel();
        shown = true;
    }
}

bool ColoringSystem::IsSoundOn() const { return m_sfxManager && m_sfxManager->Volume() > 0.0f; }

bool ColoringSystem::IsBGMOn() const { return m_sfxManager && m_sfxManager->BGMVolume() > 0.0f; }

// The toggles also change the stored volumes, so a parent's mute holds after a restart.
void ColoringSystem::SetIsSoundOn(bool on) {
    // The switch knows only full and zero volume. A stored level of 0.4 is therefore 1.0 after
    // switching off and on again.
    const float volume = on ? 1.0f : 0.0f;
    if (m_sfxManager) m_sfxManager->SetVolume(volume);
    if (m_coloringPersister) {
        m_coloringPersister->SetSoundVolume(volume);
        (void)m_coloringPersister->SaveNow();
    }
}

void ColoringSystem::SetIsBGMOn(bool on) {
    // Only the volume changes here; no track is started or stopped, so the choice of music stays
    // with PlayMusicForScene.
    const float volume = on ? 1.0f : 0.0f;
    if (m_sfxManager) m_sfxManager->SetBGMVolume(volume);
    if (m_coloringPersister) {
        m_coloringPersister->SetBGMVolume(volume);
        (void)m_coloringPersister->SaveNow();
    }
}

bool ColoringSystem::IsInHideBannerScene() const {
    return std::find(m_hideBannerSceneIndex.begin(), m_hideBannerSceneIndex.end(), m_indexScene) !=
           m_hideBannerSceneIndex.end();
}

// Shows nothing itself. It sets m_allowedTimerCheck, which CheckAdsTimer insists on, and drops a
// running pause so that the next check is not held up by it. If the flag is already set, the call
// changes nothing and a running pause continues.
void ColoringSystem::TryForceShowInterstitial() {
    if (!m_shouldShowAds || !m_interstitialShower || m_allowedTimerCheck) return;
    m_allowedTimerCheck = true;
    m_interstitialTimer.reset();
}

bool ColoringSystem::CheckAdsTimer(bool viaChangeScene) {
    if (!m_interstitialShower || !m_allowedTimerCheck || !m_shouldShowAds) return false;
    // Folder and extension are stripped, so "Scenes/Menu.scene" is compared as "Menu". The
    // comparison below is for the whole name: an entry "Menu" does not match "MenuTwo".
    const std::string sceneName =
        std::filesystem::path(Platform::SceneManager::Instance().NameOf(m_indexScene)).stem().string();
    // The scene list restricts only checks that come from a scene change, and an empty list lets
    // every scene through.
    if (viaChangeScene && !m_showInterstitialScenePrefix.empty() &&
        std::find(m_showInterstitialScenePrefix.begin(), m_showInterstitialScenePrefix.end(), sceneName) ==
            m_showInterstitialScenePrefix.end())
        return false;
    if (m_interstitialTimer) return false;
    // The pause starts when the shower runs this callback, not when the ad is requested. The
    // callback holds this, so the system must still exist at that point. The true returned below
    // means an ad was asked for, not that one was seen.
    m_interstitialShower([this] { m_interstitialTimer.emplace(static_cast<float>(m_interstitialAdsCountdownSeconds)); });
    return true;
}

}  // namespace Fernlark::Coloring
