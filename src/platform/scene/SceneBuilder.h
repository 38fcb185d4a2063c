#pragma once
// Builds scene objects from the OBJECT form of scene and template files:
//   { "name": "Button", "active": true,
//     "rect": { "anchorMin": [x,y], "anchorMax": [x,y], "pivot": [x,y], "pos": [x,y],
//               "size": [w,h], "scale": [x,y] | [x,y,z], "rotation": z | [x,y,z] },
//     "components": [ { "type": "Image", "<field>": value, ... }, ... ],
//     "children": [ OBJECT, ... ] }
// or a template instance { "template": "RateGameSys", "name"?, "active"?, "rect"? } whose given
// keys override the template's; without "name" the instance is named after the template.
// A component may also carry "enabled": false (unless its type has a field of that name).
// Objects are built detached and asleep (no hook runs while a builder lives); every problem is
// recorded in the LoadContext with the object path.
#include "platform/scene/LoadContext.h"
#include "platform/scene/SceneObject.h"

#include <memory>
#include <string>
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

    // Checks {"format": 1, ...}.
    static bool CheckFormat(const Json& document, LoadContext& ctx);
    static constexpr int kFormatVersion = 1;

private:
    std::unique_ptr<SceneObject> Build(const Json& object, const std::string& parentPath);
    std::unique_ptr<SceneObject> BuildInstance(const Json& object, const std::string& parentPath);
    void ReadRect(const Json& rect, ElementRect& r);
    void ReadComponent(const Json& component, SceneObject& owner);
    void SetPath(const std::string& parentPath, const std::string& name);

    LoadContext& m_ctx;
    SceneObject::BuildScope m_building;
};

}  // namespace Platform
