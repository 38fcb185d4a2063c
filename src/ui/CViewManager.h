#pragma once
// Shows one screen at a time (not stackable) or screens over each other (stackable), playing
// the tweens of a screen whose id is the show id ("onshowscreen") or the hide id
// ("onhidescreen") as one chunk of its chainer.
//
//   SwitchView(id, flag)  false for an unknown id, a screen already in that state, or - when not
//                         stackable - while a transition plays; else, when not stackable and
//                         showing, first hides the screen shown last, then shows or hides.
//   Show with tweens:     visible at once, listeners hear WillAppear, the tweens play, then
//                         DidAppear. Hide: WillDisappear, the tweens, DidDisappear, then
//                         invisible. Without tweens the change is immediate and silent.
//   m_showings            the shown screens, most recent last. A hide removes that screen's
//                         most recent entry (a screen hidden from below the top leaves the
//                         others in place); with nothing shown the hide step of a show is
//                         skipped.
// With StepByStep a later chunk waits until the earlier ones have finished.
#include "tween/CTweenChainer.h"
#include "tween/TweenEnums.h"
#include "ui/IViewManager.h"

#include <string>
#include <utility>
#include <vector>

namespace Tamsel::Core {
class ISceneStarter;
}

namespace Tamsel::UI {

class ViewComponent;

class CViewManager : public IViewManager {
public:
    static constexpr const char* kDefaultShowTweenId = "onshowscreen";
    static constexpr const char* kDefaultHideTweenId = "onhidescreen";

    CViewManager(Tween::TweenerType transitionType, bool isStackable, std::string showTweenId = kDefaultShowTweenId,
                 std::string hideTweenId = kDefaultHideTweenId);

    // Setup on each component in order, then StartView.
    void SetupViewComponents(Core::ISceneStarter& sceneStarter, const std::vector<ViewComponent*>& viewComponents);
    // Shows the default screens (with their show transitions) and hides the others at once.
    void StartView();

    bool IsTransitioning() const override { return m_tweener.IsPlaying(); }
    void AddView(IView& view, bool isDefault) override;
    void AddViewListener(IViewListener& listener) override;
    void RemoveViewListener(IViewListener& listener) override;
    bool SwitchView(const std::string& viewId, bool flag) override;
    void OnSwitchedView(const std::string& viewId, ViewState state) override;
    void UpdateViewManager(float dt) override { m_tweener.Update(dt); }
    Tween::LifeToken::Watch WatchLife() override { return Tween::LifeToken::Watch(m_life); }

    IView* FindView(const std::string& viewId) const;
    // The shown screens, most recent last.
    const std::vector<IView*>& Showings() const { return m_showings; }
    bool IsStackable() const { return m_isStackable; }

private:
    bool TryShow(IView& view, bool flag);
    void ShowView(IView& view, bool flag);

    std::vector<std::pair<std::string, IView*>> m_views;   // registration order
    std::vector<IView*> m_showings;
    std::vector<IViewListener*> m_viewListeners;            // each once, in order of joining
    Tween::CTweenChainer m_tweener;
    bool m_isStackable;
    std::string m_showTweenId;
    std::string m_hideTweenId;
    Tween::LifeToken m_life;
};

}  // namespace Tamsel::UI
