#pragma once
// A component stepped every frame by its object (dt in seconds).
namespace Tamsel::Pretend {

class IUpdateableComponent {
public:
    virtual ~IUpdateableComponent() = default;
    virtual void UpdateComponent(float dt) = 0;
};

}  // namespace Tamsel::Pretend
