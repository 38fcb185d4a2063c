/*
 * Keeps the object tree and decides when lifecycle hooks fire. An object is owned by its parent's
 * child list or, as a root, by SceneManager; DetachFromParent and Attach move that ownership
 * without running hooks. Changes of activation, parent or components end in SyncSubtree or
 * SyncComponent, which compare flags with the current state and call what is due. Both do nothing
 * while a BuildScope is open, so a copy is built first, then attached, and synced last. Destroy
 * only queues the object with SceneManager.
 */
#include "platform/scene/SceneObject.h"

#include "platform/os/Log.h"
#include "platform/scene/ExceptionBoundary.h"
#include "platform/scene/FieldCodecs.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeInfo.h"

#include <algorithm>

namespace Platform {
namespace {

// A depth, not a flag, so the end of a nested build does not switch hooks on inside the outer one.
// While it is above 0, objects outside the build get no hooks either.
int g_buildDepth = 0;

template <class F>
void CallHook(Component& c, const char* hook, F&& call) {
    ExceptionBoundary::RunHook(c, hook, std::forward<F>(call));
}

}  // namespace

SceneObject::BuildScope::BuildScope() { ++g_buildDepth; }
SceneObject::BuildScope::~BuildScope() { --g_buildDepth; }
bool SceneObject::Building() { return g_buildDepth > 0; }

SceneObject::SceneObject(std::string name) : m_name(std::move(name)) {}

SceneObject::~SceneObject() {
    // Cleared by hand so that components, then children, go while m_rect still exists. Left to
    // member destruction, m_rect would go first.
    m_components.clear();
    m_children.clear();
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name) {
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
}

SceneObject* SceneObject::Attach(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    SceneObject* raw = object.get();
    raw->m_rect.InvalidateCache();   // placed against another parent from now on
    if (parent) {
        raw->m_parent = parent;
        raw->m_survives = false;
        parent->m_children.push_back(std::move(object));
    } else {
        raw->m_parent = nullptr;
        SceneManager::Instance().AdoptRoot(std::move(object));
    }
    return raw;
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    return Attach(CreateDetached(std::move(name)), parent);
}

std::string SceneObject::Path() const {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = this; o; o = o->m_parent) chain.push_back(o);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->m_name;
    }
    return path;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->m_parent)
        if (!o->m_activeSelf) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    // Also runs below an inactive parent, where ActiveInHierarchy() stays false and SyncComponent
    // finds nothing to do.
    SyncSubtree();
}

// `out` receives ownership and stays null when no list holds the object. m_survives is left as it
// was.
void SceneObject::DetachFromParent(std::unique_ptr<SceneObject>& out) {
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        if (it != siblings.end()) {
            out = std::move(*it);
            siblings.erase(it);
        }
        m_parent = nullptr;
        m_rect.InvalidateCache();
    } else {
        out = SceneManager::Instance().ReleaseRoot(this);
    }
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlace) {
    if (parent == m_parent) return;
    // IsChildOf counts the object itself, so this also refuses to make it its own parent.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("cannot move \"" + Path() + "\" under its own descendant \"" + parent->Path() + "\"");
        return;
    }
    // Both values depend on the old ancestors, so they are read before the detach. A child carries
    // m_survives false even under a surviving root; the root's flag is what keeps it among the
    // survivors when it becomes a root.
    const Affine2D world = m_rect.LocalToWorld();
    const bool survives = Root()->m_survives;
    std::unique_ptr<SceneObject> self;
    DetachFromParent(self);
    if (!self) {
        Log::Error("cannot move \"" + Path() + "\": it is not owned by a parent or a scene");
        return;
    }
    if (!parent) m_survives = survives;   // a root of the scene it belonged to
    Attach(std::move(self), parent);
    if (keepWorldPlace) m_rect.SetWorldTransform(world);
    // Hooks come last, once parent and place are final. For an enabled component, moving under an
    // inactive parent brings OnDisable; moving between active parents brings nothing.
    SyncSubtree();
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->m_parent)
        if (o == ancestor) return true;
    return false;
}

SceneObject* SceneObject::Root() {
    SceneObject* o = this;
    while (o->m_parent) o = o->m_parent;
    return o;
}

SceneObject* SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return m_children[static_cast<std::size_t>(index)].get();
}

// Surviving and scene roots are separate lists, so a root's sibling index counts within its own
// list. Null means neither holds it.
std::vector<std::unique_ptr<SceneObject>>* SceneObject::SiblingList() {
    if (m_parent) return &m_parent->m_children;
    return SceneManager::Instance().RootListOf(this);
}

int SceneObject::SiblingIndex() const {
    auto* list = const_cast<SceneObject*>(this)->SiblingList();
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    auto* list = SiblingList();
    if (!list || list->empty()) return;
    const int current = SiblingIndex();
    const int target = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (target == current) return;
    auto first = list->begin();
    // Rotating shifts the siblings in between by one and keeps their order. In A B C D, moving D
    // to 1 gives A D B C, and moving B to 3 gives A C D B.
    if (target < current)
        std::rotate(first + target, first + current, first + current + 1);
    else
        std::rotate(first + current, first + current + 1, first + target + 1);
}

void SceneObject::SetAsLastSibling() {
    if (auto* list = SiblingList()) SetSiblingIndex(static_cast<int>(list->size()) - 1);
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& c : m_children)
        if (!c->m_destroyed && c->m_name == name) return c.get();
    return nullptr;
}

SceneObject* SceneObject::FindByPath(std::string_view path) const {
    const SceneObject* o = this;
    // Follows one segment per turn without backtracking: with two children named "a", "a/b" is
    // looked for under the first. An empty path gives this object itself.
    while (o && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        if (segment.empty()) return nullptr;
        o = o->FindChild(segment);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (slash != std::string_view::npos && path.empty()) return nullptr;   // trailing "/"
    }
    return const_cast<SceneObject*>(o);
}

Component* SceneObject::ComponentOfType(std::string_view typeName, int index) const {
    if (index < 0) return nullptr;
    for (const auto& c : m_components) {
        if (c->m_destroying || !c->GetTypeInfo().IsA(typeName)) continue;
        // Counts down on matches: index 1 drops to 0 at the first match and returns the second.
        if (index-- == 0) return c.get();
    }
    return nullptr;
}

int SceneObject::CountComponentsOfType(std::string_view typeName) const {
    int n = 0;
    for (const auto& c : m_components)
        if (!c->m_destroying && c->GetTypeInfo().IsA(typeName)) ++n;
    return n;
}

SceneObject* SceneObject::Find(std::string_view name) {
    for (SceneObject* root : SceneManager::Instance().Roots()) {
        SceneObject* found = nullptr;
        root->Walk(false, [&](const SceneObject& o) {
            if (!o.m_destroying && !o.m_destroyed && o.m_name == name) found = const_cast<SceneObject*>(&o);
            return found == nullptr;
        });
        if (found) return found;
    }
    return nullptr;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* raw = component.get();
    // Owner and list entry are in place before the sync, because Awake and OnEnable may run inside
    // it and look up either.
    raw->m_sceneObject = this;
    m_components.push_back(std::move(component));
    SyncComponent(*raw);
    return raw;
}

void SceneObject::Destroy() {
    if (m_destroying) return;
    m_destroying = true;
    SceneManager::Instance().ScheduleDestroy(this);
}

void SceneObject::MarkSurviveSceneLoads() { SceneManager::Instance().MarkSurvive(Root()); }

bool SceneObject::SurvivesSceneLoads() const { return const_cast<SceneObject*>(this)->Root()->m_survives; }

// Copies the structure and leaves fields to Instantiate. It needs an open BuildScope, or
// AddComponent could wake half-built copies. `ctx` maps originals to copies for remapping
// references; `copies` lists the pairs parent first.
std::unique_ptr<SceneObject> SceneObject::CloneTree(const SceneObject& original, CloneContext& ctx,
                                                   std::vector<std::pair<Component*, const Component*>>& copies) {
    auto copy = CreateDetached(original.m_name);
    copy->m_activeSelf = original.m_activeSelf;
    copy->m_rect.CopyValuesFrom(original.m_rect);
    ctx.objects[&original] = copy.get();
    for (const auto& c : original.m_components) {
        if (c->m_destroyed) continue;
        const TypeInfo& info = c->GetTypeInfo();
        if (!info.create) {
            Log::Error("copy of \"" + original.Path() + "\": " + info.name + " cannot be created; left out");
            continue;
        }
        std::unique_ptr<Component> made;
        ExceptionBoundary::Run(info.name + " constructor (copy of " + original.Path() + ")",
                               [&] { made = info.create(); });
        if (!made) continue;
        made->m_enabled = c->m_enabled;
        Component* raw = copy->AddComponent(std::move(made));
        ctx.components[c.get()] = raw;
        copies.emplace_back(raw, c.get());
    }
    for (const auto& child : original.m_children) {
        if (child->m_destroyed) continue;
        auto childCopy = CloneTree(*child, ctx, copies);
        childCopy->m_parent = copy.get();
        copy->m_children.push_back(std::move(childCopy));
    }
    return copy;
}

SceneObject* SceneObject::Instantiate(const SceneObject& original, SceneObject* parent, bool keepWorldPlace) {
    CloneContext ctx;
    std::vector<std::pair<Component*, const Component*>> copies;
    std::unique_ptr<SceneObject> copy;
    {
        // Must close before the SyncSubtree below, which returns at once while a build is open.
        // Inside an outer build, the copy sleeps until it is synced after that build.
        BuildScope building;
        copy = CloneTree(original, ctx, copies);
        // Fields after every copy exists, so references into the subtree find their copies.
        for (auto& [dst, src] : copies) {
            for (const FieldInfo& field : src->GetTypeInfo().fields)
                if (field.copy) field.copy(*dst, *src, ctx);
            // Plain locals, because a C++17 lambda cannot capture structured bindings.
            Component* target = dst;
            const Component* from = src;
            ExceptionBoundary::Run(from->GetTypeInfo().name + " run-time state (copy of " + original.Path() + ")",
                                   [&] { target->CopyRunTimeState(*from); });
        }
    }
    copy->m_name = original.m_name + "(Clone)";
    // CloneTree does not copy m_survives, so without a parent the copy becomes a root of the scene
    // even if the original survives loads.
    SceneObject* raw = Attach(std::move(copy), parent);
    if (keepWorldPlace) raw->m_rect.SetWorldTransform(original.m_rect.LocalToWorld());
    raw->SyncSubtree();
    return raw;
}

void SceneObject::SyncSubtree() {
    if (Building()) return;
    std::vector<Handle<SceneObject>> objects;
    // Inactive objects are included, since those just switched off are the ones due an OnDisable.
    Walk(true, [&](const SceneObject& o) {
        objects.emplace_back(const_cast<SceneObject*>(&o));
        return true;
    });
    std::vector<Handle<Component>> components;
    for (const auto& h : objects) {
        SceneObject* o = h.Get();
        if (!o || o->m_destroyed) continue;
        components.clear();
        for (const auto& c : o->m_components) components.emplace_back(c.get());
        for (const auto& hc : components)
            if (Component* c = hc.Get(); c && c->m_sceneObject == o) o->SyncComponent(*c);
    }
}

void SceneObject::SyncComponent(Component& c) {
    if (Building() || c.m_destroyed || m_destroyed) return;
    // Awake depends on the object being active, not on m_enabled: a disabled component is awoken
    // but gets no OnEnable. The flag limits it to once.
    if (!c.m_awoken && ActiveInHierarchy()) {
        c.m_awoken = true;
        CallHook(c, "Awake", [&] { c.Awake(); });
    }
    if (c.m_destroyed) return;
    // Worked out after Awake, which may have disabled the component or deactivated the object.
    const bool wanted = c.m_enabled && ActiveInHierarchy();
    if (wanted && !c.m_enabledCalled) {
        // Set before the hook: if OnEnable calls SetActive(false), the nested sync sees true and
        // delivers the matching OnDisable.
        c.m_enabledCalled = true;
        CallHook(c, "OnEnable", [&] { c.OnEnable(); });
    } else if (!wanted && c.m_enabledCalled) {
        c.m_enabledCalled = false;
        CallHook(c, "OnDisable", [&] { c.OnDisable(); });
        // After OnDisable, so routines it started stop too; OnEnable has to start them again if
        // they are wanted.
        RoutineScheduler::Instance().StopAll(&c);
    }
}

}  // namespace Platform
