#pragma once
// A fresh folder under the system temp folder, removed with everything in it when the helper
// goes: one temporary-folder helper for every test program.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace FernTest {

class TempDir {
public:
    explicit TempDir(const std::string& prefix = "fernlark-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder " + pattern);
        m_path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& relative) const { return m_path + "/" + relative; }

private:
    std::string m_path;
};

}  // namespace FernTest
