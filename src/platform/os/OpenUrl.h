#pragma once
// Opens a web address in the user's browser. Only http:// and https:// addresses with a host are
// opened; anything else (file:, javascript:, intent:, relative text, control characters) is
// refused and logged. The address is handed to "xdg-open" as one argument, never through a shell.
#include <functional>
#include <string>

namespace Platform {

class OpenUrl {
public:
    // True when the address was handed to the launcher.
    static bool Open(const std::string& url);
    // The check Open applies.
    static bool IsAllowed(const std::string& url);

    // Test hook: while set, accepted addresses go to `capture` instead of a browser (its result is
    // Open's result). An empty function restores the real launcher.
    static void SetLauncherForTest(std::function<bool(const std::string&)> capture);
};

}  // namespace Platform
