#pragma once
// Serves file:// requests without libcurl: reads the file the address names, when it lies inside
// the app's data folder or its asset root, and fills in the request's result. Internal to
// platform/net.
#include <string>

namespace Platform {

struct WebRequestState;

class LocalFileSource {
public:
    // Completes `state` (Success with the bytes, or ConnectionError with the reason).
    static void Serve(WebRequestState& state);
    // Whether `path` (resolved, symbolic links followed) lies inside the data folder or the
    // asset root.
    static bool IsInsideAppFolders(const std::string& path);
};

}  // namespace Platform
