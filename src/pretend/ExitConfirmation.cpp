/*
 * Runs the exit dialog's fades, its back key and the confirmed exit. Awake builds a show and a
 * hide fade for one node and hands them to a chainer, which Update must step for them to advance.
 * Open, Close and the back key all go through Animate and are ignored while a fade is busy. The
 * quit handler is shared by all dialogs, not held per instance.
 */
#include "pretend/ExitConfirmation.h"

#include "gallery/InGameGalleryManager.h"
#include "platform/os/Log.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Input.h"
#include "pretend/PtdGameController.h"
#include "prompts/RateGameManager.h"

namespace Tamsel::Pretend {

namespace {
ExitConfirmation::QuitHandler& Quitter() {
    // Built on first use, so a handler can be set before any dialog exists.
    static ExitConfirmation::QuitHandler handler;
    return handler;
}

PtdGameController* SceneGameController() {
    for (Platform::SceneObject* root : Platform::SceneManager::Instance().Roots())
        if (auto* c = root->GetComponentInChildren<PtdGameController>(true)) return c;
    return nullptr;
}
}  // namespace

void ExitConfirmation::Describe(Platform::TypeBuilder<ExitConfirmation>& t) {
    t.Method("Open", &ExitConfirmation::Open);
    t.Method("Close", &ExitConfirmation::Close);
    t.Method("OnConfirmExit", &ExitConfirmation::OnConfirmExit);
}

void ExitConfirmation::SetQuitHandler(QuitHandler handler) { Quitter() = std::move(handler); }

ExitConfirmation::ExitConfirmation() = default;
ExitConfirmation::~ExitConfirmation() = default;

void ExitConfirmation::Awake() {
    m_fadeGroup = GetSceneObject().GetComponent<Platform::CanvasGroup>();
    if (!m_fadeGroup) m_fadeGroup = GetSceneObject().AddComponent<Platform::CanvasGroup>();
    m_tweener = std::make_unique<Tween::CTweenChainer>();
    m_tween_show = std::make_unique<Tween::CTweenFade>(m_show, Tween::TargetType::ElementGroup, GetSceneObject(),
                                                       GenerateFadeData(1.0f), false);
    m_tween_hide = std::make_unique<Tween::CTweenFade>(m_hide, Tween::TargetType::ElementGroup, GetSceneObject(),
                                                       GenerateFadeData(0.0f), false);
    // The chainer is given references while the component owns the fades; m_tweener is declared
    // after them, so it is destroyed first.
    m_tweener->Add(*m_tween_show);
    m_tweener->Add(*m_tween_hide);
    // Starts closed with the busy flag already cleared, so an early Open is not refused.
    Animate(false, true);
}

void ExitConfirmation::Start() {
    // Both lookups run once, here. When nothing is found the pointer stays null, and Update tests
    // for that.
    if (Platform::SceneObject* rate = Platform::SceneObject::Find("RateGameSys(Clone)"))
        m_rateGame = rate->GetComponent<RateGameSystem::RateGameManager>();
    if (Platform::SceneObject* gallery = Platform::SceneObject::Find("InGameGallery(Clone)"))
        m_inGameGallery = gallery->GetComponent<InGameGallery::InGameGalleryManager>();
}

std::vector<Tween::FadeData> ExitConfirmation::GenerateFadeData(float alpha) {
    return {Tween::FadeData(alpha, m_popUpFadeTime, Tween::Easing::Linear, 0.0f)};
}

void ExitConfirmation::Animate(bool stmt, bool fastForward) {
    m_isBusy = true;
    m_isOpen = stmt;
    // Only the latest fade's completion ends the busy state (stopping the other fade may
    // complete its play).
    const int generation = ++m_generation;
    // A hidden dialog lets touches through to the scene.
    if (m_fadeGroup) {
        m_fadeGroup->SetBlocksRaycasts(stmt);
        m_fadeGroup->SetInteractable(stmt);
    }
    // The counter has to be raised before this stop. If the closing fade is play 1 and Open starts
    // play 2, a completion fired by the stop carries 1, differs from 2 and leaves the dialog busy
    // until the show fade ends.
    m_tweener->StopTween(stmt ? m_hide : m_show);
    m_tweener->PlayExistingTween({stmt ? m_show : m_hide}, [this, generation] {
        if (generation == m_generation) m_isBusy = false;
    });
    if (fastForward) m_isBusy = false;
}

void ExitConfirmation::Open() {
    if (!m_isBusy) Animate(true, false);
}

void ExitConfirmation::Close() {
    if (!m_isBusy) Animate(false, false);
}

void ExitConfirmation::OnBackKey() {
    if (!m_isBusy) Animate(!m_isOpen, false);
}

void ExitConfirmation::OnConfirmExit() {
    // Saving comes first because the handler may end the app.
    if (PtdGameController* game = SceneGameController()) game->Save();
    if (Quitter())
        Quitter()();
    else
        Platform::Log::Warning("exit confirmed, but this platform has no quit handler");
}

void ExitConfirmation::Update(float dt) {
    m_tweener->Update(dt);
    // The key is tested first, so the scene is searched only on a frame with a press.
    if (!Platform::Input::GetKeyDown(Platform::Key::Escape) || SceneGameController()) return;
    if (m_inGameGallery && m_inGameGallery->IsActive()) {
        m_inGameGallery->Show(false);
        return;
    }
    if (m_rateGame && m_rateGame->IsShowing()) {
        // A prompt in mid-transition still uses up the press, so the dialog does not toggle behind
        // it.
        if (!m_rateGame->IsTransitioning()) m_rateGame->Hide();
        return;
    }
    OnBackKey();
}

}  // namespace Tamsel::Pretend
