/*
 * Turns text into a JSON value or an error message, cheapest check first: the byte count, then a
 * depth scan that allocates nothing, then the library's parser. The presets just pair a byte cap
 * with a depth cap. A result holds either a value or an error.
 */
#include "platform/os/JsonText.h"

#include <new>

namespace Platform {

namespace {
constexpr std::size_t kMiB = 1024 * 1024;
}  // namespace

JsonLimits JsonLimits::Record() { return {8 * kMiB, 64}; }
JsonLimits JsonLimits::Catalogue() { return {8 * kMiB, 64}; }
JsonLimits JsonLimits::Settings() { return {1 * kMiB, 64}; }
JsonLimits JsonLimits::Scene() { return {16 * kMiB, 256}; }
JsonLimits JsonLimits::ResourceIndex() { return {16 * kMiB, 16}; }

int JsonNestingDepth(std::string_view text, int stopAbove) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // In "a\"[" the skipped quote leaves the scan inside the string, so the bracket is not
            // counted as nesting.
            if (c == '\\')
                ++i;   // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > deepest) {
                    deepest = depth;
                    // Depth grows by one at a time, so a limit of 64 returns 65 here, enough for
                    // the caller's > test.
                    if (deepest > stopAbove) return deepest;
                }
                break;
            case ']':
            case '}':
                // Without this guard, stray closers would push the depth below zero and hide later
                // nesting: "]]][" would count as 0 instead of 1.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

JsonParseResult ParseJsonText(std::string_view text, const JsonLimits& limits) {
    JsonParseResult result;
    if (text.size() > limits.maxBytes) {
        result.error = "too large: " + std::to_string(text.size()) + " bytes (the limit is " +
                       std::to_string(limits.maxBytes) + ")";
        return result;
    }
    if (JsonNestingDepth(text, limits.maxDepth) > limits.maxDepth) {
        result.error = "nested more than " + std::to_string(limits.maxDepth) + " levels deep";
        return result;
    }
    try {
        // Parsing throws on bad input; running out of memory is not a library exception and needs
        // its own handler below.
        result.value = nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::ordered_json::exception& e) {
        // Syntax errors, numbers out of range, invalid UTF-8: all of them, not only parse_error.
        result.error = std::string("malformed JSON: ") + e.what();
    } catch (const std::bad_alloc&) {
        result.error = "not enough memory to read it";
    }
    return result;
}

}  // namespace Platform
