#pragma once
// A screen: the subtree of its object, shown and hidden as a whole (Visible is the object's
// active flag). At set-up it collects every tween component of its subtree, inactive ones
// included, and registers with the view manager.
#include "ui/IView.h"
#include "ui/ViewComponent.h"
#include "ui/ViewData.h"

#include <vector>

namespace Tamsel::UI {

class CScreen : public ViewComponent, public IView {
    FERN_COMPONENT(CScreen)
public:
    void Setup(Core::ISceneStarter& sceneStarter, IViewManager& viewManager) override;

    const ViewData& GetViewData() const override { return m_data; }
    void SetViewData(ViewData data) { m_data = std::move(data); }
    const std::vector<Tween::ITween*>& Tweens() const override { return m_tweens; }
    bool Visible() const override;
    void SetVisible(bool visible) override;

private:
    ViewData m_data;
    IViewManager* m_viewManager = nullptr;
    std::vector<Tween::ITween*> m_tweens;
};

}  // namespace Tamsel::UI
