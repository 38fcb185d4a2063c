#pragma once
// One of the game controller's five component controllers (collision, ground, destruction,
// layers, drawing). Calls, in order of use:
//   RetainComponent(comp)       once per component of the scene at start; keeps those of its role
//   OnStartGame()               every object has started
//   UpdateController(dt)        every frame, before the objects are stepped
//   BeginInteraction(obj)       the user started dragging obj
//   ProcessInteraction(obj)     the user dropped obj
//   OnProcessedComponent(comp)  another controller has just acted on comp
//   OnExitGame()                the scene is about to be left
namespace Tamsel::Pretend {

class IComponent;
class PtdObject;

class IComponentController {
public:
    virtual ~IComponentController() = default;
    virtual void BeginInteraction(PtdObject& obj) = 0;
    virtual void ProcessInteraction(PtdObject& obj) = 0;
    virtual void RetainComponent(IComponent& comp) = 0;
    virtual void OnProcessedComponent(IComponent& comp) = 0;
    virtual void UpdateController(float dt) = 0;
    virtual void OnStartGame() = 0;
    virtual void OnExitGame() = 0;
};

}  // namespace Tamsel::Pretend
