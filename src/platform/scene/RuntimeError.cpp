#include "platform/scene/RuntimeError.h"

#include <cstring>

namespace Platform {
namespace {

// Build systems pass absolute paths; the part below the source root is what a reader needs.
const char* ShortFileName(const char* path) {
    if (!path) return "";
    const char* best = nullptr;
    for (const char* p = std::strstr(path, "src/"); p; p = std::strstr(p + 1, "src/"))
        if (p == path || p[-1] == '/') best = p;
    if (!best)
        for (const char* p = std::strstr(path, "tests/"); p; p = std::strstr(p + 1, "tests/"))
            if (p == path || p[-1] == '/') best = p;
    if (best) return best;
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

}  // namespace

RuntimeError::RuntimeError(const std::string& message, std::source_location where)
    : std::runtime_error(message),
      m_file(ShortFileName(where.file_name())),
      m_line(static_cast<int>(where.line())) {}

}  // namespace Platform
