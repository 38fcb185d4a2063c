#pragma once
// A text resource of the app ("texts/<Name>") as a field value: the name and its contents.
#include "platform/scene/TypeInfo.h"

#include <string>

namespace Platform {

struct TextAsset {
    std::string name;
    std::string text;
    bool found = false;   // false when the resource does not exist (text is then empty)

    explicit operator bool() const { return found; }
};

// A text name. A missing text is logged as a warning and leaves `found` false; the scene loads.
template <>
struct FieldCodec<TextAsset> {
    static bool Read(const Json& j, TextAsset& out, LoadContext& ctx);
    static void Copy(TextAsset& d, const TextAsset& s, CloneContext&) { d = s; }
    static Json Write(const TextAsset& v);
};

}  // namespace Platform
