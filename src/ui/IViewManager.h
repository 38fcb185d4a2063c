#pragma once
// Shows and hides registered screens with their transition tweens and tells listeners.
#include "tween/LifeToken.h"
#include "ui/IView.h"
#include "ui/IViewListener.h"

#include <string>

namespace Tamsel::UI {

class IViewManager {
public:
    virtual ~IViewManager() = default;
    virtual bool IsTransitioning() const = 0;
    virtual void AddView(IView& view, bool isDefault) = 0;
    virtual void AddViewListener(IViewListener& listener) = 0;
    virtual void RemoveViewListener(IViewListener& listener) = 0;
    virtual bool SwitchView(const std::string& viewId, bool flag) = 0;
    virtual void OnSwitchedView(const std::string& viewId, ViewState state) = 0;
    virtual void UpdateViewManager(float dt) = 0;
    // Tells whether the manager still exists: components set up by it may outlive it (the
    // scene's objects are torn down in any order).
    virtual Tween::LifeToken::Watch WatchLife() = 0;
};

}  // namespace Tamsel::UI
