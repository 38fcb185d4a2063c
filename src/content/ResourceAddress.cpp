/*
 * Turns the catalogue setting and the catalogue's entries into full addresses and decides which of
 * them may be fetched. CatalogueAddress borrows the path check of Resolve for a relative setting,
 * and both answer an empty string when there is no usable address. Resolve hands back an address
 * with a scheme as it stands, so IsFetchable has to be asked before a fetch.
 */
#include "content/ResourceAddress.h"

#include "platform/media/Resources.h"
#include "platform/net/FileUri.h"
#include "platform/os/Files.h"

#include <cctype>
#include <filesystem>

namespace Fernlark::Coloring {

namespace {
// `prefix` must be given in lower case, since only `text` is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool ResourceAddress::HasScheme(std::string_view url) {
    // scheme = letter *( letter / digit / "+" / "-" / "." ) ":"
    if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    // The scan ends at the first character a scheme cannot hold: "animals/cat.png" stops at its
    // slash and counts as relative.
    for (std::size_t i = 1; i < url.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (c == ':') return true;
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return false;
}

std::string ResourceAddress::CatalogueAddress(std::string_view setting) {
    if (setting.empty() || HasScheme(setting)) return std::string(setting);
    if (!Platform::Resources::IsInitialised()) return {};
    // Checked like a relative catalogue entry: no climbing out of the asset root.
    const std::string relative = Resolve("/", setting);
    if (relative.empty()) return {};
    // `relative` begins with the "/" passed as the base: "books/catalogue.json" has become
    // "/books/catalogue.json".
    const std::string path = Platform::Resources::Root() + relative;
    return Platform::Files::Exists(path) ? Platform::FileUri::FromPath(path) : std::string();
}

std::string ResourceAddress::Resolve(std::string_view catalogueUrl, std::string_view url) {
    if (HasScheme(url)) return std::string(url);
    if (url.empty() || url.front() == '/' || url.front() == '\\') return {};
    // No segment may climb out of the catalogue's folder.
    std::size_t start = 0;
    while (start <= url.size()) {
        std::size_t end = url.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = url.size();
        const std::string_view segment = url.substr(start, end - start);
        // Only a whole segment counts: "a/../b" is refused, "a..b/c" is accepted.
        if (segment == "..") return {};
        start = end + 1;
    }
    // The catalogue's folder: its address without query or fragment, up to the last "/".
    const std::string_view base = catalogueUrl.substr(0, catalogueUrl.find_first_of("?#"));
    // The query was cut first because it may hold slashes of its own: "/p/c.json?x=a/b" gives the
    // folder "/p/".
    const std::size_t slash = base.rfind('/');
    if (slash == std::string_view::npos) return {};
    return std::string(base.substr(0, slash + 1)) + std::string(url);
}

bool ResourceAddress::IsFetchable(std::string_view url) {
    if (StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://")) return true;
    if (!Platform::FileUri::IsFileUri(url) || !Platform::Resources::IsInitialised()) return false;
    const std::optional<std::string> path = Platform::FileUri::ToPath(url);
    if (!path) return false;
    std::error_code ec;
    // Both paths are made canonical, which resolves ".." and symbolic links, so the comparison
    // below is between real locations.
    const std::filesystem::path root = std::filesystem::weakly_canonical(Platform::Resources::Root(), ec);
    if (ec) return false;
    const std::filesystem::path target = std::filesystem::weakly_canonical(*path, ec);
    if (ec) return false;
    const auto rel = target.lexically_relative(root);
    // Compared by path component: for the root "/assets", the target "/assets2/a" gives
    // "../assets2/a" and is refused, where a plain text prefix test would accept it.
    return !rel.empty() && *rel.begin() != ".." && rel.is_relative();
}

}  // namespace Fernlark::Coloring
