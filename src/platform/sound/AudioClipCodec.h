#pragma once
// Clip references in scene and template files: the clip's name, "pop" meaning the resource
// "sounds/pop". A missing clip is logged once (naming file and field) and leaves the field empty;
// the scene still loads and the source stays silent. Include this header in any component that
// has a std::shared_ptr<AudioClip> field.
#include "platform/scene/TypeInfo.h"
#include "platform/sound/AudioClip.h"

#include <memory>

namespace Platform {

template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
    static bool Read(const Json& j, std::shared_ptr<AudioClip>& out, LoadContext& ctx);
    static void Copy(std::shared_ptr<AudioClip>& d, const std::shared_ptr<AudioClip>& s, CloneContext&) { d = s; }
    static Json Write(const std::shared_ptr<AudioClip>& v);
};

}  // namespace Platform
