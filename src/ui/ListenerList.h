#pragma once
// The listener properties of CGestureHandler: the platform's one signal type (see
// platform/scene/Signal.h). Add() joins the list (the list keeps the listener), Set() replaces
// everything in it with one callback, Clear() empties it, Connect() gives a subscription token.
#include "platform/scene/Signal.h"

namespace Tamsel::UI {

template <class... Args>
using ListenerList = Platform::Signal<Args...>;

}  // namespace Tamsel::UI
