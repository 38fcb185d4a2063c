#pragma once
// Exchanges the SwapData values of two swappables (nothing happens when both are the same one).
#include "core/ISwappable.h"

#include <utility>

namespace Tamsel::Generic {

template <class T>
class CSwapper {
public:
    static void SetSwap(ISwappable<T>& swapUnit1, ISwappable<T>& swapUnit2) {
        if (&swapUnit1 == &swapUnit2) return;
        T first = swapUnit1.SwapData();
        swapUnit1.SetSwapData(swapUnit2.SwapData());
        swapUnit2.SetSwapData(std::move(first));
    }
};

}  // namespace Tamsel::Generic
