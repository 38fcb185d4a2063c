/*
 * Drives the privacy prompt from start-up to acceptance. StartSystem decides whether to show it
 * and starts the delay, UpdateSystem runs the timer and the tweens, Appear brings the content in,
 * and AcceptClick stores the answer and hides the prompt. The button handlers share m_lockButton:
 * they do nothing until Appear has led to the unlock, and AcceptClick locks them again while the
 * prompt goes away. The persister must have loaded its record before StartSystem, because
 * FirstStart is read there.
 */
#include "prompts/PrivacyPolicyManager.h"

#include "core/GamePersisters.h"
#include "core/IPrivacyPromptSwitch.h"
#include "core/TamselEngine.h"
#include "platform/media/Resources.h"
#include "platform/os/Log.h"
#include "platform/scene/FieldTable.h"
#include "prompts/PrivacyPolicyPersister.h"

#include <filesystem>

namespace PrivacyPolicy {

void PrivacyPolicyManager::Describe(Platform::TypeBuilder<PrivacyPolicyManager>& t) {
    t.Field("m_privacyPolicyURL", &PrivacyPolicyManager::m_privacyPolicyURL);
    t.Field("m_termsOfServiceURL", &PrivacyPolicyManager::m_termsOfServiceURL);
    t.Field("m_appearDelay", &PrivacyPolicyManager::m_appearDelay);
    t.Field("m_content", &PrivacyPolicyManager::m_content);
    t.Field("m_prompt", &PrivacyPolicyManager::m_prompt);
    t.Field("m_privacyLink", &PrivacyPolicyManager::m_privacyLink);
    t.Field("m_termsLink", &PrivacyPolicyManager::m_termsLink);
    t.Method("OnButtonPressed", &PrivacyPolicyManager::OnButtonPressed);
    t.Method("OnButtonUnpressed", &PrivacyPolicyManager::OnButtonUnpressed);
    t.Method("PPClick", &PrivacyPolicyManager::PPClick);
    t.Method("TOSClick", &PrivacyPolicyManager::TOSClick);
    t.Method("AcceptClick", &PrivacyPolicyManager::AcceptClick);
}

void PrivacyPolicyManager::StartSystem(Tamsel::Core::TamselEngine& engine) {
    const auto* promptSwitch = engine.GetSystem<Tamsel::Core::IPrivacyPromptSwitch>();
    m_gamePersisters = engine.GetSystem<Tamsel::Serialization::GamePersisters>();
    if (m_gamePersisters) m_persister = m_gamePersisters->GetPersister<PrivacyPolicyPersister>();
    if (!m_persister)
        Platform::Log::Warning("privacy policy : no PrivacyPolicyPersister under GamePersisters; the prompt shows but its answer is not kept");

    Platform::SceneObject* prompt = m_prompt.Get();
    if (!prompt) {
        Platform::Log::Warning("privacy policy : m_prompt is not set; the prompt stays off");
        return;
    }
    // Without a persister each start counts as the first. A missing switch counts as on, so only a
    // switch that is off or a stored acceptance hides the prompt here.
    const bool firstStart = !m_persister || m_persister->FirstStart();
    if (!firstStart || (promptSwitch && !promptSwitch->PPTosActive())) {
        prompt->SetActive(false);
        return;
    }
    if (Platform::SceneObject* link = m_privacyLink.Get()) link->SetActive(!m_privacyPolicyURL.empty());
    if (Platform::SceneObject* link = m_termsLink.Get()) link->SetActive(!m_termsOfServiceURL.empty());
    prompt->SetActive(true);
    // Active but transparent during the delay, so the content is not seen before Appear.
    if (Platform::CanvasGroup* content = m_content.Get()) content->SetAlpha(0.0f);
    m_appearTimer.emplace(m_appearDelay);
    m_lockButton = true;
}

void PrivacyPolicyManager::UpdateSystem(float dt) {
    if (m_appearTimer && !m_appearTimer->UpdateTimer(dt)) {
        // UpdateTimer returning false ends the wait; dropping the timer keeps later updates from
        // calling Appear again.
        m_appearTimer.reset();
        Appear();
    }
    m_tweener.Update(dt);
}

void PrivacyPolicyManager::Appear() {
    Platform::SceneObject* prompt = m_prompt.Get();
    if (!prompt) return;
    // The prompt is added to the tweener once. AcceptClick's disappear tween relies on this, and
    // the lock keeps clicks out until then.
    if (!m_tweensAdded) {
        m_tweener.Add(*prompt, true);
        m_tweensAdded = true;
    }
    if (!m_tweener.PlayExistingTween({kAppearTweenId}, [this] { m_lockButton = false; })) {
        // No appear animation: show the content as it is at once.
        if (Platform::CanvasGroup* content = m_content.Get()) content->SetAlpha(1.0f);
        m_lockButton = false;
    }
}

bool PrivacyPolicyManager::IsShowing() const { return m_prompt && m_prompt->ActiveSelf(); }

void PrivacyPolicyManager::SetScale(Platform::SceneObject* button, float scale) {
    if (button) button->Rect().SetLocalScale(Platform::Vec2{scale, scale});
}

void PrivacyPolicyManager::OnButtonPressed(Platform::SceneObject* clickedImage) {
    if (!m_lockButton) SetScale(clickedImage, kPressedScale);
}

void PrivacyPolicyManager::OnButtonUnpressed(Platform::SceneObject* clickedImage) {
    if (!m_lockButton) SetScale(clickedImage, 1.0f);
}

std::string PrivacyPolicyManager::ResolveLink(const std::string& link) {
    // Text with a colon counts as a full address and passes unchanged. A path such as
    // "texts/privacy-policy" is looked up in the resources; an empty result means no file was
    // found or its absolute path could not be made.
    if (link.find(':') != std::string::npos) return link;
    const std::string file = Platform::Resources::FilePath(link);
    if (file.empty()) return {};
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    return ec ? std::string() : "file://" + absolute.generic_string();
}

void PrivacyPolicyManager::Open(const std::string& link, Platform::SceneObject* clickedImage) {
    if (m_lockButton) return;
    const std::string address = ResolveLink(link);
    if (address.empty()) Platform::Log::Warning("privacy policy : no page \"" + link + "\" in the assets");
    else Tamsel::Core::TamselEngine::OpenURL(address);
    // Reached for a missing page as well, so the button does not stay at its pressed size.
    SetScale(clickedImage, 1.0f);
}

void PrivacyPolicyManager::PPClick(Platform::SceneObject* clickedImage) { Open(m_privacyPolicyURL, clickedImage); }

void PrivacyPolicyManager::TOSClick(Platform::SceneObject* clickedImage) { Open(m_termsOfServiceURL, clickedImage); }

void PrivacyPolicyManager::AcceptClick(Platform::SceneObject* clickedImage) {
    if (m_lockButton) return;
    // Restored here because OnButtonUnpressed is ignored once the lock is set, which would leave
    // the button at 0.95.
    SetScale(clickedImage, 1.0f);
    m_lockButton = true;
    if (m_persister) {
        // The prompt closes even when the write fails.
        m_persister->SetFirstStart(false);
        (void)m_persister->Save();
    }
    const auto hide = [this] {
        m_lockButton = false;
        if (Platform::SceneObject* prompt = m_prompt.Get()) prompt->SetActive(false);
    };
    // The lambda serves as the end callback of the disappear tween, or runs at once when there is
    // none.
    if (!m_tweener.PlayExistingTween({kDisappearTweenId}, hide)) hide();
}

}  // namespace PrivacyPolicy
