#pragma once
// The app's own read-only assets (pictures, texts, sound clips), found through a resource index
// written at build time, so that listing works the same where folders cannot be listed (APKs).
// A resource path is relative to the asset root, uses '/', and has no extension:
// "pictures/menu_bg", "texts/BillingMode", "sounds/pop". Listing a folder is non-recursive and
// sorted by name.
#include "platform/media/Sprite.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Resources {
public:
    // Reads "<assetRoot>/index.json". Returns false (and logs) when there is no valid index.
    static bool Init(const std::string& assetRoot);
    static const std::string& Root();
    static bool IsInitialised();

    static bool Exists(std::string_view path);
    // Full file-system path of a resource (with its extension), or empty when absent.
    static std::string FilePath(std::string_view path);
    // Resource paths directly in `folder` ("pictures/palette"), sorted by name.
    static std::vector<std::string> List(std::string_view folder);

    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
    static std::optional<std::string> LoadText(std::string_view path);
    // Decoded once and cached. Missing or undecodable: nullptr and one log line per path.
    static std::shared_ptr<Sprite> LoadSprite(std::string_view path);
    static std::vector<std::shared_ptr<Sprite>> LoadAllSprites(std::string_view folder);

    // The name of a resource: the last path segment.
    static std::string NameOf(std::string_view path);
    static void ClearCache();
};

}  // namespace Platform
