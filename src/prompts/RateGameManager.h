#pragma once
// The rate-the-game prompt: an engine-wide system that owns the prompt's view (a subtree of its
// own system object, from the template "RateGameSys"), shows and hides it with the view's
// "tw_show" and "tw_hide" tweens, and acts on its three buttons.
//
// The view holds the dimmed layer and, under it, the content (a group that the show and hide
// tweens fade): the dimmed layer catches every tap from the moment the view is activated, while
// the content's buttons take taps only once the fade has made it fully opaque.
//
// The prompt is showing while m_viewObj is active. Show(checkCounter) opens it unless the family
// has already answered ("ok" or "no", kept in RatePersister across launches), the store link is
// empty, or - when checkCounter - fewer than m_showCounter uses have been counted. Each button's
// click calls OnButtonPress with its name; the button's "onpress<name>" tweens play and, when
// they finish, the prompt hides; "ok" and "no" stop the prompt for good and "ok" also opens the
// store page. A press while that button's tweens still play only makes the sound.
//
// Nothing here writes "ratedata.txt": the counter and the flag are saved with the persisters.
#include "core/ISystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "tween/CTweenChainer.h"

#include <cstdint>
#include <string>

namespace Tamsel::Audio {
class SfxManager;
}
namespace Tamsel::Core {
class IStoreFlavour;
}

namespace RateGameSystem {

class RatePersister;

class RateGameManager : public Platform::Component, public Tamsel::Core::ISystem {
    FERN_COMPONENT(RateGameManager)
public:
    static constexpr const char* kShowTweenId = "tw_show";
    static constexpr const char* kHideTweenId = "tw_hide";
    static constexpr const char* kPressTweenPrefix = "onpress";
    static constexpr const char* kPressSound = "pop";

    void InitSystem() override;
    // Takes the store flavour, the SfxManager and the RatePersister from the engine, registers the
    // buttons' and the view's tweens, and picks the store link.
    void StartSystem(Tamsel::Core::TamselEngine& engine) override;
    void UpdateSystem(float dt) override;
    void OnChangeScene(int buildIndex) override;

    // One more counted use.
    void AddCount();
    // At least m_showCounter uses have been counted.
    bool IsExceedCounter() const;
    void Show(bool checkCounter);
    void Hide();
    // Bound to the buttons' clicks: "ok", "no", or any other name to close.
    void OnButtonPress(std::string buttonName);

    // A show or hide animation runs.
    bool IsTransitioning() const { return m_isTransitioning; }
    // The view is active.
    bool IsShowing() const;
    // The view; null when it is not set or has been destroyed.
    Platform::SceneObject* ViewObj() const { return m_viewObj.Get(); }
    std::int32_t ShowCounter() const { return m_showCounter; }
    // The store link chosen at start.
    const std::string& Url() const { return m_url; }

private:
    // Plays the view's tweens with this id; the transition ends when no show or hide tween plays
    // any more (at once when there are none, so a prompt without animations never stays stuck).
    void PlayVisibility(const char* tweenId);
    bool VisibilityTweenPlaying() const;

    // Scene data: weak references, read as null once their objects are gone.
    Platform::Handle<Platform::SceneObject> m_viewObj;
    Platform::Handle<Platform::SceneObject> m_buttonClose;
    Platform::Handle<Platform::SceneObject> m_buttonYes;
    Platform::Handle<Platform::SceneObject> m_buttonNo;
    std::int32_t m_showCounter = 0;
    std::string m_rateGameUrlAndroid;
    std::string m_rateGameUrlAmazon;
    std::string m_rateGameUrlIos;   // kept with the scene data; this app has no iOS store page

    // Run time.
    bool m_isTransitioning = false;
    Tamsel::Tween::CTweenChainer m_buttonPressTweener;
    Tamsel::Tween::CTweenChainer m_visibilityTweener;
    // Systems of the engine; weak, so a system torn down before this one reads as absent.
    Platform::Handle<Tamsel::Audio::SfxManager> m_sfxManager;
    Platform::Handle<RatePersister> m_persister;
    Platform::Handle<Tamsel::Core::IStoreFlavour> m_system;
    std::string m_url;
};

}  // namespace RateGameSystem
