/*
 * Asks the caller's predicate about one candidate after another; the numbering has no upper bound,
 * so taken must answer false at some point.
 */
#include "core/UniqueFileName.h"

namespace Tamsel::Core {

std::string UniqueFileName::Free(const std::string& name, const std::function<bool(const std::string&)>& taken) {
    if (!taken(name)) return name;
    // Only the last dot counts, and a leading one starts no extension: "a.tar.gz" gives
    // "a.tar_1.gz", ".profile" gives ".profile_1".
    const std::size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string ext = dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
    for (int i = 1;; ++i) {
        std::string candidate = stem + "_" + std::to_string(i) + ext;
        if (!taken(candidate)) return candidate;
    }
}

}  // namespace Tamsel::Core
