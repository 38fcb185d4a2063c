#pragma once
// One per scene: on its first frame it collects the controllers of the listed objects (each once,
// in list order), initialises all of them, then starts all of them; every frame after that it
// updates them in the same order. Errors raised by a controller are not caught here (the platform
// logs them and ends that pass).
#include "core/ISceneController.h"
#include "core/ISceneStarter.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

#include <vector>

namespace Tamsel::Core {

class SceneStarter : public Platform::Component, public ISceneStarter {
    FERN_COMPONENT(SceneStarter)
public:
    TamselEngine* Engine() const override { return m_engine; }
    const std::vector<ISceneController*>& Controllers() const override;

    void SetSceneControllerObjs(std::vector<Platform::SceneObject*> objects) { m_sceneControllerObjs = std::move(objects); }
    const std::vector<Platform::SceneObject*>& SceneControllerObjs() const { return m_sceneControllerObjs; }

    void Start() override;
    void Update(float dt) override;

private:
    // Configuration: the objects whose controllers this scene runs, in order.
    std::vector<Platform::SceneObject*> m_sceneControllerObjs;
    // The live controllers in first-met order. Nothing is removed, except that a controller whose
    // object was destroyed while the scene runs is dropped rather than called.
    void DropDestroyed() const;
    mutable std::vector<ISceneController*> m_controllers;
    mutable std::vector<Platform::Handle<Platform::Component>> m_controllerHandles;
    TamselEngine* m_engine = nullptr;
};

}  // namespace Tamsel::Core
