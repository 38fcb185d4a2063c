#pragma once
// Hears when a screen will appear, did appear, will disappear and did disappear.
#include "ui/ViewState.h"

#include <string>

namespace Tamsel::UI {

class IViewListener {
public:
    virtual ~IViewListener() = default;
    virtual void OnChangeVisibility(const std::string& viewId, ViewState state) = 0;
};

}  // namespace Tamsel::UI
