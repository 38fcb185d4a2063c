#pragma once
// A strip that scrolls along one axis within m_limit, following the finger and gliding on.
// Unless m_isChildBlock, a swipe that starts on a framework object inside the strip scrolls the
// strip too, until that object is lifted out of it (its framework parent changes) and again once
// it is back.
#include "platform/os/Types.h"
#include "pretend/IUpdateableComponent.h"
#include "pretend/PtdComponentBase.h"
#include "pretend/ScrollableCell.h"
#include "ui/CGestureHandler.h"
#include "ui/CScrollable.h"
#include "ui/SwipeAxis.h"

#include <memory>
#include <vector>

namespace Tamsel::Pretend {

class PtdScrollable : public PtdComponentBase, public IUpdateableComponent {
    FERN_COMPONENT(PtdScrollable)
public:
    PtdScrollable();
    ~PtdScrollable() override;

    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController& gameController) override;
    void UpdateComponent(float dt) override;
    void OnBeginScroll(const UI::SwipeEventData& ev);
    void OnScroll(const UI::SwipeEventData& ev);
    void OnEndScroll(const UI::SwipeEventData& ev);

    const std::vector<std::unique_ptr<ScrollableCell>>& Cells() const { return m_cells; }
    UI::CScrollable* Scroller() const { return m_scrollable.get(); }

private:
    UI::SwipeAxis m_axis = UI::SwipeAxis::Horizontal;
    Platform::Vec2 m_limit{0.0f, 0.0f};
    bool m_isChildBlock = false;
    std::vector<std::unique_ptr<ScrollableCell>> m_cells;
    std::unique_ptr<UI::CGestureHandler> m_gestureHandler;
    std::unique_ptr<UI::CScrollable> m_scrollable;
};

}  // namespace Tamsel::Pretend
