#pragma once
// A per-scene controller, driven by the scene's SceneStarter. Calls, in order:
//   InitSceneController(starter)   self-contained set-up
//   StartSceneController(starter)  once every controller of the scene is initialised
//   UpdateSceneController(dt)      every frame, dt in seconds
// Nothing is called when the scene goes away.
namespace Tamsel::Core {

class ISceneStarter;

class ISceneController {
public:
    virtual ~ISceneController() = default;
    virtual void InitSceneController(ISceneStarter& sceneStarter) = 0;
    virtual void StartSceneController(ISceneStarter& sceneStarter) = 0;
    virtual void UpdateSceneController(float dt) = 0;
};

}  // namespace Tamsel::Core
