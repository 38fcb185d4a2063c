#pragma once
// A screen a view manager can show and hide: its data, the tweens of its transitions, and its
// visibility.
#include "tween/ITween.h"
#include "ui/ViewData.h"

#include <vector>

namespace Tamsel::UI {

class IView {
public:
    virtual ~IView() = default;
    virtual const ViewData& GetViewData() const = 0;
    virtual const std::vector<Tween::ITween*>& Tweens() const = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
};

}  // namespace Tamsel::UI
