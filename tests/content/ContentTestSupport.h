#pragma once
// Shared by the content tests: a temporary data folder that the app's data-folder paths point at.
#include "platform/os/DataFolder.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace FernTest {

class TempDataFolder {
public:
    TempDataFolder() {
        m_data = m_path + "/data";
        std::filesystem::create_directories(m_data);
        Platform::DataFolder::SetPath(m_data);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    // The data folder; Root() holds it and is free for files outside it.
    const std::string& Data() const { return m_data; }
    const std::string& Root() const { return m_path; }
    std::string In(const std::string& relative) const { return m_data + "/" + relative; }

    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

private:
    TempDir m_dir{"fern-content"};
    std::string m_path{m_dir.Path()};
    std::string m_data;
};

}  // namespace FernTest
