#pragma once
// Builds scene objects from the OBJECT form of scene and template files:
//   { "name": "Button", "active": true,
//     "rect": { "anchorMin": [x,y], "anchorMax": [x,y], "pivot": [x,y], "pos": [x,y],
//               "size": [w,h], "scale": [x,y] | [x,y,z], "rotation": z | [x,y,z] },
//     "components": [ { "type": "Image", "<field>": value, ... }, ... ],
//     "children": [ OBJECT, ... ] }
// or a template instance (below) whose given keys override the template's.
// A component may also carry "enabled": false (unless its type has a field of that name).
// Two siblings with one name are built, with a warning: a path reaches only the first.
//
// Template instances, for scene authors:
//   { "template": "MenuButton",            the file templates/MenuButton.json
//     "name": "PlayButton",                 default: the template's name
//     "active": false, "rect": { ... },     the instance root's activation and placement
//     "overrides": [                        changes to the template's own objects, in order:
//       { "path": "Label", "type": "Label", "text": "Play" },
//                                           fields of the first Label on the child "Label"
//       { "type": "TweenScale", "index": 1, "m_duration": 0.2 },
//                                           the second TweenScale (from 0) of the root
//                                           (no "path", or ".": the instance root)
//       { "path": "Frame/Badge", "active": false },
//                                           deactivates a child; "rect" moves it
//       { "path": "Frame", "components": [ COMPONENT ], "children": [ OBJECT ] }
//                                           adds components and children below a child
//     ],
//     "components": [ COMPONENT, ... ],     added to the instance root
//     "children": [ OBJECT, ... ] }         added under the instance root, after its own
// "type" matches the component's type or a described base ("Graphic" finds an Image). Paths in
// override values (references, bindings) are read like any other path of the file naming the
// instance: "Canvas/PlayButton/Label" reaches into the instance. An override naming a missing
// object or component, or an unknown field, is a load error with the instance's path.
// Objects are built detached and asleep (no hook runs while a builder lives); every problem is
// recorded in the LoadContext with the object path.
#include "platform/scene/LoadContext.h"
#include "platform/scene/SceneObject.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class SceneBuilder {
public:
    explicit SceneBuilder(LoadContext& ctx) : m_ctx(ctx) {}
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // One object (or template instance) and its subtree, as a detached root. Returns nullptr
    // only when nothing could be built (the value is not an object, a template is missing).
    std::unique_ptr<SceneObject> BuildRoot(const Json& object);

    // A template's subtree: root and children with the template file's names, references
    // resolved inside it. nullptr with `errors` filled when the template is missing or invalid.
    static std::unique_ptr<SceneObject> BuildTemplate(const std::string& name, std::vector<std::string>& errors);

    // Names a built subtree, puts it under `parent` (or among the active scene's roots) and
    // wakes it: Awake/OnEnable of its active objects run before this returns.
    static SceneObject* PlaceCopy(std::unique_ptr<SceneObject> root, std::string name, SceneObject* parent);

    // Warns (once per file and place) about siblings that share a name: a path reaches only the
    // first of them.
    static void WarnDuplicateNames(const std::vector<const SceneObject*>& siblings, const std::string& parentPath,
                                   LoadContext& ctx);

    // Checks {"format": 1, ...}.
    static bool CheckFormat(const Json& document, LoadContext& ctx);
    static constexpr int kFormatVersion = 1;

private:
    std::unique_ptr<SceneObject> Build(const Json& object, const std::string& parentPath);
    std::unique_ptr<SceneObject> BuildInstance(const Json& object, const std::string& parentPath);
    void ApplyOverride(const Json& entry, SceneObject& root, const std::string& rootPath, const std::string& templateName);
    // The "components" and "children" of `object` (an instance or an override), added to `target`.
    void AddParts(const Json& object, SceneObject& target, const std::string& path);
    void AddChildren(const Json& list, SceneObject& parent, const std::string& parentPath);
    void WarnDuplicateNames(const SceneObject& parent, const std::string& parentPath);
    void ReadRect(const Json& rect, ElementRect& r);
    void ReadComponent(const Json& component, SceneObject& owner);
    // Every key of `component` but those in `skip` is a field of `info` (or "enabled").
    void ReadFields(const Json& component, Component& c, const TypeInfo& info,
                    std::initializer_list<std::string_view> skip);
    void SetPath(const std::string& parentPath, const std::string& name);

    LoadContext& m_ctx;
    SceneObject::BuildScope m_building;
};

}  // namespace Platform
