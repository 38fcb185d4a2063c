/*
 * Checks an address and passes it to xdg-open. Web addresses and local pages have separate checks,
 * and both paths meet in Hand, which does no checking itself and so must be called only after one
 * of them has passed. Hand gives the address to the test hook if one is set, otherwise it logs it
 * and starts the process. Refusals are logged as warnings and return false.
 */
#include "platform/os/OpenUrl.h"

#include "platform/os/Log.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program; Launch passes it on so that the child inherits the
// environment.
extern char** environ;

namespace Platform {
namespace {

struct LauncherState {
    std::mutex mutex;
    std::function<bool(const std::string&)> capture;
};

LauncherState& LauncherStateInstance() {
    static LauncherState state;
    return state;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Starts "xdg-open <url>" directly (posix_spawnp: fork and exec without a shell), and reaps it
// on a detached thread so no zombie is left behind.
bool Launch(const std::string& url) {
    // posix_spawnp takes pointers to mutable characters, hence the local copies. The array ends
    // with a null pointer as argv requires.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        // posix_spawnp returns the error number instead of setting errno, so rc is what strerror
        // needs.
        Log::Warning("open url: cannot start xdg-open: " + std::string(std::strerror(rc)));
        return false;
    }
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait before the child has ended, so EINTR means wait again.
        // The exit status is dropped: Launch returning true means only that the process started.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

// Outside text in a log line: control characters shown as \xNN so one line stays one line.
std::string Printable(const std::string& text) {
    std::string out;
    // Only the first 512 bytes are shown, which bounds the log line. A newline (0x0A) becomes
    // \x0a, from the high four bits and then the low four; bytes from 0x80 up pass unchanged, so
    // UTF-8 stays readable.
    for (const char c : text.substr(0, 512)) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

bool OpenUrl::IsAllowed(const std::string& url) {
    if (url.empty() || url.size() > 8192) return false;
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;   // spaces and control characters must be escaped
    }
    const auto colon = url.find("://");
    if (colon == std::string::npos) return false;
    const std::string scheme = Lower(std::string_view(url).substr(0, colon));
    if (scheme != "http" && scheme != "https") return false;
    // A host must follow: "https://" alone, "https:///path" or "https://?x" are not addresses.
    const std::size_t hostStart = colon + 3;
    const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    const std::string_view authority =
        std::string_view(url).substr(hostStart, (hostEnd == std::string::npos ? url.size() : hostEnd) - hostStart);
    // Anything up to the last '@' is user information, not host. "user@" leaves an empty host and
    // "user@:80" leaves ":80", a port without a host; both are refused.
    const auto at = authority.rfind('@');
    const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host.front() != ':';
}

bool OpenUrl::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Warning("open url: refused \"" + Printable(url) + "\" (only http and https addresses are opened)");
        return false;
    }
    return Hand(url);
}

bool OpenUrl::IsAllowedLocalPage(const std::string& url, const std::string& folder) {
    constexpr std::string_view kScheme = "file://";
    // The length check comes first so that something is left after the seven characters of the
    // scheme.
    if (folder.empty() || url.size() <= kScheme.size() || url.size() > 4096) return false;
    if (Lower(std::string_view(url).substr(0, kScheme.size())) != kScheme) return false;
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        // The rest is used as a path without decoding, so escapes, queries and fragments are
        // refused rather than interpreted.
        if (u <= 0x20 || u == 0x7F || c == '%' || c == '?' || c == '#' || c == '\\') return false;
    }
    const std::filesystem::path file(url.substr(kScheme.size()));
    if (!file.is_absolute()) return false;
    const std::string extension = Lower(file.extension().string());
    if (extension != ".html" && extension != ".txt") return false;
    std::error_code ec;
    const auto root = std::filesystem::canonical(folder, ec);
    if (ec) return false;
    const auto target = std::filesystem::canonical(file, ec);
    if (ec || !std::filesystem::is_regular_file(target, ec)) return false;
    // Compares whole path components, not characters: for root /a/b, the target /a/b/c.txt matches
    // to the root's end, but /a/bc/c.txt differs at the second name. The target must also have a
    // component left over.
    const auto [rootEnd, targetAt] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    return rootEnd == root.end() && targetAt != target.end();
}

bool OpenUrl::OpenLocalPage(const std::string& url, const std::string& folder) {
    if (!IsAllowedLocalPage(url, folder)) {
        Log::Warning("open url: refused \"" + Printable(url) + "\" (not a page bundled with the app)");
        return false;
    }
    return Hand(url);
}

bool OpenUrl::Hand(const std::string& url) {
    std::function<bool(const std::string&)> capture;
    {
        LauncherState& s = LauncherStateInstance();
        std::lock_guard lock(s.mutex);
        // Copied so that the hook runs without the lock and may itself call Open or
        // SetLauncherForTest.
        capture = s.capture;
    }
    if (capture) return capture(url);
    Log::Info("open url: " + url);
    return Launch(url);
}

void OpenUrl::SetLauncherForTest(std::function<bool(const std::string&)> capture) {
    LauncherState& s = LauncherStateInstance();
    std::lock_guard lock(s.mutex);
    s.capture = std::move(capture);
}

}  // namespace Platform
