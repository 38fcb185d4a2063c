#pragma once
// The privacy-policy prompt: an engine-wide system (template "PrivacyPolicyManager") whose
// subtree is the prompt - links to the privacy policy and the terms of use, and an accept button.
// It shows on every start until it has been accepted (PrivacyPolicyPersister, "privacypolicy.txt")
// unless the build switches it off (IPrivacyPromptSwitch, the colouring system's m_PPTosActive).
//
// States: off | waiting (m_appearDelay seconds, content invisible, buttons locked) -> appearing
// ("tw_appear" tweens, locked) -> shown (unlocked) -> disappearing ("tw_disappear", locked) -> off.
// A prompt without "tw_appear" (or "tw_disappear") tweens shows (or hides) at once, so it can
// always be accepted. Acceptance is written at the click, before the disappear animation.
//
// A link is a web address, or a resource path of a page bundled with the app ("texts/privacy-
// policy"), opened as a file address inside the assets. Links open through TamselEngine::OpenURL,
// so through the parental gate. A link whose address is empty is hidden.
#include "core/ISystem.h"
#include "core/Timer.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/CanvasGroup.h"
#include "tween/CTweenChainer.h"

#include <optional>
#include <string>

namespace Tamsel::Core {
class IPrivacyPromptSwitch;
}
namespace Tamsel::Serialization {
class GamePersisters;
}

namespace PrivacyPolicy {

class PrivacyPolicyPersister;

class PrivacyPolicyManager : public Platform::Component, public Tamsel::Core::ISystem {
    FERN_COMPONENT(PrivacyPolicyManager)
public:
    static constexpr const char* kAppearTweenId = "tw_appear";
    static constexpr const char* kDisappearTweenId = "tw_disappear";
    static constexpr float kPressedScale = 0.95f;

    void InitSystem() override {}
    void StartSystem(Tamsel::Core::TamselEngine& engine) override;
    void UpdateSystem(float dt) override;
    void OnChangeScene(int) override {}

    // Bound to the prompt's buttons; each gets the pressed button's element. Ignored while locked.
    void OnButtonPressed(Platform::SceneObject* clickedImage);
    void OnButtonUnpressed(Platform::SceneObject* clickedImage);
    void PPClick(Platform::SceneObject* clickedImage);
    void TOSClick(Platform::SceneObject* clickedImage);
    void AcceptClick(Platform::SceneObject* clickedImage);

    // The prompt's object is active (waiting, appearing, shown or disappearing).
    bool IsShowing() const;
    bool IsLocked() const { return m_lockButton; }
    bool IsWaitingToAppear() const { return m_appearTimer.has_value(); }
    Platform::SceneObject* Prompt() const { return m_prompt.Get(); }
    // The address a link opens: a web address as it is, a bundled page as a file address.
    static std::string ResolveLink(const std::string& link);

private:
    void Appear();
    void Open(const std::string& link, Platform::SceneObject* clickedImage);
    static void SetScale(Platform::SceneObject* button, float scale);

    // Scene data.
    std::string m_privacyPolicyURL;
    std::string m_termsOfServiceURL;
    float m_appearDelay = 0.0f;
    Platform::Handle<Platform::CanvasGroup> m_content;
    Platform::Handle<Platform::SceneObject> m_prompt;        // the view under the system object
    Platform::Handle<Platform::SceneObject> m_privacyLink;   // hidden when its address is empty
    Platform::Handle<Platform::SceneObject> m_termsLink;

    // Run time.
    Platform::Handle<Tamsel::Serialization::GamePersisters> m_gamePersisters;
    Platform::Handle<PrivacyPolicyPersister> m_persister;
    std::optional<Tamsel::Chrono::Timer> m_appearTimer;
    Tamsel::Tween::CTweenChainer m_tweener;
    bool m_tweensAdded = false;
    bool m_lockButton = true;
};

}  // namespace PrivacyPolicy
