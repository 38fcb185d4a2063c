/*
 * Starts the app with posix_spawn, its output sent to two files in the scratch folder, and polls
 * until it exits or the time limit kills it. The files are read back only after the child has been
 * reaped, so the result holds everything it wrote. A second run in the same scratch folder
 * overwrites the first one's output. HeadlessArgs prepares the data folder and must be called
 * before Run for its files to be found.
 */
#include "AppProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>

extern char** environ;

namespace Fernlark::E2E {
namespace {

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

void TempFolder::Write(const std::string& name, const std::string& text) const {
    std::ofstream(m_path / name, std::ios::binary) << text;
}

// The level has to follow another bracketed field, so "[x] [error] text" matches for "error" but a
// line that begins with "[error]" does not.
bool AppResult::Logged(const std::string& level) const { return err.find("] [" + level + "] ") != std::string::npos; }

AppResult AppProcess::Run(const std::vector<std::string>& args, const TempFolder& scratch, int limitSeconds) {
    RunControl control;
    control.limitSeconds = limitSeconds;
    return Run(args, scratch, control);
}

AppResult AppProcess::Run(const std::vector<std::string>& args, const TempFolder& scratch, const RunControl& control) {
    const int limitSeconds = control.limitSeconds;
    const std::filesystem::path outPath = scratch.Path() / "stdout.txt";
    const std::filesystem::path errPath = scratch.Path() / "stderr.txt";
    std::vector<std::string> argv{FERN_APP_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    // These pointers refer to the strings in argv, which must not change until the spawn is done.
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Files rather than pipes: a child that writes a lot cannot block on a full pipe while this
    // process only polls.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order they were added, so relative output paths still resolve
    // against the test's own folder.
    if (!control.workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, control.workingDir.c_str());
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) {
        const std::string_view entry(*e);
        bool drop = false;
        // The '=' must follow the name directly: unsetting HOME drops "HOME=/x" but keeps
        // "HOMEPAGE=1".
        for (const std::string& name : control.unsetEnv)
            drop = drop || (entry.size() > name.size() && entry.substr(0, name.size()) == name && entry[name.size()] == '=');
        if (!drop) env.push_back(*e);
    }
    env.push_back(nullptr);
    AppResult result;
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        result.err = "posix_spawn failed for " + argv[0];
        return result;
    }
    int status = 0;
    bool signalled = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    while (true) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (control.signal != 0 && !signalled && std::filesystem::exists(control.signalWhenFileExists)) {
            kill(pid, control.signal);
            signalled = true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            // SIGKILL cannot be caught, so the blocking wait that follows returns and leaves no
            // zombie.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A child ended by a signal has no exit code, so the result keeps -1.
    if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    return result;
}

std::vector<std::string> AppProcess::HeadlessArgs(const TempFolder& scratch, const std::string& window) {
    // A family that has accepted the privacy notice already, so the prompt does not cover the
    // screens under test; the prompt's own run removes this file.
    std::filesystem::create_directories(scratch.Path() / "data");
    scratch.Write("data/privacypolicy.txt", R"({"m_firstStart":false})");
    return {"--headless", "--window", window, "--fixed-dt", "0.0166667", "--assets", FERN_BUILT_ASSET_DIR,
            "--data-dir", scratch.File("data")};
}

}  // namespace Fernlark::E2E
