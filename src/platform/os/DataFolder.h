#pragma once
// The persistent data folder: $XDG_DATA_HOME/fernlark-coloring (default
// ~/.local/share/fernlark-coloring), or the folder the runner sets. Exposed without a trailing
// slash. Join() accepts relative paths from callers ("screenshot/" + "/" + name is fine: repeated
// slashes fold) and refuses anything that would leave the folder (absolute paths, "..", a
// symbolic link inside the folder that leads out of it) or name the folder itself ("", ".").
// Setting the folder sweeps the temporary files that killed writes left in it.
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class DataFolder {
public:
    static void SetPath(const std::string& path);   // created when missing
    static const std::string& Path();
    // "<data folder>/cache", for files that may vanish at any time (downloads under way),
    // created when missing; empty when it cannot be created.
    static std::string CachePath();
    // Full path of `relative` inside the folder, or nullopt (and a warning) when it would leave it.
    static std::optional<std::string> Join(std::string_view relative);
};

}  // namespace Platform
