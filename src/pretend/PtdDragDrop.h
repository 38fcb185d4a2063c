#pragma once
// Drag onto a drop target: a drop on m_dropTarget sends the success event (and stays, unless
// m_snapBackOnSuccess); a miss puts the object back under its framework parent of the scene
// start and it glides back to where it stood then (busy meanwhile, so it cannot be caught).
#include "pretend/IUpdateableComponent.h"
#include "pretend/PtdDraggable.h"
#include "tween/CTweenChainer.h"
#include "tween/CTweenMove.h"

#include <memory>

namespace Tamsel::Pretend {

class PtdDragDrop : public PtdDraggable, public IUpdateableComponent {
    FERN_COMPONENT(PtdDragDrop)
public:
    PtdDragDrop();
    ~PtdDragDrop() override;

    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController& gameController) override;
    void OnEndSwipe(const UI::SwipeEventData& ev) override;
    void UpdateComponent(float dt) override;

    bool IsSnappingBack() const { return m_snapping; }
    Platform::Vec2 OriginPos() const { return m_originPos; }

private:
    void SnapBack();

    Platform::SceneObject* m_dropTarget = nullptr;
    float m_snapBackDuration = 0.3f;
    bool m_hasSuccessDropEv = false;
    BaseSenderEv m_successDropEv;
    bool m_snapBackOnSuccess = false;
    PtdObject* m_originParent = nullptr;
    Platform::SceneObject* m_originParentNode = nullptr;
    Platform::Vec2 m_originPos{0.0f, 0.0f};
    bool m_originTaken = false;
    std::unique_ptr<Tween::CTweenMove> m_snapBackTween;
    std::unique_ptr<Tween::CTweenChainer> m_tweener;
    bool m_snapping = false;
};

}  // namespace Tamsel::Pretend
