/*
 * Registers views by id and carries out their transitions. SwitchView goes through TryShow, which
 * may refuse or first hide another screen, while StartView calls ShowView directly. ShowView then
 * switches at once or hands the matching tweens to the chainer, whose progress depends on
 * UpdateViewManager being called.
 */
#include "ui/CViewManager.h"

#include "core/StringExt.h"
#include "platform/os/Log.h"
#include "ui/ViewComponent.h"

#include <algorithm>

namespace Tamsel::UI {

CViewManager::CViewManager(Tween::TweenerType transitionType, bool isStackable, std::string showTweenId,
                           std::string hideTweenId)
    : m_tweener(transitionType),
      m_isStackable(isStackable),
      m_showTweenId(std::move(showTweenId)),
      m_hideTweenId(std::move(hideTweenId)) {}

void CViewManager::SetupViewComponents(Core::ISceneStarter& sceneStarter, const std::vector<ViewComponent*>& viewComponents) {
    for (ViewComponent* vc : viewComponents)
        if (vc) vc->Setup(sceneStarter, *this);
    // Runs after the whole loop, so that the views are registered and the navigators are listening
    // before the first WillAppear.
    StartView();
}

void CViewManager::StartView() {
    for (auto& [id, view] : m_views) {
        if (view->GetViewData().m_isDefault)
            ShowView(*view, true);
        else
            view->SetVisible(false);
    }
}

IView* CViewManager::FindView(const std::string& viewId) const {
    for (const auto& [id, view] : m_views)
        if (id == viewId) return view;
    return nullptr;
}

void CViewManager::AddView(IView& view, bool) {
    const std::string& id = view.GetViewData().m_viewId;
    if (FindView(id)) {
        Platform::Log::Warning("screens : the screen id \"" + id + "\" is registered twice; the second is ignored");
        return;
    }
    m_views.emplace_back(id, &view);
    for (Tween::ITween* tween : view.Tweens())
        if (tween) tween->Setup();
}

void CViewManager::AddViewListener(IViewListener& listener) {
    if (std::find(m_viewListeners.begin(), m_viewListeners.end(), &listener) == m_viewListeners.end())
        m_viewListeners.push_back(&listener);
}

void CViewManager::RemoveViewListener(IViewListener& listener) { std::erase(m_viewListeners, &listener); }

bool CViewManager::SwitchView(const std::string& viewId, bool flag) {
    IView* view = FindView(viewId);
    if (!view) return false;
    return TryShow(*view, flag);
}

void CViewManager::OnSwitchedView(const std::string& viewId, ViewState state) {
    // A copy: a listener may join or leave while being told.
    const std::vector<IViewListener*> listeners = m_viewListeners;
    // Looks the listener up again before the call, since an earlier one may have removed it and
    // its pointer may no longer be valid. One added during the round first hears the next change.
    for (IViewListener* l : listeners)
        if (std::find(m_viewListeners.begin(), m_viewListeners.end(), l) != m_viewListeners.end())
            l->OnChangeVisibility(viewId, state);
}

bool CViewManager::TryShow(IView& view, bool flag) {
    // A screen stays visible until its hide tweens end, so asking to show it during that time also
    // returns false.
    if (flag == view.Visible()) return false;
    if (IsTransitioning() && !m_isStackable) return false;
    // Must follow the transition check, because this hide can itself start a transition. With A
    // showing, a request for B takes m_showings from [A] to [] to [B].
    if (flag && !m_isStackable && !m_showings.empty()) ShowView(*m_showings.back(), false);
    ShowView(view, flag);
    return true;
}

void CViewManager::ShowView(IView& view, bool flag) {
    const std::string& wanted = flag ? m_showTweenId : m_hideTweenId;
    std::vector<Tween::ITween*> tweens;
    for (Tween::ITween* t : view.Tweens())
        if (t && StringExt::IsEqual(t->TweenId(), wanted)) tweens.push_back(t);

    const std::string id = view.GetViewData().m_viewId;
    if (tweens.empty()) {
        view.SetVisible(flag);
    } else {
        // A show activates the object before its tweens; a hide leaves that to the callback, or
        // the screen would vanish before its tweens played.
        if (flag) view.SetVisible(true);
        OnSwitchedView(id, flag ? ViewState::WillAppear : ViewState::WillDisappear);
        IView* target = &view;
        m_tweener.PlayOnly(tweens, [this, target, id, flag] {
            OnSwitchedView(id, flag ? ViewState::DidAppear : ViewState::DidDisappear);
            if (!flag) target->SetVisible(false);
        });
    }

    // Updated without waiting for the tweens, so a screen still playing its hide is already out of
    // the list.
    if (flag) {
        m_showings.push_back(&view);
    } else {
        const auto it = std::find(m_showings.rbegin(), m_showings.rend(), &view);
        // Converts the reverse iterator to a forward one on the same element: hiding A in [A, B,
        // A] erases index 2 and leaves [A, B].
        if (it != m_showings.rend()) m_showings.erase(std::next(it).base());
    }
}

}  // namespace Tamsel::UI
