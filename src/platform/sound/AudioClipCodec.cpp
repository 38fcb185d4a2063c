/*
 * Turns a JSON clip name into a loaded AudioClip and a clip back into its name, so the data holds
 * names rather than audio.
 */
#include "platform/sound/AudioClipCodec.h"

#include "platform/os/Log.h"
#include "platform/scene/FieldTable.h"

#include <set>
#include <string>

namespace Platform {

bool FieldCodec<std::shared_ptr<AudioClip>>::Read(const Json& j, std::shared_ptr<AudioClip>& out, LoadContext& ctx) {
    // Cleared first, so null, an empty name and a wrong type each leave no clip; only the wrong
    // type returns false.
    out = nullptr;
    if (j.is_null()) return true;
    if (!j.is_string()) {
        ctx.Error("expected a sound clip name");
        return false;
    }
    const std::string name = j.get<std::string>();
    if (name.empty()) return true;
    const std::string path = "sounds/" + name;
    out = AudioClip::LoadResource(path);
    if (!out) {
        static std::set<std::string> reported;
        const std::string message = ctx.Where() + ": sound clip \"" + name + "\" not found (" + path + ")";
        if (reported.insert(message).second) Log::Error(message);
    }
    return true;
}

Json FieldCodec<std::shared_ptr<AudioClip>>::Write(const std::shared_ptr<AudioClip>& v) {
    if (!v) return nullptr;
    return v->Name();
}

}  // namespace Platform
