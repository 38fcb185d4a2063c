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
    // The engine met at start; null once it has been destroyed.
    TamselEngine* Engine() const override { return m_engine.Get(); }
    const std::vector<ISceneController*>& Controllers() const override;

    void SetSceneControllerObjs(const std::vector<Platform::SceneObject*>& objects) {
        m_sceneControllerObjs.assign(objects.begin(), objects.end());
    }
    // In list order; an entry whose object has been destroyed reads as null.
    std::vector<Platform::SceneObject*> SceneControllerObjs() const {
        std::vector<Platform::SceneObject*> out;
        for (const auto& h : m_sceneControllerObjs) out.push_back(h.Get());
        return out;
    }

    void Start() override;
    void Update(float dt) override;

private:
    // Configuration: the objects whose controllers this scene runs, in order.
    std::vector<Platform::Handle<Platform::SceneObject>> m_sceneControllerObjs;   // weak: objects may go first
    // The live controllers in first-met order. Nothing is removed, except that a controller whose
    // object was destroyed while the scene runs is dropped rather than called.
    void DropDestroyed() const;
    mutable std::vector<ISceneController*> m_controllers;
    mutable std::vector<Platform::Handle<Platform::Component>> m_controllerHandles;
    Platform::Handle<TamselEngine> m_engine;
};

}  // namespace Tamsel::Core
