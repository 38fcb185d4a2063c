#pragma once
// The checks every downloaded promotion entry passes before it is kept, and small helpers of the
// promotion systems. A catalogue is outside data: its picture names become file names in the
// data folder and its links leave the app, so both are checked here, entry by entry.
#include "crosspromo/CrossPromoPersisterData.h"

#include "platform/media/Texture2D.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace CrossPromo {

class CrossPromoUtils {
public:
    // At most this many entries of each list are kept; the rest are dropped with a log line.
    static constexpr std::size_t kMaxEntries = 32;
    static constexpr std::size_t kMaxAddressBytes = 2048;

    // The picture's file name: the text after the last "/" of its address with every "?raw=1"
    // removed (the books' rule). The caller checks it with IsUsableFileName.
    static std::string GetFileName(std::string_view filePath);
    // One path component the books' downloader would accept (not empty, ".", "..", no slashes,
    // backslashes or control characters, not too long).
    static bool IsUsableFileName(std::string_view name, std::string* why = nullptr);
    // The cached picture "crosspromo/<fileName>" of the data folder, decoded; nullptr when the
    // name is not usable, the file is missing, larger than kMaxPictureBytes, or no whole picture.
    static std::shared_ptr<Platform::Texture2D> LoadTexture(const std::string& fileName);
    static constexpr std::size_t kMaxPictureBytes = 2 * 1024 * 1024;
    static constexpr const char* kFolderName = "crosspromo";
    // Seconds since 1970-01-01 00:00:00 UTC, 64-bit (no wrap in 2038).
    static std::int64_t GetCurrentSecond();

    // A link a promotion may open: an https page of an app store (Google Play, Amazon's app
    // store, Apple's App Store) or a store scheme ("market://details?id=...",
    // "amzn://apps/android?p=..."). `intent:`, `javascript:`, other hosts and anything with
    // spaces or control characters are refused.
    static bool IsStoreLink(std::string_view url);
    // A picture address: http or https with a host, no spaces or control characters.
    static bool IsPictureAddress(std::string_view url);

    // Drops every entry that fails a check (picture address, file name, link), the entries whose
    // file name another entry with a different picture address already uses, and those past
    // kMaxEntries; each with a log line naming the list, the index and the reason. Returns how
    // many were dropped.
    static std::size_t DropHostileEntries(CrossPromoPersisterData& data, std::string_view logPrefix);
};

}  // namespace CrossPromo
