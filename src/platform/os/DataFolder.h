#pragma once
// The persistent data folder: $XDG_DATA_HOME/fernlark-coloring (default
// ~/.local/share/fernlark-coloring), or the folder the runner sets. Exposed without a trailing
// slash. Join() accepts relative paths from callers ("screenshot/" + "/" + name is fine: repeated
// slashes fold) and refuses anything that would leave the folder (absolute paths, "..").
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class DataFolder {
public:
    static void SetPath(const std::string& path);   // created when missing
    static const std::string& Path();
    // Full path of `relative` inside the folder, or nullopt (and a warning) when it would leave it.
    static std::optional<std::string> Join(std::string_view relative);
};

}  // namespace Platform
