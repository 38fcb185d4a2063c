/*
 * Gives each fuzz process one scratch folder, made on first use and removed at normal exit, and
 * writes inputs into it under fixed names so that each run replaces the last.
 */
#include "FuzzSupport.h"

#include "platform/os/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

namespace FernFuzz {

const std::string& ScratchFolder() {
    // Never destroyed: the clean-up at exit still needs the name.
    static const std::string* folder = [] {
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
        // The process id keeps fuzzers that run side by side out of each other's files.
        const std::filesystem::path dir = base / ("fernlark-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir, ec);
        // Exit handlers do not run after a trap or abort, so a crashing run leaves its folder
        // behind.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return new std::string(dir.string());
    }();
    return *folder;
}

std::string WriteScratch(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = ScratchFolder() + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    // An empty input still leaves an empty file, as "wb" has already truncated it. A short write
    // aborts, because the reader would otherwise be tested on other bytes than the fuzzer
    // reported.
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return path;
}

void SilenceLog() { Platform::Log::SetConsoleLevel(Platform::LogLevel::Error); }

}  // namespace FernFuzz
