#pragma once
// Standard Base64 (RFC 4648, '+' '/' alphabet, '=' padding, no line breaks).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Base64 {
public:
    static std::string Encode(const std::uint8_t* data, std::size_t size);
    static std::string Encode(const std::vector<std::uint8_t>& bytes) { return Encode(bytes.data(), bytes.size()); }
    // nullopt for text that is not padded Base64 of the standard alphabet.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace Platform
