#pragma once
// The app's settings file in assets ("settings.json": a flat JSON object of name -> value) with
// command-line overrides applied by the desktop runner before the first scene. Names are
// case-sensitive; dotted names ("net.connectTimeout") are plain keys, not paths.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Settings {
public:
    // Replaces all values with the file's. A missing or malformed file, or one past the limits of
    // JsonLimits::Settings(), logs and leaves the current values.
    static bool LoadFile(const std::string& path);
    static void LoadJson(const nlohmann::ordered_json& object);
    // `valueText` is parsed as JSON when it is valid JSON (numbers, true/false, lists), else a string.
    static void Override(const std::string& name, const std::string& valueText);
    static void Clear();

    static bool Has(std::string_view name);
    static std::string GetString(std::string_view name, const std::string& fallback = {});
    static int GetInt(std::string_view name, int fallback = 0);
    static float GetFloat(std::string_view name, float fallback = 0.0f);
    // A number from `min` to `max`. A value that is there but is no number, does not fit the
    // type or lies outside the range gives the fallback and a warning naming the setting, so a
    // time-out of 3e30 seconds never wraps round to a tiny one. A missing setting gives the
    // fallback silently.
    static int GetInt(std::string_view name, int fallback, int min, int max);
    static float GetFloat(std::string_view name, float fallback, float min, float max);
    static bool GetBool(std::string_view name, bool fallback = false);
    static std::vector<std::string> GetStringList(std::string_view name);
};

}  // namespace Platform
