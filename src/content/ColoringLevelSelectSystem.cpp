/*
 * Shows the colouring books as a scrolling grid, remembers which book, page and thumbnail are
 * chosen, and opens the page scene. Starting the system, or returning to its scene, asks the
 * loader for the catalogue; the outcome arrives in OnJsonDone, OnJsonFailed or OnJsonRejected.
 * OnJsonDone tears the old list down, lets the persister split thumbnails from pages, builds the
 * books and registers them with the loader for their pictures. ToGame turns a tapped thumbnail
 * into a page address by its index, stores the selection, fetches the page if it is not there yet
 * and changes scene. The music, home and gallery buttons are lent to the books while a list
 * exists, so they have to go back to their own parents before the books are destroyed.
 */
#include "content/ColoringLevelSelectSystem.h"

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "content/CachedImage.h"
#include "content/ColoringBook.h"
#include "content/ColoringBookCombo.h"
#include "content/ColoringLevelPersister.h"
#include "content/ColoringThumb.h"
#include "content/LoadResourcesController.h"
#include "content/LoadingView.h"
#include "content/PressIndicator.h"
#include "content/ResourceNames.h"
#include "content/ScrollController.h"
#include "core/GamePersisters.h"
#include "core/TamselEngine.h"
#include "gallery/InGameGalleryManager.h"
#include "platform/os/DataFolder.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/os/Settings.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Mask.h"

#include <algorithm>
#include <cmath>

namespace Fernlark::Coloring {

namespace {
// The warning is logged here, so callers only have to return or skip their assignment when this
// gives false. `what` names the kind of value in the log line.
bool CheckName(std::string_view what, const std::string& name) {
    if (ColoringLevelSelectSystem::IsPlainName(name)) return true;
    Platform::Log::Warning("level select : refused " + std::string(what) + " \"" + name +
                           "\" (not a plain file name); the choice stays as it was");
    return false;
}
}  // namespace

// The strings are separate from the C++ identifiers: renaming a member leaves its registered name
// as it was, and whatever looks it up by that name depends on the string.
void ColoringLevelSelectSystem::Describe(Platform::TypeBuilder<ColoringLevelSelectSystem>& t) {
    t.Method("SelectBook", &ColoringLevelSelectSystem::SelectBook);
    t.Method("SelectLevelFileName", &ColoringLevelSelectSystem::SelectLevelFileName);
    t.Method("SelectThumbFileName", &ColoringLevelSelectSystem::SelectThumbFileName);
    t.Field("m_isComboBook", &ColoringLevelSelectSystem::m_isComboBook);
    t.Field("m_sceneIndex", &ColoringLevelSelectSystem::m_sceneIndex);
    t.Field("m_jsonURL", &ColoringLevelSelectSystem::m_jsonURL);
    t.Field("m_loadJsonInterval", &ColoringLevelSelectSystem::m_loadJsonInterval);
    t.Field("m_bookPanelCombo", &ColoringLevelSelectSystem::m_bookPanelCombo);
    t.Field("m_bookPanelSingle", &ColoringLevelSelectSystem::m_bookPanelSingle);
    t.Field("m_view", &ColoringLevelSelectSystem::m_view);
    t.Field("m_levelSelectContent", &ColoringLevelSelectSystem::m_levelSelectContent);
    t.Field("m_scroller", &ColoringLevelSelectSystem::m_scroller);
    t.Field("m_loadingView", &ColoringLevelSelectSystem::m_loadingView);
    t.Field("m_resourceLoader", &ColoringLevelSelectSystem::m_resourceLoader);
    t.Field("m_pressIndicator", &ColoringLevelSelectSystem::m_pressIndicator);
    t.Field("m_buttonMusicGroup", &ColoringLevelSelectSystem::m_buttonMusicGroup);
    t.Field("m_buttonHomeGroup", &ColoringLevelSelectSystem::m_buttonHomeGroup);
    t.Field("m_buttonGallery", &ColoringLevelSelectSystem::m_buttonGallery);
    t.Method("ToMenu", &ColoringLevelSelectSystem::ToMenu);
    t.Method("ShowGallery", &ColoringLevelSelectSystem::ShowGallery);
    t.Method("ToggleBGM", &ColoringLevelSelectSystem::ToggleBGM);
    t.Method("OnPlaySound", &ColoringLevelSelectSystem::OnPlaySound);
    t.Method("ScrollingUpdate", &ColoringLevelSelectSystem::ScrollingUpdate);
    t.Method("OnResetJsonInterval", &ColoringLevelSelectSystem::OnResetJsonInterval);
}

void ColoringLevelSelectSystem::InitSystem() {
    if (m_loadingView) m_loadingView->InitView();
}

// The order matters: the persister is looked up before the loader is initialised with it, and the
// loader is initialised before DownloadJson is called. Each collaborator may be absent, hence the
// null checks here and in the other methods.
void ColoringLevelSelectSystem::StartSystem(Tamsel::Core::TamselEngine& engine) {
    ReadSelectionSettings();
    m_persisters = engine.GetSystem<Tamsel::Serialization::GamePersisters>();
    m_levelPersister = m_persisters ? m_persisters->GetPersister<ColoringLevelPersister>() : nullptr;
    if (auto* audio = engine.GetSystem<Tamsel::Audio::AudioSystem>()) m_sfxManager = audio->GetManager<Tamsel::Audio::SfxManager>();
    if (const auto level = Platform::DataFolder::Join("level"); level && !Platform::Files::FolderExists(*level))
        Platform::Files::CreateFolder(*level);
    // The catalogue address may be changed without editing the scene: the setting
    // "content.catalogueUrl" (the runner's --set) names another pack, e.g. a school's server.
    const std::string jsonUrl = Platform::Settings::GetString(kSettingCatalogueUrl, m_jsonURL);
    if (m_resourceLoader) m_resourceLoader->InitLoadResourcesController(this, jsonUrl, m_loadJsonInterval, m_levelPersister);
    // Only forgets the pointers; unlike ResetColoringBooks it destroys no scene objects.
    m_books.clear();
    // The list clips to its own rectangle.
    if (auto* mask = GetSceneObject().GetComponent<Platform::Mask>()) mask->SetEnabled(true);
    else if (m_scroller)
        if (auto* listMask = m_scroller->GetSceneObject().GetComponent<Platform::Mask>()) listMask->SetEnabled(true);
    if (m_resourceLoader) m_resourceLoader->DownloadJson();
    if (m_pressIndicator) m_pressIndicator->InitIndicator();
    // The parents are remembered now, while the groups are still in their own places;
    // InitColoringBooks later hangs them on books and ResetColoringBooks needs the way back.
    if (m_buttonMusicGroup) {
        m_BGMOnBtn = m_buttonMusicGroup->FindChild("On");
        m_BGMOffBtn = m_buttonMusicGroup->FindChild("Off");
        m_buttonMusicOriginalPlace = m_buttonMusicGroup->Parent();
    }
    ShowMusicButtons();
    if (m_buttonHomeGroup) m_buttonHomeOriginalPlace = m_buttonHomeGroup->Parent();
    // This button also has its position remembered, because it returns to that spot, whereas the
    // music and home groups return to (0, 0) of their parents.
    if (m_buttonGallery) {
        m_buttonGalleryOriginalPlace = m_buttonGallery->Parent();
        m_buttonGalleryOriginalPosition = m_buttonGallery->Rect().AnchoredPosition();
    }
    m_inGameGallery = engine.GetSystem<Tamsel::InGameGallery::InGameGalleryManager>();
}

// The cast drops the fraction, so a content area 2.5 times kMinBookWidth wide gives 2 columns. The
// lower bound of 1 covers a narrow area or missing content (width 0) and keeps InitColoringBooks
// from dividing by zero.
int ColoringLevelSelectSystem::ColumnsForWidth() const {
    const float width = m_levelSelectContent ? m_levelSelectContent->Rect().Size().x : 0.0f;
    return std::max(1, static_cast<int>(width / kMinBookWidth));
}

// The layout check comes before the loop over m_books, so the loop sees the rebuilt list and not
// books that were just destroyed. It calls OnJsonDone directly because the catalogue version has
// not changed, and BuildFromStoredCatalogue would therefore skip the rebuild.
void ColoringLevelSelectSystem::UpdateSystem(float dt) {
    // A window turned or resized so that another number of books fits across: lay the list out again.
    if (!m_books.empty() && m_view && m_view->ActiveInHierarchy() && ColumnsForWidth() != m_builtColumns) OnJsonDone();
    if (m_scroller) m_scroller->UpdateScroll(dt);
    if (m_loadingView) m_loadingView->UpdateView(dt);
    for (ColoringBook* book : m_books) book->UpdateBook(dt);
    if (m_pressIndicator) m_pressIndicator->UpdateIndicator(dt);
}

// Clearing m_changingScene first ends the busy state set by ChangeScene, whichever scene was
// loaded. On the way back the selected thumbnail is refreshed from the saved progress, since the
// page may have been coloured meanwhile.
void ColoringLevelSelectSystem::OnChangeScene(int index) {
    m_changingScene = false;
    if (index == m_sceneIndex) {
        if (m_view) m_view->SetActive(true);
        RefreshSelectedThumb();
        if (m_resourceLoader) m_resourceLoader->DownloadJson();
        ShowMusicButtons();
        // Textures of the books that were hidden meanwhile are where the list was left.
        if (m_resourceLoader) m_resourceLoader->ScreenUpdate();
    } else {
        if (m_inGameGallery) m_inGameGallery->Clear();
        if (m_view) m_view->SetActive(false);
    }
}

// --- catalogue outcome ------------------------------------------------------------------------

void ColoringLevelSelectSystem::OnJsonStarted() {
    if (m_loadingView) m_loadingView->Show();
}

// Rebuilds the whole list from the catalogue in use, for a finished download, a stored catalogue
// or a new column count. The old books go before FilterThumbData changes the data, and the new
// ones are built after it, when the entries hold thumbnails only and the page addresses sit in the
// persister's page lists.
void ColoringLevelSelectSystem::OnJsonDone() {
    m_loadJsonCount = 0;
    if (!m_levelPersister) return;
    for (const auto& book : m_levelPersister->GetLevelThumbData().datas)
        if (m_resourceLoader) m_resourceLoader->CheckBookFolder(book.key);
    ResetColoringBooks();
    m_levelPersister->FilterThumbData();
    InitColoringBooks();
    // Recorded so that BuildFromStoredCatalogue can tell that this catalogue is already on screen.
    m_builtCatalogueVersion = m_levelPersister->CatalogueVersion();
    if (m_scroller && m_levelSelectContent) {
        m_scroller->InitScroll(m_levelSelectContent->Rect());
        // The main scroller outlives the books, so without the flag each rebuild would add one
        // more listener and repeat the screen update for every scroll step.
        if (!m_scrollListenerAdded) {
            m_scroller->OnChange().Add([this](Platform::Vec2) { ScrollingUpdate(); });
            m_scrollListenerAdded = true;
        }
    }
    Platform::Log::Info("levels load : Start downloading, total BOOK : " + std::to_string(m_books.size()));
    if (m_resourceLoader) {
        for (ColoringBook* book : m_books) {
            // The cast gives null for a book without an icon strip, which then registers its
            // thumbnails only. The strip's listener needs no flag, because the strip comes with a
            // newly built book.
            if (auto* combo = dynamic_cast<ColoringBookCombo*>(book)) {
                m_resourceLoader->RegisterBook(combo);
                if (ScrollController* strip = combo->GetScroller()) strip->OnChange().Add([this](Platform::Vec2) { ScrollingUpdate(); });
            }
            for (ColoringThumb* thumb : book->GetThumbs()) m_resourceLoader->RegisterThumb(thumb);
        }
        // These passes run after the loop, when all books and thumbnails of the new list have been
        // registered; inside it they would work on a partly registered list.
        m_resourceLoader->FindOnScreenIcon();
        m_resourceLoader->FindOnScreenThumb();
        m_resourceLoader->InitOnScreenShown();
    }
    if (m_loadingView) m_loadingView->Hide(2.0f);
}

// Retries until the count reaches kMaxJsonRetries, then falls back to the stored catalogue. With a
// limit of 3, the first three failures raise the count to 1, 2 and 3 and each start another
// attempt; the fourth resets it to 0 and gives up.
void ColoringLevelSelectSystem::OnJsonFailed() {
    if (m_loadJsonCount >= kMaxJsonRetries) {
        m_loadJsonCount = 0;
        if (m_loadingView) m_loadingView->Hide(2.0f);
        BuildFromStoredCatalogue();
        return;
    }
    if (m_loadingView) m_loadingView->SetText(kFailedLevelDataText);
    // Raised before the new attempt starts, so a failure reported from within that call already
    // meets the higher count and the retries still end.
    ++m_loadJsonCount;
    if (m_resourceLoader) m_resourceLoader->DownloadJson();
}

// Unlike a failed request, a rejected catalogue is not requested again: the retry count is cleared
// and the stored catalogue is used at once.
void ColoringLevelSelectSystem::OnJsonRejected() {
    m_loadJsonCount = 0;
    if (m_loadingView) m_loadingView->Hide(2.0f);
    BuildFromStoredCatalogue();
}

// Without a persister the version test is skipped, and OnJsonDone then returns before it touches
// the list.
void ColoringLevelSelectSystem::BuildFromStoredCatalogue() {
    // Offline, every visit ends here: a list already built from this catalogue keeps its scroll
    // position and its pictures.
    if (m_levelPersister && m_builtCatalogueVersion == m_levelPersister->CatalogueVersion()) return;
    OnJsonDone();
}

// --- the book list -----------------------------------------------------------------------------

void ColoringLevelSelectSystem::ResetColoringBooks() {
    // Does nothing when the button was never assigned or its old parent cannot be resolved from
    // the handle. The scale is set back to 1 so that nothing a book did to it carries over to the
    // next list.
    auto putBack = [](Platform::SceneObject* button, const Platform::Handle<Platform::SceneObject>& place, Platform::Vec2 at) {
        Platform::SceneObject* parent = place.Get();
        if (!button || !parent) return;
        button->SetParent(parent, false);
        button->Rect().SetAnchoredPosition(at);
        button->Rect().SetLocalScale(Platform::Vec2{1.0f, 1.0f});
    };
    // The music and home groups are also children of books by now and would be destroyed along
    // with them.
    putBack(m_buttonMusicGroup, m_buttonMusicOriginalPlace, {0.0f, 0.0f});
    putBack(m_buttonHomeGroup, m_buttonHomeOriginalPlace, {0.0f, 0.0f});
    // The gallery button rides on the first book: it must leave before that book is destroyed.
    putBack(m_buttonGallery, m_buttonGalleryOriginalPlace, m_buttonGalleryOriginalPosition);
    // The loader was handed raw book and thumbnail pointers in OnJsonDone, so it has to drop them
    // before the objects behind them are destroyed.
    if (m_resourceLoader) m_resourceLoader->ClearRegistrations();
    // The highlight may sit on a thumbnail that is about to go.
    if (m_pressIndicator) m_pressIndicator->Park();
    // Thumbnail states and the combo icon are released while the book still exists; destroying its
    // scene object is the last step for each book.
    for (ColoringBook* book : m_books) {
        for (ColoringThumb* thumb : book->GetThumbs()) thumb->ClearState();
        if (auto* combo = dynamic_cast<ColoringBookCombo*>(book)) combo->UnloadIcon();
        book->Reset();
        book->GetSceneObject().Destroy();
    }
    // The pointers are dangling or about to be after the loop. Until the list is rebuilt,
    // FindBookIndex gives -1 and the Assign methods turn textures away.
    m_books.clear();
    if (m_levelSelectContent) {
        Platform::ElementRect& rt = m_levelSelectContent->Rect();
        rt.SetAnchoredPosition({rt.AnchoredPosition().x, -135.0f});
    }
}

// Lays the books out row by row, with y as the top of the current row, growing downwards. With two
// columns and heights 300, 280 and 320, the first row starts at -10 and its tallest book moves y
// to -10 - 300 - 30 = -340; the third book closes its row at -340 - 320 - 30 = -690, so the
// content becomes 690 high.
void ColoringLevelSelectSystem::InitColoringBooks() {
    if (!m_levelPersister || !m_levelSelectContent) return;
    float y = -10.0f;
    const Platform::TemplateRef& panel = m_isComboBook ? m_bookPanelCombo : m_bookPanelSingle;
    const auto& datas = m_levelPersister->GetLevelThumbData().datas;
    // A wide screen shows more books side by side instead of stretching each one.
    const int columns = ColumnsForWidth();
    m_builtColumns = columns;
    float rowHeight = 0.0f;
    for (std::size_t i = 0; i < datas.size(); ++i) {
        Platform::SceneObject* object = panel.Instantiate(m_levelSelectContent);
        ColoringBook* book = object ? object->GetComponent<ColoringBook>() : nullptr;
        // The loop stops instead of skipping, since the remaining books use the same template.
        // Books built so far stay in the list, and the object without a book view is destroyed so
        // that it does not linger in the content.
        if (!book) {
            Platform::Log::Error("level select : book template \"" + panel.name + "\" has no book view");
            if (object) object->Destroy();
            break;
        }
        // "Book0", "Book1"...: automation scripts and tests address books by their place.
        object->SetName("Book" + std::to_string(i));
        const int column = static_cast<int>(i) % columns;
        // The horizontal anchors give each book its share of the content width: column 1 of 3 runs
        // from 1/3 to 2/3. The vertical anchors keep the template's values.
        Platform::ElementRect& rt = book->Rect();
        rt.SetAnchorMin({static_cast<float>(column) / static_cast<float>(columns), rt.AnchorMin().y});
        rt.SetAnchorMax({static_cast<float>(column + 1) / static_cast<float>(columns), rt.AnchorMax().y});
        // The index passed here equals the book's position in m_books, which is what the Assign
        // methods expect. That holds because no catalogue entry is skipped.
        book->InitColoringBook(this, {0.0f, y}, datas[i], m_levelSelectContent, m_scroller, m_pressIndicator, static_cast<int>(i));
        m_books.push_back(book);
        // The height is read only after InitColoringBook has filled the book. The tallest book of
        // a row decides where the next row starts.
        rowHeight = std::max(rowHeight, book->GetHeight());
        // A row ends at its last column or at the last book, so a partly filled last row still
        // adds its height to the content.
        if (column == columns - 1 || i + 1 == datas.size()) {
            y = y - rowHeight - 30.0f;
            rowHeight = 0.0f;
        }
    }
    // y is negative after the downward layout, so its absolute value is the content height; the
    // width part stays untouched.
    Platform::ElementRect& content = m_levelSelectContent->Rect();
    content.SetSizeDelta({content.SizeDelta().x, std::fabs(y)});
    // An empty list must stop here: front() needs a book, and the unsigned "minus 1" below would
    // wrap round to a huge index. With 3 columns and 2 books that index is 1, the last book
    // actually present.
    if (m_books.empty()) return;
    // The music button sits above the right-hand end of the first row, so side by side books in a
    // wide window have it at the right edge of their area, not above the first book's corner.
    const std::size_t lastOfFirstRow = std::min(m_books.size(), static_cast<std::size_t>(columns)) - 1;
    m_books[lastOfFirstRow]->AddMusicButtonToParent(m_buttonMusicGroup);
    if (m_buttonHomeGroup) m_books.front()->AddHomeButtonToParent(m_buttonHomeGroup);
    if (m_buttonGallery) {
        m_books.front()->AddGalleryButtonToParent(m_buttonGallery);
        if (!m_isComboBook) m_buttonGallery->SetActive(false);
    }
}

// Replaces the chosen thumbnail's picture with the one saved under progress/book/thumbnail in the
// data folder. It leaves quietly when nothing is chosen, or when the book or thumbnail is not in
// the current list.
void ColoringLevelSelectSystem::RefreshSelectedThumb() {
    const int indexBook = FindBookIndex(m_selectedBook);
    if (indexBook < 0 || m_selectedThumbFileName.empty()) return;
    const int indexLevel = m_books[static_cast<std::size_t>(indexBook)]->GetThumbIndex(m_selectedThumbFileName);
    if (indexLevel < 0) return;
    const auto path = Platform::DataFolder::Join("progress/" + m_selectedBook + "/" + m_selectedThumbFileName);
    if (!path || !Platform::Files::Exists(*path)) return;   // never saved: the thumbnail stays
    const auto bytes = Platform::Files::ReadAllBytes(*path);
    std::string error;
    auto texture = bytes ? CachedImage::Decode(*bytes, error) : nullptr;
    if (!texture) {
        Platform::Log::Warning("level select : coloured thumbnail " + *path + " unreadable: " + error);
        return;
    }
    AssignLevelTexture(indexBook, indexLevel, std::move(texture));
}

// Takes over the texture. If the list has shrunk or been cleared since the index was obtained,
// nobody will show the texture, so it is destroyed explicitly here. A negative index is tested
// before the cast to an unsigned type, where -1 would become a huge number.
void ColoringLevelSelectSystem::AssignLevelTexture(int indexBook, int indexLevel, std::shared_ptr<Platform::Texture2D> texture) {
    if (indexBook >= 0 && static_cast<std::size_t>(indexBook) < m_books.size())
        m_books[static_cast<std::size_t>(indexBook)]->LoadTexture(indexLevel, std::move(texture));
    else if (texture) texture->Destroy();
}

// Follows the same ownership rule as AssignLevelTexture, for the icon of a whole book.
void ColoringLevelSelectSystem::AssignIconTexture(int indexBook, std::shared_ptr<Platform::Texture2D> texture) {
    if (indexBook >= 0 && static_cast<std::size_t>(indexBook) < m_books.size())
        m_books[static_cast<std::size_t>(indexBook)]->LoadIconTexture(std::move(texture));
    else if (texture) texture->Destroy();
}

// Gives the position in m_books, or -1 for an unknown name or an empty list. Callers must test for
// -1 before indexing, and the result is valid only until the next rebuild.
int ColoringLevelSelectSystem::FindBookIndex(const std::string& bookName) const {
    for (std::size_t i = 0; i < m_books.size(); ++i)
        if (m_books[i]->GetBookName() == bookName) return static_cast<int>(i);
    return -1;
}

// --- opening a page --------------------------------------------------------------------------

bool ColoringLevelSelectSystem::IsBusy() const {
    return m_changingScene || (m_resourceLoader && m_resourceLoader->IsPageLoading());
}

// Thumbnails and pages are paired by position: the thumbnail at index 2 opens pages[2]. This
// relies on FilterThumbData having split the same catalogue from which the books were built. Taps
// are dropped while a page is loading or a scene change is under way.
void ColoringLevelSelectSystem::ToGame(const std::string& bookName, const std::string& thumbFilename) {
    if (IsBusy()) {
        Platform::Log::Info("level select : a page is already being opened; tap ignored");
        return;
    }
    const int indexBook = FindBookIndex(bookName);
    const int indexLevel = indexBook < 0 ? -1 : m_books[static_cast<std::size_t>(indexBook)]->GetThumbIndex(thumbFilename);
    const std::vector<std::string>* pages = nullptr;
    if (m_levelPersister) {
        const auto& levels = m_levelPersister->GetLevelData();
        if (auto it = levels.find(bookName); it != levels.end()) pages = &it->second;
    }
    // An unknown book also arrives here as indexLevel -1. The negative case is tested first, so
    // the cast and the comparison with the page count only see real indices.
    if (indexLevel < 0 || !pages || static_cast<std::size_t>(indexLevel) >= pages->size()) {
        Platform::Log::Warning("level select : thumbnail \"" + thumbFilename + "\" of book \"" + bookName + "\" has no page");
        return;
    }
    const std::string& url = (*pages)[static_cast<std::size_t>(indexLevel)];
    // The page's file name comes from its address and has to pass the same name check as the
    // settings. On refusal the previous selection stays and no sound, download or scene change
    // follows.
    if (!SetSelection(bookName, ResourceNames::FileNameFromUrl(url), thumbFilename)) return;
    PlaySfx("levelselect");
    // Uses the file name just stored by SetSelection; a page that is already present opens without
    // a download.
    if (m_resourceLoader && m_resourceLoader->IsLevelExist(bookName, m_selectedLevelFileName)) {
        ChangeScene("Game");
        return;
    }
    if (!m_resourceLoader) return;
    if (m_loadingView) m_loadingView->Show();
    // The scene changes only once the image has arrived. The callback captures this object, so the
    // object has to be alive when the loader reports back. After a failure the list stays on
    // screen with a message, and the new selection is kept.
    m_resourceLoader->LoadLevelImage(bookName, url, [this](bool ok) {
        if (ok) {
            if (m_loadingView) m_loadingView->Hide();
            ChangeScene("Game");
            return;
        }
        if (m_loadingView) {
            m_loadingView->Hide(2.0f);
            m_loadingView->ShowMessage(kFailedImageText);
        }
    });
}

// The scene is looked up before anything else changes: with an unknown name no scene load would
// follow to clear m_changingScene, and IsBusy would refuse all further taps.
void ColoringLevelSelectSystem::ChangeScene(const std::string& scene) {
    Platform::SceneManager& scenes = Platform::SceneManager::Instance();
    if (scenes.BuildIndexOf(scene) < 0) {
        Platform::Log::Error("level select : no scene \"" + scene + "\" in the build list");
        return;
    }
    // Saving comes before the load request, so the state is written while this scene is still the
    // current one.
    if (m_persisters) m_persisters->SaveAll();
    // Cleared by the scene change itself (OnChangeScene runs after every load).
    m_changingScene = true;
    scenes.LoadScene(scene);
}

// --- controls ----------------------------------------------------------------------------------

void ColoringLevelSelectSystem::ToMenu() {
    PlaySfx("button");
    ChangeScene("Menu");
}

void ColoringLevelSelectSystem::ShowGallery() {
    if (m_inGameGallery) m_inGameGallery->Show(true);
}

// The background volume itself is the on/off state, with no separate flag; without a sound manager
// the music counts as off.
bool ColoringLevelSelectSystem::IsMusicOn() const { return m_sfxManager && m_sfxManager->BGMVolume() > 0.0f; }

// Switches between silence and full volume only: a volume of 0.4 becomes 0, and the next press
// gives 1, not 0.4.
void ColoringLevelSelectSystem::ToggleBGM() {
    if (m_sfxManager) m_sfxManager->SetBGMVolume(IsMusicOn() ? 0.0f : 1.0f);
    ShowMusicButtons();
}

// Shows exactly one of the two buttons when both exist. It has to run after each volume change
// made here, because the buttons do not follow the volume by themselves.
void ColoringLevelSelectSystem::ShowMusicButtons() {
    if (!m_BGMOffBtn) return;
    const bool on = IsMusicOn();
    m_BGMOffBtn->SetActive(!on);
    if (m_BGMOnBtn) m_BGMOnBtn->SetActive(on);
}

void ColoringLevelSelectSystem::OnPlaySound(std::string sound) { PlaySfx(sound); }

void ColoringLevelSelectSystem::PlaySfx(const std::string& name) {
    if (m_sfxManager) m_sfxManager->PlaySound(Tamsel::Audio::SfxData(name));
}

// Shared by the main list's scroller and the strips of combo books, since moving either one
// changes which pictures are on screen.
void ColoringLevelSelectSystem::ScrollingUpdate() {
    if (m_resourceLoader) m_resourceLoader->ScreenUpdate();
}

void ColoringLevelSelectSystem::OnResetJsonInterval() {
    if (m_levelPersister) m_levelPersister->OnResetJsonInterval();
}

// Lets the settings preselect a page; without a thumbnail setting its name is derived from the
// page's. If only the book or only the page is set, the empty name fails the check in
// SetSelection, so a warning is logged and the selection does not change.
void ColoringLevelSelectSystem::ReadSelectionSettings() {
    using Platform::Settings;
    // Empty (the defaults of settings.json): the selection screen makes the choice.
    const std::string book = Settings::GetString(kSettingBook);
    const std::string page = Settings::GetString(kSettingPage);
    if (book.empty() && page.empty()) return;
    const std::string thumbSetting = Settings::GetString(kSettingThumb);
    const std::string thumb = thumbSetting.empty() ? DefaultThumbName(page) : thumbSetting;
    if (SetSelection(book, page, thumb))
        Platform::Log::Info("level select : page \"" + page + "\" of book \"" + book + "\" chosen by the settings");
}

// All three names are checked before the first is stored, so the selection changes as a whole or
// not at all. The checks stop at the first refusal, so only that name is logged.
bool ColoringLevelSelectSystem::SetSelection(const std::string& bookName, const std::string& levelFileName,
                                             const std::string& thumbFileName) {
    if (!CheckName("book", bookName) || !CheckName("page file", levelFileName) ||
        !CheckName("thumbnail file", thumbFileName))
        return false;
    m_selectedBook = bookName;
    m_selectedLevelFileName = levelFileName;
    m_selectedThumbFileName = thumbFileName;
    return true;
}

// This and the two setters below change one part of the selection each, so between calls the parts
// may belong to different pages; SetSelection replaces them together.
void ColoringLevelSelectSystem::SelectBook(std::string bookName) {
    if (CheckName("book", bookName)) m_selectedBook = std::move(bookName);
}

void ColoringLevelSelectSystem::SelectLevelFileName(std::string levelFileName) {
    if (CheckName("page file", levelFileName)) m_selectedLevelFileName = std::move(levelFileName);
}

void ColoringLevelSelectSystem::SelectThumbFileName(std::string thumbFileName) {
    if (CheckName("thumbnail file", thumbFileName)) m_selectedThumbFileName = std::move(thumbFileName);
}

// Accepts a single path component, because the names are joined into paths such as the one in
// RefreshSelectedThumb. "cat.png" and "a..b" pass; "", "..", "a/b" and "a\b" do not. An embedded
// null character is refused too, as it would cut the name short wherever it is used as a C string.
bool ColoringLevelSelectSystem::IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

// Puts "_thumb" before the last dot: "cat.png" gives "cat_thumb.png" and "a.b.png" gives
// "a.b_thumb.png". Without a dot, or with only a leading one, it goes at the end, so "cat" gives
// "cat_thumb" and ".png" gives ".png_thumb".
std::string ColoringLevelSelectSystem::DefaultThumbName(const std::string& levelFileName) {
    const auto dot = levelFileName.rfind('.');
    if (dot == std::string::npos || dot == 0) return levelFileName + "_thumb";
    return levelFileName.substr(0, dot) + "_thumb" + levelFileName.substr(dot);
}

}  // namespace Fernlark::Coloring
