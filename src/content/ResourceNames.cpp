/*
 * Cuts a file name out of an address, judges whether a name may be one path component, and makes a
 * name printable. FileNameFromUrl does not judge its own result, so that has to pass CheckName
 * before it joins a path.
 */
#include "content/ResourceNames.h"

namespace Fernlark::Coloring {

std::string ResourceNames::FileNameFromUrl(std::string_view url) {
    const std::size_t slash = url.rfind('/');
    std::string name(slash == std::string_view::npos ? url : url.substr(slash + 1));
    static constexpr std::string_view kRaw = "?raw=1";
    // The search resumes at the cut, so adjacent copies both go: "a?raw=1?raw=1" becomes "a".
    for (std::size_t at = name.find(kRaw); at != std::string::npos; at = name.find(kRaw, at)) name.erase(at, kRaw.size());
    return name;
}

bool ResourceNames::CheckName(std::string_view name, std::string* why) {
    auto refuse = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (name.empty()) return refuse("empty name");
    if (name == "." || name == "..") return refuse("\".\" or \"..\"");
    if (name.size() > kMaxNameBytes) return refuse("name too long");
    for (const char c : name) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fail the control
        // character test.
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\') return refuse("slash or backslash in name");
        if (u < 0x20 || u == 0x7F) return refuse("control character in name");
    }
    return true;
}

std::string ResourceNames::Printable(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < name.size() && i < kMaxNameBytes; ++i) {
        const unsigned char u = static_cast<unsigned char>(name[i]);
        // The backslash is escaped as well, so "\x" in the result always marks an escaped byte; a
        // line feed becomes \x0A.
        if (u < 0x20 || u == 0x7F || u == '\\') {
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        } else {
            out += static_cast<char>(u);
        }
    }
    if (name.size() > kMaxNameBytes) out += "...";
    return out;
}

}  // namespace Fernlark::Coloring
