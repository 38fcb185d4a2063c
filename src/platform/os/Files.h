#pragma once
// Whole-file access on full paths (callers join data-folder paths with DataFolder::Join first).
// Every write is atomic: the bytes go to a temporary file in the same folder, are flushed to disk
// and renamed over the target, so a crash leaves either the old file or the new one, never half
// of one. The temporary name is the target's name, cut short where needed so that any legal file
// name (up to 255 bytes) can be written, plus ".tmp-<pid>-<n>". Failures return false / nullopt, log a warning and, when `error` is given, describe
// what went wrong there too.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Files {
public:
    // True for an existing regular file (folders are not files).
    static bool Exists(const std::string& path);
    static bool FolderExists(const std::string& path);

    // A file larger than `maxBytes` is not read at all: nullopt and "larger than N bytes".
    static std::optional<std::string> ReadAllText(const std::string& path, std::string* error = nullptr,
                                                  std::size_t maxBytes = kNoSizeLimit);
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path, std::string* error = nullptr,
                                                                 std::size_t maxBytes = kNoSizeLimit);
    static constexpr std::size_t kNoSizeLimit = static_cast<std::size_t>(-1);

    // Creates or replaces the file. The folder must exist: writing into a missing folder fails.
    static bool WriteAllText(const std::string& path, std::string_view text, std::string* error = nullptr);
    static bool WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes,
                              std::string* error = nullptr);
    static bool WriteAllBytes(const std::string& path, const std::uint8_t* data, std::size_t size,
                              std::string* error = nullptr);

    // Deletes a file. A missing file is not an error (returns true, logs nothing); false only when
    // a file is there and could not be removed.
    static bool Delete(const std::string& path);
    // Creates the folder and every missing parent. True when the folder exists afterwards.
    static bool CreateFolder(const std::string& path, std::string* error = nullptr);
    // Renames a file within one file system (used to keep a bad file aside). Replaces `to`.
    static bool Move(const std::string& from, const std::string& to, std::string* error = nullptr);

    // Whether `path`, with every symbolic link in it resolved (a missing tail is taken as it
    // stands), lies strictly inside `folder` (also resolved). The one link policy for reads of
    // file addresses and for writes into the data folder: a link that stays inside is fine, one
    // that leads out is not.
    static bool ResolvesInside(const std::string& path, const std::string& folder);

    // Removes the temporary files that killed writes left below `folder` ("<name>.tmp-<pid>-<n>"),
    // in every sub-folder but without following links: those of processes that no longer run,
    // and any older than ten minutes. Returns how many were removed.
    static int SweepStaleTemporaries(const std::string& folder);

    // Test hook: while set, the next writes stop after the temporary file is complete and flushed
    // but before the rename, as if the process died there; the write returns false and the
    // temporary file is left behind, like after a real crash.
    static void SimulateCrashBeforeRenameForTest(bool enabled);
};

}  // namespace Platform
