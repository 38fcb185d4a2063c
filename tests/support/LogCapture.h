#pragma once
// Collects the logger's lines while a test runs.
#include "platform/os/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace FernTest {

class LogCapture {
public:
    LogCapture() {
        Platform::Log::SetTestSink([this](Platform::LogLevel level, std::string_view message) { Collect(level, message); });
    }
    ~LogCapture() { Platform::Log::SetTestSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return m_lines; }
    int CountContaining(const std::string& part, Platform::LogLevel level) const {
        int n = 0;
        for (std::size_t i = 0; i < m_lines.size(); ++i)
            if (m_levels[i] == level && m_lines[i].find(part) != std::string::npos) ++n;
        return n;
    }

private:
    void Collect(Platform::LogLevel level, std::string_view message) {
        m_lines.emplace_back(message);
        m_levels.push_back(level);
    }
    std::vector<std::string> m_lines;
    std::vector<Platform::LogLevel> m_levels;
};

}  // namespace FernTest
