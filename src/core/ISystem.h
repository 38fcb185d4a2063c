#pragma once
// An app-wide system: a component on its own object under the engine, created from a template
// when the engine starts and alive for the rest of the process. Calls, in order:
//   InitSystem()          right after the system's object is created; self-contained (later systems
//                         do not exist yet)
//   StartSystem(engine)   once every system is initialised; may use the other systems
//   UpdateSystem(dt)      every frame, dt in seconds
//   OnChangeScene(index)  after every scene load (the first scene's included), with its build index
namespace Tamsel::Core {

class TamselEngine;

class ISystem {
public:
    virtual ~ISystem() = default;
    virtual void InitSystem() = 0;
    virtual void StartSystem(TamselEngine& engine) = 0;
    virtual void UpdateSystem(float dt) = 0;
    virtual void OnChangeScene(int buildIndex) = 0;
};

}  // namespace Tamsel::Core
