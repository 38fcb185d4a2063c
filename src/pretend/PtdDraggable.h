#pragma once
// Free dragging: the drag lifts the object into the game controller's MainRoot (unless
// m_parentRemains; its framework parent is cleared) and in front of its siblings (unless
// m_siblingRemains), moves it with the finger, and on release reports the drop to the game
// controller, whose controllers check collisions, start a fall and end drawing. A busy object
// (snapping back, falling into a bin, sticking) cannot be picked up.
#include "audio/SfxData.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/TouchRecords.h"
#include "ui/SwipeEventData.h"

namespace Tamsel::Audio {
class SfxManager;
}

namespace Tamsel::Pretend {

class PtdDraggable : public PtdComponentActive {
    FERN_COMPONENT(PtdDraggable)
public:
    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController& gameController) override;
    bool CanStartDrag() const;

    void OnStartSwipe(const UI::SwipeEventData& ev);
    virtual void OnSwiping(const UI::SwipeEventData& ev);
    virtual void OnEndSwipe(const UI::SwipeEventData& ev);

    bool HasDragged() const { return m_hasDragged; }

protected:
    void MoveBy(Platform::Vec2 screenDelta);

    bool m_hasBeginEv = false;
    BaseSenderEv m_beginEv;
    bool m_hasEndEv = false;
    BaseSenderEv m_endEv;
    Audio::SfxData m_beginDragSfx;
    Audio::SfxData m_endDragSfx;
    ResizeableImage m_tapArea;
    bool m_parentRemains = false;
    bool m_siblingRemains = false;
    bool m_hasDragged = false;
    Audio::SfxManager* m_sfxManager = nullptr;

private:
    bool m_listening = false;
};

}  // namespace Tamsel::Pretend
