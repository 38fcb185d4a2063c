#pragma once
// What every framework component is to its object and to the game controller. The lifecycle,
// in call order when a scene starts (see PtdObject and PtdGameController):
//   OnAwakeGame()    the object's own components only, from PtdObject::OnAwakeGame
//   InitComponent()  every component, with its ComponentId set
//   OnLoaded()       components of saveable objects, after the object's record is restored
//   OnStartGame()    every component
//   Reinit()         when a destroyed object respawns
#include <string>

namespace Tamsel::Core {
class ISceneStarter;
}

namespace Tamsel::Pretend {

class PtdObject;
class IGameController;

class IComponent {
public:
    virtual ~IComponent() = default;
    virtual const std::string& ComponentId() const = 0;
    virtual void SetComponentId(std::string id) = 0;
    virtual PtdObject* Owner() const = 0;
    virtual void SetOwner(PtdObject* owner) = 0;
    virtual void InitComponent(Core::ISceneStarter* sceneStarter, IGameController& gameController) = 0;
    virtual void OnAwakeGame() = 0;
    virtual void OnStartGame() = 0;
    virtual void Reinit() = 0;
    virtual void OnLoaded() = 0;
};

}  // namespace Tamsel::Pretend
