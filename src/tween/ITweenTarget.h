#pragma once
// Reads and writes one value kind (T, an ITweenTargetData subclass) on an element.
namespace Tamsel::Tween {

template <class T>
class ITweenTarget {
public:
    virtual ~ITweenTarget() = default;
    // Fills data.TargetData with the element's current values and returns data.
    virtual T& GetTargetData(T& data) = 0;
    // Applies data.TargetData to the element.
    virtual void SetTargetData(const T& data) = 0;
};

}  // namespace Tamsel::Tween
