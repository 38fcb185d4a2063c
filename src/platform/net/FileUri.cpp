/*
 * Converts between paths and file addresses byte by byte; an absolute path without NUL bytes comes
 * back unchanged from FromPath and then ToPath. ToPath checks the scheme, the host and the leading
 * slash before it decodes, so an escaped slash never ends the host part.
 */
#include "platform/net/FileUri.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace Platform {

namespace {

bool IsUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only text is folded, so prefix must be lower case. The cast matters because tolower is undefined
// for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool FileUri::IsFileUri(std::string_view uri) { return StartsWithNoCase(uri, "file:"); }

std::string FileUri::FromPath(std::string_view path) {
    std::string absolute(path);
    if (!absolute.empty() && absolute.front() != '/') {
        // The error_code overload reports failure here instead of throwing.
        std::error_code ec;
        auto full = std::filesystem::absolute(std::filesystem::path(absolute), ec);
        if (!ec) absolute = full.string();
    }
    static const char* kHex = "0123456789ABCDEF";
    std::string uri = "file://";
    for (char ch : absolute) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c) || c == '/') {
            uri += ch;
        } else {
            uri += '%';
            // High half first: a space (0x20) becomes "%20". c is unsigned, so the shift stays
            // within 0 to 15.
            uri += kHex[c >> 4];
            uri += kHex[c & 0x0F];
        }
    }
    return uri;
}

std::optional<std::string> FileUri::ToPath(std::string_view uri) {
    if (!IsFileUri(uri)) return std::nullopt;
    std::string_view rest = uri.substr(5);
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        // An authority may only name this machine.
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos) return std::nullopt;
        const std::string_view host = rest.substr(0, slash);
        // The length test makes the prefix match exact; "localhost.example" is refused.
        if (!host.empty() && !(host.size() == 9 && StartsWithNoCase(host, "localhost"))) return std::nullopt;
        rest.remove_prefix(slash);
    }
    if (rest.empty() || rest.front() != '/') return std::nullopt;

    std::string path;
    path.reserve(rest.size());
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // Two characters must follow the '%', so one nearer the end is kept literally.
        if (rest[i] == '%' && i + 2 < rest.size()) {
            const int hi = HexValue(rest[i + 1]);
            const int lo = HexValue(rest[i + 2]);
            if (hi >= 0 && lo >= 0) {
                const char decoded = static_cast<char>(hi * 16 + lo);
                // C file functions would end the path at a NUL byte.
                if (decoded == '\0') return std::nullopt;
                path += decoded;
                i += 2;
                continue;
            }
        }
        path += rest[i];
    }
    return path;
}

}  // namespace Platform
