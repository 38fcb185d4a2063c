#pragma once
// Scene files: "scenes/<Name>" of the app's resources, { "format": 1, "objects": [ OBJECT, ... ] }
// (the OBJECT form is described in SceneBuilder.h). Loading builds the whole file detached and
// asleep; SceneManager puts the roots in place and wakes them. A file with any error builds
// nothing and reports every problem with the file and the object path.
#include "platform/scene/LoadContext.h"
#include "platform/scene/SceneObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class SceneFile {
public:
    // Full path of the JSON file of a resource path ("scenes/Menu", "templates/RateGameSys"),
    // or empty when absent. By default Resources::FilePath; tests and tools may point it at a
    // folder of their own. Changing it forgets cached templates.
    using Locator = std::function<std::string(std::string_view resourcePath)>;
    static void SetLocator(Locator locator);   // nullptr restores the default
    static std::string Locate(std::string_view resourcePath);

    // Reads and parses a JSON file; problems go to ctx.
    static std::optional<Json> ReadDocument(const std::string& path, LoadContext& ctx);

    // Builds the scene file at `path`. On failure returns false, fills `error` (one problem a
    // line) and builds nothing.
    static bool LoadFromFile(const std::string& path, std::vector<std::unique_ptr<SceneObject>>& roots,
                             std::string* error);
    static bool LoadFromJson(const Json& document, LoadContext& ctx, std::vector<std::unique_ptr<SceneObject>>& roots);
};

}  // namespace Platform
