#pragma once
// The gallery system (its object is the template node "InGameGallery"): takes captures of the
// screen into the gallery folder, deletes gallery files, and opens and closes the gallery screen.
//
// A capture (TakeScreenShot): refused while cooling down (m_ssDelay seconds after the last one)
// or while another capture is being written. At the end of the frame the screen is read; the
// PNG is encoded and written whole into the gallery folder on a worker thread (and, when the
// grown-ups chose it, copied to the computer's pictures folder); only once the file is there is
// its record appended to the list and the list written. A failed capture (no frame, full disk,
// read-only folder) is logged and leaves the list as it was. Captures are accepted again after
// the cool-down on every path.
//
// While the gallery is open the back key (Escape) closes the pop-up, else shrinks the enlarged
// picture, else closes the gallery.
//
// File names: the local date and time ("12-24-2026_18-05-09.png"); a name already on disk or in
// the list gets "_1", "_2", ... so no capture ever replaces another.
#include "core/ISystem.h"
#include "platform/os/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

#include <cstdint>
#include <string>

namespace Tamsel::Audio {
class SfxManager;
}
namespace Tamsel::Serialization {
class GamePersisters;
}

namespace Tamsel::InGameGallery {

class InGameGalleryView;
class InGameGalleryPersister;

class InGameGalleryManager : public Platform::Component, public Core::ISystem {
    FERN_COMPONENT(InGameGalleryManager)
public:
    void InitSystem() override;
    void StartSystem(Core::TamselEngine& engine) override;
    void UpdateSystem(float dt) override;
    void OnChangeScene(int buildIndex) override;

    void Show(bool isShow);
    // Bindable forms of Show(true) and Show(false).
    void Open() { Show(true); }
    void Hide() { Show(false); }
    void TakeScreenShot(Platform::Vec2 pos);
    // Bindable: a capture placed in the middle of its slot (scene buttons, automation).
    void Capture() { TakeScreenShot({0, 0}); }
    // Deletes the gallery file of that name, when it exists (plain PNG names only).
    void DeleteFile(const std::string& fileName);
    const std::string& ImagePath() const { return m_path; }
    bool IsActive() const { return m_active; }
    void Clear();
    void PlayButtonSfx();
    void PlayDeleteSfx();
    void PlayClickPicSfx();

    // The next picture file name for a capture taken now.
    std::string NewFileName() const;
    bool IsEnabled() const { return m_enable; }
    bool IsCapturing() const { return m_capturing; }
    std::int32_t CapturesWritten() const { return m_written; }
    InGameGalleryPersister* Persister() const { return m_persister; }
    InGameGalleryView* View() const { return m_view; }
    std::size_t PictureCount() const;
    bool SaveToPictures() const;
    void SetSaveToPictures(bool save);

private:
    Platform::Routine CaptureRoutine(Platform::Vec2 pos, std::string name);
    Platform::Routine CoolDown();
    void DropMissingFiles();

    // Scene data.
    std::string m_folderName = "screenshot/";
    float m_ssDelay = 1.0f;
    InGameGalleryView* m_view = nullptr;
    std::string m_buttonSfx;
    std::string m_deleteSfx;
    std::string m_clickPicSfx;

    // Run time.
    Audio::SfxManager* m_sfxManager = nullptr;
    std::string m_path;
    bool m_enable = true;
    bool m_active = false;
    bool m_capturing = false;
    std::int32_t m_written = 0;
    Serialization::GamePersisters* m_gamePersisters = nullptr;
    InGameGalleryPersister* m_persister = nullptr;
};

}  // namespace Tamsel::InGameGallery
