/*
 * Sends log lines to one shared spdlog logger and, while one is set, to a test sink. The logger is
 * built on first use with a stderr sink, and the rotating file sink is appended later, so lines
 * logged before that reach only the console. One mutex guards this shared state. Write strips
 * mark-up before spdlog sees a line, while the test sink gets the raw text.
 */
#include "platform/os/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>
#include <mutex>

namespace Platform {
namespace {

struct LogState {
    // Guards the fields below. It is not recursive, so code that holds it must not call Write.
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> logger;
    bool fileOpen = false;
    Log::Sink testSink;
};

LogState& LogStateInstance() {
    static LogState state;
    return state;
}

// The caller must hold s.mutex, since the creation on first use has no guard of its own. The
// logger itself passes everything from trace up and leaves filtering to each sink's level.
spdlog::logger& Logger(LogState& s) {
    if (!s.logger) {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        console->set_level(spdlog::level::info);
        s.logger = std::make_shared<spdlog::logger>("fernlark", console);
        s.logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        s.logger->set_level(spdlog::level::trace);
        s.logger->flush_on(spdlog::level::warn);
    }
    return *s.logger;
}

void Write(LogLevel level, std::string_view message) {
    LogState& s = LogStateInstance();
    std::lock_guard lock(s.mutex);
    const std::string plain = Log::StripMarkup(message);
    auto& logger = Logger(s);
    switch (level) {
        case LogLevel::Info: logger.info(plain); break;
        case LogLevel::Warning: logger.warn(plain); break;
        case LogLevel::Error: logger.error(plain); break;
    }
    // Runs with the mutex held, so a sink must not log or call SetTestSink itself.
    if (s.testSink) s.testSink(level, message);
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Exception(std::string_view where, std::string_view what, const char* file, int line) {
    std::string text = "exception in ";
    text += where;
    if (file) {
        text += " (";
        text += file;
        text += ":" + std::to_string(line) + ")";
    }
    text += ": ";
    text += what;
    Write(LogLevel::Error, text);
}

void Log::OpenFile(const std::string& folder) {
    LogState& s = LogStateInstance();
    std::lock_guard lock(s.mutex);
    if (s.fileOpen) return;
    try {
        const std::filesystem::path dir = std::filesystem::path(folder) / "logs";
        std::filesystem::create_directories(dir);
        auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>((dir / "fernlark.log").string(),
                                                                            1024 * 1024, 3);
        file->set_level(spdlog::level::trace);
        Logger(s).sinks().push_back(file);
        s.fileOpen = true;
    } catch (const std::exception& e) {
        // Uses the logger directly because Write would lock the mutex already held here. fileOpen
        // stays false, so a later call tries again.
        Logger(s).warn(std::string("log file not opened: ") + e.what());
    }
}

void Log::SetConsoleLevel(LogLevel level) {
    LogState& s = LogStateInstance();
    std::lock_guard lock(s.mutex);
    auto& sinks = Logger(s).sinks();
    if (sinks.empty()) return;
    const auto lvl = level == LogLevel::Info ? spdlog::level::info
                     : level == LogLevel::Warning ? spdlog::level::warn
                                                  : spdlog::level::err;
    // The console sink is at the front because Logger creates it first and OpenFile appends behind
    // it.
    sinks.front()->set_level(lvl);
}

void Log::SetTestSink(Sink sink) {
    LogState& s = LogStateInstance();
    std::lock_guard lock(s.mutex);
    s.testSink = std::move(sink);
}

std::string Log::StripMarkup(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    for (std::size_t i = 0; i < message.size();) {
        if (message[i] == '<') {
            const auto close = message.find('>', i);
            // Without a closing '>' the tag is empty, matches nothing and the '<' is copied as
            // text. An unknown tag loses nothing either: only its '<' is copied before scanning
            // goes on, so "<x<b>y" gives "<xy".
            const std::string_view tag = close == std::string_view::npos ? std::string_view{} : message.substr(i, close - i + 1);
            if (tag.starts_with("<color=") || tag == "</color>" || tag == "<b>" || tag == "</b>" || tag == "<i>" || tag == "</i>") {
                i = close + 1;
                continue;
            }
        }
        out += message[i++];
    }
    return out;
}

}  // namespace Platform
