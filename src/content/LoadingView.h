#pragma once
// The overlay shown while the catalogue or a page downloads: a message, a spinner that turns
// while it shows (so a child sees that something is happening), the tweens "tw_show" and
// "tw_hide" on its own object, and a delayed hide.
#include "core/Timer.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Label.h"
#include "tween/CTweenChainer.h"

#include <memory>
#include <optional>
#include <string>

namespace Fernlark::Coloring {

class LoadingView : public Platform::Component {
    FERN_COMPONENT(LoadingView)
public:
    static constexpr const char* kLoadingText = "Loading..\nPlease Wait";
    // Degrees per second of the spinner.
    static constexpr float kSpinSpeed = 240.0f;

    virtual void InitView();
    // Starts a hide after `delay` seconds, unless one is already pending.
    virtual void Hide(float delay);
    virtual void Hide();
    // Shows the view with the loading text; already showing, it keeps its text. A pending
    // delayed hide is cancelled: the view was asked for again.
    virtual void Show();
    virtual void UpdateView(float dt);

    void SetText(const std::string& text);
    // A message that ends the wait (a failure): the spinner stops showing until the next Show.
    void ShowMessage(const std::string& text);
    std::string Text() const { return m_text ? m_text->Text() : std::string(); }
    bool IsShowing() const { return GetSceneObject().ActiveSelf() && !m_hiding; }
    bool IsHidePending() const { return m_timer.has_value(); }

private:
    Platform::Label* m_text = nullptr;
    Platform::SceneObject* m_spinner = nullptr;
    std::unique_ptr<Tamsel::Tween::CTweenChainer> m_hideTween;
    std::optional<Tamsel::Chrono::Timer> m_timer;
    bool m_hiding = false;
};

}  // namespace Fernlark::Coloring
