/*
 * Shows and hides the overlay by playing named tweens on its own object, with m_hiding marking a
 * hide in progress. The object is switched off only when the hide tween ends, or at once when none
 * starts. UpdateView must run each frame: it advances the tweens, turns the spinner and counts
 * down a delayed hide.
 */
#include "content/LoadingView.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

namespace Fernlark::Coloring {

void LoadingView::Describe(Platform::TypeBuilder<LoadingView>& t) {
    t.Field("m_text", &LoadingView::m_text);
    t.Field("m_spinner", &LoadingView::m_spinner);
}

void LoadingView::InitView() {
    m_hideTween = std::make_unique<Tamsel::Tween::CTweenChainer>();
    m_hideTween->Add(GetSceneObject(), false);
}

void LoadingView::SetText(const std::string& text) {
    if (m_text) m_text->SetText(text);
}

void LoadingView::ShowMessage(const std::string& text) {
    SetText(text);
    if (m_spinner) m_spinner->SetActive(false);
}

void LoadingView::Show() {
    m_timer.reset();
    if (m_spinner) m_spinner->SetActive(true);
    // The object is still active during a hide, so m_hiding is tested too; otherwise a Show in
    // that time would be lost.
    if (GetSceneObject().ActiveSelf() && !m_hiding) return;
    m_hiding = false;
    GetSceneObject().SetActive(true);
    if (m_hideTween) {
        m_hideTween->Stop();
        m_hideTween->PlayExistingTween({"tw_show"}, nullptr);
    }
    SetText(kLoadingText);
}

void LoadingView::Hide(float delay) {
    if (m_timer) return;
    m_timer.emplace(delay);
}

void LoadingView::Hide() {
    m_timer.reset();
    if (!GetSceneObject().ActiveSelf() || m_hiding) return;
    m_hiding = true;
    auto done = [this] {
        if (!m_hiding) return;   // shown again meanwhile
        m_hiding = false;
        GetSceneObject().SetActive(false);
    };
    if (!m_hideTween || !(m_hideTween->Stop(), m_hideTween->PlayExistingTween({"tw_hide"}, done))) done();
}

void LoadingView::UpdateView(float dt) {
    if (m_hideTween) m_hideTween->Update(dt);
    if (m_spinner && GetSceneObject().ActiveSelf()) {
        // An angle of -300 and a dt of 0.5 give -420, which wraps to -60.
        const float angle = m_spinner->Rect().LocalEulerAngles().z - kSpinSpeed * dt;
        m_spinner->Rect().SetRotation(angle < -360.0f ? angle + 360.0f : angle);
    }
    // Hide() clears m_timer, so a delay fires once.
    if (m_timer && !m_timer->UpdateTimer(dt)) Hide();
}

}  // namespace Fernlark::Coloring
