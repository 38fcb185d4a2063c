/*
 * Owns the root objects and drives their lifecycle: start, update, pause, destruction and scene
 * change. Roots sit in a surviving or a scene list, and a scene load empties only the second.
 * Destroy and LoadScene requests are recorded during the frame and carried out by EndOfFrame,
 * destroys first. The per-frame passes collect component handles and resolve each one again right
 * before its hook, because an earlier hook may have disabled or deleted what is still to come.
 */
#include "platform/scene/SceneManager.h"

#include "platform/os/Log.h"
#include "platform/scene/ExceptionBoundary.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/TypeInfo.h"

#include <algorithm>

namespace Platform {
namespace {

// Bounds the rounds of destroys that OnDestroy hooks may trigger within one end of frame; what
// is left waits for the next frame instead of looping forever.
constexpr int kMaxDestroyRounds = 16;

}  // namespace

SceneManager& SceneManager::Instance() {
    // Never destroyed, so nothing depends on the order of static destruction at exit.
    static SceneManager* manager = new SceneManager;
    return *manager;
}

void SceneManager::SetBuildList(std::vector<std::string> names) { m_buildList = std::move(names); }

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < m_buildList.size(); ++i)
        if (m_buildList[i] == name) return static_cast<int>(i);
    return -1;
}

// The range check comes before the cast to size_t, which would turn -1 into a huge index. The
// empty result doubles as "no such scene" for LoadScene(int).
std::string SceneManager::NameOf(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_buildList.size())) return {};
    return m_buildList[static_cast<std::size_t>(buildIndex)];
}

// Two requests in one frame: the last one wins (the earlier one is dropped with a log line).
void SceneManager::LoadScene(std::string_view name) {
    if (name.empty()) {
        Log::Error("scene load requested without a scene name");
        return;
    }
    if (m_pendingLoad && *m_pendingLoad != name)
        Log::Info("scene load of \"" + *m_pendingLoad + "\" replaced by \"" + std::string(name) + "\"");
    m_pendingLoad = std::string(name);
}

void SceneManager::LoadScene(int buildIndex) {
    const std::string name = NameOf(buildIndex);
    if (name.empty()) {
        Log::Error("no scene at build index " + std::to_string(buildIndex));
        return;
    }
    LoadScene(name);
}

bool SceneManager::LoadSceneNow(std::string_view name, std::string* error) {
    auto fail = [&](const std::string& message) {
        Log::Error(message);
        if (error) *error = message;
        return false;
    };
    if (m_loading) {
        // Called from a hook of the load in progress: run it once this one has finished.
        Log::Warning("scene \"" + std::string(name) + "\" requested while a scene loads; it loads at the end of the frame");
        // True here means accepted, not loaded: `error` stays untouched, and a request already
        // pending is overwritten.
        m_pendingLoad = std::string(name);
        return true;
    }
    const std::string resource = "scenes/" + std::string(name);
    const std::string path = SceneFile::Locate(resource);
    if (path.empty()) return fail("scene \"" + std::string(name) + "\" not found (" + resource + ")");
    std::vector<std::unique_ptr<SceneObject>> roots;
    std::string buildError;
    if (!SceneFile::LoadFromFile(path, roots, &buildError))
        return fail("scene \"" + std::string(name) + "\" not loaded, the current scene stays:\n" + buildError);

    // Past the last failure exit. While the flag is set, a LoadSceneNow from an OnDestroy, Awake
    // or OnEnable hook becomes a pending request instead of changing the root lists in the middle
    // of this swap.
    m_loading = true;
    DestroyRoots(m_sceneRoots);
    m_active = SceneInfo{std::string(name), BuildIndexOf(name)};
    // The new roots are all listed before the first Awake, so a hook can find objects in a later
    // root. The second loop uses handles because a hook may move a root or grow m_sceneRoots.
    std::vector<Handle<SceneObject>> added;
    for (auto& root : roots) {
        added.emplace_back(root.get());
        root->m_parent = nullptr;
        root->m_survives = false;
        m_sceneRoots.push_back(std::move(root));
    }
    for (const auto& h : added)
        if (SceneObject* o = h.Get()) o->SyncSubtree();
    m_loading = false;
    if (m_beforeSceneLoaded) ExceptionBoundary::Run("before scene-loaded pass (" + m_active.name + ")", m_beforeSceneLoaded);
    NotifySceneLoaded();
    return true;
}

Subscription SceneManager::SubscribeSceneLoaded(SceneLoadedCallback callback) {
    return m_sceneLoaded.Connect(std::move(callback));
}

void SceneManager::NotifySceneLoaded() {
    // A copy, because m_loading is false by now: a subscriber may load another scene at once and
    // overwrite m_active while later subscribers still wait for this one.
    const SceneInfo info = m_active;
    m_sceneLoaded.EmitThrough(
        [&info](const auto& call) { ExceptionBoundary::Run("scene-loaded subscriber (" + info.name + ")", call); }, info);
}

std::vector<Handle<Component>> SceneManager::EnabledComponents() const {
    std::vector<Handle<Component>> components;
    for (SceneObject* root : Roots())
        root->Walk(false, [&](const SceneObject& o) {
            for (const auto& c : o.m_components)
                if (c->m_enabled && !c->m_destroyed) components.emplace_back(c.get());
            return true;
        });
    return components;
}

void SceneManager::StartAll(const std::vector<Handle<Component>>& components) {
    for (const auto& h : components) {
        Component* c = h.Get();
        // Checked at call time, since an earlier Start in this pass may have disabled the
        // component. It then stays unstarted until a later pass finds it active.
        if (!c || c->m_started || !c->IsActiveAndEnabled()) continue;
        // Set first, so a Start that fails or leads back into a start pass is not run twice.
        c->m_started = true;
        ExceptionBoundary::RunHook(*c, "Start", [&] { c->Start(); });
    }
}

void SceneManager::StartNew() { StartAll(EnabledComponents()); }

void SceneManager::Update(float dt) {
    // One snapshot serves both passes. A component created by a Start or Update hook is not in it,
    // so its own Start waits for a later pass.
    const std::vector<Handle<Component>> components = EnabledComponents();
    StartAll(components);
    for (const auto& h : components) {
        Component* c = h.Get();
        if (!c || !c->m_started || !c->IsActiveAndEnabled()) continue;
        ExceptionBoundary::RunHook(*c, "Update", [&] { c->Update(dt); });
    }
}

void SceneManager::EndOfFrame() {
    RunDestroys();
    if (m_pendingLoad) {
        // Taken out and reset before loading, so a LoadScene from one of the load's hooks stays
        // pending for the next end of frame instead of being wiped.
        const std::string name = std::move(*m_pendingLoad);
        m_pendingLoad.reset();
        LoadSceneNow(name);
    }
}

void SceneManager::ApplicationPause(bool paused) {
    std::vector<Handle<Component>> components;
    for (SceneObject* root : Roots())
        root->Walk(false, [&](const SceneObject& o) {
            // Tests m_awoken, not m_enabled: disabled components hear about a pause too, while
            // Walk(false) leaves out those on inactive objects.
            for (const auto& c : o.m_components)
                if (c->m_awoken && !c->m_destroyed) components.emplace_back(c.get());
            return true;
        });
    for (const auto& h : components)
        if (Component* c = h.Get())
            ExceptionBoundary::RunHook(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

std::vector<SceneObject*> SceneManager::Roots() const {
    std::vector<SceneObject*> roots;
    roots.reserve(m_survivingRoots.size() + m_sceneRoots.size());
    for (const auto& r : m_survivingRoots) roots.push_back(r.get());
    for (const auto& r : m_sceneRoots) roots.push_back(r.get());
    return roots;
}

void SceneManager::AdoptRoot(std::unique_ptr<SceneObject> root) {
    if (!root) return;
    root->m_parent = nullptr;
    (root->m_survives ? m_survivingRoots : m_sceneRoots).push_back(std::move(root));
}

// Passes ownership to the caller; dropping the result deletes the subtree. Null means the object
// is in neither list, as for a child or a root that DestroyRoots has taken out.
std::unique_ptr<SceneObject> SceneManager::ReleaseRoot(SceneObject* root) {
    for (auto* list : {&m_sceneRoots, &m_survivingRoots}) {
        auto it = std::find_if(list->begin(), list->end(), [root](const auto& r) { return r.get() == root; });
        if (it != list->end()) {
            std::unique_ptr<SceneObject> out = std::move(*it);
            list->erase(it);
            return out;
        }
    }
    return nullptr;
}

std::vector<std::unique_ptr<SceneObject>>* SceneManager::RootListOf(const SceneObject* root) {
    for (auto* list : {&m_sceneRoots, &m_survivingRoots})
        for (const auto& r : *list)
            if (r.get() == root) return list;
    return nullptr;
}

void SceneManager::MarkSurvive(SceneObject* root) {
    if (!root) return;
    // Survival belongs to whole trees, so a call on a child marks its root. A root in neither list
    // just gets the flag, which AdoptRoot reads to pick the list.
    root = root->Root();
    if (root->m_survives) return;
    auto it = std::find_if(m_sceneRoots.begin(), m_sceneRoots.end(), [root](const auto& r) { return r.get() == root; });
    root->m_survives = true;
    if (it != m_sceneRoots.end()) {
        m_survivingRoots.push_back(std::move(*it));
        m_sceneRoots.erase(it);
    }
}

// The mark hides the object from Find at once, while hooks and deletion wait for RunDestroys. The
// queue holds a handle, so an object deleted before its turn is skipped.
void SceneManager::ScheduleDestroy(SceneObject* object) {
    if (!object) return;
    object->m_destroying = true;
    m_destroyQueue.emplace_back(object);
}

void SceneManager::ScheduleDestroy(Component* component) {
    if (!component) return;
    component->m_destroying = true;
    m_componentDestroyQueue.emplace_back(component);
}

// Each round works on queues moved aside, so destroys requested by hooks land in the live queues.
// If object A's OnDestroy destroys object B, A goes in round one and B in round two of the same
// frame.
void SceneManager::RunDestroys() {
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        if (m_destroyQueue.empty() && m_componentDestroyQueue.empty()) return;
        auto components = std::move(m_componentDestroyQueue);
        m_componentDestroyQueue.clear();
        for (const auto& h : components)
            if (Component* c = h.Get()) DestroyNow(*c);
        // Components went first, so one queued together with its object is already gone here. A
        // child queued after its parent resolves to null, since the parent's teardown retired it.
        auto objects = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        for (const auto& h : objects)
            if (SceneObject* o = h.Get()) DestroyNow(*o);
    }
    Log::Warning("destroys keep scheduling more destroys; the rest waits for the next frame");
}

void SceneManager::DeliverDestroyHooks(Component& c) {
    if (c.m_destroyed) return;
    c.m_destroyed = true;
    c.m_destroying = true;
    // OnDisable answers a delivered OnEnable, and OnDestroy an Awake: a component whose object was
    // never active gets neither.
    if (c.m_enabledCalled) {
        c.m_enabledCalled = false;
        ExceptionBoundary::RunHook(c, "OnDisable", [&] { c.OnDisable(); });
    }
    if (c.m_awoken) ExceptionBoundary::RunHook(c, "OnDestroy", [&] { c.OnDestroy(); });
    // Last, so routines started by the two hooks are stopped as well.
    RoutineScheduler::Instance().StopAll(&c);
}

void SceneManager::TearDown(SceneObject& object) {
    // Hooks may add objects or components to the dying subtree; they get their hooks too.
    std::vector<Handle<SceneObject>> objects;
    std::vector<Handle<Component>> components;
    // Repeats until a round delivers nothing. If an OnDestroy adds a child with one component,
    // round two delivers that component's hooks, and round three finds nothing and stops.
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        objects.clear();
        object.Walk(true, [&](const SceneObject& o) {
            objects.emplace_back(const_cast<SceneObject*>(&o));
            return true;
        });
        bool delivered = false;
        for (const auto& h : objects) {
            SceneObject* o = h.Get();
            if (!o) continue;
            o->m_destroyed = true;
            components.clear();
            for (const auto& c : o->m_components)
                if (!c->m_destroyed) components.emplace_back(c.get());
            for (const auto& hc : components)
                if (Component* c = hc.Get(); c && !c->m_destroyed) {
                    DeliverDestroyHooks(*c);
                    delivered = true;
                }
        }
        if (!delivered) break;
    }
    // From here on every handle into the subtree reports "gone".
    object.Walk(true, [&](const SceneObject& o) {
        auto& mo = const_cast<SceneObject&>(o);
        // The whole subtree is retired before a single object is deleted, so a destructor that
        // resolves a handle to a neighbour gets null, not a half-destroyed object.
        for (const auto& c : mo.m_components) static_cast<Object&>(*c).Retire();
        static_cast<Object&>(mo).Retire();
        return true;
    });
}

// The object leaves the list that owns it before it is deleted, so destructors do not meet it
// there. The reference is dead after reset().
void SceneManager::DestroyNow(SceneObject& object) {
    TearDown(object);
    std::unique_ptr<SceneObject> owned;
    object.DetachFromParent(owned);
    owned.reset();
}

void SceneManager::DestroyNow(Component& component) {
    DeliverDestroyHooks(component);
    static_cast<Object&>(component).Retire();
    SceneObject* owner = component.m_sceneObject;
    if (!owner) return;
    auto& list = owner->m_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it == list.end()) return;
    // Moved out before the erase, so the destructor runs at the end of this scope, when the list
    // is consistent again.
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
}

void SceneManager::DestroyRoots(std::vector<std::unique_ptr<SceneObject>>& roots) {
    // Taken out first: hooks that create roots put them into the (now empty) live list.
    std::vector<std::unique_ptr<SceneObject>> dying = std::move(roots);
    roots.clear();
    // The hooks of all these roots run before the first root is deleted, so a hook can still touch
    // a neighbouring root's memory. Roots() no longer lists them, so Find does not return dying
    // objects.
    for (auto& root : dying) TearDown(*root);
    dying.clear();
}

void SceneManager::Reset() {
    m_pendingLoad.reset();
    // Hooks may create roots while the old ones go, hence the repeat until both lists are empty or
    // the limit is reached.
    for (int round = 0; round < kMaxDestroyRounds && (!m_sceneRoots.empty() || !m_survivingRoots.empty()); ++round) {
        DestroyRoots(m_sceneRoots);
        DestroyRoots(m_survivingRoots);
    }
    m_destroyQueue.clear();
    m_componentDestroyQueue.clear();
    m_sceneLoaded.Clear();
    m_active = {};
    m_buildList.clear();
    m_loading = false;
}

}  // namespace Platform
