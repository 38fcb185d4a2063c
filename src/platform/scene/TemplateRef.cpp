/*
 * Turns a template name into an object in the scene, and reads and writes that name as a JSON
 * field. Read checks the template through TemplateCache while loading, whereas Instantiate builds
 * it on each call and reports problems then.
 */
#include "platform/scene/TemplateRef.h"

#include "platform/os/Log.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TemplateCache.h"

namespace Platform {

SceneObject* TemplateRef::Instantiate(SceneObject* parent, std::string* error) const {
    std::vector<std::string> errors;
    std::unique_ptr<SceneObject> root;
    if (name.empty())
        errors.emplace_back("no template named");
    else
        root = SceneBuilder::BuildTemplate(name, errors);
    if (!root) {
        std::string text = "template \"" + name + "\" not instantiated:";
        for (const auto& e : errors) text += "\n" + e;
        Log::Error(text);
        if (error) *error = text;
        return nullptr;
    }
    return SceneBuilder::PlaceCopy(std::move(root), name + "(Clone)", parent);
}

bool FieldCodec<TemplateRef>::Read(const Json& j, TemplateRef& out, LoadContext& ctx) {
    out = {};
    // Null and the empty string both succeed as an unset reference, and Write turns either back
    // into null.
    if (j.is_null()) return true;
    if (!j.is_string()) {
        ctx.Error("expected a template name");
        return false;
    }
    out.name = j.get<std::string>();
    if (out.name.empty()) return true;
    const TemplateCache::Entry& entry = TemplateCache::Get(out.name);
    // On failure the name stays in out, so IsSet is still true.
    if (!entry.error.empty()) {
        ctx.Error("unknown or unreadable template \"" + out.name + "\": " + entry.error);
        return false;
    }
    return true;
}

Json FieldCodec<TemplateRef>::Write(const TemplateRef& v) { return v.IsSet() ? Json(v.name) : Json(nullptr); }

}  // namespace Platform
