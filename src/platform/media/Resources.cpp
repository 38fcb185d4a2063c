/*
 * Maps resource paths to files through a JSON index and turns picture files into cached sprites.
 * Init fills the path map, and until it has succeeded lookups find nothing. Bytes and texts are
 * read from disk on each request, while LoadSprite reads, decodes and wraps a picture once and
 * then returns the same object. The index, the sprite cache and the set of already reported paths
 * live in one shared state that Init resets together.
 */
#include "platform/media/Resources.h"

#include "platform/os/Files.h"
#include "platform/os/JsonText.h"
#include "platform/os/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <set>

namespace Platform {
namespace {

struct ResourceState {
    // Recursive because LoadAllSprites holds it while calling List and LoadSprite, which lock it
    // again.
    std::recursive_mutex mutex;
    bool initialised = false;
    std::string root;
    std::map<std::string, std::string, std::less<>> files;   // resource path -> file relative to root
    // Owning pointers: a picture stays in memory until ClearCache or Init, even when nobody else
    // uses it. The transparent std::less<> lets a string_view be looked up without building a
    // string.
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    std::set<std::string, std::less<>> reported;              // paths already logged as unusable
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

// Entries come from our own build, but a hand-edited or damaged index must still not point
// outside the asset root.
bool IsSafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // Includes start == size so that a trailing slash yields a last, empty segment: "a/" is
    // refused just like "a//b" and "../a", while "a..b" passes.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view segment = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

// The result is a view into the caller's text, so that text must outlive it.
std::string_view TrimSlashes(std::string_view folder) {
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    while (!folder.empty() && folder.front() == '/') folder.remove_prefix(1);
    return folder;
}

bool IsPictureFile(const std::string& file) {
    const auto dot = file.find_last_of('.');
    if (dot == std::string::npos) return false;
    std::string ext = file.substr(dot + 1);
    // The cast matters: std::tolower is undefined for negative char values, which bytes above 127
    // can be.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "png" || ext == "jpg" || ext == "jpeg";
}

// Keyed by path, not by message: a second, different failure of the same path stays silent until
// ClearCache or Init empties the set. The caller must hold the lock.
void ReportOnce(ResourceState& s, std::string_view path, const std::string& message) {
    if (s.reported.insert(std::string(path)).second) Log::Warning(message);
}

}  // namespace

bool Resources::Init(const std::string& assetRoot) {
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    // Everything is dropped before reading, so a failed Init leaves an empty index and not the
    // previous one. Sprites already handed out live on through their shared pointers.
    s.initialised = false;
    s.files.clear();
    s.sprites.clear();
    s.reported.clear();
    s.root = assetRoot;
    while (s.root.size() > 1 && s.root.back() == '/') s.root.pop_back();

    const std::string indexPath = s.root + "/index.json";
    std::string error;
    const auto text = Files::ReadAllText(indexPath, &error, JsonLimits::ResourceIndex().maxBytes);
    if (!text) {
        Log::Error("resources: no index: " + error);
        return false;
    }
    JsonParseResult parsed = ParseJsonText(*text, JsonLimits::ResourceIndex());
    // A failed parse becomes a JSON null, on which find returns end(), so the single check below
    // covers bad JSON, a wrong top-level type and missing keys.
    const nlohmann::ordered_json index = parsed ? std::move(*parsed.value) : nlohmann::ordered_json();
    const auto format = index.find("format");
    const auto files = index.find("files");
    if (format == index.end() || *format != 1 || files == index.end() || !files->is_object()) {
        Log::Error("resources: \"" + indexPath + "\" is not a resource index of format 1" +
                   (parsed ? std::string() : " (" + parsed.error + ")"));
        return false;
    }
    for (const auto& [path, file] : files->items()) {
        if (!file.is_string() || !IsSafeRelative(path) || !IsSafeRelative(file.get<std::string>())) {
            Log::Warning("resources: index entry \"" + path + "\" ignored (not a plain relative path)");
            continue;
        }
        s.files.emplace(path, file.get<std::string>());
    }
    s.initialised = true;
    Log::Info("resources: " + std::to_string(s.files.size()) + " files indexed under \"" + s.root + "\"");
    return true;
}

const std::string& Resources::Root() { return State().root; }

bool Resources::IsInitialised() {
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    return s.initialised;
}

bool Resources::Exists(std::string_view path) {
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    return s.files.find(path) != s.files.end();
}

std::string Resources::FilePath(std::string_view path) {
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    const auto it = s.files.find(path);
    // A found path contains at least the added slash, so an empty result can only mean absence;
    // LoadBytes and LoadText rely on that.
    return it == s.files.end() ? std::string() : s.root + "/" + it->second;
}

std::vector<std::string> Resources::List(std::string_view folder) {
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    folder = TrimSlashes(folder);
    // The closing slash keeps "pictures2/a" out of "pictures". Keys sharing a prefix are adjacent
    // in the sorted map, so the scan starts at the first and stops at the first mismatch.
    const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    std::vector<std::string> out;
    for (auto it = s.files.lower_bound(prefix); it != s.files.end() && it->first.starts_with(prefix); ++it) {
        // A further slash means a subfolder: for "pictures", "pictures/menu_bg" is kept and
        // "pictures/palette/red" is not.
        if (it->first.find('/', prefix.size()) == std::string::npos) out.push_back(it->first);
    }
    // Sorted by name (the last segment); within one folder that is the order of the full paths,
    // but say so explicitly rather than rely on the map.
    std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) { return NameOf(a) < NameOf(b); });
    return out;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
    const std::string file = FilePath(path);
    if (file.empty()) {
        Log::Warning("resources: no resource \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    // FilePath has released the lock by now, so a slow read does not hold up other lookups.
    return Files::ReadAllBytes(file);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const std::string file = FilePath(path);
    if (file.empty()) return std::nullopt;   // absence is a normal answer for optional texts
    return Files::ReadAllText(file);
}

// Pictures of the app's own assets: pivot at the centre, bilinear filtering, clamped edges.
std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path) {
    ResourceState& s = State();
    // Held through reading and decoding, so two threads asking for the same picture decode it
    // once, and other locked calls wait meanwhile.
    std::lock_guard lock(s.mutex);
    if (const auto it = s.sprites.find(path); it != s.sprites.end()) return it->second;
    const auto fileIt = s.files.find(path);
    if (fileIt == s.files.end()) {
        ReportOnce(s, path, "resources: no picture \"" + std::string(path) + "\"");
        return nullptr;
    }
    std::string error;
    const auto bytes = Files::ReadAllBytes(s.root + "/" + fileIt->second, &error);
    if (!bytes) {
        ReportOnce(s, path, "resources: picture \"" + std::string(path) + "\" not read: " + error);
        return nullptr;
    }
    auto texture = Texture2D::Create(0, 0);
    texture->SetName(NameOf(path));
    if (!texture->LoadImage(*bytes, &error)) {
        ReportOnce(s, path, "resources: picture \"" + std::string(path) + "\" not decoded: " + error);
        return nullptr;
    }
    texture->Apply();
    // Measured after decoding, because the texture started as 0 x 0, and before the next statement
    // moves the pointer away.
    const RectF rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    auto sprite = Sprite::Create(std::move(texture), rect, Vec2{0.5f, 0.5f}, NameOf(path));
    // Failures are not cached: a later call tries the file again, though without a second log
    // line. Callers share this object, so a SetName on it shows everywhere.
    s.sprites.emplace(std::string(path), sprite);
    return sprite;
}

// Every picture file directly in `folder`, in List order; other files are skipped and pictures
// that do not decode are left out (each logged once).
std::vector<std::shared_ptr<Sprite>> Resources::LoadAllSprites(std::string_view folder) {
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<std::shared_ptr<Sprite>> out;
    for (const auto& path : List(folder)) {
        // The extension is taken from the indexed file, as resource paths have none. The lookup
        // needs no end check: List took the path from this map and the lock is still held.
        if (!IsPictureFile(s.files.find(path)->second)) continue;
        if (auto sprite = LoadSprite(path)) out.push_back(std::move(sprite));
    }
    return out;
}

std::string Resources::NameOf(std::string_view path) {
    // Trimming first makes "pictures/pop/" give "pop" and not an empty name.
    path = TrimSlashes(path);
    const auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Keeps the index, so loading goes on working. A sprite still held elsewhere is not reused: the
// next LoadSprite decodes a new one.
void Resources::ClearCache() {
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    s.sprites.clear();
    s.reported.clear();
}

}  // namespace Platform
