#pragma once
// The engine-wide system behind the book and page selection. It holds the child's choice
// (book, page file and thumbnail file), which the colouring scene reads when it starts, and the
// selection screen: it starts the catalogue download at start, builds one book view per
// catalogue entry (retrying a failed download three times, then falling back to the stored
// catalogue), shows its screen while the selection scene is loaded, and, when a thumbnail is
// tapped, makes sure the page is on the device and loads the colouring scene "Game".
//
// Until the selection screen makes the choice, it comes from the settings (the desktop runner's
// --set overrides them), read in StartSystem:
//   "selection.book"   the book's key, e.g. "demo"
//   "selection.page"   the page's file name, e.g. "page_garden.png"
//   "selection.thumb"  the thumbnail's file name; when empty, the page's name with "_thumb"
//                      before its extension ("page_garden_thumb.png")
// (empty in settings.json: no choice until the selection screen makes one)
// and an automation script can change it with the bindable SelectBook, SelectLevelFileName and
// SelectThumbFileName. Each name becomes part of a path in the data folder, so a name that is
// empty, holds a path separator or is "." or ".." is refused with a warning and the previous
// value stays.
#include "coloring/IColoringLevelSelection.h"
#include "content/IResourceLoaderListener.h"
#include "core/ISystem.h"
#include "platform/os/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/TemplateRef.h"
#include "platform/scene/TypeInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class Texture2D;
}
namespace Tamsel::Audio {
class SfxManager;
}
namespace Tamsel::Serialization {
class GamePersisters;
}
namespace Tamsel::InGameGallery {
class InGameGalleryManager;
}

namespace Fernlark::Coloring {

class ColoringBook;
class ColoringLevelPersister;
class LoadingView;
class LoadResourcesController;
class PressIndicator;
class ScrollController;

class ColoringLevelSelectSystem : public Platform::Component,
                                  public Tamsel::Core::ISystem,
                                  public IColoringLevelSelection,
                                  public IResourceLoaderListener {
    FERN_COMPONENT(ColoringLevelSelectSystem)
public:
    static constexpr const char* kSettingBook = "selection.book";
    static constexpr const char* kSettingPage = "selection.page";
    static constexpr const char* kSettingThumb = "selection.thumb";
    // Replaces m_jsonURL when set: the address of the book catalogue.
    static constexpr const char* kSettingCatalogueUrl = "content.catalogueUrl";

    void InitSystem() override;
    void StartSystem(Tamsel::Core::TamselEngine& engine) override;
    void UpdateSystem(float dt) override;
    void OnChangeScene(int index) override;

    const std::string& GetBookName() const override { return m_selectedBook; }
    const std::string& GetFileName() const override { return m_selectedLevelFileName; }
    const std::string& GetThumbFileName() const override { return m_selectedThumbFileName; }

    // Records a whole choice; false (and nothing changes) when a name is not a plain file name.
    bool SetSelection(const std::string& bookName, const std::string& levelFileName, const std::string& thumbFileName);
    // Bindable one at a time (scripts, buttons).
    void SelectBook(std::string bookName);
    void SelectLevelFileName(std::string levelFileName);
    void SelectThumbFileName(std::string thumbFileName);

    // --- the selection screen ------------------------------------------------------------
    static constexpr const char* kFailedLevelDataText = "Failed to retrieve level data..\nreloading..";
    static constexpr const char* kFailedImageText = "Failed to retrieve image..\nPlease check your internet connection.";
    static constexpr int kMaxJsonRetries = 3;
    // Narrowest book, in layout units: a wider list puts books side by side.
    static constexpr float kMinBookWidth = 520.0f;

    // IResourceLoaderListener
    void OnJsonStarted() override;
    void OnJsonDone() override;
    void OnJsonFailed() override;
    void OnJsonRejected() override;

    // A thumbnail was tapped. Ignored while a page download or a scene change is under way, and
    // (logged) when the thumbnail has no page at its position.
    void ToGame(const std::string& bookName, const std::string& thumbFilename);
    void AssignLevelTexture(int indexBook, int indexLevel, std::shared_ptr<Platform::Texture2D> texture);
    void AssignIconTexture(int indexBook, std::shared_ptr<Platform::Texture2D> texture);
    int FindBookIndex(const std::string& bookName) const;

    void ToMenu();
    void ShowGallery();
    void ToggleBGM();
    void OnPlaySound(std::string sound);
    void ScrollingUpdate();
    void OnResetJsonInterval();

    const std::vector<ColoringBook*>& Books() const { return m_books; }
    LoadingView* GetLoadingView() const { return m_loadingView; }
    LoadResourcesController* GetResourceLoader() const { return m_resourceLoader; }
    bool IsBusy() const;
    int LoadJsonCount() const { return m_loadJsonCount; }

    // True for a name that can stand as one path element inside the data folder.
    static bool IsPlainName(std::string_view name);
    // "page.png" -> "page_thumb.png"; "page" -> "page_thumb".
    static std::string DefaultThumbName(const std::string& levelFileName);

protected:
    // Reads the choice from the settings (see above).
    void ReadSelectionSettings();

    std::string m_selectedBook;
    std::string m_selectedThumbFileName;
    std::string m_selectedLevelFileName;

private:
    void ResetColoringBooks();
    int ColumnsForWidth() const;
    void InitColoringBooks();
    // Builds the list from the stored catalogue unless it is already built from that catalogue.
    void BuildFromStoredCatalogue();
    void RefreshSelectedThumb();
    void ShowMusicButtons();
    void ChangeScene(const std::string& scene);
    void PlaySfx(const std::string& name);
    bool IsMusicOn() const;

    // Settings.
    bool m_isComboBook = true;
    std::int32_t m_sceneIndex = 1;
    std::string m_jsonURL;
    std::int32_t m_loadJsonInterval = 600;
    Platform::TemplateRef m_bookPanelCombo;
    Platform::TemplateRef m_bookPanelSingle;
    Platform::SceneObject* m_view = nullptr;
    Platform::SceneObject* m_levelSelectContent = nullptr;
    ScrollController* m_scroller = nullptr;
    LoadingView* m_loadingView = nullptr;
    LoadResourcesController* m_resourceLoader = nullptr;
    PressIndicator* m_pressIndicator = nullptr;
    Platform::SceneObject* m_buttonMusicGroup = nullptr;
    Platform::SceneObject* m_buttonHomeGroup = nullptr;
    Platform::SceneObject* m_buttonGallery = nullptr;

    // State.
    Tamsel::Serialization::GamePersisters* m_persisters = nullptr;
    ColoringLevelPersister* m_levelPersister = nullptr;
    Tamsel::Audio::SfxManager* m_sfxManager = nullptr;
    Tamsel::InGameGallery::InGameGalleryManager* m_inGameGallery = nullptr;
    Platform::Handle<Platform::SceneObject> m_buttonMusicOriginalPlace;
    Platform::Handle<Platform::SceneObject> m_buttonHomeOriginalPlace;
    Platform::Handle<Platform::SceneObject> m_buttonGalleryOriginalPlace;
    Platform::Vec2 m_buttonGalleryOriginalPosition;
    std::vector<ColoringBook*> m_books;
    Platform::SceneObject* m_BGMOnBtn = nullptr;
    Platform::SceneObject* m_BGMOffBtn = nullptr;
    int m_loadJsonCount = 0;
    // The catalogue version the list was last built from (0: never built).
    std::uint64_t m_builtCatalogueVersion = 0;
    bool m_scrollListenerAdded = false;
    int m_builtColumns = 0;
    bool m_changingScene = false;
};

}  // namespace Fernlark::Coloring
