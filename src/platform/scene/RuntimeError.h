#pragma once
// An error raised by app or platform code that remembers where it was thrown, so the exception
// boundary of a frame callback can log file:line. Use FERN_THROW("message").
#include <source_location>
#include <stdexcept>
#include <string>

namespace Platform {

class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(const std::string& message,
                          std::source_location where = std::source_location::current());

    // Source file (from the last "src/" on, or the bare name) and line of the throw.
    const char* File() const { return m_file; }
    int Line() const { return m_line; }

private:
    const char* m_file;
    int m_line;
};

}  // namespace Platform

#define FERN_THROW(message) throw ::Platform::RuntimeError((message), std::source_location::current())
