/*
 * Keeps named settings in one JSON object shared by the process and guarded by a mutex. Loading
 * replaces the whole object, so overrides must be applied after the file is loaded or they are
 * lost. The getters work on a copy taken by Lookup, then check its type and return the caller's
 * fallback when it does not suit. The getters with a range also log a warning when a value is
 * present but unusable.
 */
#include "platform/os/Settings.h"

#include "platform/os/Files.h"
#include "platform/os/JsonText.h"
#include "platform/os/Log.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <sstream>

namespace Platform {
namespace {

using Json = nlohmann::ordered_json;

struct SettingsState {
    std::mutex mutex;
    // Stays a JSON object at all times, because Override indexes it by name and that throws on,
    // say, an array or a string.
    Json values = Json::object();
};

SettingsState& SettingsStateInstance() {
    static SettingsState state;
    return state;
}

// A copy of one value (null when absent), taken under the lock.
Json Lookup(std::string_view name) {
    SettingsState& s = SettingsStateInstance();
    std::lock_guard lock(s.mutex);
    const auto it = s.values.find(std::string(name));
    // Returning a copy lets callers convert and log without the lock, and a concurrent load cannot
    // pull the value from under them.
    return it == s.values.end() ? Json() : *it;
}

// Whole numbers; a float value is truncated towards zero when it fits. Nothing for values that
// are no number or do not fit an int.
std::optional<int> ToInt(const Json& v) {
    // Tested before the signed case because nlohmann's is_number_integer is also true for unsigned
    // values, and a large one read as int64 would turn negative.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(i);
    }
    if (v.is_number_float()) {
        // Truncating before the range check lets 2147483647.5 through as 2147483647, while
        // 2147483648.0 is refused. The check must precede the cast, which is undefined for a
        // double outside the int range.
        const double d = std::trunc(v.get<double>());
        if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(d);
    }
    return std::nullopt;
}

void WarnOutOfRange(std::string_view name, const Json& value, const std::string& range, const std::string& fallback) {
    // The replace handler keeps dump from throwing on invalid UTF-8, which Override can store
    // since it takes raw text as a string.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > 40) text = text.substr(0, 40) + "...";
    Log::Warning("setting " + std::string(name) + " = " + text + " is not a number from " + range +
                 "; using the default " + fallback);
}

std::string FloatText(float value) {
    // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

bool Settings::LoadFile(const std::string& path) {
    std::string error;
    // Each failure below returns before LoadJson, so the current values are replaced only once the
    // new ones are known to be an object.
    const auto text = Files::ReadAllText(path, &error, JsonLimits::Settings().maxBytes);
    if (!text) {
        Log::Warning("settings: " + error + "; keeping the current values");
        return false;
    }
    JsonParseResult parsed = ParseJsonText(*text, JsonLimits::Settings());
    if (!parsed) {
        Log::Warning("settings: \"" + path + "\" is not valid JSON (" + parsed.error + "); keeping the current values");
        return false;
    }
    if (!parsed.value->is_object()) {
        Log::Warning("settings: \"" + path + "\" is not a JSON object; keeping the current values");
        return false;
    }
    LoadJson(*parsed.value);
    return true;
}

void Settings::LoadJson(const nlohmann::ordered_json& object) {
    SettingsState& s = SettingsStateInstance();
    std::lock_guard lock(s.mutex);
    // Anything but an object empties the settings instead of keeping the old ones; LoadFile rules
    // that case out beforehand.
    s.values = object.is_object() ? object : Json::object();
}

void Settings::Override(const std::string& name, const std::string& valueText) {
    JsonParseResult parsed = ParseJsonText(valueText, JsonLimits::Settings());
    // The text 20 is stored as a number and true as a boolean, but plain words such as dark are
    // not valid JSON and are stored as a string. Quoted text loses its quotes.
    Json value = parsed ? std::move(*parsed.value) : Json(valueText);
    SettingsState& s = SettingsStateInstance();
    std::lock_guard lock(s.mutex);
    s.values[name] = std::move(value);
}

void Settings::Clear() {
    SettingsState& s = SettingsStateInstance();
    std::lock_guard lock(s.mutex);
    s.values = Json::object();
}

// A setting stored as JSON null counts as absent, since Lookup returns null for both.
bool Settings::Has(std::string_view name) { return !Lookup(name).is_null(); }

std::string Settings::GetString(std::string_view name, const std::string& fallback) {
    const Json v = Lookup(name);
    return v.is_string() ? v.get<std::string>() : fallback;
}

// Falls back without a warning for a missing value, a wrong type or a number that does not fit.
int Settings::GetInt(std::string_view name, int fallback) { return ToInt(Lookup(name)).value_or(fallback); }

float Settings::GetFloat(std::string_view name, float fallback) {
    const Json v = Lookup(name);
    if (!v.is_number()) return fallback;
    const double d = v.get<double>();
    // A double beyond the float range has no float value (the conversion would be undefined).
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return fallback;
    // Whole numbers are accepted too, so 3 gives 3.0f.
    return static_cast<float>(d);
}

int Settings::GetInt(std::string_view name, int fallback, int min, int max) {
    const Json v = Lookup(name);
    if (v.is_null()) return fallback;
    const std::optional<int> value = ToInt(v);
    // Both ends are included and the test applies to the truncated value: with a range of 1 to 10,
    // 10.9 is accepted as 10, while 11 logs a warning and gives the fallback. The fallback itself
    // is not checked against the range.
    if (value && *value >= min && *value <= max) return *value;
    WarnOutOfRange(name, v, std::to_string(min) + " to " + std::to_string(max), std::to_string(fallback));
    return fallback;
}

float Settings::GetFloat(std::string_view name, float fallback, float min, float max) {
    const Json v = Lookup(name);
    if (v.is_null()) return fallback;
    if (v.is_number()) {
        const double d = v.get<double>();
        // Compared as doubles before narrowing, so 3e300 fails the test instead of reaching a
        // conversion that would be undefined.
        if (d >= static_cast<double>(min) && d <= static_cast<double>(max)) return static_cast<float>(d);
    }
    WarnOutOfRange(name, v, FloatText(min) + " to " + FloatText(max), FloatText(fallback));
    return fallback;
}

bool Settings::GetBool(std::string_view name, bool fallback) {
    const Json v = Lookup(name);
    return v.is_boolean() ? v.get<bool>() : fallback;
}

// The string items of a list (other items are skipped); a single string is a list of one.
std::vector<std::string> Settings::GetStringList(std::string_view name) {
    const Json v = Lookup(name);
    std::vector<std::string> out;
    if (v.is_string()) out.push_back(v.get<std::string>());
    // A missing setting or one of another type, such as a number, leaves the list empty.
    if (v.is_array())
        for (const auto& item : v)
            if (item.is_string()) out.push_back(item.get<std::string>());
    return out;
}

}  // namespace Platform
