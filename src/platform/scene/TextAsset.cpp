/*
 * Reads a text name from JSON and loads its contents at once; Write saves only the name, not the
 * text.
 */
#include "platform/scene/TextAsset.h"

#include "platform/media/Resources.h"
#include "platform/scene/FieldTable.h"

namespace Platform {

bool FieldCodec<TextAsset>::Read(const Json& j, TextAsset& out, LoadContext& ctx) {
    out = {};
    if (j.is_null()) return true;
    if (!j.is_string()) {
        ctx.Error("expected a text name");
        return false;
    }
    out.name = j.get<std::string>();
    if (out.name.empty()) return true;
    const std::string path = "texts/" + out.name;
    if (std::optional<std::string> text = Resources::LoadText(path)) {
        out.text = std::move(*text);
        out.found = true;
    } else {
        // Only a warning: Read still succeeds and the name is kept, so writing the field back does
        // not lose it.
        ctx.Warning("text \"" + out.name + "\" not found (" + path + ")");
    }
    return true;
}

Json FieldCodec<TextAsset>::Write(const TextAsset& v) { return v.name.empty() ? Json(nullptr) : Json(v.name); }

}  // namespace Platform
