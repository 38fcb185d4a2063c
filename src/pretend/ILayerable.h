#pragma once
// A free-standing object drawn in front of those above it.
namespace Platform {
class SceneObject;
}

namespace Tamsel::Pretend {

class ILayerable {
public:
    virtual ~ILayerable() = default;
    virtual Platform::SceneObject* LayerArea() const = 0;
    // The bottom of the layer area (owner's anchored y minus half the area's height).
    virtual float Pivot() const = 0;
    // Makes the owner's node the last child of its parent (drawn in front of its siblings).
    virtual void SortLayer() = 0;
};

}  // namespace Tamsel::Pretend
