#pragma once
// Random (version 4) globally unique identifiers in the 8-4-4-4-12 lowercase hex text form,
// e.g. "3f2b8c1e-5a7d-4e0f-9b12-6c4d2e8f0a31", and a 32-bit hash of such a text for seeding.
#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

class Guid {
public:
    static std::string NewText();
    // FNV-1a over the bytes of `text`: stable across runs and platforms.
    static std::uint32_t Hash32(std::string_view text);
    // True for the 8-4-4-4-12 hex form (either case).
    static bool IsValidText(std::string_view text);
};

}  // namespace Platform
