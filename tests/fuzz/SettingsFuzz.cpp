// The settings file and command-line values: the bytes are "settings.json", then every getter
// is asked for the keys the platform reads, and the same bytes are given as a --set value.
#include "FuzzSupport.h"

#include "platform/os/Settings.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FernFuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Platform::Settings;
    Settings::Clear();
    const std::string path = FernFuzz::WriteScratch("settings.json", data, size);
    Settings::LoadFile(path);
    for (const char* name : {"net.connectTimeoutSeconds", "net.totalTimeoutSeconds", "net.maxBodyBytes",
                             "image.maxDimension", "dragThreshold", "scenes"}) {
        (void)Settings::Has(name);
        (void)Settings::GetString(name, "x");
        (void)Settings::GetInt(name, 7);
        const int i = Settings::GetInt(name, 7, 1, 100);
        if (i < 1 || i > 100) __builtin_trap();
        (void)Settings::GetFloat(name, 1.0f);
        const float f = Settings::GetFloat(name, 1.0f, 0.001f, 86400.0f);
        if (!(f >= 0.001f && f <= 86400.0f)) __builtin_trap();
        (void)Settings::GetBool(name);
        (void)Settings::GetStringList(name);
    }
    Settings::Override("fuzz", std::string(reinterpret_cast<const char*>(data), size));
    (void)Settings::GetFloat("fuzz", 1.0f, 0.001f, 86400.0f);
    return 0;
}
