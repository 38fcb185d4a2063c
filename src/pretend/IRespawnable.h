#pragma once
// A component that brings a destroyed object back (the respawn cycle of PtdDestructionController).
namespace Tamsel::Pretend {

class IRespawnable {
public:
    virtual ~IRespawnable() = default;
    virtual bool HasRespawned() const = 0;
    virtual void SetHasRespawned(bool respawned) = 0;
    // One step of the respawn; true while it is still running.
    virtual bool Respawn(float dt) = 0;
};

}  // namespace Tamsel::Pretend
