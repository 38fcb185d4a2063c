#pragma once
// Template files ("templates/<Name>" = { "format": 1, "object": OBJECT }), each read and parsed
// once. A template that is missing or malformed is remembered with its error.
#include "platform/scene/LoadContext.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Platform {

class TemplateCache {
public:
    struct Entry {
        std::string file;    // full path, for messages
        Json object;         // the OBJECT form of the template's root
        std::string error;   // empty when the template can be built
    };
    // The entry stays valid until Clear().
    static const Entry& Get(const std::string& name);
    // Forgets every entry (tests, or when the asset locator changes).
    static void Clear();
};

}  // namespace Platform
