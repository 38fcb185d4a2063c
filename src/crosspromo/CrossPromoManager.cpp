/*
 * Runs the promotion download as a chain of coroutines: StartSystem or a scene change calls
 * DownloadJson, which starts GetJson, which awaits DownloadImages, which awaits LoadIconImages for
 * the banners and then for the popups. The steps talk through member flags: m_isDownloading admits
 * one run at a time, m_isImagesDownloadFailed stops the later steps, and m_isDifferentVersion
 * decides whether the new catalogue is stored. The persister holds both catalogues and the
 * throttle, so StartSystem has to find it before anything can be downloaded.
 */
#include "crosspromo/CrossPromoManager.h"

#include "content/CachedImage.h"
#include "core/GamePersisters.h"
#include "core/IStoreFlavour.h"
#include "core/TamselEngine.h"
#include "crosspromo/CrossPromoPersister.h"
#include "crosspromo/CrossPromoUtils.h"
#include "platform/net/WebRequest.h"
#include "platform/os/DataFolder.h"
#include "platform/os/Log.h"
#include "platform/os/Settings.h"
#include "platform/scene/FieldTable.h"

#include <filesystem>
#include <utility>

namespace CrossPromo {

void CrossPromoManager::Describe(Platform::TypeBuilder<CrossPromoManager>& t) {
    t.Field("m_isActive", &CrossPromoManager::m_isActive);
    t.Field("m_indexSceneToShow", &CrossPromoManager::m_indexSceneToShow);
    t.Field("m_ignorePopUpFromMenu", &CrossPromoManager::m_ignorePopUpFromMenu);
    t.Field("m_jsonUrlAndroid", &CrossPromoManager::m_jsonUrlAndroid);
    t.Field("m_jsonUrlAmazon", &CrossPromoManager::m_jsonUrlAmazon);
    t.Field("m_loadJsonInterval", &CrossPromoManager::m_loadJsonInterval);
    t.Field("m_delayPopUp", &CrossPromoManager::m_delayPopUp);
    t.Field("m_delayBanner", &CrossPromoManager::m_delayBanner);
}

std::string CrossPromoManager::PicturePath(const std::string& fileName) {
    if (!CrossPromoUtils::IsUsableFileName(fileName)) return {};
    return Platform::DataFolder::Join(std::string(m_folderName) + "/" + fileName).value_or(std::string());
}

void CrossPromoManager::StartSystem(Tamsel::Core::TamselEngine& engine) {
    // The setting can only switch the system off; it cannot turn on a manager whose scene data
    // says inactive. Writing the result into m_isActive lets the later checks test one flag.
    if (m_isActive && !Platform::Settings::GetBool(kEnabledSetting, false)) m_isActive = false;
    if (!m_isActive) return;
    const auto* store = engine.GetSystem<Tamsel::Core::IStoreFlavour>();
    const bool amazon = store && store->IsAmazon();
    m_jsonURL = amazon ? m_jsonUrlAmazon : m_jsonUrlAndroid;
    m_hideAdText = amazon;
    m_gamePersisters = engine.GetSystem<Tamsel::Serialization::GamePersisters>();
    if (m_gamePersisters) m_persister = m_gamePersisters->GetPersister<CrossPromoPersister>();
    if (!m_persister) {
        Platform::Log::Warning("cross promo : no CrossPromoPersister under GamePersisters; promotions stay off");
        m_isActive = false;
        return;
    }
    if (auto folder = Platform::DataFolder::Join(m_folderName)) {
        // The error_code overload reports a file system failure in ec instead of throwing; a
        // folder that already exists is no error.
        std::error_code ec;
        std::filesystem::create_directories(*folder, ec);
    }
    DownloadJson();
}

void CrossPromoManager::OnChangeScene(int index) {
    if (!m_isActive) return;
    // The first scene change seen while active is swallowed, as StartSystem has already asked for
    // a download. It leaves m_currentSceneIndex untouched too.
    if (m_isGameStart) {
        m_isGameStart = false;
        return;
    }
    m_currentSceneIndex = index;
    if (index == m_indexSceneToShow) DownloadJson();
}

void CrossPromoManager::DownloadJson() {
    if (!m_isActive) return;
    if (m_isDownloading) {
        Platform::Log::Info("cross promo : try to load json, but still downloading last request");
        return;
    }
    if (m_jsonURL.empty()) {
        Platform::Log::Info("cross promo : empty json url");
        return;
    }
    // This check comes last because a true answer also records the attempt time. Asked earlier, a
    // call turned away as busy or without an address would still use up the interval.
    if (!m_persister || !m_persister->IsIntervalValid(m_loadJsonInterval)) {
        Platform::Log::Info("cross promo : try to load json, but interval too short");
        return;
    }
    // Set before the routine starts, so that a second call is turned away while the first one
    // waits on the network.
    m_isDownloading = true;
    StartRoutine(GetJson());
}

// Besides marking the run as failed, this lifts the throttle, so the next trigger may retry
// without waiting out m_loadJsonInterval. It leaves m_isDownloading alone: GetJson and
// DownloadImages clear that themselves.
void CrossPromoManager::Failed(const std::string& line) {
    Platform::Log::Warning(line);
    m_isImagesDownloadFailed = true;
    if (m_persister) m_persister->OnLoadFailed();
}

Platform::Routine CrossPromoManager::GetJson() {
    auto request = Platform::WebRequest::Get(m_jsonURL);
    Platform::Log::Info("cross promo : try to load json ");
    co_await request.SendWebRequest();
    if (request.Result() != Platform::WebRequestResult::Success) {
        Failed("cross promo : Json Load Failed" + request.Error());
        m_isDownloading = false;
        co_return;
    }
    Platform::Log::Info("cross promo : load json  success");
    // Copied into its own string because the request is disposed of before the text is parsed.
    const std::string text = request.Text();
    request.Dispose();
    if (!m_persister || !m_persister->SetDownloadedData(text)) {
        // SetDownloadedData has already logged the reason, so only the throttle is lifted here.
        if (m_persister) m_persister->OnLoadFailed();
        m_isDownloading = false;
        co_return;
    }
    co_await DownloadImages(m_persister->DownloadedData());
}

// The catalogue is taken by value: the coroutine keeps its own copy across every wait, whatever
// happens to the persister's m_downloadedData meanwhile.
Platform::Routine CrossPromoManager::DownloadImages(CrossPromoPersisterData downloadedData) {
    if (!m_persister) {
        m_isDownloading = false;
        co_return;
    }
    // Both flags describe one run, so they are reset here, before the first list, and not between
    // banners and popups.
    m_isImagesDownloadFailed = false;
    m_isDifferentVersion = false;
    Platform::Log::Info("cross promo : Start downloading, Image banner total : " +
                        std::to_string(downloadedData.banners.size()));
    co_await LoadIconImages(downloadedData.banners, m_persister->StoredData().banners);
    if (!m_isImagesDownloadFailed) {
        Platform::Log::Info("cross promo : Start downloading, Image popup total : " +
                            std::to_string(downloadedData.popups.size()));
        if (m_persister) co_await LoadIconImages(downloadedData.popups, m_persister->StoredData().popups);
    }
    // An unchanged catalogue is not written again, though pictures missing from the folder have
    // been fetched by now.
    if (!m_isImagesDownloadFailed && m_isDifferentVersion && m_persister) {
        Platform::Log::Info("cross promo : refresh stored json");
        (void)m_persister->OnLoadSuccess();
    }
    // This must follow OnLoadSuccess, which saves the very data cleared here.
    if (m_persister) m_persister->CleanDownloadedData();
    m_isDownloading = false;
}

Platform::Routine CrossPromoManager::LoadIconImages(std::vector<CrossPromoPersisterData::IconData> iconData,
                                                    std::vector<CrossPromoPersisterData::IconData> storedIconData) {
    // The flag only ever goes from false to true in here, so a difference among the banners
    // survives the popup pass. Stored 2 and downloaded 3 entries set it at once.
    if (!m_isDifferentVersion && !CrossPromoPersister::IsTotalDataSimilar(storedIconData, iconData))
        m_isDifferentVersion = true;
    for (std::size_t i = 0; i < iconData.size(); ++i) {
        const std::string fileName = CrossPromoUtils::GetFileName(iconData[i].img);
        // Reached with the flag still false only when both lists have equal length, so entries are
        // compared position by position: stored A, B against downloaded B, A counts as a new
        // version.
        if (!m_isDifferentVersion && !CrossPromoPersister::IsInStoredData(storedIconData, iconData[i], i))
            m_isDifferentVersion = true;
        const std::string path = PicturePath(fileName);
        if (path.empty()) {   // the catalogue checks make this unreachable; never write outside
            Failed("cross promo : Load Failed: unusable picture name");
            co_return;
        }
        std::error_code ec;
        // Presence by name is enough: an existing file is neither fetched nor decoded again. A
        // failed lookup gives false and so leads to a download.
        if (std::filesystem::exists(path, ec)) continue;
        auto request = Platform::WebRequest::Get(iconData[i].img);
        Platform::Log::Info("cross promo : Load Icon " + std::to_string(i) + " " + fileName);
        co_await request.SendWebRequest();
        if (request.Result() != Platform::WebRequestResult::Success) {
            Failed("cross promo : Load Failed" + request.Error());
            co_return;
        }
        // The received size is tested before decoding; exactly 2 MiB still passes.
        if (request.Bytes().size() > kMaxPictureBytes) {
            Failed("cross promo : Load Failed: the picture is larger than " + std::to_string(kMaxPictureBytes) + " bytes");
            co_return;
        }
        std::string error;
        // The file is written from the decoded texture, not from the received bytes, so a response
        // that does not decode never reaches the folder.
        const auto texture = Fernlark::Coloring::CachedImage::Decode(request.Bytes(), error);
        request.Dispose();
        if (!texture) {
            Failed("cross promo : Load Failed: not a picture (" + error + ")");
            co_return;
        }
        if (!Fernlark::Coloring::CachedImage::SavePng(*texture, path)) {
            Failed("cross promo : Load Failed: could not write " + fileName);
            co_return;
        }
    }
}

}  // namespace CrossPromo
