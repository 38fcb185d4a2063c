#pragma once
// The grown-ups' corner of the menu: sound and music on or off (the stored volumes too, so the
// choice holds after a restart), whether the gallery's pictures are also saved to the computer's
// pictures folder, how many pictures the gallery holds, and where the copies go. It is a screen
// of the menu's CScreenManager ("corner"), opened by its navigator button; this component only
// acts on the switches and keeps the texts and switch marks up to date while it is shown. The
// back key (Escape, Android's back) closes it as its close button does.
//
// Nothing here fails without the colouring system or the gallery: the rows they serve then show
// as off and do nothing.
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Label.h"

#include <cstddef>
#include <string>

namespace Tamsel::Audio {
class SfxManager;
}
namespace Tamsel::InGameGallery {
class InGameGalleryManager;
}
namespace Tamsel::UI {
class ScreenNavigator;
}

namespace Fernlark::Coloring {

class ColoringSystem;

class GrownUpsCorner : public Platform::Component {
    FERN_COMPONENT(GrownUpsCorner)
public:
    // Bound to the switches.
    void ToggleSound();
    void ToggleMusic();
    void ToggleSaveToComputer();

    void OnEnable() override;
    void Update(float dt) override;
    // Marks and texts from the current state.
    void Refresh();

    // "~/Pictures/Fernlark Colouring" for a folder under $HOME.
    static std::string ShortFolder(const std::string& folder, const std::string& home);

private:
    void Find();
    static void ShowSwitch(Platform::SceneObject* onMark, Platform::SceneObject* offMark, bool on);
    void PlayButton();
    void RefreshMenuButtons();

    // Scene data: each switch has an "on" and an "off" look.
    Platform::SceneObject* m_soundOn = nullptr;
    Platform::SceneObject* m_soundOff = nullptr;
    Platform::SceneObject* m_musicOn = nullptr;
    Platform::SceneObject* m_musicOff = nullptr;
    Platform::SceneObject* m_saveOn = nullptr;
    Platform::SceneObject* m_saveOff = nullptr;
    Platform::Label* m_countText = nullptr;
    Platform::Label* m_folderText = nullptr;
    // The close button's navigator, tapped by the back key.
    Tamsel::UI::ScreenNavigator* m_backNavigator = nullptr;

    ColoringSystem* m_system = nullptr;
    Tamsel::InGameGallery::InGameGalleryManager* m_gallery = nullptr;
    Tamsel::Audio::SfxManager* m_sfxManager = nullptr;
    std::size_t m_shownCount = static_cast<std::size_t>(-1);
};

}  // namespace Fernlark::Coloring
