/*
 * Stores settings text through Platform::Files and logs what goes wrong. Loading tells a missing
 * file, which gives nullopt quietly, from one that is too large or unreadable, which is first
 * renamed out of the way. The caller gets nullopt in both cases and can start afresh.
 */
#include "core/JsonDataSerializer.h"

#include "platform/os/Clock.h"
#include "platform/os/Files.h"
#include "platform/os/JsonText.h"
#include "platform/os/Log.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <ctime>

namespace Tamsel::Serialization {

bool JsonDataSerializer::Exists(const std::string& path) { return Platform::Files::Exists(path); }

bool JsonDataSerializer::Delete(const std::string& path) {
    if (Platform::Files::Delete(path)) return true;
    Platform::Log::Error("could not delete the settings file " + path);
    return false;
}

bool JsonDataSerializer::SaveText(std::string_view text, const std::string& path) {
    std::string error;
    if (Platform::Files::WriteAllText(path, text, &error)) return true;
    Platform::Log::Error("could not save the settings file " + path + ": " + error);
    return false;
}

std::optional<std::string> JsonDataSerializer::LoadText(const std::string& path) {
    if (!Platform::Files::Exists(path)) return std::nullopt;
    const std::size_t limit = Platform::JsonLimits::Record().maxBytes;
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(path, sizeError);
    // Checked before reading, so an oversized file is never pulled into memory. If the size query
    // itself fails, the read below still gets the same limit.
    if (!sizeError && size > limit) {
        SetAsideUnreadable(path, "larger than " + std::to_string(limit) + " bytes");
        return std::nullopt;
    }
    std::string error;
    std::optional<std::string> text = Platform::Files::ReadAllText(path, &error, limit);
    if (!text) SetAsideUnreadable(path, "it could not be read (" + error + ")");
    return text;
}

std::string JsonDataSerializer::SetAsideName(const std::string& path, long long utcSeconds) {
    const std::time_t when = static_cast<std::time_t>(utcSeconds);
    std::tm utc{};
    // gmtime_r fills the local struct instead of a static buffer shared between threads.
    gmtime_r(&when, &utc);
    char stamp[64];
    // tm_year counts from 1900 and tm_mon from 0: for second 0 they hold 70 and 0, and the stamp
    // reads 19700101T000000Z.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return path + ".corrupt-" + stamp;
}

void JsonDataSerializer::SetAsideUnreadable(const std::string& path, std::string_view why) {
    const std::string base = SetAsideName(path, Platform::Clock::UtcNowSeconds());
    std::string target = base;
    // Tries the plain name, then "-2" up to "-999". The loop can also end with the last name
    // taken, which is why the test below asks again before moving.
    for (int n = 2; Platform::Files::Exists(target) && n < 1000; ++n) target = base + "-" + std::to_string(n);

    std::string error;
    // When no name was free, Move is not called and error stays empty; the log line at the end
    // then says "no free name".
    if (!Platform::Files::Exists(target) && Platform::Files::Move(path, target, &error)) {
        Platform::Log::Warning("the settings file " + path + " is damaged (" + std::string(why) +
                               "); kept it as " + target + " and starting with fresh settings");
        return;
    }
    // The bad file stays where it is; the fresh record written next replaces it.
    Platform::Log::Error("the settings file " + path + " is damaged (" + std::string(why) +
                         ") and could not be kept aside (" + (error.empty() ? "no free name" : error) +
                         "); starting with fresh settings");
}

}  // namespace Tamsel::Serialization
