/*
 * Abstract access to an element's arrange index, arranging flag, delta and rectangle, so that
 * arranging code need not know the concrete class.
 */
#pragma once

namespace Platform {
class ElementRect;
}

namespace Tamsel::Generic {

// One unit of a CArrangeable row.
class IArrangeable {
public:
    virtual ~IArrangeable() = default;
    virtual int ArrangeIndex() const = 0;
    virtual void SetArrangeIndex(int index) = 0;
    virtual bool IsArranging() const = 0;
    virtual void SetIsArranging(bool arranging) = 0;
    // Returned by reference, so an implementer must have a rectangle to give.
    virtual Platform::ElementRect& ArrangeTransform() const = 0;
    virtual float DeltaArrange() const = 0;
    virtual void SetDeltaArrange(float delta) = 0;
};

}  // namespace Tamsel::Generic
