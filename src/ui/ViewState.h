#pragma once
// What a screen's listeners hear about it, in this order for a show and for a hide.
#include <cstdint>

namespace Tamsel::UI {

enum class ViewState : std::int32_t { WillAppear = 0, DidAppear = 1, WillDisappear = 2, DidDisappear = 3 };

}  // namespace Tamsel::UI
