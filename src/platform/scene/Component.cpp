/*
 * Ties a component to its scene object, the routine scheduler and the scene manager, with the
 * component's own flags deciding which requests go through. Destruction is only scheduled here.
 */
#include "platform/scene/Component.h"

#include "platform/os/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"

namespace Platform {

Component::~Component() = default;

ElementRect& Component::Rect() const { return m_sceneObject->Rect(); }

const std::string& Component::Name() const { return m_sceneObject->Name(); }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // Before the component is attached there is no object to tell, so just the flag changes.
    if (m_sceneObject) m_sceneObject->SyncComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
    // Tests m_destroyed, not m_destroying: after Destroy() a component still counts as active
    // until its final hooks have been delivered.
    return m_enabled && !m_destroyed && m_sceneObject && m_sceneObject->ActiveInHierarchy();
}

std::string Component::Describe() const {
    std::string text = GetTypeInfo().name;
    if (m_sceneObject) text += " (" + m_sceneObject->Path() + ")";
    return text;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("routine not started: " + Describe() + " is not active and enabled");
        return {};
    }
    return RoutineScheduler::Instance().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Instance().Stop(handle); }

void Component::StopAllRoutines() { RoutineScheduler::Instance().StopAll(this); }

void Component::Destroy() {
    if (m_destroying) return;
    // Set before scheduling, so repeated calls queue the component once.
    m_destroying = true;
    SceneManager::Instance().ScheduleDestroy(this);
}

}  // namespace Platform
