// Scene files: the bytes are a scene file, loaded as the app loads one (read, parsed within the
// scene limits, built with every component type of the app registered). A load either builds
// the objects or reports errors; it must never crash, hang or leak.
#include "FuzzSupport.h"

#include "ComponentLibraries.h"
#include "platform/media/Resources.h"
#include "platform/scene/SceneFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FernFuzz::SilenceLog();
    Platform::Resources::Init(FERN_BUILT_ASSET_DIR);
    Fernlark::Runner::RegisterComponentLibraries();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = FernFuzz::WriteScratch("Scene.json", data, size);
    std::vector<std::unique_ptr<Platform::SceneObject>> roots;
    std::string error;
    const bool ok = Platform::SceneFile::LoadFromFile(path, roots, &error);
    if (!ok && error.empty()) __builtin_trap();   // a failed load always says why
    if (ok && !error.empty()) __builtin_trap();
    return 0;
}
