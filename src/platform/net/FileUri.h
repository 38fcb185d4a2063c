#pragma once
// file:// addresses of absolute paths, built and read back symmetrically. Book names become
// folder names, so paths may hold spaces, '#', '?', '%' and non-ASCII letters.
//
//   FromPath("/data/level/My Book/p1.png") == "file:///data/level/My%20Book/p1.png"
//   ToPath("file:///data/level/My%20Book/p1.png") == ToPath("file:///data/level/My Book/p1.png")
//
// FromPath escapes every byte outside the unreserved set and '/' as %XX (UTF-8 bytes, upper-case
// hex). ToPath accepts escaped and unescaped forms alike: "%XX" is decoded where XX are two hex
// digits, anything else (a lone '%', spaces, UTF-8) is taken as it stands. A file address has no
// query or fragment here: '?' and '#' are part of the path, as FromPath escapes them.
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class FileUri {
public:
    // "file://" + the escaped absolute path. A relative path is made absolute from the current
    // folder first.
    static std::string FromPath(std::string_view path);
    // The absolute path of a file address ("file:///p", "file://localhost/p" or "file:/p"), or
    // nullopt for anything else (another scheme, another host, a relative path, an escaped NUL).
    static std::optional<std::string> ToPath(std::string_view uri);
    // Whether the address has the file scheme (case-insensitive), valid or not.
    static bool IsFileUri(std::string_view uri);
};

}  // namespace Platform
