// Template files: the bytes are the template "Fuzz"; the app's own templates stay reachable, so
// an input may instantiate them. Building either gives a subtree or errors, never a crash.
#include "FuzzSupport.h"

#include "ComponentLibraries.h"
#include "platform/media/Resources.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/TemplateCache.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {
std::string g_templatePath;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FernFuzz::SilenceLog();
    Platform::Resources::Init(FERN_BUILT_ASSET_DIR);
    Fernlark::Runner::RegisterComponentLibraries();
    g_templatePath = FernFuzz::ScratchFolder() + "/Fuzz.json";
    Platform::SceneFile::SetLocator([](std::string_view resource) -> std::string {
        if (resource == "templates/Fuzz") return g_templatePath;
        return Platform::Resources::FilePath(resource);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FernFuzz::WriteScratch("Fuzz.json", data, size);
    Platform::TemplateCache::Clear();
    std::vector<std::string> errors;
    auto root = Platform::SceneBuilder::BuildTemplate("Fuzz", errors);
    if (!root && errors.empty()) __builtin_trap();   // nothing built must say why
    return 0;
}
