/*
 * Checks encoding and decoding against known pairs in both directions, then over every byte value,
 * and checks that the decoder refuses malformed text.
 */
#include "platform/os/Base64.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    // The last case passes its length, 5, because its first byte is zero and a plain literal would
    // end there.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        {std::string("\x00\xFF\xFE\x3E\x3F", 5), "AP/+Pj8="},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded);
        // A refused decode becomes "?", which equals no case, so the empty text must decode
        // successfully too.
        EXPECT_EQ(Base64::Decode(encoded).value_or(Bytes("?")), Bytes(plain)) << encoded;
    }
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(Base64::Decode(Base64::Encode(all)).value_or(std::vector<std::uint8_t>{}), all);
}

TEST(Base64, RejectsWhatIsNotBase64) {
    for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v!A==", "=Zm9", "Zg==Zg==", "Zm 9v", "Zm9v\n"})
        EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
}

}  // namespace
}  // namespace Platform
