/*
 * Reads, writes, moves and deletes files through POSIX calls, and reports failures as a logged
 * warning plus an optional error text. A write fills a temporary file beside the target, flushes
 * it and renames it over the target, so the target's name leads to the old content or the new, not
 * to a partial write. The temporary name carries the writer's process id, which the sweep reads
 * back to tell leftovers from writes under way. The containment check walks symbolic links itself,
 * so that it also works for paths that do not exist yet.
 */
#include "platform/os/Files.h"

#include "platform/os/Log.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

// While set, WriteAllBytes stops after the temporary file is complete and leaves it behind, as a
// killed process would.
std::atomic<bool> g_crashBeforeRename{false};
// Shared by all threads, so two writes to the same path within one process get different temporary
// names.
std::atomic<unsigned> g_tempCounter{0};

// Returns false so that callers can fail in one statement. On success nothing touches `error`, so
// its old text stays.
bool Fail(std::string* error, const std::string& message) {
    Log::Warning(message);
    if (error) *error = message;
    return false;
}

std::string Errno(int code) { return std::strerror(code); }

// "a.txt" gives ".", "/a.txt" gives "/" and "/x/a.txt" gives "/x".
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

// "<folder>/<name>.tmp-<pid>-<n>", the name cut so the whole file name stays within NAME_MAX.
std::string TemporaryName(const std::string& path) {
    constexpr std::size_t kNameMax = 255;
    const std::string suffix = ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter++);
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // With the suffix ".tmp-1234-0" (11 bytes), up to 244 bytes of the name are kept. The suffix
    // is never cut, since it holds the unique part and the owner's id.
    const std::size_t keep = std::min(path.size() - nameStart, kNameMax - suffix.size());
    return path.substr(0, nameStart + keep) + suffix;
}

// The process id of a temporary name written by WriteAllBytes, or 0 when `name` is not one.
long TemporaryOwner(std::string_view name) {
    // Searches from the end, since the original name may itself contain the tag:
    // "a.png.tmp-1234-7" yields 1234.
    const std::size_t tag = name.rfind(".tmp-");
    if (tag == std::string_view::npos || tag == 0) return 0;
    const std::string_view rest = name.substr(tag + 5);
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) return 0;
    const auto digits = [](std::string_view text) {
        // The length cap keeps std::stol within a 64-bit long. Empty text would pass here, which
        // is why both numbers are checked for being present first.
        return text.size() <= 12 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1))) return 0;
    return std::stol(std::string(rest.substr(0, dash)));
}

// `path` made absolute with every symbolic link in it resolved, dangling ones too (a write through
// a link to a missing file would create that file wherever it points); the parts that do not
// exist are taken as they stand. Nothing for a loop of links.
std::optional<std::filesystem::path> ResolveLinks(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (ec) return std::nullopt;
    // Components still to walk, the next one last.
    std::vector<fs::path> pending;
    // Inserting at the front leaves the first component at the back, where the loop takes it.
    for (const fs::path& part : absolute.relative_path()) pending.insert(pending.begin(), part);
    fs::path out = absolute.root_path();
    int links = 0;
    while (!pending.empty()) {
        const fs::path part = pending.back();
        pending.pop_back();
        if (part.empty() || part == ".") continue;
        // Links before this point are already resolved, so ".." climbs from where a link led, not
        // from where it stood.
        if (part == "..") {
            out = out.parent_path();
            continue;
        }
        const fs::path next = out / part;
        if (!fs::is_symlink(fs::symlink_status(next, ec))) {
            out = next;
            continue;
        }
        // Bounds the walk: a loop of links would otherwise keep refilling `pending` forever.
        if (++links > 40) return std::nullopt;
        const fs::path target = fs::read_symlink(next, ec);
        if (ec) return std::nullopt;
        // A relative target continues from `out`, which is still the folder holding the link.
        if (target.is_absolute()) out = target.root_path();
        const fs::path targetParts = target.relative_path();
        const std::vector<fs::path> parts(targetParts.begin(), targetParts.end());
        for (auto it = parts.begin(); it != parts.end(); ++it) pending.push_back(*it);
        // Puts the target's first component next. With "c" pending and target "a/b", the list goes
        // from c, a, b to c, b, a, and is walked as a, b, c.
        std::reverse(pending.end() - static_cast<std::ptrdiff_t>(parts.size()), pending.end());
    }
    return out;
}

// Signal 0 tests for existence without sending anything; EPERM means the process exists but
// belongs to another user. Zero and negative ids are excluded because kill() would address process
// groups with them.
bool ProcessIsRunning(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

template <class Container>
std::optional<Container> ReadAll(const std::string& path, std::string* error, std::size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail(error, "cannot read \"" + path + "\": " + Errno(errno));
        return std::nullopt;
    }
    struct stat st {};
    // Opening a folder read-only succeeds, so the type has to be checked on the open descriptor.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Fail(error, "cannot read \"" + path + "\": not a regular file");
        return std::nullopt;
    }
    const auto tooLarge = [&] {
        ::close(fd);
        Fail(error, "cannot read \"" + path + "\": larger than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    };
    // Checked before reserving, so an oversized file costs no memory. A file of exactly maxBytes
    // is accepted.
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooLarge();
    Container out;
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first, because close() may overwrite errno.
            const int code = errno;
            ::close(fd);
            Fail(error, "cannot read \"" + path + "\": " + Errno(code));
            return std::nullopt;
        }
        if (n == 0) break;
        // The subtraction cannot wrap, as `out` never exceeds maxBytes. With a limit of 100 and 90
        // bytes held, a chunk of 11 is refused.
        if (static_cast<std::size_t>(n) > maxBytes - out.size()) return tooLarge();   // it grew meanwhile
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    return out;
}

}  // namespace

// stat() follows links, so a link to a regular file counts and a dangling one does not.
bool Files::Exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Files::FolderExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> Files::ReadAllText(const std::string& path, std::string* error, std::size_t maxBytes) {
    return ReadAll<std::string>(path, error, maxBytes);
}

std::optional<std::vector<std::uint8_t>> Files::ReadAllBytes(const std::string& path, std::string* error,
                                                             std::size_t maxBytes) {
    return ReadAll<std::vector<std::uint8_t>>(path, error, maxBytes);
}

bool Files::WriteAllText(const std::string& path, std::string_view text, std::string* error) {
    return WriteAllBytes(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), error);
}

bool Files::WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error) {
    return WriteAllBytes(path, bytes.data(), bytes.size(), error);
}

// The steps must keep their order: write, flush, close, rename, then flush the folder. Until the
// rename the target is untouched, so a failure leaves its old content in place. The folder must
// already exist.
bool Files::WriteAllBytes(const std::string& path, const std::uint8_t* data, std::size_t size, std::string* error) {
    if (path.empty() || path.back() == '/') return Fail(error, "cannot write \"" + path + "\": not a file name");
    const std::string folder = FolderOf(path);
    if (!FolderExists(folder)) return Fail(error, "cannot write \"" + path + "\": folder \"" + folder + "\" does not exist");

    // The temporary name sits in the same folder (so the rename stays on one file system) and is
    // unique per process and write.
    const std::string temp = TemporaryName(path);
    // O_EXCL makes the open fail if the name is taken, rather than writing into someone else's
    // file.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot write \"" + path + "\": " + Errno(errno));
    int code = 0;
    bool ok = WriteFully(fd, data, size, code);
    // Without this flush, a power loss could leave the renamed file with missing content.
    if (ok && ::fsync(fd) != 0) {
        code = errno;
        ok = false;
    }
    // close() can report a delayed write error; an earlier error code is kept in preference.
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
    // Success means nothing is left at the path. A missing file counts, and so does ENOTDIR, where
    // a parent is itself a file.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT || errno == ENOTDIR) return true;
    Fail(nullptr, "cannot delete \"" + path + "\": " + Errno(errno));
    return false;
}

bool Files::CreateFolder(const std::string& path, std::string* error) {
    if (path.empty()) return Fail(error, "cannot create a folder with an empty name");
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Judged by the folder being there, because create_directories also returns false when it
    // already existed.
    if (FolderExists(path)) return true;
    return Fail(error, "cannot create folder \"" + path + "\": " + (ec ? ec.message() : std::string("a file is in the way")));
}

// Replaces an existing file at `to`. rename() does not copy, so a move to another file system
// fails.
bool Files::Move(const std::string& from, const std::string& to, std::string* error) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    return Fail(error, "cannot move \"" + from + "\" to \"" + to + "\": " + Errno(errno));
}

bool Files::ResolvesInside(const std::string& path, const std::string& folder) {
    if (path.empty() || folder.empty()) return false;
    const std::optional<std::filesystem::path> base = ResolveLinks(folder);
    const std::optional<std::filesystem::path> resolved = ResolveLinks(path);
    if (!base || !resolved) return false;
    // Compares whole components: against "/data", "/data/a" gives "a", while "/database" gives
    // "../database" and is refused, though a plain prefix test would accept it. The folder itself
    // gives "." and is refused too.
    const std::filesystem::path rel = resolved->lexically_relative(*base);
    return !rel.empty() && rel != "." && *rel.begin() != "..";
}

int Files::SweepStaleTemporaries(const std::string& folder) {
    namespace fs = std::filesystem;
    constexpr auto kStaleAfter = std::chrono::minutes(10);
    int removed = 0;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Kept apart from `ec`, so trouble with one entry does not end the walk.
        std::error_code entryError;
        if (!it->is_regular_file(entryError) || it->is_symlink(entryError)) continue;
        const std::string name = it->path().filename().string();
        const long owner = TemporaryOwner(name);
        if (owner == 0) continue;
        const auto written = fs::last_write_time(it->path(), entryError);
        // A dead owner's file goes at any age. A running owner's file goes only after ten minutes,
        // since the id may by then belong to an unrelated process. An unreadable time counts as
        // not old.
        const bool old = !entryError && fs::file_time_type::clock::now() - written > kStaleAfter;
        if (ProcessIsRunning(owner) && !old) continue;   // a write that may still be under way
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    if (removed > 0)
        Log::Info("removed " + std::to_string(removed) + (removed == 1 ? " temporary file" : " temporary files") +
                  " of interrupted writes");
    return removed;
}

void Files::SimulateCrashBeforeRenameForTest(bool enabled) { g_crashBeforeRename = enabled; }

}  // namespace Platform
