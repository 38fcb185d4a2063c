#pragma once
// The promotion catalogue in "crosspromo.txt": the stored one (what the views show) and the one
// downloaded last (empty when none is pending), their comparison, and the download throttle.
//
// Only checked entries ever reach either catalogue: SetDownloadedData drops hostile entries (see
// CrossPromoUtils) and refuses text that is not a catalogue at all (empty, not JSON, past the
// catalogue limits, or a list that is null or not a list), so the stored catalogue stays.
// The file is written at creation and by OnLoadSuccess; the persisters' Save, Reset and
// StartPersister do nothing.
#include "core/IDataSerializer.h"
#include "core/IPersister.h"
#include "crosspromo/CrossPromoPersisterData.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace CrossPromo {

class CrossPromoPersister : public Platform::Component, public Tamsel::Serialization::IPersister<CrossPromoPersisterData> {
    FERN_COMPONENT(CrossPromoPersister)
public:
    using IconList = std::vector<CrossPromoPersisterData::IconData>;
    static constexpr const char* filename = "crosspromo.txt";
    static std::string GetPath();

    bool Save(Tamsel::Serialization::IDataSerializer& serializer) override;
    void Reset(Tamsel::Serialization::IDataSerializer& serializer) override;
    void Init(Tamsel::Serialization::IDataSerializer& serializer) override;
    void StartPersister(Tamsel::Serialization::GamePersisters& persisters) override;

    // Parses a downloaded catalogue into DownloadedData. False (and a warning) when the text is
    // not a catalogue; DownloadedData is then empty.
    bool SetDownloadedData(std::string_view jsonString);
    const CrossPromoPersisterData& DownloadedData() const { return m_downloadedData; }
    const CrossPromoPersisterData& StoredData() const { return m_storedData; }
    // Stores the downloaded catalogue: writes it and reads it back as the stored one.
    bool OnLoadSuccess();
    void OnLoadFailed() { m_lastTimeLoad = 0; }
    void CleanDownloadedData() { m_downloadedData.ResetData(); }

    static bool IsIconsEqual(const CrossPromoPersisterData::IconData& a, const CrossPromoPersisterData::IconData& b);
    // The stored entry at iconIndex equals the icon; past the stored list, any stored entry does.
    static bool IsInStoredData(const IconList& storedIcon, const CrossPromoPersisterData::IconData& downloadedIcon,
                               std::size_t iconIndex);
    static bool IsTotalDataSimilar(const IconList& storedIcon, const IconList& downloadedIcon);

    // The throttle: false when fewer than `interval` seconds have passed since the last allowed
    // attempt; otherwise remembers now and answers true. The first attempt of a run, and the
    // first after OnLoadFailed, is always allowed.
    bool IsIntervalValid(std::int64_t interval);
    bool IsIntervalValid(std::int64_t interval, std::int64_t nowSecond);
    std::int64_t LastTimeLoad() const { return m_lastTimeLoad; }

private:
    bool RefreshStoredData();

    CrossPromoPersisterData m_storedData;
    CrossPromoPersisterData m_downloadedData;
    // Owned by the persisters system, which outlives its persisters.
    Tamsel::Serialization::IDataSerializer* m_dataSerializer = nullptr;
    std::int64_t m_lastTimeLoad = 0;
};

}  // namespace CrossPromo
