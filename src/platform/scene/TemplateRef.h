#pragma once
// A reference to a template file ("templates/<Name>") by name, as a field value or in code:
//   Platform::TemplateRef{"RateGameSys"}.Instantiate(engineObject);
#include "platform/scene/TypeInfo.h"

#include <string>

namespace Platform {

class SceneObject;

struct TemplateRef {
    std::string name;

    bool IsSet() const { return !name.empty(); }
    // A copy of the template under `parent` (nullptr: a root of the active scene) with the
    // template's own local placement; the root is named "<name>(Clone)", children keep their
    // names. Awake/OnEnable of its active objects run inside this call. Returns nullptr, logs,
    // and fills `error` when the template is missing or invalid.
    SceneObject* Instantiate(SceneObject* parent = nullptr, std::string* error = nullptr) const;
};

// A template name; a template that cannot be found or read is an error of the file naming it.
template <>
struct FieldCodec<TemplateRef> {
    static bool Read(const Json& j, TemplateRef& out, LoadContext& ctx);
    static void Copy(TemplateRef& d, const TemplateRef& s, CloneContext&) { d = s; }
    static Json Write(const TemplateRef& v);
};

}  // namespace Platform
