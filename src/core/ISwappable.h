#pragma once

namespace Tamsel::Generic {

// Something whose value of type T can be exchanged with another's (CSwapper).
template <class T>
class ISwappable {
public:
    virtual ~ISwappable() = default;
    virtual T SwapData() const = 0;
    virtual void SetSwapData(T value) = 0;
};

}  // namespace Tamsel::Generic
