#pragma once
// A component that makes its object fall after a drop until its ground area meets a ground.
#include "core/Area.h"

namespace Tamsel::Pretend {

class IGravityable {
public:
    virtual ~IGravityable() = default;
    // The root rectangle the ground must meet (for a falling object it also covers the last
    // step, so a fast fall cannot step over a thin ground).
    virtual Area GroundBound() const = 0;
    virtual bool ShouldFall() const = 0;
    virtual void SetShouldFall(bool fall) = 0;
    virtual bool BeganLanded() const = 0;
    virtual void SetBeganLanded(bool landed) = 0;
    virtual void OnFalling(float dt) = 0;
    // One landing step; true when the landing is over.
    virtual bool HasGrounded(float dt) = 0;
    // The object's bottom has passed the bottom edge of the screen.
    virtual bool IsBelowScreen() const = 0;
    // A falling step that went into a ground from above lifts the object back onto its top (a
    // fast step may sink it by up to one step otherwise).
    virtual void RestOn(float groundTop) = 0;
};

class IGroundable {
public:
    virtual ~IGroundable() = default;
    virtual bool IsGrounded(const IGravityable& gravityable) const = 0;
    // Root y of the ground's top edge.
    virtual float GroundTop() const = 0;
};

}  // namespace Tamsel::Pretend
