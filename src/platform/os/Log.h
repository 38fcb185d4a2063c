#pragma once
// The app's logger: three levels, to the console and (once Open is called) to a rolling file in
// the data folder. Exceptions caught at frame-callback boundaries are reported with file and line.
#include <functional>
#include <string>
#include <string_view>

namespace Platform {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // An exception that ended one callback; `where` names the callback (a component type, a routine).
    static void Exception(std::string_view where, std::string_view what, const char* file = nullptr, int line = 0);

    // Adds the rolling file "<folder>/logs/fernlark.log" (1 MiB, 3 files kept). Safe to call again.
    static void OpenFile(const std::string& folder);
    // Console threshold; file always takes everything.
    static void SetConsoleLevel(LogLevel level);

    // Test hook: every line also goes to this sink while it is set (an empty function removes it).
    using Sink = std::function<void(LogLevel level, std::string_view message)>;
    static void SetTestSink(Sink sink);

    // Colour mark-up such as "<color=blue>x</color>" is stripped on the console and in the file.
    static std::string StripMarkup(std::string_view message);
};

}  // namespace Platform
