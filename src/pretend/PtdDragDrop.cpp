/*
 * Extends dragging with a drop target and a linear glide back to the starting place. InitComponent
 * records the origin, OnEndSwipe decides between success and return, and SnapBack runs the tween
 * that UpdateComponent advances. The origin consists of the framework parent, the scene node's
 * parent and the anchored position, which has meaning only relative to that parent.
 */
#include "pretend/PtdDragDrop.h"

#include "core/AreaExt.h"
#include "core/ElementRectExt.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "pretend/PtdObject.h"

namespace Tamsel::Pretend {

void PtdDragDrop::Describe(Platform::TypeBuilder<PtdDragDrop>& t) {
    t.Base<PtdDraggable>();
    t.Field("m_dropTarget", &PtdDragDrop::m_dropTarget);
    t.Field("m_snapBackDuration", &PtdDragDrop::m_snapBackDuration);
    t.Field("m_hasSuccessDropEv", &PtdDragDrop::m_hasSuccessDropEv);
    t.Field("m_successDropEv", &PtdDragDrop::m_successDropEv);
    t.Field("m_snapBackOnSuccess", &PtdDragDrop::m_snapBackOnSuccess);
}

PtdDragDrop::PtdDragDrop() : m_tweener(std::make_unique<Tween::CTweenChainer>()) {}
PtdDragDrop::~PtdDragDrop() = default;

void PtdDragDrop::InitComponent(Core::ISceneStarter* sceneStarter, IGameController& gameController) {
    PtdDraggable::InitComponent(sceneStarter, gameController);
    // The origin is taken once; a later InitComponent could otherwise record a place the object
    // had been moved to.
    if (!Owner() || m_originTaken) return;
    // As the scene file placed it, before saved state is restored.
    m_originTaken = true;
    m_originParent = Owner()->Parent();
    m_originParentNode = Owner()->GetSceneObject().Parent();
    m_originPos = Owner()->RootTransform().AnchoredPosition();
}

void PtdDragDrop::OnEndSwipe(const UI::SwipeEventData& ev) {
    // Read before the base handler runs, so the test below does not depend on what that handler
    // does to the flag.
    const bool wasDragging = m_hasDragged;
    PtdDraggable::OnEndSwipe(ev);
    if (!wasDragging || !Owner()) return;
    // The target counts as hit when the two rectangles overlap at all; with no target set, every
    // drop is a miss.
    const bool onTarget =
        m_dropTarget && AreaExt::Intersects(ElementRectExt::RectAgainstRoot(Owner()->RootTransform()),
                                            ElementRectExt::RectAgainstRoot(m_dropTarget->Rect()));
    if (onTarget) {
        if (m_hasSuccessDropEv) BroadcastEvent(m_successDropEv);
        // A successful drop then leaves the object where it was released.
        if (!m_snapBackOnSuccess) return;
    } else {
        Platform::SceneObject& node = Owner()->GetSceneObject();
        // A framework parent is restored together with its node. The plain node parent is used
        // only when the object started without a framework parent.
        if (m_originParent) {
            Owner()->SetParent(m_originParent);
            node.SetParent(&m_originParent->GetSceneObject(), true);
        } else if (m_originParentNode && node.Parent() != m_originParentNode) {
            // Back under the node it stood in, so its start position means the same place.
            node.SetParent(m_originParentNode, true);
        }
    }
    SnapBack();
}

void PtdDragDrop::SnapBack() {
    // Created on first use and added to the chainer once; later snaps replay it with the same end
    // position and duration.
    if (!m_snapBackTween) {
        m_snapBackTween = std::make_unique<Tween::CTweenMove>("snap_back", Owner()->GetSceneObject(), m_originPos,
                                                              m_snapBackDuration, Tween::Easing::Linear,
                                                              Tween::TargetType::ElementRect);
        m_tweener->Add(*m_snapBackTween);
    }
    // Marks the object as busy for the length of the glide; the callback clears both flags when
    // the tween ends.
    Owner()->SetIsInAction(true);
    m_snapping = true;
    m_tweener->PlayOnly({m_snapBackTween.get()}, [this] {
        m_snapping = false;
        if (Owner()) Owner()->SetIsInAction(false);
    });
}

void PtdDragDrop::UpdateComponent(float dt) { m_tweener->Update(dt); }

}  // namespace Tamsel::Pretend
