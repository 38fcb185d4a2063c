/*
 * Shows and flips the sound, music and picture-saving switches. Enabling the component looks up
 * the systems it needs and redraws everything; each toggle then changes the owning system first
 * and redraws from what that system reports, so no switch state is kept here. Update watches the
 * gallery's picture count and redraws when it differs from the one last shown. Sound and music
 * changes are also passed on to the menu's buttons.
 */
#include "coloring/GrownUpsCorner.h"

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "coloring/ColoringMenu.h"
#include "coloring/ColoringSystem.h"
#include "coloring/Constants.h"
#include "core/DesktopScreenshotPlugin.h"
#include "core/TamselEngine.h"
#include "gallery/InGameGalleryManager.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Input.h"
#include "ui/ScreenNavigator.h"

#include <cstdlib>

namespace Fernlark::Coloring {

void GrownUpsCorner::Describe(Platform::TypeBuilder<GrownUpsCorner>& t) {
    t.Field("m_soundOn", &GrownUpsCorner::m_soundOn);
    t.Field("m_soundOff", &GrownUpsCorner::m_soundOff);
    t.Field("m_musicOn", &GrownUpsCorner::m_musicOn);
    t.Field("m_musicOff", &GrownUpsCorner::m_musicOff);
    t.Field("m_saveOn", &GrownUpsCorner::m_saveOn);
    t.Field("m_saveOff", &GrownUpsCorner::m_saveOff);
    t.Field("m_countText", &GrownUpsCorner::m_countText);
    t.Field("m_folderText", &GrownUpsCorner::m_folderText);
    t.Field("m_backNavigator", &GrownUpsCorner::m_backNavigator);
    t.Method("ToggleSound", &GrownUpsCorner::ToggleSound);
    t.Method("ToggleMusic", &GrownUpsCorner::ToggleMusic);
    t.Method("ToggleSaveToComputer", &GrownUpsCorner::ToggleSaveToComputer);
}

// With home "/home/kid", "/home/kid/Pictures" becomes "~/Pictures". "/home/kids/Pictures" is kept
// whole because the character after the prefix is not a slash, and so is a folder equal to home,
// which is not longer than it.
std::string GrownUpsCorner::ShortFolder(const std::string& folder, const std::string& home) {
    if (!home.empty() && folder.size() > home.size() && folder.compare(0, home.size(), home) == 0 &&
        folder[home.size()] == '/')
        return "~" + folder.substr(home.size());
    return folder;
}

// Pointers already found are kept; only the missing ones are looked up again the next time the
// corner is enabled.
void GrownUpsCorner::Find() {
    Tamsel::Core::TamselEngine* engine = Tamsel::Core::TamselEngine::Instance();
    if (!engine) return;
    if (!m_system) m_system = engine->GetSystem<ColoringSystem>();
    if (!m_gallery) m_gallery = engine->GetSystem<Tamsel::InGameGallery::InGameGalleryManager>();
    if (!m_sfxManager)
        if (auto* audio = engine->GetSystem<Tamsel::Audio::AudioSystem>())
            m_sfxManager = audio->GetManager<Tamsel::Audio::SfxManager>();
}

void GrownUpsCorner::OnEnable() {
    Find();
    m_shownCount = static_cast<std::size_t>(-1);
    Refresh();
}

void GrownUpsCorner::Update(float) {
    if (m_backNavigator && Platform::Input::GetKeyDown(Platform::Key::Escape)) m_backNavigator->ForceTap();
    // A capture may land while the corner is open.
    if (m_gallery && m_gallery->PictureCount() != m_shownCount) Refresh();
}

// Exactly one of the two marks is active when both are set; either may be absent.
void GrownUpsCorner::ShowSwitch(Platform::SceneObject* onMark, Platform::SceneObject* offMark, bool on) {
    if (onMark) onMark->SetActive(on);
    if (offMark) offMark->SetActive(!on);
}

void GrownUpsCorner::Refresh() {
    // A missing system counts as off, which is why each pointer is tested before it is asked.
    ShowSwitch(m_soundOn, m_soundOff, m_system && m_system->IsSoundOn());
    ShowSwitch(m_musicOn, m_musicOff, m_system && m_system->IsBGMOn());
    ShowSwitch(m_saveOn, m_saveOff, m_gallery && m_gallery->SaveToPictures());
    const std::size_t count = m_gallery ? m_gallery->PictureCount() : 0;
    // Remembering the count keeps Update from rebuilding the texts until it changes again.
    m_shownCount = count;
    // Only a count of one takes the singular; an empty gallery reads "0 pictures in the gallery".
    if (m_countText)
        m_countText->SetText(count == 1 ? "1 picture in the gallery" : std::to_string(count) + " pictures in the gallery");
    if (m_folderText) {
        // getenv returns null when the variable is unset; that is passed on as an empty home, for
        // which ShortFolder leaves the path unshortened.
        const char* home = std::getenv("HOME");
        const std::string folder = Tamsel::Native::DesktopScreenshotPlugin().Folder();
        m_folderText->SetText(folder.empty() ? std::string("No pictures folder on this computer")
                                             : "Copies go to " + ShortFolder(folder, home ? home : ""));
    }
}

void GrownUpsCorner::PlayButton() {
    if (m_sfxManager) m_sfxManager->PlaySound(Constants::SfxButton, 1, 0.0f, false);
}

void GrownUpsCorner::RefreshMenuButtons() {
    // The menu's own sound and music buttons show the same state.
    for (Platform::SceneObject* root : Platform::SceneManager::Instance().Roots())
        if (auto* menu = root->GetComponentInChildren<ColoringMenu>(true)) {
            menu->RenderSoundBtn();
            menu->RenderBGMBtn();
        }
}

void GrownUpsCorner::ToggleSound() {
    if (!m_system) return;
    // The setting changes before the button sound is requested, so the request is made under the
    // new state, and both redraws that follow read the new value.
    m_system->SetIsSoundOn(!m_system->IsSoundOn());
    PlayButton();
    Refresh();
    RefreshMenuButtons();
}

void GrownUpsCorner::ToggleMusic() {
    if (!m_system) return;
    m_system->SetIsBGMOn(!m_system->IsBGMOn());
    PlayButton();
    Refresh();
    RefreshMenuButtons();
}

// The menu's buttons are left alone here, as they show only sound and music.
void GrownUpsCorner::ToggleSaveToComputer() {
    if (!m_gallery) return;
    m_gallery->SetSaveToPictures(!m_gallery->SaveToPictures());
    PlayButton();
    Refresh();
}

}  // namespace Fernlark::Coloring
