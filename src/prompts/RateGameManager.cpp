/*
 * Runs the prompt on two tween chainers, one for the view and one for the buttons. StartSystem has
 * to come first, since it fetches the persister, registers the tweens and fixes the store link.
 * UpdateSystem must then run each frame, because a button's effect (hiding, recording the answer,
 * opening the store) waits in the completion callback of its press tween. Show and Hide both go
 * through PlayVisibility, which keeps m_isTransitioning.
 */
#include "prompts/RateGameManager.h"

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "core/GamePersisters.h"
#include "core/IStoreFlavour.h"
#include "core/TamselEngine.h"
#include "platform/os/Log.h"
#include "platform/scene/FieldTable.h"
#include "prompts/RatePersister.h"

namespace RateGameSystem {

namespace {
constexpr const char* kOk = "ok";
constexpr const char* kNo = "no";
}  // namespace

void RateGameManager::Describe(Platform::TypeBuilder<RateGameManager>& t) {
    t.Field("m_viewObj", &RateGameManager::m_viewObj);
    t.Field("m_buttonClose", &RateGameManager::m_buttonClose);
    t.Field("m_buttonYes", &RateGameManager::m_buttonYes);
    t.Field("m_buttonNo", &RateGameManager::m_buttonNo);
    t.Field("m_showCounter", &RateGameManager::m_showCounter);
    t.Field("m_rateGameUrlAndroid", &RateGameManager::m_rateGameUrlAndroid);
    t.Field("m_rateGameUrlAmazon", &RateGameManager::m_rateGameUrlAmazon);
    t.Field("m_rateGameUrlIos", &RateGameManager::m_rateGameUrlIos);
    t.Method("OnButtonPress", &RateGameManager::OnButtonPress);
    t.Method("Show", &RateGameManager::Show);
    t.Method("Hide", &RateGameManager::Hide);
    t.Method("AddCount", &RateGameManager::AddCount);
}

void RateGameManager::InitSystem() {}

void RateGameManager::StartSystem(Tamsel::Core::TamselEngine& engine) {
    m_system = engine.GetSystem<Tamsel::Core::IStoreFlavour>();
    if (auto* audio = engine.GetSystem<Tamsel::Audio::AudioSystem>())
        m_sfxManager = audio->GetManager<Tamsel::Audio::SfxManager>();
    if (auto* persisters = engine.GetSystem<Tamsel::Serialization::GamePersisters>())
        m_persister = persisters->GetPersister<RatePersister>();
    if (!m_persister)
        Platform::Log::Warning("rate game : no RatePersister under GamePersisters; the rate prompt stays off");

    for (Platform::SceneObject* button : {m_buttonClose.Get(), m_buttonYes.Get(), m_buttonNo.Get()})
        if (button) m_buttonPressTweener.Add(*button, true);
    if (Platform::SceneObject* view = m_viewObj.Get())
        m_visibilityTweener.Add(*view, true);
    else
        Platform::Log::Warning("rate game : m_viewObj is not set; the rate prompt stays off");

    // Without a store system the Android link is taken. An empty choice leaves Show doing nothing.
    m_url = m_system && m_system->IsAmazon() ? m_rateGameUrlAmazon : m_rateGameUrlAndroid;
}

void RateGameManager::UpdateSystem(float dt) {
    // Buttons go first: a press tween that completes here calls Hide, and the hide tweens it
    // starts are then already in the visibility chainer when that one updates in the same frame.
    m_buttonPressTweener.Update(dt);
    m_visibilityTweener.Update(dt);
}

void RateGameManager::OnChangeScene(int) {}

void RateGameManager::AddCount() {
    if (m_persister) m_persister->SetRateGameCount(m_persister->RateGameCount() + 1);
}

bool RateGameManager::IsExceedCounter() const {
    // The limit itself counts as reached: with m_showCounter at 3, counts 0 to 2 give false and 3
    // gives true.
    return m_persister && m_persister->RateGameCount() >= m_showCounter;
}

bool RateGameManager::IsShowing() const { return m_viewObj && m_viewObj->ActiveSelf(); }

void RateGameManager::Show(bool checkCounter) {
    if (!m_persister || !m_viewObj) return;
    // The stop flag and an empty link block the prompt even for Show(false); checkCounter only
    // decides whether the counter is consulted as well.
    if (m_persister->StopRateGame() || m_url.empty()) return;
    if (checkCounter && m_persister->RateGameCount() < m_showCounter) return;

    // Each successful Show starts the count again, also one that skipped the counter check. With
    // m_showCounter at 5, five more AddCount calls are needed before Show(true) opens the prompt
    // again.
    m_persister->SetRateGameCount(0);
    m_viewObj->SetActive(true);
    PlayVisibility(kShowTweenId);
}

void RateGameManager::Hide() {
    m_visibilityTweener.StopTween(kShowTweenId);
    if (m_viewObj) m_viewObj->SetActive(false);
    PlayVisibility(kHideTweenId);
}

bool RateGameManager::VisibilityTweenPlaying() const {
    return m_visibilityTweener.IsTweensPlaying({kShowTweenId, kHideTweenId});
}

void RateGameManager::PlayVisibility(const char* tweenId) {
    // The transition lasts while any show or hide tween plays: a completion (also of a stopped or
    // overtaken animation) or a request that started nothing new ends it only when none is left,
    // so a second Show or Hide during an animation never ends it half-way.
    m_isTransitioning = true;
    const bool playing = m_visibilityTweener.PlayExistingTween({tweenId}, [this] {
        if (!VisibilityTweenPlaying()) m_isTransitioning = false;
    });
    // A false result means the callback will never run, so the flag has to be settled here or it
    // could stay set for good.
    if (!playing && !VisibilityTweenPlaying()) m_isTransitioning = false;
}

void RateGameManager::OnButtonPress(std::string buttonName) {
    if (m_sfxManager) m_sfxManager->PlaySound(kPressSound, 1, 0.0f, false);

    // Nothing in this callback happens unless a tween with the id "onpress<name>" is registered
    // and idle, so every button name needs such a tween under one of the three buttons.
    m_buttonPressTweener.PlayExistingTween({kPressTweenPrefix + buttonName}, [this, buttonName] {
        Hide();
        // Names are compared exactly, while tween ids ignore letter case: "OK" would play the
        // tween "onpressok" but then only close the prompt. Closing leaves the flag alone, so the
        // prompt can come back.
        if ((buttonName == kOk || buttonName == kNo) && m_persister) m_persister->SetStopRateGame(true);
        if (buttonName == kOk) Tamsel::Core::TamselEngine::OpenURL(m_url);
    });
}

}  // namespace RateGameSystem
