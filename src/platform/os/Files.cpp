#include "platform/os/Files.h"

#include "platform/os/Log.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

std::atomic<bool> g_crashBeforeRename{false};
std::atomic<unsigned> g_tempCounter{0};

bool Fail(std::string* error, const std::string& message) {
    Log::Warning(message);
    if (error) *error = message;
    return false;
}

std::string Errno(int code) { return std::strerror(code); }

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Writes everything, retrying short writes and interruptions.
bool WriteFully(int fd, const std::uint8_t* data, std::size_t size, int& code) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            code = errno;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; failure here does not undo a finished write.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

template <class Container>
std::optional<Container> ReadAll(const std::string& path, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail(error, "cannot read \"" + path + "\": " + Errno(errno));
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Fail(error, "cannot read \"" + path + "\": not a regular file");
        return std::nullopt;
    }
    Container out;
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int code = errno;
            ::close(fd);
            Fail(error, "cannot read \"" + path + "\": " + Errno(code));
            return std::nullopt;
        }
        if (n == 0) break;
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    return out;
}

}  // namespace

bool Files::Exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Files::FolderExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> Files::ReadAllText(const std::string& path, std::string* error) {
    return ReadAll<std::string>(path, error);
}

std::optional<std::vector<std::uint8_t>> Files::ReadAllBytes(const std::string& path, std::string* error) {
    return ReadAll<std::vector<std::uint8_t>>(path, error);
}

bool Files::WriteAllText(const std::string& path, std::string_view text, std::string* error) {
    return WriteAllBytes(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), error);
}

bool Files::WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error) {
    return WriteAllBytes(path, bytes.data(), bytes.size(), error);
}

bool Files::WriteAllBytes(const std::string& path, const std::uint8_t* data, std::size_t size, std::string* error) {
    if (path.empty() || path.back() == '/') return Fail(error, "cannot write \"" + path + "\": not a file name");
    const std::string folder = FolderOf(path);
    if (!FolderExists(folder)) return Fail(error, "cannot write \"" + path + "\": folder \"" + folder + "\" does not exist");

    // The temporary name sits in the same folder (so the rename stays on one file system) and is
    // unique per process and write.
    const std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter++);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot write \"" + path + "\": " + Errno(errno));
    int code = 0;
    bool ok = WriteFully(fd, data, size, code);
    if (ok && ::fsync(fd) != 0) {
        code = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        code = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return Fail(error, "cannot write \"" + path + "\": " + Errno(code));
    }
    if (g_crashBeforeRename) return Fail(error, "cannot write \"" + path + "\": simulated crash before rename");
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        code = errno;
        ::unlink(temp.c_str());
        return Fail(error, "cannot write \"" + path + "\": " + Errno(code));
    }
    SyncFolder(folder);
    return true;
}

bool Files::Delete(const std::string& path) {
    if (path.empty()) return true;
    if (::unlink(path.c_str()) == 0 || errno == ENOENT || errno == ENOTDIR) return true;
    Fail(nullptr, "cannot delete \"" + path + "\": " + Errno(errno));
    return false;
}

bool Files::CreateFolder(const std::string& path, std::string* error) {
    if (path.empty()) return Fail(error, "cannot create a folder with an empty name");
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (FolderExists(path)) return true;
    return Fail(error, "cannot create folder \"" + path + "\": " + (ec ? ec.message() : std::string("a file is in the way")));
}

bool Files::Move(const std::string& from, const std::string& to, std::string* error) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    return Fail(error, "cannot move \"" + from + "\" to \"" + to + "\": " + Errno(errno));
}

void Files::SimulateCrashBeforeRenameForTest(bool enabled) { g_crashBeforeRename = enabled; }

}  // namespace Platform
