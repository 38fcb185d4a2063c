#include "platform/os/DataFolder.h"

#include "platform/os/Files.h"
#include "platform/os/Log.h"

#include <cstdlib>
#include <mutex>
#include <vector>

namespace Platform {
namespace {

struct FolderState {
    std::mutex mutex;
    std::string path;
};

FolderState& FolderStateInstance() {
    static FolderState state;
    return state;
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return WithoutTrailingSlashes(xdg) + "/fernlark-coloring";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return WithoutTrailingSlashes(home) + "/.local/share/fernlark-coloring";
    return "fernlark-coloring";
}

}  // namespace

void DataFolder::SetPath(const std::string& path) {
    FolderState& s = FolderStateInstance();
    std::lock_guard lock(s.mutex);
    s.path = WithoutTrailingSlashes(path.empty() ? DefaultPath() : path);
    Files::CreateFolder(s.path);
    // Temporary files of writes that were killed before their rename are of no use to anybody.
    Files::SweepStaleTemporaries(s.path);
}

const std::string& DataFolder::Path() {
    FolderState& s = FolderStateInstance();
    std::lock_guard lock(s.mutex);
    if (s.path.empty()) {
        s.path = DefaultPath();
        Files::CreateFolder(s.path);
    }
    return s.path;
}

std::string DataFolder::CachePath() {
    const std::string cache = Path() + "/cache";
    if (Files::FolderExists(cache)) return cache;
    return Files::CreateFolder(cache) ? cache : std::string();
}

std::optional<std::string> DataFolder::Join(std::string_view relative) {
    const auto refuse = [&](const char* why) -> std::optional<std::string> {
        Log::Warning("refused data path \"" + std::string(relative) + "\": " + why);
        return std::nullopt;
    };
    if (relative.find('\0') != std::string_view::npos) return refuse("contains a NUL character");
    if (!relative.empty() && relative.front() == '/') return refuse("absolute paths are not allowed");

    // Split on '/', dropping empty and "." segments; ".." is refused outright rather than
    // resolved, so no name from outside can climb, even back into the folder.
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    while (start <= relative.size()) {
        const std::size_t slash = relative.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? relative.size() : slash;
        const std::string_view segment = relative.substr(start, end - start);
        if (segment == "..") return refuse("\"..\" is not allowed");
        if (!segment.empty() && segment != ".") segments.push_back(segment);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (segments.empty()) return refuse("names no file or folder inside the data folder");
    const std::string& root = Path();
    std::string out = root;
    for (const auto& segment : segments) {
        out += '/';
        out += segment;
    }
    // A trailing slash names a folder; keep it so "screenshot/" + name style callers still work.
    if (relative.back() == '/') out += '/';
    // The same link policy as for file addresses: a symbolic link in the folder may lead
    // elsewhere inside it, never out of it.
    if (!Files::ResolvesInside(out, root)) return refuse("it leads out of the data folder through a symbolic link");
    return out;
}

}  // namespace Platform
