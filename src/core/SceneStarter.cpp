/*
 * Turns the configured object list into a list of controllers and drives it. Start resolves each
 * handle, logs and skips unusable entries, then makes two full passes, so each
 * StartSceneController can rely on the init pass being over. The loops read their bound through
 * Controllers(), which first drops destroyed controllers, so a stale pointer is removed before the
 * next call.
 */
#include "core/SceneStarter.h"

#include "core/TamselEngine.h"
#include "platform/os/Log.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <string>

namespace Tamsel::Core {

void SceneStarter::Describe(Platform::TypeBuilder<SceneStarter>& t) {
    t.Field("m_sceneControllerObjs", &SceneStarter::m_sceneControllerObjs);
}

void SceneStarter::Start() {
    m_engine = TamselEngine::Instance();
    for (std::size_t i = 0; i < m_sceneControllerObjs.size(); ++i) {
        Platform::SceneObject* object = m_sceneControllerObjs[i].Get();
        if (!object) {
            // An empty slot in the list (a reference the scene left out, or an object destroyed
            // before the scene's first frame): nothing to run.
            Platform::Log::Error("scene controller objects entry " + std::to_string(i) + " of " + GetSceneObject().Path() +
                                 " is empty");
            continue;
        }
        ISceneController* controller = object->GetComponent<ISceneController>();
        if (!controller) {
            Platform::Log::Error("scene controller objects " + object->Name() + " is not a scene controller");
            continue;
        }
        // Two entries leading to one controller would otherwise initialise, start and update it
        // twice.
        if (std::find(m_controllers.begin(), m_controllers.end(), controller) != m_controllers.end()) continue;
        m_controllers.push_back(controller);
        // Kept index for index with m_controllers: the handle tells whether the raw pointer at the
        // same position may still be used.
        m_controllerHandles.emplace_back(dynamic_cast<Platform::Component*>(controller));
    }
    // By index: a controller may look others up (GetController) while this runs.
    for (std::size_t i = 0; i < Controllers().size(); ++i) m_controllers[i]->InitSceneController(*this);
    for (std::size_t i = 0; i < Controllers().size(); ++i) m_controllers[i]->StartSceneController(*this);
}

void SceneStarter::Update(float dt) {
    for (std::size_t i = 0; i < Controllers().size(); ++i) m_controllers[i]->UpdateSceneController(dt);
}

const std::vector<ISceneController*>& SceneStarter::Controllers() const {
    DropDestroyed();
    return m_controllers;
}

void SceneStarter::DropDestroyed() const {
    // Runs from the back, so an erase shifts only entries already checked. Both vectors lose the
    // same index and stay aligned.
    for (std::size_t i = m_controllerHandles.size(); i-- > 0;) {
        if (m_controllerHandles[i]) continue;
        m_controllerHandles.erase(m_controllerHandles.begin() + static_cast<std::ptrdiff_t>(i));
        m_controllers.erase(m_controllers.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace Tamsel::Core
