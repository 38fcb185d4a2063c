/*
 * Ties together the persister's list, the picture files under m_path, the gallery screen and its
 * sounds. InitSystem must run before StartSystem, because the search for missing files needs
 * m_path. A capture goes from TakeScreenShot to CaptureRoutine, on to a worker thread for encoding
 * and writing, and back to the routine, which adds the record. CoolDown runs beside it, and
 * m_enable and m_capturing hold off further captures until both are finished.
 */
#include "gallery/InGameGalleryManager.h"

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "core/FrameCapture.h"
#include "core/GamePersisters.h"
#include "core/INativeScreenshotPlugin.h"
#include "core/TamselEngine.h"
#include "core/UniqueFileName.h"
#include "gallery/InGameGalleryPersister.h"
#include "gallery/InGameGalleryView.h"
#include "platform/os/Base64.h"
#include "platform/os/Clock.h"
#include "platform/os/DataFolder.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/ui/Input.h"
#include "platform/scene/FieldTable.h"

namespace Tamsel::InGameGallery {

void InGameGalleryManager::Describe(Platform::TypeBuilder<InGameGalleryManager>& t) {
    t.Field("m_folderName", &InGameGalleryManager::m_folderName);
    t.Field("m_ssDelay", &InGameGalleryManager::m_ssDelay);
    t.Field("m_view", &InGameGalleryManager::m_view);
    t.Field("m_buttonSfx", &InGameGalleryManager::m_buttonSfx);
    t.Field("m_deleteSfx", &InGameGalleryManager::m_deleteSfx);
    t.Field("m_clickPicSfx", &InGameGalleryManager::m_clickPicSfx);
    t.Method("Show", &InGameGalleryManager::Show);
    t.Method("Open", &InGameGalleryManager::Open);
    t.Method("Hide", &InGameGalleryManager::Hide);
    t.Method("Capture", &InGameGalleryManager::Capture);
    t.Method("Clear", &InGameGalleryManager::Clear);
}

void InGameGalleryManager::InitSystem() {
    // The folder inside the data folder, ending in exactly one "/".
    std::string folder = m_folderName;
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    // Trailing slashes are gone by now, so "screenshot/" is joined as "screenshot". A name made
    // only of slashes has become empty and takes the fallback below.
    std::optional<std::string> joined = folder.empty() ? std::nullopt : Platform::DataFolder::Join(folder);
    if (!joined) {
        Platform::Log::Error("gallery : the folder \"" + m_folderName + "\" is not inside the data folder; using \"screenshot/\"");
        joined = Platform::DataFolder::Join("screenshot");
    }
    m_path = *joined + "/";
    m_enable = true;
    m_active = false;
    std::string error;
    if (!Platform::Files::CreateFolder(*joined, &error)) Platform::Log::Error("gallery : cannot make its folder: " + error);
}

void InGameGalleryManager::StartSystem(Core::TamselEngine& engine) {
    m_gamePersisters = engine.GetSystem<Serialization::GamePersisters>();
    if (m_gamePersisters) m_persister = m_gamePersisters->GetPersister<InGameGalleryPersister>();
    if (auto* audio = engine.GetSystem<Audio::AudioSystem>()) m_sfxManager = audio->GetManager<Audio::SfxManager>();
    // Nothing more is set up without the list: Show and TakeScreenShot test m_persister and return
    // at once.
    if (!m_persister) {
        Platform::Log::Error("gallery : no InGameGalleryPersister under GamePersisters; the gallery stays off");
        return;
    }
    // Comes before InitView, so the screen starts from a list whose files were found on disk.
    DropMissingFiles();
    if (m_view)
        m_view->InitView(*this, *m_persister);
    else
        Platform::Log::Error("gallery : m_view is not set; the gallery screen cannot open");
}

// Edits the persister's list in place without saving it, so the dropped names leave the list file
// only when the list is next written.
void InGameGalleryManager::DropMissingFiles() {
    std::vector<GalleryImageData>& all = m_persister->AllImages();
    std::erase_if(all, [this](const GalleryImageData& d) {
        if (Platform::Files::Exists(m_path + d.m_fileName)) return false;
        Platform::Log::Warning("gallery : " + d.m_fileName + " is missing from the gallery folder; its entry is dropped");
        return true;
    });
}

void InGameGalleryManager::UpdateSystem(float dt) {
    if (!m_active || !m_view) return;
    // The back key steps back one layer: the pop-up, the enlarged picture, then the gallery.
    if (Platform::Input::GetKeyDown(Platform::Key::Escape)) m_view->Back();
    // Back can end in Show(false), so the flag is tested again before the screen is updated.
    if (m_active) m_view->UpdateView(dt);
}

void InGameGalleryManager::OnChangeScene(int) {}

// Showing an open gallery runs ShowView(true) once more, while hiding a closed one does nothing.
// m_active changes after ShowView returns, so code called from there still sees the old state.
void InGameGalleryManager::Show(bool isShow) {
    if (!m_view || !m_persister) return;
    if (!isShow && !m_active) return;
    m_view->ShowView(isShow);
    m_active = isShow;
}

std::size_t InGameGalleryManager::PictureCount() const { return m_persister ? m_persister->AllImages().size() : 0; }

bool InGameGalleryManager::SaveToPictures() const { return m_persister && m_persister->SaveToPictures(); }

void InGameGalleryManager::SetSaveToPictures(bool save) {
    if (m_persister) m_persister->SetSaveToPictures(save);
}

// A name counts as taken when either the disk or the list has it, so an entry whose file has
// vanished still blocks its name.
std::string InGameGalleryManager::NewFileName() const {
    return Core::UniqueFileName::Free(Platform::Clock::LocalDateTimeText() + ".png", [this](const std::string& name) {
        return Platform::Files::Exists(m_path + name) || (m_persister && m_persister->Contains(name));
    });
}

void InGameGalleryManager::TakeScreenShot(Platform::Vec2 pos) {
    if (!m_persister) return;
    if (!m_enable || m_capturing) {
        Platform::Log::Info("gallery : a capture was asked for too soon after the last one; ignored");
        return;
    }
    // Both flags are set before the routines start, because the routines clear them. With a delay
    // of 1 second, a capture that takes 1.5 seconds holds off the next one for 1.5 seconds, and
    // one that takes 0.2 seconds for 1 second.
    m_enable = false;
    m_capturing = true;
    // The name is fixed now although its file appears later; m_capturing keeps a second capture
    // from choosing the same name in between.
    StartRoutine(CaptureRoutine(pos, NewFileName()));
    StartRoutine(CoolDown());
}

Platform::Routine InGameGalleryManager::CoolDown() {
    co_await Platform::WaitSeconds{m_ssDelay};
    m_enable = true;
}

// The name is passed by value because the routine goes on after its caller has returned, when a
// reference to the caller's string would dangle.
Platform::Routine InGameGalleryManager::CaptureRoutine(Platform::Vec2 pos, std::string name) {
    // Clears m_capturing when the routine's frame is destroyed, so the early co_return paths need
    // no clearing of their own.
    struct Done {
        bool* flag;
        ~Done() { *flag = false; }
    } done{&m_capturing};

    co_await Platform::WaitEndOfFrame{};
    std::optional<Native::CapturedFrame> frame = Native::FrameCapture::ReadFrame();
    if (!frame) {
        Platform::Log::Warning("gallery : no frame to capture; nothing saved");
        co_return;
    }
    const std::string path = m_path + name;
    // The setting is read here, before the job is started. The lambda keeps the shared pointer, so
    // the plug-in stays alive while the copy is made; null means no copy.
    std::shared_ptr<Native::INativeScreenshotPlugin> pictures =
        m_persister->SaveToPictures() ? Native::INativeScreenshotPlugin::CurrentShared() : nullptr;
    // The lambda works on its own copies of the path and name and uses no member of the manager,
    // so the list stays out of the worker's reach.
    Native::CaptureJob job = Native::FrameCapture::EncodeAsync(
        std::move(*frame), [path, name, pictures](const std::vector<std::uint8_t>& png, std::string& error) {
            if (!Platform::Files::WriteAllBytes(path, png, &error)) return false;
            // The copy for the computer is a bonus: its failure is logged by the plug-in and
            // does not undo the gallery picture.
            if (pictures) (void)pictures->SaveScreenshot(Platform::Base64::Encode(png), name, nullptr);
            return true;
        });
    // The job lives in the routine's frame, so the reference to it stays valid across the wait.
    co_await Platform::WaitUntil{[&job] { return job.Ready(); }};
    const Native::CaptureOutcome outcome = job.Get();
    if (!outcome.ok) {
        Platform::Log::Warning("gallery : the capture " + name + " could not be saved: " + outcome.error);
        co_return;
    }
    // Counts picture files, even if writing the list fails next. The record is then still in
    // memory and goes out with the next save that succeeds.
    ++m_written;
    if (!m_persister->AddFile(name, pos)) Platform::Log::Warning("gallery : the list could not be written after " + name);
    if (m_active && m_view) m_view->ShowView(true);
}

// Removes only the file and leaves the list entry to the caller. The name is tested first because
// it is appended to m_path as it stands.
void InGameGalleryManager::DeleteFile(const std::string& fileName) {
    if (!InGameGalleryPersister::IsGalleryFileName(fileName)) return;
    const std::string path = m_path + fileName;
    if (Platform::Files::Exists(path)) (void)Platform::Files::Delete(path);
}

void InGameGalleryManager::Clear() {
    if (m_view) m_view->Clear();
}

// Silent when StartSystem found no SfxManager or the sound's name is empty; the two methods below
// follow the same rule.
void InGameGalleryManager::PlayButtonSfx() {
    if (m_sfxManager && !m_buttonSfx.empty()) m_sfxManager->PlaySound(m_buttonSfx, 1, 0.0f, false);
}

void InGameGalleryManager::PlayDeleteSfx() {
    if (m_sfxManager && !m_deleteSfx.empty()) m_sfxManager->PlaySound(m_deleteSfx, 1, 0.0f, false);
}

void InGameGalleryManager::PlayClickPicSfx() {
    if (m_sfxManager && !m_clickPicSfx.empty()) m_sfxManager->PlaySound(m_clickPicSfx, 1, 0.0f, false);
}

}  // namespace Tamsel::InGameGallery
