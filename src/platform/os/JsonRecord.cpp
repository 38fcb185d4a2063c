/*
 * Does the work of record reading and writing that needs no templates: number conversion, range
 * checks, notes, and the step between text and JSON object. The number readers return false for a
 * wrong kind or range, and ReadValue in the header then stores the empty value and adds a note, so
 * one bad field does not fail the record. ParseObject, in contrast, rejects the whole text before
 * a field is touched.
 */
#include "platform/os/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Platform {

void JsonReadContext::Note(std::string_view message) const {
    if (!notes) return;
    std::string line = path.empty() ? std::string("(record)") : path;
    line += ": ";
    line += message;
    notes->push_back(std::move(line));
}

namespace json_detail {

double FiniteOrZero(double value) { return std::isfinite(value) ? value : 0.0; }

// The double nearest to the float's shortest decimal text, so 0.1f is stored as 0.1 and not as
// 0.10000000149011612; reading it back as a float gives the same float.
double ShortestDouble(float value) {
    if (!std::isfinite(value)) return 0.0;
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return static_cast<double>(value);
    double out = 0.0;
    const auto parsed = std::from_chars(buffer, end, out);
    if (parsed.ec != std::errc()) return static_cast<double>(value);
    return out;
}

bool ReadInteger(const Json& j, long double lo, long double hi, long double& out) {
    long double value = 0;
    // Tested first because is_number_integer is also true for unsigned values, and fetching one
    // above the int64 maximum as signed would turn it negative.
    if (j.is_number_unsigned()) {
        value = static_cast<long double>(j.get<std::uint64_t>());
    } else if (j.is_number_integer()) {
        value = static_cast<long double>(j.get<std::int64_t>());
    } else if (j.is_number_float()) {
        // 3.0 is accepted for an integer field; 3.5 is not.
        const double d = j.get<double>();
        if (!std::isfinite(d) || std::floor(d) != d) return false;
        value = static_cast<long double>(d);
    } else {
        return false;
    }
    // The bounds come from the field's type, so 300 for an 8-bit unsigned field is refused, not
    // wrapped to 44.
    if (value < lo || value > hi) return false;
    out = value;
    return true;
}

bool ReadFloat(const Json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // Negating <= also refuses NaN, which would slip through a plain > test.
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
    out = static_cast<float>(d);
    return true;
}

bool ReadNumberMembers(const Json& j, std::initializer_list<std::pair<const char*, float*>> members) {
    if (!j.is_object()) return false;
    for (const auto& [name, target] : members) {
        const auto it = j.find(name);
        if (it == j.end()) {
            *target = 0.0f;
            continue;
        }
        // Members before the failing one are already overwritten, so the codecs pass a local value
        // and copy it out only on success.
        if (!ReadFloat(*it, *target)) return false;
    }
    return true;
}

}  // namespace json_detail

std::optional<JsonRecord::Json> JsonRecord::ParseObject(std::string_view text, std::string* error,
                                                        const JsonLimits& limits) {
    JsonParseResult parsed = ParseJsonText(text, limits);
    if (!parsed) {
        if (error) *error = std::move(parsed.error);
        return std::nullopt;
    }
    if (!parsed.value->is_object()) {
        if (error) *error = std::string("expected a JSON object at the top level, found ") + parsed.value->type_name();
        return std::nullopt;
    }
    return std::move(parsed.value);
}

std::string JsonRecord::Dump(const Json& value) {
    // An indent of -1 keeps everything on one line; false leaves non-ASCII characters as UTF-8
    // instead of escaping them.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Platform
