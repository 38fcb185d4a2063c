#pragma once
// The one way to parse JSON text that comes from outside the program: scene and template files,
// the settings file, the stored records in the data folder, the resource index and downloaded
// catalogues.
//
//   JsonParseResult parsed = ParseJsonText(text, JsonLimits::Record());
//   if (!parsed) Log::Warning("catalogue : " + parsed.error);
//   else Use(*parsed.value);
//
// Every failure is a result, never an exception: text larger than the limit, nesting deeper than
// the limit (checked before anything is built, so a file of 100,000 nested arrays costs one scan
// and cannot exhaust the stack of the code that walks the value later), malformed JSON, numbers
// out of range ("1e400"), invalid UTF-8 and running out of memory.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

struct JsonLimits {
    std::size_t maxBytes = 0;
    int maxDepth = 0;   // arrays and objects inside each other; a plain value has depth 0

    // Records in the data folder ("ratedata.txt"...): 8 MiB, 64 levels.
    static JsonLimits Record();
    // Downloaded catalogues (books, promotions): 8 MiB, 64 levels.
    static JsonLimits Catalogue();
    // The app's settings file and command-line values: 1 MiB, 64 levels.
    static JsonLimits Settings();
    // Scene and template files: 16 MiB, 256 levels (an object nested in another costs two).
    static JsonLimits Scene();
    // The resource index of the asset folder: 16 MiB, 16 levels.
    static JsonLimits ResourceIndex();
};

struct JsonParseResult {
    std::optional<nlohmann::ordered_json> value;   // set on success
    std::string error;                             // why not, otherwise
    explicit operator bool() const { return value.has_value(); }
};

JsonParseResult ParseJsonText(std::string_view text, const JsonLimits& limits);

// The deepest nesting of arrays and objects in `text`, counted outside strings; the scan stops
// as soon as it passes `stopAbove`. Exact for well-formed JSON.
int JsonNestingDepth(std::string_view text, int stopAbove);

}  // namespace Platform
