/*
 * Decides which catalogue entries may be kept, and loads cached pictures. DropHostileEntries ties
 * the checks together: it derives each entry's file name, tests address, name and link, and
 * replaces both lists in place with the entries that passed. LoadTexture tests the name again
 * before it builds a path, so it does not depend on its caller having filtered the entry. The
 * functions keep no state between calls.
 */
#include "crosspromo/CrossPromoUtils.h"

#include "content/CachedImage.h"
#include "content/ResourceNames.h"
#include "platform/os/DataFolder.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/os/OpenUrl.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <map>

namespace CrossPromo {

namespace {

bool HasUnsafeCharacter(std::string_view text) {
    for (const char c : text) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative there and
        // fall under the 0x20 test. As it stands, the space and control characters are caught and
        // the bytes of non-ASCII UTF-8 text pass.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F || c == '\\' || c == '"' || c == '<' || c == '>') return true;
    }
    return false;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() > prefix.size() && text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string CrossPromoUtils::GetFileName(std::string_view filePath) {
    return Fernlark::Coloring::ResourceNames::FileNameFromUrl(filePath);
}

bool CrossPromoUtils::IsUsableFileName(std::string_view name, std::string* why) {
    return Fernlark::Coloring::ResourceNames::CheckName(name, why);
}

std::shared_ptr<Platform::Texture2D> CrossPromoUtils::LoadTexture(const std::string& fileName) {
    if (!IsUsableFileName(fileName)) return nullptr;
    const auto path = Platform::DataFolder::Join(std::string(kFolderName) + "/" + fileName);
    std::error_code ec;
    // A missing file returns nullptr without a log line from here, as does an unusable name or a
    // failed read; only bytes that were read but do not decode are logged.
    if (!path || !std::filesystem::is_regular_file(*path, ec)) return nullptr;
    const auto bytes = Platform::Files::ReadAllBytes(*path, nullptr, kMaxPictureBytes);
    if (!bytes) return nullptr;
    std::string error;
    auto texture = Fernlark::Coloring::CachedImage::Decode(*bytes, error);
    if (!texture) Platform::Log::Warning("cross promo : cached picture " + fileName + " is unreadable: " + error);
    return texture;
}

std::int64_t CrossPromoUtils::GetCurrentSecond() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

bool CrossPromoUtils::IsStoreLink(std::string_view url) {
    if (url.empty() || url.size() > kMaxAddressBytes || HasUnsafeCharacter(url)) return false;
    // Exact prefixes, each ending in "/" or "?" so that "https://play.google.com.evil.example"
    // or "https://play.google.com@evil.example" never matches.
    static constexpr std::array<std::string_view, 7> kStorePages = {
        "https://play.google.com/store/apps/",
        "https://www.amazon.com/gp/mas/dl/android?",
        "https://www.amazon.com/dp/",
        "https://apps.apple.com/",
        "https://itunes.apple.com/",
        "market://details?",
        "amzn://apps/android?",
    };
    for (const std::string_view prefix : kStorePages)
        if (StartsWith(url, prefix)) return true;
    return false;
}

bool CrossPromoUtils::IsPictureAddress(std::string_view url) {
    // An empty address gets past this line; the answer for it comes from OpenUrl::IsAllowed.
    if (url.size() > kMaxAddressBytes || HasUnsafeCharacter(url)) return false;
    return Platform::OpenUrl::IsAllowed(std::string(url));
}

std::size_t CrossPromoUtils::DropHostileEntries(CrossPromoPersisterData& data, std::string_view logPrefix) {
    std::size_t dropped = 0;
    // Shared by both filter calls, because banners and popups are cached in one folder. A banner
    // ".../x/a.png" and a popup ".../y/a.png" would both be "a.png", so the popup is dropped.
    std::map<std::string, std::string> pictureOfName;   // file name -> picture address, both lists
    const auto filter = [&](std::vector<CrossPromoPersisterData::IconData>& list, const char* listName) {
        std::vector<CrossPromoPersisterData::IconData> kept;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& entry = list[i];
            std::string why;
            const std::string name = GetFileName(entry.img);
            // The limit counts kept entries, so dropped ones take no place. Of 40 entries with the
            // first 5 bad, indices 5 to 36 are kept and the last 3 are dropped as too many.
            if (kept.size() >= kMaxEntries) why = "more than " + std::to_string(kMaxEntries) + " entries";
            else if (!IsPictureAddress(entry.img)) why = "the picture address is not an http or https address";
            else if (!IsUsableFileName(name, &why)) why = "the picture's file name: " + why;
            else if (!IsStoreLink(entry.url)) why = "the link is not an app store page";
            else if (auto at = pictureOfName.find(name); at != pictureOfName.end() && at->second != entry.img)
                why = "its file name \"" + name + "\" is already used by another picture";
            if (!why.empty()) {
                ++dropped;
                Platform::Log::Warning(std::string(logPrefix) + " : dropped " + listName + "[" + std::to_string(i) +
                                       "] (" + why + "): " +
                                       Fernlark::Coloring::ResourceNames::Printable(entry.img));
                continue;
            }
            // A repeated entry with the same address is no conflict: emplace leaves the first
            // record in place and the entry is kept again.
            pictureOfName.emplace(name, entry.img);
            kept.push_back(entry);
        }
        // The list is replaced only after the loop, since entry refers into it and the logged
        // index is the position in the incoming list.
        list = std::move(kept);
    };
    // Banners go first and so win a file name that a popup also claims.
    filter(data.banners, "banners");
    filter(data.popups, "popups");
    return dropped;
}

}  // namespace CrossPromo
