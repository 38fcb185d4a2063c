#pragma once
// Component: behaviour attached to a SceneObject. The lifecycle, in call order:
//
//   Awake()        once, when the object is first active in the hierarchy after the component was
//                  added (synchronously inside a scene load, a template copy or AddComponent).
//                  Objects that start inactive are awoken when first activated.
//   OnEnable()     after Awake and each time the object becomes active in the hierarchy.
//   Start()        once, before the component's first Update and before any pointer event reaches
//                  it (in the next frame's first-frame pass, which runs before pointer dispatch, or
//                  at the start of the update pass for components created during dispatch; after
//                  the scene-loaded notification for objects of a freshly loaded scene).
//   Update(dt)     every frame while active in the hierarchy and enabled.
//   OnDisable()    each time the object stops being active (also before OnDestroy).
//   OnDestroy()    once, when the object or component is destroyed at the end of the frame.
//   OnApplicationPause(paused)  when the app goes to / returns from the background.
//
// Routines started by a component stop when it is disabled, deactivated or destroyed; starting
// one on a component that is not active and enabled is refused (logged), because nothing would
// ever stop it.
// OnDestroy is only delivered to components that were awoken: a component whose object never
// became active never ran any set-up to undo.
// Exceptions thrown from any hook are caught by the platform, logged, and end only that call.
// Game code never deletes a component or object; Destroy() defers to the end of the frame.
#include "platform/routine/Routine.h"
#include "platform/scene/Object.h"

#include <string>

namespace Platform {

class SceneObject;
class ElementRect;
class TypeInfo;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& GetSceneObject() const { return *m_sceneObject; }
    ElementRect& Rect() const;
    const std::string& Name() const;   // the object's name

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Field table of the concrete type (declared with FERN_COMPONENT).
    virtual const TypeInfo& GetTypeInfo() const = 0;

    // The hooks' owner type and object, for log lines: "SceneLink (Menu/Canvas/Button)".
    // FERN_COMPONENT's static Describe(TypeBuilder&) hides it in derived classes: call it as
    // Component::Describe() there.
    std::string Describe() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Deferred to the end of the frame.
    void Destroy();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float dt) { (void)dt; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    // On a copy made by SceneObject::Instantiate, after the field table's values were copied and
    // before Awake: carries over state set at run time that no field holds (a texture made by
    // code). `original` is of the same type.
    virtual void CopyRunTimeState(const Component& original) { (void)original; }

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class SceneBuilder;
    SceneObject* m_sceneObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledCalled = false;   // OnEnable delivered and OnDisable not yet
    bool m_destroying = false;      // Destroy() was called
    bool m_destroyed = false;       // OnDisable/OnDestroy delivered; deleted with the frame's destroys
};

}  // namespace Platform
