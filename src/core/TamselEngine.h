#pragma once
// The persistent engine: one live instance per process, on an object of the first scene. When
// its object is created it
//   1. becomes Instance (or, when a live engine exists already, removes its own object and does
//      nothing else: that happens whenever a scene holding an engine object is loaded again);
//   2. marks its object to survive scene loads;
//   3. for each template of m_systemTemplates, in order: makes a copy under its object (keeping
//      the template's local placement) and calls the copy's ISystem::InitSystem right away, so
//      system k is initialised before system k + 1 exists;
//   4. calls StartSystem(engine) on every system, in order;
//   5. subscribes to the scene-loaded notification. Since that happens while its own scene is
//      being set up, the systems also get OnChangeScene for the first scene (after StartSystem,
//      before that scene's controllers start).
// Every frame it calls UpdateSystem(dt) on every system; after every load OnChangeScene(index).
// Errors raised by a system are not caught here: the platform logs them and ends that pass.
#include "core/CMessenger.h"
#include "core/ISystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Subscription.h"
#include "platform/scene/TemplateRef.h"
#include "platform/scene/TypeInfo.h"

#include <functional>
#include <string>
#include <vector>

namespace Tamsel::Core {

class TamselEngine : public Platform::Component {
    FERN_COMPONENT(TamselEngine)
public:
    // The live engine, or nullptr before the first one exists. Never cleared while it lives.
    static TamselEngine* Instance();
    // Test-only: forgets the live engine so a test can start another. Not for app code.
    static void ResetInstanceForTest();

    // The first system that is a T (class or interface), in list order, or nullptr.
    template <class T>
    T* GetSystem() const {
        for (ISystem* s : Systems())
            if (T* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }
    // The live systems in m_systemTemplates order.
    const std::vector<ISystem*>& Systems() const;

    void AddGlobalObserver(Generic::IObserver<>* observer) { m_globalMessenger.AddObserver(observer); }
    bool RemoveGlobalObserver(Generic::IObserver<>* observer) { return m_globalMessenger.RemoveObserver(observer); }
    template <class T>
    void BroadcastGlobalEvent(T ev) {
        m_globalMessenger.BroadcastMessage<T>(std::move(ev));
    }
    Generic::CMessenger& GlobalMessenger() { return m_globalMessenger; }

    // Opens a web or store address in the browser. Only http and https addresses are opened, and
    // file addresses of pages bundled in the app's assets (its privacy policy and terms). While
    // the "parentalGate.enabled" setting is on (the default) the address is opened only after the
    // engine's IParentalGate system has been passed; with the setting on and no gate system it is
    // refused. Returns whether the address was accepted (opened, or waiting for the gate).
    static bool OpenURL(const std::string& url);
    // Runs `onPassed` once a grown-up has passed the parental gate (at once while the gate is
    // switched off). False, and `onPassed` dropped, when the gate is on but there is none.
    static bool PassParentalGate(std::function<void()> onPassed);
    static constexpr const char* kParentalGateSetting = "parentalGate.enabled";

    void SetSystemTemplates(std::vector<Platform::TemplateRef> templates) { m_systemTemplates = std::move(templates); }
    const std::vector<Platform::TemplateRef>& SystemTemplates() const { return m_systemTemplates; }

    void Awake() override;
    void Update(float dt) override;

private:
    void InitSystems();
    void InitSystem(Platform::SceneObject& systemObject);
    void StartSystem();
    void OnSceneLoaded(const Platform::SceneInfo& scene);
    // A system whose object was destroyed (never in the app; systems live for the process) is
    // dropped rather than called.
    void DropDestroyed() const;

    // Configuration: one template per system, in creation, start, update and scene-change order.
    std::vector<Platform::TemplateRef> m_systemTemplates;
    mutable std::vector<ISystem*> m_systems;
    mutable std::vector<Platform::Handle<Platform::Component>> m_systemHandles;
    Generic::CMessenger m_globalMessenger;
    Platform::Subscription m_sceneLoaded;
};

}  // namespace Tamsel::Core
