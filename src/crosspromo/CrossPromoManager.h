#pragma once
// The promotion system (template "CrossPromoManager"): downloads the promotion catalogue for this
// build's store, fetches its pictures into "crosspromo/" in the data folder, and replaces the
// stored catalogue only when a complete, failure-free download found a new version.
//
// Off unless both the scene data (m_isActive) and the "crosspromo.enabled" setting (default
// false: a promotion of other apps helps no desktop user) say otherwise.
//
// Downloaded data is outside data: the catalogue passes CrossPromoPersister's checks; a picture
// must come back as a whole PNG or JPEG within kMaxPictureBytes and the decoder's size caps, or
// it counts as a failure (an HTML page with status 200 included). Every path out of a download
// clears the busy flag, so a bad catalogue never stops the next attempt.
#include "core/ISystem.h"
#include "crosspromo/CrossPromoPersisterData.h"
#include "crosspromo/CrossPromoUtils.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Tamsel::Serialization {
class GamePersisters;
}

namespace CrossPromo {

class CrossPromoPersister;

class CrossPromoManager : public Platform::Component, public Tamsel::Core::ISystem {
    FERN_COMPONENT(CrossPromoManager)
public:
    static constexpr const char* m_folderName = CrossPromoUtils::kFolderName;
    static constexpr const char* kEnabledSetting = "crosspromo.enabled";
    static constexpr std::size_t kMaxPictureBytes = CrossPromoUtils::kMaxPictureBytes;

    void InitSystem() override {}
    void StartSystem(Tamsel::Core::TamselEngine& engine) override;
    void UpdateSystem(float) override {}
    void OnChangeScene(int index) override;

    void DownloadJson();

    bool IsActive() const { return m_isActive; }
    bool IsDownloading() const { return m_isDownloading; }
    bool IsImagesDownloadFailed() const { return m_isImagesDownloadFailed; }
    bool HideAdText() const { return m_hideAdText; }
    const std::string& JsonUrl() const { return m_jsonURL; }
    int CurrentSceneIndex() const { return m_currentSceneIndex; }
    // "crosspromo/<name>" in the data folder, or empty when the name is not usable.
    static std::string PicturePath(const std::string& fileName);

    // Scene data.
    bool m_isActive = false;
    std::int32_t m_indexSceneToShow = 0;
    bool m_ignorePopUpFromMenu = false;
    std::string m_jsonUrlAndroid;
    std::string m_jsonUrlAmazon;
    std::int32_t m_loadJsonInterval = 3600;
    float m_delayPopUp = 2.0f;
    float m_delayBanner = 2.0f;

private:
    Platform::Routine GetJson();
    Platform::Routine DownloadImages(CrossPromoPersisterData downloadedData);
    Platform::Routine LoadIconImages(std::vector<CrossPromoPersisterData::IconData> iconData,
                                     std::vector<CrossPromoPersisterData::IconData> storedIconData);
    void Failed(const std::string& line);

    Platform::Handle<Tamsel::Serialization::GamePersisters> m_gamePersisters;
    Platform::Handle<CrossPromoPersister> m_persister;
    int m_currentSceneIndex = 0;
    std::string m_jsonURL;
    bool m_isImagesDownloadFailed = false;
    bool m_isDifferentVersion = false;
    bool m_isGameStart = true;
    bool m_isDownloading = false;
    bool m_hideAdText = false;
};

}  // namespace CrossPromo
