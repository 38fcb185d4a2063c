/*
 * Runs the process-wide systems and controls how addresses are opened. Awake claims the single
 * live slot, builds and starts the systems, then subscribes to scene loads; Update and
 * OnSceneLoaded pass their events down the same list. These loops take their bound from Systems(),
 * which drops destroyed entries first. OpenURL checks the address and hands the opening to
 * PassParentalGate, which looks for its gate among those systems.
 */
#include "core/TamselEngine.h"

#include "core/IParentalGate.h"
#include "platform/media/Resources.h"
#include "platform/os/Log.h"
#include "platform/os/OpenUrl.h"
#include "platform/os/Settings.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

#include <cctype>
#include <string_view>

namespace Tamsel::Core {

namespace {
// The live engine. A handle, so a destroyed engine (tests tear scenes down) reads as none.
Platform::Handle<TamselEngine>& LiveEngine() {
    // Built on the first call, so its use does not depend on the initialisation order of other
    // statics.
    static Platform::Handle<TamselEngine> engine;
    return engine;
}
}  // namespace

void TamselEngine::Describe(Platform::TypeBuilder<TamselEngine>& t) {
    t.Field("m_systemTemplates", &TamselEngine::m_systemTemplates);
}

TamselEngine* TamselEngine::Instance() { return LiveEngine().Get(); }

void TamselEngine::ResetInstanceForTest() { LiveEngine().Reset(); }

namespace {
constexpr std::string_view kFileScheme = "file://";

bool IsFileAddress(const std::string& url) {
    if (url.size() < kFileScheme.size()) return false;
    for (std::size_t i = 0; i < kFileScheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != kFileScheme[i]) return false;
    return true;
}

// The check before the gate: an address that would be refused never makes a grown-up answer.
bool IsOpenable(const std::string& url) {
    if (IsFileAddress(url)) return Platform::OpenUrl::IsAllowedLocalPage(url, Platform::Resources::Root());
    return Platform::OpenUrl::IsAllowed(url);
}

bool OpenNow(const std::string& url) {
    if (IsFileAddress(url)) return Platform::OpenUrl::OpenLocalPage(url, Platform::Resources::Root());
    return Platform::OpenUrl::Open(url);
}
}  // namespace

bool TamselEngine::OpenURL(const std::string& url) {
    if (!IsOpenable(url)) return OpenNow(url);   // refused and logged there
    // The lambda copies url because the gate may run it after this function has returned.
    // OpenNow's result is dropped, so true means accepted, not opened.
    return PassParentalGate([url] { OpenNow(url); });
}

bool TamselEngine::PassParentalGate(std::function<void()> onPassed) {
    if (!Platform::Settings::GetBool(kParentalGateSetting, true)) {
        onPassed();
        return true;
    }
    TamselEngine* engine = Instance();
    // A missing engine and a missing gate system end the same way, in the refusal below.
    IParentalGate* gate = engine ? engine->GetSystem<IParentalGate>() : nullptr;
    if (!gate) {
        Platform::Log::Warning("parental gate : no gate system is running; nothing leaves the app");
        return false;
    }
    gate->Ask(std::move(onPassed));
    return true;
}

void TamselEngine::Awake() {
    if (TamselEngine* live = Instance(); live && live != this) {
        // A scene holding an engine object was loaded again: the first engine stays.
        GetSceneObject().Destroy();
        // Without this return the duplicate would go on to claim the live slot and build a second
        // set of systems.
        return;
    }
    // Claimed before the systems are built, so their InitSystem and StartSystem can already use
    // Instance().
    LiveEngine() = this;
    // Marked first, so that an error in one system's set-up does not also lose the engine.
    GetSceneObject().MarkSurviveSceneLoads();
    InitSystems();
    StartSystem();
    m_sceneLoaded = Platform::SceneManager::Instance().SubscribeSceneLoaded(
        [this](const Platform::SceneInfo& scene) { OnSceneLoaded(scene); });
}

void TamselEngine::InitSystems() {
    for (const Platform::TemplateRef& systemTemplate : m_systemTemplates) {
        Platform::SceneObject* copy = systemTemplate.Instantiate(&GetSceneObject());
        if (!copy) continue;   // the platform has logged why
        InitSystem(*copy);
    }
}

void TamselEngine::InitSystem(Platform::SceneObject& systemObject) {
    ISystem* system = systemObject.GetComponent<ISystem>();
    if (!system) {
        Platform::Log::Error("system object " + systemObject.Name() + " carries no system");
        return;
    }
    // The system joins the list only after its own InitSystem, so a GetSystem call made there
    // finds earlier systems but not this one.
    system->InitSystem();
    m_systems.push_back(system);
    // Stored at the same index as the raw pointer, which lets DropDestroyed tell whether that
    // pointer is still alive.
    m_systemHandles.emplace_back(dynamic_cast<Platform::Component*>(system));
}

void TamselEngine::StartSystem() {
    for (std::size_t i = 0; i < Systems().size(); ++i) m_systems[i]->StartSystem(*this);
}

void TamselEngine::Update(float dt) {
    for (std::size_t i = 0; i < Systems().size(); ++i) m_systems[i]->UpdateSystem(dt);
}

void TamselEngine::OnSceneLoaded(const Platform::SceneInfo& scene) {
    for (std::size_t i = 0; i < Systems().size(); ++i) m_systems[i]->OnChangeScene(scene.buildIndex);
}

const std::vector<ISystem*>& TamselEngine::Systems() const {
    DropDestroyed();
    return m_systems;
}

void TamselEngine::DropDestroyed() const {
    // Backwards, so an erase does not shift entries still to be checked.
    for (std::size_t i = m_systemHandles.size(); i-- > 0;) {
        if (m_systemHandles[i]) continue;
        m_systemHandles.erase(m_systemHandles.begin() + static_cast<std::ptrdiff_t>(i));
        m_systems.erase(m_systems.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace Tamsel::Core
