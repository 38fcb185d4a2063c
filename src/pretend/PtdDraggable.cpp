/*
 * Turns swipe events of the owner's gesture handler into a drag with a start, moves and an end.
 * OnStartSwipe decides whether the drag happens and sets m_hasDragged; the move and end handlers
 * rely on that flag, so a refused start makes the rest of the swipe do nothing. The owner is
 * marked as in action between start and end.
 */
#include "pretend/PtdDraggable.h"

#include "core/ElementRectExt.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "pretend/IGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/SfxLookup.h"

namespace Tamsel::Pretend {

void PtdDraggable::Describe(Platform::TypeBuilder<PtdDraggable>& t) {
    t.Base<PtdComponentActive>();
    t.Field("m_hasBeginEv", &PtdDraggable::m_hasBeginEv);
    t.Field("m_beginEv", &PtdDraggable::m_beginEv);
    t.Field("m_hasEndEv", &PtdDraggable::m_hasEndEv);
    t.Field("m_endEv", &PtdDraggable::m_endEv);
    t.Field("m_beginDragSfx", &PtdDraggable::m_beginDragSfx);
    t.Field("m_endDragSfx", &PtdDraggable::m_endDragSfx);
    t.Field("m_tapArea", &PtdDraggable::m_tapArea);
    t.Field("m_parentRemains", &PtdDraggable::m_parentRemains);
    t.Field("m_siblingRemains", &PtdDraggable::m_siblingRemains);
}

void PtdDraggable::InitComponent(Core::ISceneStarter* sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_tapArea.Resize();
    m_sfxManager = FindSfxManager(sceneStarter);
    // m_listening keeps a repeated InitComponent from adding the listeners again, which would move
    // the object twice per swipe step.
    if (!Owner() || m_listening) return;
    m_listening = true;
    Owner()->InitGestureHandler();
    UI::CGestureHandler& g = *Owner()->Gestures();
    g.SetDraggable();
    g.OnStartSwipeListeners().Add([this](const UI::SwipeEventData& ev) { OnStartSwipe(ev); });
    // OnSwiping and OnEndSwipe are virtual, so these calls reach a derived class's override;
    // OnStartSwipe is not, so the pick-up is the same for derived classes.
    g.OnSwipingListeners().Add([this](const UI::SwipeEventData& ev) { OnSwiping(ev); });
    g.OnEndSwipeListeners().Add([this](const UI::SwipeEventData& ev) { OnEndSwipe(ev); });
}

bool PtdDraggable::CanStartDrag() const { return IsActive() && Owner() && !Owner()->IsInAction(); }

void PtdDraggable::OnStartSwipe(const UI::SwipeEventData&) {
    if (!CanStartDrag() || !GameController()) return;
    PtdObject& owner = *Owner();
    GameController()->BeginComponentInteraction(owner);
    if (m_hasBeginEv) BroadcastEvent(m_beginEv);
    Platform::SceneObject& node = owner.GetSceneObject();
    if (!m_parentRemains) {
        // The check against node keeps the root from being made its own parent.
        if (Platform::SceneObject* root = GameController()->MainRoot(); root && root != &node) node.SetParent(root, true);
        owner.SetParent(nullptr);
    }
    if (!m_siblingRemains) node.SetAsLastSibling();
    owner.SetIsInAction(true);
    m_hasDragged = true;
    PlaySfxs(m_sfxManager, std::span(&m_beginDragSfx, 1));
}

void PtdDraggable::MoveBy(Platform::Vec2 screenDelta) {
    if (Owner()) ElementRectExt::SetScaledPos(Owner()->RootTransform(), screenDelta);
}

void PtdDraggable::OnSwiping(const UI::SwipeEventData& ev) {
    if (m_hasDragged) MoveBy(ev.Delta());
}

void PtdDraggable::OnEndSwipe(const UI::SwipeEventData&) {
    if (!m_hasDragged || !Owner()) return;
    // Reported while the owner is still in action and HasDragged() is still true; the end event
    // goes last, when both have been cleared.
    if (GameController()) GameController()->ProcessComponentInteraction(*Owner());
    m_hasDragged = false;
    PlaySfxs(m_sfxManager, std::span(&m_endDragSfx, 1));
    // After the report: an object that starts falling is not busy, so it can be caught again.
    Owner()->SetIsInAction(false);
    if (m_hasEndEv) BroadcastEvent(m_endEv);
}

}  // namespace Tamsel::Pretend
