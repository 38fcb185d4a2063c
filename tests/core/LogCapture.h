#pragma once
// Collects the log lines written while it lives.
#include "platform/os/Log.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace CoreTests {

class LogCapture {
public:
    LogCapture() {
        Platform::Log::SetTestSink([this](Platform::LogLevel level, std::string_view message) { m_lines.emplace_back(level, std::string(message)); });
    }
    ~LogCapture() { Platform::Log::SetTestSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines(Platform::LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& [l, text] : m_lines)
            if (l == level) out.push_back(text);
        return out;
    }
    std::vector<std::string> Errors() const { return Lines(Platform::LogLevel::Error); }
    std::size_t Count() const { return m_lines.size(); }

private:
    std::vector<std::pair<Platform::LogLevel, std::string>> m_lines;
};

}  // namespace CoreTests
