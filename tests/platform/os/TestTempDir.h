#pragma once
// A fresh folder under the system temp folder, removed with everything in it at the end of a test.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace Platform::Testing {

class TestTempDir {
public:
    TestTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fernlark-test-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) m_path = made;
    }
    ~TestTempDir() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    TestTempDir(const TestTempDir&) = delete;
    TestTempDir& operator=(const TestTempDir&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& relative) const { return m_path + "/" + relative; }

private:
    std::string m_path;
};

}  // namespace Platform::Testing
