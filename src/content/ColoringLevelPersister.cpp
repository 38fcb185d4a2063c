/*
 * Keeps the book catalogue in memory and on the device, and splits each book's addresses into
 * thumbnails and pages. Init loads the stored file, and SetDownloadedJson replaces it after
 * checking the new text. Both go through CheckBooks and then UseCatalogue, which marks the data as
 * unsplit. FilterThumbData has to run after that before the page lists in m_levels match the
 * catalogue.
 */
#include "content/ColoringLevelPersister.h"

#include "content/ResourceNames.h"
#include "platform/os/DataFolder.h"
#include "platform/os/Log.h"
#include "platform/scene/FieldTable.h"
#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <utility>

namespace Fernlark::Coloring {

namespace {
constexpr const char* kThumbMark = "thumb";

// The mark counts anywhere in the address, folder names included, and the case must match.
bool IsThumb(const std::string& url) { return url.find(kThumbMark) != std::string::npos; }
}  // namespace

// No scene fields: the catalogue comes from the file and from downloads.
void ColoringLevelPersister::Describe(Platform::TypeBuilder<ColoringLevelPersister>& t) {
    t.Method("OnResetJsonInterval", &ColoringLevelPersister::OnResetJsonInterval);
}

std::string ColoringLevelPersister::GetPath() { return Platform::DataFolder::Join(kFileName).value_or(std::string()); }

void ColoringLevelPersister::Init(Tamsel::Serialization::IDataSerializer& serializer) {
    m_dataSerializer = &serializer;
    // Zero lets the first interval check pass, so a fresh start can load at once.
    m_lastTimeLoad = 0;
    if (auto loaded = serializer.Load<ColoringLevelData>(GetPath())) {
        CheckBooks(*loaded);
        UseCatalogue(std::move(*loaded));
        return;
    }
    Platform::Log::Info("level data doesnt exist, create new");
    Reset(serializer);
}

// Only the catalogue in memory becomes empty; nothing is written to the file.
void ColoringLevelPersister::Reset(Tamsel::Serialization::IDataSerializer&) { UseCatalogue(ColoringLevelData{}); }

// Nothing to do here, because SetDownloadedJson writes the file when a new catalogue arrives.
bool ColoringLevelPersister::Save(Tamsel::Serialization::IDataSerializer&) { return true; }

void ColoringLevelPersister::StartPersister(Tamsel::Serialization::GamePersisters&) {}

bool ColoringLevelPersister::IsIntervalValid(std::int32_t interval) {
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    return IsIntervalValid(interval, static_cast<std::int64_t>(now.count()));
}

// A successful check also starts the next interval, so ask only when about to load. With interval
// 3600 and the last load at 10000, 13599 gives false and 13600 gives true; asking again right
// after gives false.
bool ColoringLevelPersister::IsIntervalValid(std::int32_t interval, std::int64_t nowUtcSeconds) {
    if (nowUtcSeconds - m_lastTimeLoad < static_cast<std::int64_t>(interval)) return false;
    m_lastTimeLoad = nowUtcSeconds;
    return true;
}

void ColoringLevelPersister::OnResetJsonInterval() { m_lastTimeLoad = 0; }

// Fails on text that does not parse within the limits or lacks the array. Notes from reading
// single fields are only logged, and the catalogue still counts as read.
bool ColoringLevelPersister::ReadCatalogueText(std::string_view text, ColoringLevelData& out, std::string& why) {
    const Platform::JsonLimits limits{kMaxCatalogueBytes, kMaxCatalogueDepth};
    const std::optional<Platform::JsonRecord::Json> parsed = Platform::JsonRecord::ParseObject(text, &why, limits);
    if (!parsed) return false;
    const auto datas = parsed->find("datas");
    if (datas == parsed->end() || !datas->is_array()) {
        why = "catalogue has no \"datas\" array";
        return false;
    }
    std::vector<std::string> notes;
    Platform::JsonRecord::FromJson(*parsed, out, &notes);
    for (const std::string& note : notes) Platform::Log::Warning("levels load : catalogue: " + note);
    return true;
}

// Checking and storing come before UseCatalogue, so a rejected text or a failed save leaves the
// catalogue in use as it was.
bool ColoringLevelPersister::SetDownloadedJson(std::string_view jsonString) {
    std::string why;
    ColoringLevelData parsed;
    if (ReadCatalogueText(jsonString, parsed, why)) {
        CheckBooks(parsed);
        if (parsed.datas.empty()) why = "catalogue has no valid book";
    }
    // The text in `why` doubles as the failure flag, so each new reason for rejection has to fill
    // it.
    if (!why.empty()) {
        Platform::Log::Warning("levels load : downloaded catalogue rejected: " + why);
        return false;
    }
    if (!m_dataSerializer) {
        Platform::Log::Error("levels load : catalogue persister used before Init");
        return false;
    }
    const std::string path = GetPath();
    if (!m_dataSerializer->Save(parsed, path)) {
        Platform::Log::Warning("levels load : downloaded catalogue could not be stored; the previous one stays");
        return false;
    }
    // The catalogue in use is always the one the stored file holds.
    std::optional<ColoringLevelData> stored = m_dataSerializer->Load<ColoringLevelData>(path);
    if (!stored) {
        Platform::Log::Warning("levels load : stored catalogue could not be read back; using the downloaded one");
        stored = std::move(parsed);
    }
    // What was read back is checked again, since it takes the place of the data checked above.
    CheckBooks(*stored);
    UseCatalogue(std::move(*stored));
    return true;
}

// A key names the book's folders and its entry in m_levels, so it must be a valid name and occur
// once. The first book with a key wins, and order is kept.
void ColoringLevelPersister::CheckBooks(ColoringLevelData& data) {
    std::set<std::string> seen;
    std::vector<ColoringLevelData::LevelData> kept;
    kept.reserve(data.datas.size());
    for (ColoringLevelData::LevelData& book : data.datas) {
        std::string why;
        if (!ResourceNames::CheckName(book.key, &why)) {
            Platform::Log::Warning("levels load : book \"" + ResourceNames::Printable(book.key) + "\" left out: " + why);
            continue;
        }
        if (!seen.insert(book.key).second) {
            Platform::Log::Warning("levels load : book \"" + ResourceNames::Printable(book.key) +
                                   "\" listed again, the later one left out");
            continue;
        }
        kept.push_back(std::move(book));
    }
    data.datas = std::move(kept);
}

void ColoringLevelPersister::UseCatalogue(ColoringLevelData data) {
    m_levelDatas = std::move(data);
    // Clearing the flag makes the next FilterThumbData work on the new data. The version grows
    // with each replacement, an empty catalogue included.
    m_isSplit = false;
    ++m_catalogueVersion;
}

void ColoringLevelPersister::FilterThumbData() {
    // A second run on the same catalogue would find only thumbnails in book.urls and leave the
    // page lists empty.
    if (m_isSplit) return;
    m_isSplit = true;
    m_levels.clear();
    for (ColoringLevelData::LevelData& book : m_levelDatas.datas) {
        std::vector<std::string> thumbs;
        std::vector<std::string>& pages = m_levels[book.key];
        for (std::string& url : book.urls) (IsThumb(url) ? thumbs : pages).push_back(std::move(url));

        // Every file name the book's thumbnails and pages are cached under, with the addresses using it.
        std::map<std::string, std::set<std::string>> users;
        // Sets count different addresses, so one address listed twice is a single user, while two
        // addresses giving the same file name are two and would overwrite each other in the cache.
        for (const std::string& url : thumbs) users[ResourceNames::FileNameFromUrl(url)].insert(url);
        for (const std::string& url : pages) users[ResourceNames::FileNameFromUrl(url)].insert(url);
        auto usable = [&](const std::string& url, const char* kind, bool isIcon) {
            const std::string name = ResourceNames::FileNameFromUrl(url);
            std::string why;
            const auto found = users.find(name);
            const std::size_t sharing = found == users.end() ? 0 : found->second.size();
            // A thumbnail or page is itself in `users`, so one user is allowed. The icon is not
            // entered there, so a single user already means a clash.
            if (ResourceNames::CheckName(name, &why) && sharing <= (isIcon ? 0u : 1u)) return true;
            if (why.empty()) why = "file name \"" + name + "\" shared with another image of the book";
            Platform::Log::Warning("levels load : " + std::string(kind) + " \"" + ResourceNames::Printable(url) +
                                   "\" of book \"" + book.key + "\" left out: " + why);
            return false;
        };
        // A bad icon costs the book only its icon; the book itself stays.
        if (!book.icon.empty() && !usable(book.icon, "icon", true)) book.icon.clear();

        // Thumbnail n goes with page n: a pair is kept or left out whole, so the pairing holds.
        std::vector<std::string> keptThumbs;
        std::vector<std::string> keptPages;
        // The longer list sets the count, and an entry without a partner is judged alone. If the
        // second of three thumbnails is bad, its page goes too, and the third pair moves to index
        // 1 in both lists.
        const std::size_t pairs = std::max(thumbs.size(), pages.size());
        for (std::size_t i = 0; i < pairs; ++i) {
            const bool thumbOk = i >= thumbs.size() || usable(thumbs[i], "thumbnail", false);
            const bool pageOk = i >= pages.size() || usable(pages[i], "page", false);
            if (!thumbOk || !pageOk) continue;
            if (i < thumbs.size()) keptThumbs.push_back(thumbs[i]);
            if (i < pages.size()) keptPages.push_back(pages[i]);
        }
        // From here on book.urls holds thumbnails only, one for each thumbnail a book layout
        // makes.
        book.urls = std::move(keptThumbs);
        pages = std::move(keptPages);
    }
}

}  // namespace Fernlark::Coloring
