/*
 * Keeps two promotion catalogues apart: a download is parsed into m_downloadedData and reaches
 * m_storedData only through the file, by way of OnLoadSuccess. Init has to run first, because it
 * supplies the serializer; without one, RefreshStoredData and OnLoadSuccess just return false. The
 * comparisons and the throttle touch no file and serve the manager's download routine.
 */
#include "crosspromo/CrossPromoPersister.h"

#include "crosspromo/CrossPromoUtils.h"
#include "platform/os/DataFolder.h"
#include "platform/os/JsonText.h"
#include "platform/os/Log.h"
#include "platform/scene/FieldTable.h"

namespace CrossPromo {

namespace {
constexpr const char* kLog = "cross promo";
}

// No scene fields: the catalogue comes from the file and the downloads.
void CrossPromoPersister::Describe(Platform::TypeBuilder<CrossPromoPersister>&) {}

std::string CrossPromoPersister::GetPath() { return Platform::DataFolder::Join(filename).value_or(std::string()); }

bool CrossPromoPersister::Save(Tamsel::Serialization::IDataSerializer&) { return true; }
void CrossPromoPersister::Reset(Tamsel::Serialization::IDataSerializer&) {}
void CrossPromoPersister::StartPersister(Tamsel::Serialization::GamePersisters&) {}

void CrossPromoPersister::Init(Tamsel::Serialization::IDataSerializer& serializer) {
    m_dataSerializer = &serializer;
    m_downloadedData.ResetData();
    // Any failed load, not only a missing file, leads on to an empty catalogue being written to
    // the path.
    if (RefreshStoredData()) return;
    Platform::Log::Info("cross promo : cross promo doesnt exist, create new");
    m_storedData.ResetData();
    if (!serializer.Save(m_storedData, GetPath())) Platform::Log::Warning("cross promo : could not write \"crosspromo.txt\"");
}

bool CrossPromoPersister::RefreshStoredData() {
    if (!m_dataSerializer) return false;
    auto loaded = m_dataSerializer->Load<CrossPromoPersisterData>(GetPath());
    if (!loaded) return false;
    // The stored file passed these checks when it was written; checking again keeps a file
    // edited by hand (or written by an older version) from reaching the views unchecked.
    CrossPromoUtils::DropHostileEntries(*loaded, kLog);
    m_storedData = std::move(*loaded);
    return true;
}

bool CrossPromoPersister::SetDownloadedData(std::string_view jsonString) {
    // Cleared before parsing, so that no refusal below can leave an earlier download pending.
    m_downloadedData.ResetData();
    Platform::JsonParseResult parsed = Platform::ParseJsonText(jsonString, Platform::JsonLimits::Catalogue());
    std::string why;
    // A missing key passes, but a key that is present with null is refused, since null is not an
    // array. When both lists are wrong, the message names "popups", the later one.
    if (!parsed) why = parsed.error;
    else if (!parsed.value->is_object()) why = "the catalogue is not a JSON object";
    else
        for (const char* key : {"banners", "popups"})
            if (auto at = parsed.value->find(key); at != parsed.value->end() && !at->is_array())
                why = std::string("\"") + key + "\" is not a list";
    if (!why.empty()) {
        Platform::Log::Warning("cross promo : the downloaded catalogue is refused: " + why);
        return false;
    }
    // Filled and filtered in a local, so m_downloadedData never holds unchecked entries.
    CrossPromoPersisterData fresh;
    Platform::JsonRecord::FromJson(*parsed.value, fresh);
    CrossPromoUtils::DropHostileEntries(fresh, kLog);
    m_downloadedData = std::move(fresh);
    return true;
}

bool CrossPromoPersister::OnLoadSuccess() {
    if (!m_dataSerializer || !m_dataSerializer->Save(m_downloadedData, GetPath())) {
        Platform::Log::Warning("cross promo : could not write \"crosspromo.txt\"; the stored catalogue stays");
        return false;
    }
    // The stored catalogue is what the file gives back, filtered once more; if reading fails,
    // m_storedData keeps its old content.
    return RefreshStoredData();
}

bool CrossPromoPersister::IsIconsEqual(const CrossPromoPersisterData::IconData& a, const CrossPromoPersisterData::IconData& b) {
    return a.img == b.img && a.url == b.url;
}

bool CrossPromoPersister::IsInStoredData(const IconList& storedIcon, const CrossPromoPersisterData::IconData& downloadedIcon,
                                         std::size_t iconIndex) {
    // Inside the stored list only the same position counts. With A, B stored, icon A at index 1
    // gives false, while at index 2 it gives true.
    if (iconIndex < storedIcon.size()) return IsIconsEqual(storedIcon[iconIndex], downloadedIcon);
    for (const auto& stored : storedIcon)
        if (IsIconsEqual(stored, downloadedIcon)) return true;
    return false;
}

bool CrossPromoPersister::IsTotalDataSimilar(const IconList& storedIcon, const IconList& downloadedIcon) {
    // Only the lengths are compared; differing contents are left to IsInStoredData.
    return storedIcon.size() == downloadedIcon.size();
}

bool CrossPromoPersister::IsIntervalValid(std::int64_t interval) {
    return IsIntervalValid(interval, CrossPromoUtils::GetCurrentSecond());
}

bool CrossPromoPersister::IsIntervalValid(std::int64_t interval, std::int64_t nowSecond) {
    // Zero stands for no attempt to count from. With interval 3600 and the last attempt at 1000,
    // second 4599 is refused (3599 < 3600) and 4600 is allowed. A refusal leaves the time
    // unchanged, so repeated tries do not push the next allowed one further away.
    if (m_lastTimeLoad != 0 && nowSecond - m_lastTimeLoad < interval) return false;
    m_lastTimeLoad = nowSecond;
    return true;
}

}  // namespace CrossPromo
