/*
 * Turns Base64 text into a PNG file in a folder that is settled when the object is built. A save
 * first checks folder, name, text and picture format, and only then touches the disk: it creates
 * the folder, looks for a free name and writes. Every refusal runs through one local helper that
 * logs the reason, hands it to the caller if asked and returns false. An empty folder path stands
 * for "none found" and makes each save fail.
 */
#include "core/DesktopScreenshotPlugin.h"

#include "core/UniqueFileName.h"
#include "platform/media/ImageCodec.h"
#include "platform/os/Base64.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/os/Settings.h"

#include <cstdlib>
#include <fstream>
#include <mutex>

namespace Tamsel::Native {

namespace {

std::string Env(const char* name) {
    // getenv returns null for an unset variable, and a std::string must not be built from null;
    // unset and empty therefore look the same to the callers.
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string JoinPath(const std::string& folder, std::string_view name) {
    if (folder.empty() || folder.back() == '/') return folder + std::string(name);
    return folder + "/" + std::string(name);
}

// XDG_PICTURES_DIR="$HOME/Pictures" from a user-dirs.dirs file: a shell assignment whose value
// is a quoted absolute path or one that starts with $HOME.
std::string ReadXdgPicturesDir(const std::string& file, const std::string& home) {
    // A file that cannot be opened leaves the stream failed, so the loop never runs and the result
    // is empty, which sends PicturesFolder to its default.
    std::ifstream in(file);
    std::string line;
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        std::string_view v(line);
        while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
        if (v.substr(0, kKey.size()) != kKey) continue;
        v.remove_prefix(kKey.size());
        if (v.size() < 2 || v.front() != '"') continue;
        const std::size_t close = v.find('"', 1);
        if (close == std::string_view::npos) continue;
        std::string_view path = v.substr(1, close - 1);
        std::string out;
        // With home "/home/a", "$HOME/Bilder" becomes "/home/a/Bilder". Relative values are
        // skipped and the search goes on with the next line.
        if (path.substr(0, 5) == "$HOME") {
            if (home.empty()) continue;
            out = home + std::string(path.substr(5));
        } else if (!path.empty() && path.front() == '/') {
            out = std::string(path);
        } else {
            continue;
        }
        // "$HOME/" alone means "no pictures folder" for the XDG tools; fall back then.
        while (out.size() > 1 && out.back() == '/') out.pop_back();
        if (out == home) return {};
        return out;
    }
    return {};
}

}  // namespace

DesktopScreenshotPlugin::DesktopScreenshotPlugin() {
    std::string pictures = Platform::Settings::GetString("pictures.folder");
    if (pictures.empty()) pictures = PicturesFolder(Env("HOME"), Env("XDG_CONFIG_HOME"));
    std::string app = Platform::Settings::GetString("pictures.appFolder", kDefaultAppFolder);
    // The name must stay a single path component; a slash or ".." would put the pictures outside
    // the intended subfolder.
    if (app.empty() || app.find('/') != std::string::npos || app == "." || app == "..") {
        Platform::Log::Warning("pictures : the setting pictures.appFolder \"" + app + "\" is not a folder name; using \"" +
                               kDefaultAppFolder + "\"");
        app = kDefaultAppFolder;
    }
    // Joining onto an empty path would give the bare app name, a folder relative to the working
    // directory, so empty is kept for SaveScreenshot to refuse.
    m_folder = pictures.empty() ? std::string() : JoinPath(pictures, app);
}

DesktopScreenshotPlugin::DesktopScreenshotPlugin(std::string folder) : m_folder(std::move(folder)) {}

std::string DesktopScreenshotPlugin::PicturesFolder(const std::string& home, const std::string& configHome) {
    const std::string config = !configHome.empty() ? configHome : (home.empty() ? std::string() : home + "/.config");
    if (!config.empty()) {
        std::string xdg = ReadXdgPicturesDir(config + "/user-dirs.dirs", home);
        if (!xdg.empty()) return xdg;
    }
    return home.empty() ? std::string() : home + "/Pictures";
}

bool DesktopScreenshotPlugin::IsPlainPngName(std::string_view name) {
    // The length test refuses ".png" with nothing before it. The comparison is case-sensitive, so
    // "a.PNG" is refused too.
    if (name.size() <= 4 || name.substr(name.size() - 4) != ".png") return false;
    if (name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
    return true;
}

bool DesktopScreenshotPlugin::SaveScreenshot(std::string_view base64Png, std::string_view fileName, std::string* error) {
    const auto fail = [&](const std::string& why) {
        const std::string message = "pictures : " + std::string(fileName) + " not saved: " + why;
        Platform::Log::Warning(message);
        if (error) *error = message;
        return false;
    };
    if (m_folder.empty()) return fail("no pictures folder (HOME is not set)");
    if (!IsPlainPngName(fileName)) return fail("not a plain PNG file name");
    std::optional<std::vector<std::uint8_t>> bytes = Platform::Base64::Decode(base64Png);
    if (!bytes) return fail("the picture is not Base64 text");
    if (Platform::ImageCodec::Sniff(*bytes) != Platform::ImageFormat::Png) return fail("the picture is not a PNG");

    std::string why;
    if (!Platform::Files::CreateFolder(m_folder, &why)) return fail(why);
    // Two saves with one name (the same second) must not race for the free name.
    static std::mutex naming;
    // Held until the function returns, so the file exists before the next save looks for a free
    // name. Being static, the mutex covers all instances in the process.
    std::lock_guard lock(naming);
    const std::string name = Core::UniqueFileName::Free(std::string(fileName), [this](const std::string& candidate) {
        return Platform::Files::Exists(JoinPath(m_folder, candidate));
    });
    const std::string path = JoinPath(m_folder, name);
    if (!Platform::Files::WriteAllBytes(path, *bytes, &why)) return fail(why);
    m_lastWritten = path;
    return true;
}

}  // namespace Tamsel::Native
