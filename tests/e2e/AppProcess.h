#pragma once
// Runs the real app binary as a child process for end-to-end tests, with its output captured,
// and a scratch folder that is removed afterwards.
#include "support/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Fernlark::E2E {

// The scratch folder of one run (the tests' temporary-folder helper, seen as a path).
class TempFolder {
public:
    const std::filesystem::path& Path() const { return m_path; }
    std::string File(const std::string& name) const { return (m_path / name).string(); }
    void Write(const std::string& name, const std::string& text) const;

private:
    FernTest::TempDir m_dir{"fernlark-e2e"};
    std::filesystem::path m_path{m_dir.Path()};
};

struct AppResult {
    int exitCode = -1;        // -1 when it did not exit normally
    bool timedOut = false;    // killed by the safety limit
    std::string out;          // stdout
    std::string err;          // stderr (the log goes here)
    bool Logged(const std::string& level) const;   // "error", "warning": a "[level]" log line
};

// What a run may do besides waiting for the child: signal it once a file appears (the script
// wrote it, so the child is at a known step), run it in another folder, drop variables from its
// environment.
struct RunControl {
    int limitSeconds = 180;
    int signal = 0;                               // 0: none
    std::filesystem::path signalWhenFileExists;   // sent as soon as this exists
    std::filesystem::path workingDir;             // empty: the test's own
    std::vector<std::string> unsetEnv;
};

class AppProcess {
public:
    static AppResult Run(const std::vector<std::string>& args, const TempFolder& scratch, const RunControl& control);
    // Runs the app with `args` (program name excluded), output captured in `scratch`.
    // The safety limit only stops a hung child; it is no speed requirement.
    static AppResult Run(const std::vector<std::string>& args, const TempFolder& scratch, int limitSeconds = 180);
    // --headless, a fixed frame time, the built assets and a data folder inside `scratch` in which
    // the privacy notice has been accepted ("data/privacypolicy.txt").
    static std::vector<std::string> HeadlessArgs(const TempFolder& scratch, const std::string& window = "540x960");
};

}  // namespace Fernlark::E2E
