#pragma once
// Collects the logger's lines while a test runs: one capture for every test program.
#include "platform/os/Log.h"

#include <cstddef>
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

    // Every line so far, in order; or the lines of one level.
    const std::vector<std::string>& Lines() const { return m_lines; }
    std::vector<std::string> Lines(Platform::LogLevel level) const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < m_lines.size(); ++i)
            if (m_levels[i] == level) out.push_back(m_lines[i]);
        return out;
    }
    std::vector<std::string> Errors() const { return Lines(Platform::LogLevel::Error); }
    std::size_t Count() const { return m_lines.size(); }
    // Lines of any level containing `part`.
    int Count(const std::string& part) const {
        int n = 0;
        for (const auto& line : m_lines) n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    int CountContaining(const std::string& part, Platform::LogLevel level) const {
        int n = 0;
        for (std::size_t i = 0; i < m_lines.size(); ++i)
            if (m_levels[i] == level && m_lines[i].find(part) != std::string::npos) ++n;
        return n;
    }
    bool Contains(const std::string& part) const { return Count(part) > 0; }
    // Every line, one a line (for failure messages).
    std::string All() const {
        std::string all;
        for (const auto& line : m_lines) all += line + "\n";
        return all;
    }
    void Clear() {
        m_lines.clear();
        m_levels.clear();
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
