/*
 * Checks ParseJsonText and the nesting counter JsonNestingDepth. A table pairs each text with
 * limits and a fragment of the expected error, and one loop parses every row, requiring that
 * nothing is thrown and that success goes with an empty error. The second test calls the counter
 * directly, with a limit that tells it when to give up.
 */
#include "platform/os/JsonText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform {
namespace {

// Nested(2, "1") gives [[1]]; without inner text the innermost array is empty, so the depth equals
// levels.
std::string Nested(int levels, const std::string& inner = "") {
    return std::string(static_cast<std::size_t>(levels), '[') + inner + std::string(static_cast<std::size_t>(levels), ']');
}

TEST(ParseJsonText, RefusesEveryKindOfBadTextWithAReasonAndNeverThrows) {
    // Bytes first, then depth: 64 and 4 are small enough for rows to sit exactly on a limit and
    // one past it. A string of 62 letters plus two quotes is 64 bytes and parses; 63 letters make
    // 65.
    const JsonLimits small{64, 4};
    struct Case {
        const char* what;
        std::string text;
        JsonLimits limits;
        std::string error;   // part of the error; empty: parses
    };
    const std::vector<Case> cases = {
        {"an object", R"({"a":[1,{"b":null}]})", JsonLimits::Record(), ""},
        {"a plain value", "42", small, ""},
        {"as deep as allowed", Nested(4), small, ""},
        {"one level too deep", Nested(5), small, "nested more than 4 levels deep"},
        {"100,000 nested arrays", Nested(100000), JsonLimits::Record(), "nested more than 64 levels deep"},
        {"100,000 nested objects", [] {
             // The text is closed properly, so its depth is the only reason to refuse it.
             std::string t;
             for (int i = 0; i < 100000; ++i) t += "{\"a\":";
             return t + "1" + std::string(100000, '}');
         }(),
         JsonLimits::Scene(), "nested more than 256 levels deep"},
        {"brackets inside strings do not count", "[\"[[[[[[\\\"[[[[\"]", small, ""},
        {"an escaped backslash ends before the quote", R"(["\\", [[[1]]]])", small, ""},
        {"as large as allowed", "\"" + std::string(62, 'x') + "\"", small, ""},
        {"one byte too large", "\"" + std::string(63, 'x') + "\"", small, "too large: 65 bytes (the limit is 64)"},
        {"a number out of range", R"({"rotation":1e400})", JsonLimits::Scene(), "malformed JSON: "},
        {"a negative number out of range", "-1e400", small, "number overflow"},
        {"cut short", R"({"format":1,"objects":[)", small, "malformed JSON: "},
        {"invalid UTF-8", "\"\xff\xfe\"", small, "malformed JSON: "},
        {"empty text", "", small, "malformed JSON: "},
        {"trailing garbage", "{} x", small, "malformed JSON: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JsonParseResult result;
        ASSERT_NO_THROW(result = ParseJsonText(c.text, c.limits));
        if (c.error.empty()) {
            EXPECT_TRUE(result) << result.error;
            EXPECT_TRUE(result.error.empty());
        } else {
            EXPECT_FALSE(result);
            EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        }
    }
}

TEST(ParseJsonText, NestingIsCountedOutsideStringsOnly) {
    EXPECT_EQ(JsonNestingDepth(R"({"a":[{"b":"]]]}}"}]})", 100), 3);
    EXPECT_EQ(JsonNestingDepth("[][][]", 100), 1);
    // The escaped quote does not end the string, so both brackets lie inside it and the depth
    // stays 0.
    EXPECT_EQ(JsonNestingDepth("\"[\\\"[\"", 100), 0);
    EXPECT_EQ(JsonNestingDepth(Nested(1000), 10), 11) << "the scan stops once past the limit";
}

}  // namespace
}  // namespace Platform
