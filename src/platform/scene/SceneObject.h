#pragma once
// A node of the scene graph: a name, an active flag, a parent, ordered children (owned, sibling
// order = draw order, later siblings on top), owned components, and always an ElementRect.
#include "platform/scene/Component.h"
#include "platform/scene/ElementRect.h"
#include "platform/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform {

class Scene;
class SceneBuilder;
class CloneContext;

class SceneObject final : public Object {
public:
    // Creates an object. Without a parent it becomes a root of the active scene.
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
    ~SceneObject() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // "Root/Child/Grandchild", for messages.
    std::string Path() const;

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const;
    // Activation runs Awake/OnEnable (or OnDisable) on the subtree synchronously.
    void SetActive(bool active);

    SceneObject* Parent() const { return m_parent; }
    // keepWorldPlace: recompute local position, scale and rotation so the object stays where it is
    // on screen; otherwise keep the local values. A null parent makes it a root of its scene.
    void SetParent(SceneObject* parent, bool keepWorldPlace = true);
    bool IsChildOf(const SceneObject* ancestor) const;   // true for itself too
    SceneObject* Root();

    int ChildCount() const { return static_cast<int>(m_children.size()); }
    SceneObject* Child(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    SceneObject* FindChild(std::string_view name) const;       // direct child
    SceneObject* FindByPath(std::string_view path) const;      // "a/b/c" below this object
    // First active object with this name anywhere (surviving roots first, then the loaded
    // scene; depth-first). Objects whose Destroy() was called are not found.
    static SceneObject* Find(std::string_view name);

    ElementRect& Rect() { return m_rect; }
    const ElementRect& Rect() const { return m_rect; }

    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    int ComponentCount() const { return static_cast<int>(m_components.size()); }
    Component* ComponentAt(int index) const { return m_components[static_cast<std::size_t>(index)].get(); }
    // The `index`-th component (from 0, in component order) whose described type or a described
    // base is named `typeName`; nullptr when there are not that many.
    Component* ComponentOfType(std::string_view typeName, int index = 0) const;
    int CountComponentsOfType(std::string_view typeName) const;

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (!c->m_destroying)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (!c->m_destroying)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Self first, then descendants depth-first in sibling order. Inactive objects are skipped
    // (with their subtrees) unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Walk(includeInactive, [&](const SceneObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Walk(includeInactive, [&](const SceneObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->m_parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // Deferred: the object and its subtree (as it stands at the end of the frame) are destroyed then.
    void Destroy();
    bool IsDestroying() const { return m_destroying; }

    // The root this object belongs to survives scene loads.
    void MarkSurviveSceneLoads();
    bool SurvivesSceneLoads() const;

    // Deep copy of `original` (its fields as declared in the field tables; references inside the
    // copied subtree are remapped to the copy). The copy's root is named "<name>(Clone)".
    // keepWorldPlace false keeps the original's local placement under the new parent.
    static SceneObject* Instantiate(const SceneObject& original, SceneObject* parent, bool keepWorldPlace = false);

    // Runs the lifecycle hooks the subtree is due (Awake/OnEnable for components that are now
    // active in the hierarchy, OnDisable for ones that no longer are). The platform calls it after
    // every change of activation or parent; loaders call it once a built subtree is in place.
    void SyncSubtree();

    // Depth-first pre-order; `visit` returns false to stop. Skips inactive subtrees unless asked.
    template <class F>
    bool Walk(bool includeInactive, F&& visit) const {
        if (!includeInactive && !m_activeSelf) return true;
        if (!visit(*this)) return false;
        for (const auto& child : m_children)
            if (!child->Walk(includeInactive, visit)) return false;
        return true;
    }

private:
    friend class SceneManager;
    friend class Component;
    friend class SceneBuilder;
    explicit SceneObject(std::string name);

    // While a subtree is being built (scene file, template, copy), no hook runs; SyncSubtree
    // wakes it once it is complete and in place.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };
    static bool Building();
    // An object that is not in any scene yet (loaders attach it when the build succeeded).
    static std::unique_ptr<SceneObject> CreateDetached(std::string name);
    // Puts a detached subtree under `parent` (last child) or, without one, among the active
    // scene's roots. Runs no hooks.
    static SceneObject* Attach(std::unique_ptr<SceneObject> object, SceneObject* parent);
    void SyncComponent(Component& component);
    static std::unique_ptr<SceneObject> CloneTree(const SceneObject& original, CloneContext& ctx,
                                                  std::vector<std::pair<Component*, const Component*>>& copies);
    void DetachFromParent(std::unique_ptr<SceneObject>& out);
    std::vector<std::unique_ptr<SceneObject>>* SiblingList();

    std::string m_name;
    bool m_activeSelf = true;
    bool m_destroying = false;   // Destroy() was called
    bool m_destroyed = false;    // hooks of the subtree delivered; about to be deleted
    bool m_survives = false;
    SceneObject* m_parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    ElementRect m_rect{*this};
};

}  // namespace Platform
