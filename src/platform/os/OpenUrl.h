#pragma once
// Opens a web address in the user's browser. Only http:// and https:// addresses with a host are
// opened; anything else (file:, javascript:, intent:, relative text, control characters) is
// refused and logged. The one exception, OpenLocalPage, opens the app's own bundled pages. The address is handed to "xdg-open" as one argument, never through a shell.
#include <functional>
#include <string>

namespace Platform {

class OpenUrl {
public:
    // True when the address was handed to the launcher.
    static bool Open(const std::string& url);
    // The check Open applies.
    static bool IsAllowed(const std::string& url);

    // Opens a page bundled with the app ("file:///.../assets/texts/privacy-policy.html"): only a
    // file address of an existing .html or .txt file that lies inside `folder` once links and
    // ".." are resolved, with no spaces, control characters or escapes. Everything else is
    // refused and logged, as by Open.
    static bool OpenLocalPage(const std::string& url, const std::string& folder);
    static bool IsAllowedLocalPage(const std::string& url, const std::string& folder);

    // Test hook: while set, accepted addresses go to `capture` instead of a browser (its result is
    // Open's result). An empty function restores the real launcher.
    static void SetLauncherForTest(std::function<bool(const std::string&)> capture);

private:
    // Hands a checked address to the launcher (or the test hook).
    static bool Hand(const std::string& url);
};

}  // namespace Platform
