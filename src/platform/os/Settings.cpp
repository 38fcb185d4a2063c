#include "platform/os/Settings.h"

#include "platform/os/Files.h"
#include "platform/os/Log.h"

#include <cmath>
#include <limits>
#include <mutex>

namespace Platform {
namespace {

using Json = nlohmann::ordered_json;

struct SettingsState {
    std::mutex mutex;
    Json values = Json::object();
};

SettingsState& State() {
    static SettingsState state;
    return state;
}

// A copy of one value (null when absent), taken under the lock.
Json Lookup(std::string_view name) {
    SettingsState& s = State();
    std::lock_guard lock(s.mutex);
    const auto it = s.values.find(std::string(name));
    return it == s.values.end() ? Json() : *it;
}

}  // namespace

bool Settings::LoadFile(const std::string& path) {
    std::string error;
    const auto text = Files::ReadAllText(path, &error);
    if (!text) {
        Log::Warning("settings: " + error + "; keeping the current values");
        return false;
    }
    Json parsed;
    try {
        parsed = Json::parse(*text);
    } catch (const std::exception& e) {
        Log::Warning("settings: \"" + path + "\" is not valid JSON (" + e.what() + "); keeping the current values");
        return false;
    }
    if (!parsed.is_object()) {
        Log::Warning("settings: \"" + path + "\" is not a JSON object; keeping the current values");
        return false;
    }
    LoadJson(parsed);
    return true;
}

void Settings::LoadJson(const nlohmann::ordered_json& object) {
    SettingsState& s = State();
    std::lock_guard lock(s.mutex);
    s.values = object.is_object() ? object : Json::object();
}

void Settings::Override(const std::string& name, const std::string& valueText) {
    Json value = Json::parse(valueText, nullptr, false);
    if (value.is_discarded()) value = valueText;
    SettingsState& s = State();
    std::lock_guard lock(s.mutex);
    s.values[name] = std::move(value);
}

void Settings::Clear() {
    SettingsState& s = State();
    std::lock_guard lock(s.mutex);
    s.values = Json::object();
}

bool Settings::Has(std::string_view name) { return !Lookup(name).is_null(); }

std::string Settings::GetString(std::string_view name, const std::string& fallback) {
    const Json v = Lookup(name);
    return v.is_string() ? v.get<std::string>() : fallback;
}

// Whole numbers; a float value is truncated towards zero when it fits.
int Settings::GetInt(std::string_view name, int fallback) {
    const Json v = Lookup(name);
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return fallback;
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return fallback;
        return static_cast<int>(i);
    }
    if (v.is_number_float()) {
        const double d = std::trunc(v.get<double>());
        if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) return fallback;
        return static_cast<int>(d);
    }
    return fallback;
}

float Settings::GetFloat(std::string_view name, float fallback) {
    const Json v = Lookup(name);
    return v.is_number() ? v.get<float>() : fallback;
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
    if (v.is_array())
        for (const auto& item : v)
            if (item.is_string()) out.push_back(item.get<std::string>());
    return out;
}

}  // namespace Platform
