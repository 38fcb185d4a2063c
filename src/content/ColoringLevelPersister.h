#pragma once
// Keeps the book catalogue: the stored copy "coloringlevels.txt" in the data folder, replaced
// whenever a downloaded catalogue has been read successfully, the throttle of download attempts,
// and the split of each book's addresses into thumbnails and pages.
//
// Book keys become folder names, so every catalogue (the stored one when it is loaded, a
// downloaded one when it is read back) passes the same rules: a book whose key is not a safe
// path component (see ResourceNames::CheckName) is left out with a log line, and so is a later
// book whose key was already seen. A downloaded text that does not parse, has no `datas` array
// or no valid book is rejected and never replaces the stored catalogue. The stored file is
// written atomically by the serializer.
#include "content/ColoringLevelData.h"
#include "core/IDataSerializer.h"
#include "core/IPersister.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Fernlark::Coloring {

class ColoringLevelPersister : public Platform::Component,
                               public Tamsel::Serialization::IPersister<ColoringLevelData> {
    FERN_COMPONENT(ColoringLevelPersister)
public:
    static constexpr const char* kFileName = "coloringlevels.txt";
    // Largest catalogue text read, and its deepest nesting of arrays and objects.
    static constexpr std::size_t kMaxCatalogueBytes = 4 * 1024 * 1024;
    static constexpr int kMaxCatalogueDepth = 16;

    // The data folder joined with "coloringlevels.txt".
    static std::string GetPath();

    void Init(Tamsel::Serialization::IDataSerializer& serializer) override;
    void Reset(Tamsel::Serialization::IDataSerializer& serializer) override;
    // The catalogue is written only when a download is accepted.
    bool Save(Tamsel::Serialization::IDataSerializer& serializer) override;
    void StartPersister(Tamsel::Serialization::GamePersisters& persisters) override;

    // True (and the attempt is recorded) when at least `interval` seconds have passed since the
    // last allowed attempt; the first attempt of a run, and the first after a failure, always pass.
    bool IsIntervalValid(std::int32_t interval);
    bool IsIntervalValid(std::int32_t interval, std::int64_t nowUtcSeconds);
    void OnResetJsonInterval();
    // Called by the downloader after a failed request: the next attempt is not throttled.
    void ClearLastTimeLoad() { m_lastTimeLoad = 0; }
    std::int64_t LastTimeLoad() const { return m_lastTimeLoad; }

    // Reads a downloaded catalogue; when it is acceptable, stores it and makes the stored copy
    // the catalogue in use. False (logged) when it was rejected or could not be stored.
    bool SetDownloadedJson(std::string_view jsonString);

    ColoringLevelData& GetLevelThumbData() { return m_levelDatas; }
    const std::map<std::string, std::vector<std::string>>& GetLevelData() const { return m_levels; }

    // Moves each book's page addresses from `urls` into its page list, leaving the thumbnails.
    // A thumbnail/page pair whose file names are not safe, or would share a file with another
    // image of the book, is left out (logged), so a download can never overwrite another
    // image or a coloured page. Running it again on the same catalogue changes nothing.
    void FilterThumbData();

    // Grows whenever another catalogue comes into use (loaded, accepted from a download, reset).
    std::uint64_t CatalogueVersion() const { return m_catalogueVersion; }

    // The catalogue rules applied to a freshly read catalogue: unsafe and repeated keys go.
    static void CheckBooks(ColoringLevelData& data);

private:
    // Replaces the catalogue in use (the page lists then belong to the old one until the split).
    void UseCatalogue(ColoringLevelData data);
    // Parses a downloaded catalogue within the size and depth limits; false with `why` otherwise.
    static bool ReadCatalogueText(std::string_view text, ColoringLevelData& out, std::string& why);

    ColoringLevelData m_levelDatas;
    std::map<std::string, std::vector<std::string>> m_levels;
    Tamsel::Serialization::IDataSerializer* m_dataSerializer = nullptr;
    // Seconds since 1970 UTC of the last allowed attempt; memory only, 0 at every start.
    std::int64_t m_lastTimeLoad = 0;
    bool m_isSplit = false;
    std::uint64_t m_catalogueVersion = 0;
};

}  // namespace Fernlark::Coloring
