/*
 * Downloads the book catalogue, and loads and unloads pictures as their views enter and leave the
 * screen. Views are registered, sorted by FindOnScreenIcon and FindOnScreenThumb, given their
 * first pictures by InitOnScreenShown and then followed by ScreenUpdate. A picture is looked for
 * on the device first and fetched from the server if that fails; OnItemLoaded joins the two
 * passes. Loads run as routines that outlast the call that started them, so m_processToServer and
 * m_generation decide whether a result is still wanted when it arrives.
 */
#include "content/LoadResourcesController.h"

#include "content/CachedImage.h"
#include "content/ColoringLevelPersister.h"
#include "content/ResourceAddress.h"
#include "content/ResourceNames.h"
#include "platform/net/FileUri.h"
#include "platform/net/WebRequest.h"
#include "platform/os/DataFolder.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/scene/FieldTable.h"
#include <algorithm>
#include <utility>

namespace Fernlark::Coloring {

namespace {
using Platform::WebRequest;
using Platform::WebRequestResult;

// "level/<book>/<file>" (or "progress/...") in the data folder; empty for an unsafe name.
std::string CachePath(const char* folder, const std::string& bookName, const std::string& fileName) {
    // The book name must pass the check in every case, while an empty file name is allowed and
    // gives the book's folder: ("level", "demo", "") becomes "level/demo" inside the data folder.
    // Callers must test for an empty result before using it as a path.
    if (!ResourceNames::CheckName(bookName) || (!fileName.empty() && !ResourceNames::CheckName(fileName))) return {};
    std::string relative = std::string(folder) + "/" + bookName;
    if (!fileName.empty()) relative += "/" + fileName;
    return Platform::DataFolder::Join(relative).value_or(std::string());
}

// Waits for a decode. The predicate holds a plain pointer: the record is kept alive by the routine's
// own shared pointer, and a predicate that owned a share of it was released too early by GCC 12's
// coroutine code (a use after free under AddressSanitizer).
Platform::WaitUntil UntilDecoded(const CachedImage::Decoding* decoding) {
    return Platform::WaitUntil{[decoding] { return decoding->done; }};
}

// Results other than these two are not treated as failures here, so GetImage passes such a reply
// to the decoder, which decides whether it holds a picture.
bool IsRequestFailure(WebRequestResult result) {
    return result == WebRequestResult::ConnectionError || result == WebRequestResult::ProtocolError;
}
}  // namespace

// Configured by the level selection system at start, not by scene fields.
void LoadResourcesController::Describe(Platform::TypeBuilder<LoadResourcesController>&) {}

void LoadResourcesController::InitLoadResourcesController(IResourceLoaderListener* controller, std::string jsonUrl,
                                                          std::int32_t loadJsonInterval, ColoringLevelPersister* persister) {
    m_controller = controller;
    // The resolved address is also the base for the picture addresses in ResolveAddress. If it
    // comes out empty, DownloadJson logs that and sends nothing.
    m_jsonUrl = ResourceAddress::CatalogueAddress(jsonUrl);
    if (!jsonUrl.empty() && m_jsonUrl.empty())
        Platform::Log::Warning("levels load : catalogue \"" + jsonUrl + "\" is not among the app's assets");
    m_loadJsonInterval = loadJsonInterval;
    m_persister = persister;
}

std::string LoadResourcesController::ResolveAddress(const std::string& url) const {
    return ResourceAddress::Resolve(m_jsonUrl, url);
}

// --- catalogue ------------------------------------------------------------------------------

void LoadResourcesController::DownloadJson() {
    // One catalogue request at a time: GetJson sets this flag when it starts, and a call made
    // meanwhile is dropped, not queued.
    if (m_isDownloading) {
        Platform::Log::Info("levels load : try to load json, but still downloading last request");
        return;
    }
    if (m_jsonUrl.empty()) {
        Platform::Log::Info("levels load : empty json url");
        return;
    }
    // Without a persister there is nowhere to put a catalogue, so that case is turned away here
    // together with a request that comes too early.
    if (!m_persister || !m_persister->IsIntervalValid(m_loadJsonInterval)) {
        Platform::Log::Info("levels load : try to load json, but interval too short");
        return;
    }
    // Told before the routine starts, so that the listener hears of the start ahead of any
    // outcome, even if the routine gets one at once.
    if (m_controller) m_controller->OnJsonStarted();
    StartRoutine(GetJson());
}

Platform::Routine LoadResourcesController::GetJson() {
    m_isDownloading = true;
    WebRequest request = WebRequest::Get(m_jsonUrl);
    // An address that may not be fetched is never sent. The request then stays not done, which is
    // how the next line recognises the refusal and takes the failure path.
    if (ResourceAddress::IsFetchable(m_jsonUrl)) co_await request.SendWebRequest();
    const bool refused = !request.IsDone();
    if (refused || IsRequestFailure(request.Result())) {
        // The error is copied out before Dispose, because it is logged after the request has been
        // released.
        const std::string error = refused ? "address not allowed: " + m_jsonUrl : request.Error();
        request.Dispose();
        Platform::Log::Warning("levels load : Json Load Failed" + error);
        // Cleared before the listener is called, so that a DownloadJson made from inside
        // OnJsonFailed is not turned away as still downloading.
        m_isDownloading = false;
        if (m_persister) m_persister->ClearLastTimeLoad();
        if (m_controller) m_controller->OnJsonFailed();
        co_await Platform::WaitNextFrame{};
        co_return;
    }
    const std::string text = request.Text();
    request.Dispose();
    // The persister judges the text. A missing persister ends in the same branch as a rejected
    // text, so the listener hears OnJsonRejected and not OnJsonFailed.
    if (m_persister && m_persister->SetDownloadedJson(text)) {
        if (m_controller) m_controller->OnJsonDone();
    } else {
        m_isDownloading = false;
        if (m_controller) m_controller->OnJsonRejected();
    }
}

// --- cache ----------------------------------------------------------------------------------

bool LoadResourcesController::CheckBookFolder(const std::string& bookName) {
    const std::string level = CachePath("level", bookName, {});
    const std::string progress = CachePath("progress", bookName, {});
    if (level.empty() || progress.empty()) {
        Platform::Log::Warning("levels load : no folders for book \"" + ResourceNames::Printable(bookName) + "\"");
        return false;
    }
    bool ok = true;
    // CreateFolder stands before "&& ok" so that the second folder is still attempted when the
    // first could not be made; the result is true only if both folders are there at the end.
    for (const std::string& folder : {level, progress})
        if (!Platform::Files::FolderExists(folder)) ok = Platform::Files::CreateFolder(folder) && ok;
    return ok;
}

bool LoadResourcesController::IsLevelExist(const std::string& bookName, const std::string& fileName) const {
    // A name that gives no path counts as a page that is not there.
    const std::string path = CachePath("level", bookName, fileName);
    return !path.empty() && Platform::Files::Exists(path);
}

std::string LoadResourcesController::GetImageSource(bool loadStoredImage, const std::string& bookName,
                                                    const std::string& fileName, const std::string& serverUrl) const {
    // The two modes answer opposite questions. The server mode returns the address only while the
    // file is missing from the cache, so empty means there is nothing to fetch. The device mode
    // returns a file address only when the file is cached, and prefers the copy in "progress" over
    // the one in "level". A progress file without its level file is not used. A name that gives no
    // path returns empty in both modes.
    const std::string level = CachePath("level", bookName, fileName);
    if (level.empty()) return {};
    const bool cached = Platform::Files::Exists(level);
    if (!loadStoredImage) return cached ? std::string() : serverUrl;
    if (!cached) return {};
    const std::string progress = CachePath("progress", bookName, fileName);
    return Platform::FileUri::FromPath(Platform::Files::Exists(progress) ? progress : level);
}

// --- image loads ----------------------------------------------------------------------------

Platform::Routine LoadResourcesController::LoadImageProgress(
    bool loadStoredImage, bool cacheBroken, std::string bookName, std::string url,
    std::function<void(std::shared_ptr<Platform::Texture2D>, bool)> onComplete) {
    // The strings are taken by value because the routine is suspended during requests and decodes,
    // when the caller's strings may be gone.
    const std::string fileName = ResourceNames::FileNameFromUrl(url);
    const std::string address = ResolveAddress(url);
    // The device pass tries the coloured thumbnail, then the cached download; the server pass
    // fetches what the cache lacks (or holds broken).
    std::vector<std::string> sources;
    // With both files present the list is the progress file, then the level file, so a progress
    // file that fails to decode still leaves the plain picture to show. With the level file alone,
    // the comparison keeps it from being listed twice.
    if (loadStoredImage) {
        const std::string first = GetImageSource(true, bookName, fileName, address);
        if (!first.empty()) sources.push_back(first);
        const std::string level = CachePath("level", bookName, fileName);
        if (!first.empty() && Platform::FileUri::ToPath(first) != level) sources.push_back(Platform::FileUri::FromPath(level));
    } else {
        std::string source = GetImageSource(false, bookName, fileName, address);
        // A broken file still exists, so GetImageSource reports nothing to fetch. The address is
        // put back here so that the download can replace the file; the path test keeps a refused
        // name from being fetched this way.
        if (source.empty() && cacheBroken && !CachePath("level", bookName, fileName).empty()) source = address;
        if (!source.empty() && ResourceAddress::IsFetchable(source)) sources.push_back(source);
        else if (!source.empty()) Platform::Log::Warning("levels load : address not allowed: " + ResourceNames::Printable(source));
    }
    bool broken = false;
    // Sources are tried in order until one decodes. The return inside the loop and the call after
    // it mean that onComplete runs once for each load that finishes.
    for (const std::string& source : sources) {
        WebRequest request = WebRequest::Get(source);
        co_await request.SendWebRequest();
        std::string error;
        std::shared_ptr<Platform::Texture2D> texture;
        if (request.Result() == WebRequestResult::Success) {
            // The routine shares ownership of the record and so keeps it alive across the wait,
            // while UntilDecoded looks at it through a plain pointer.
            const auto decoding = std::make_shared<CachedImage::Decoding>();
            CachedImage::StartDecode(request.Bytes(), decoding);
            request.Dispose();
            co_await UntilDecoded(decoding.get());
            texture = std::move(decoding->texture);
            error = decoding->error;
        } else {
            error = request.Error();
        }
        request.Dispose();
        if (texture) {
            // Only a download is written to the cache, where the next device pass finds it. If
            // saving fails, the picture is still shown this time.
            if (!loadStoredImage) {
                const std::string path = CachePath("level", bookName, fileName);
                if (CachedImage::SavePng(*texture, path)) Platform::Log::Info("level/" + bookName + "/" + fileName);
            }
            onComplete(std::move(texture), false);
            co_return;
        }
        if (loadStoredImage) {
            // A cached file that no longer decodes counts as missing: the server pass fetches it.
            Platform::Log::Warning("levels load : cached " + bookName + "/" + fileName + " unreadable: " + error);
            // Only a bad level file is reported as broken. A bad progress file is followed by the
            // level file, whose own result then counts.
            broken = Platform::FileUri::ToPath(source) == CachePath("level", bookName, fileName);
        } else {
            if (m_persister) m_persister->ClearLastTimeLoad();
            Platform::Log::Info("levels load : " + bookName + "/" + fileName + " not loaded: " + error);
        }
    }
    // Reached when there was no source or none gave a picture. The flag tells the server pass to
    // fetch even though a cached file exists.
    onComplete(nullptr, broken);
}

void LoadResourcesController::LoadItem(Item& item, bool loadStoredImage, bool cacheBroken) {
    // An entry in m_processToServer means a load for this view is under way, and its value says
    // whether the picture is still wanted. Scrolling a view off and back on during one load
    // therefore sets the value to false and then true without starting a second load.
    const std::uint64_t id = item.handle.Id();
    if (auto it = m_processToServer.find(id); it != m_processToServer.end()) {
        it->second = true;   // under way: wanted again
        return;
    }
    m_processToServer[id] = true;
    const std::uint64_t generation = m_generation;
    // The callback carries the id and the generation, not the item, because the lists may be
    // cleared or grow before the result arrives and a pointer into them would then dangle.
    StartRoutine(LoadImageProgress(loadStoredImage, cacheBroken, item.view->LazyBookName(), item.view->LazyImageUrl(),
                                   [this, id, generation, loadStoredImage](std::shared_ptr<Platform::Texture2D> texture, bool broken) {
                                       OnItemLoaded(id, generation, loadStoredImage, std::move(texture), broken);
                                   }));
}

void LoadResourcesController::OnItemLoaded(std::uint64_t id, std::uint64_t generation, bool loadStoredImage,
                                           std::shared_ptr<Platform::Texture2D> texture, bool cacheBroken) {
    // A load started in generation 3 that ends after ClearRegistrations has made it 4 finds no
    // item here and its texture is destroyed. Its id is left alone in the map, since the same view
    // may have been registered again with a load of its own.
    Item* item = generation == m_generation ? FindItem(id) : nullptr;
    if (!item) {
        // The view was dropped with its build of the list, or destroyed.
        if (generation == m_generation) m_processToServer.erase(id);
        if (texture) texture->Destroy();
        return;
    }
    bool wanted = true;
    if (auto it = m_processToServer.find(id); it != m_processToServer.end()) {
        wanted = it->second;
        // Removed before the server pass below is started: LoadItem would otherwise take the
        // finished device pass for a load under way and start nothing.
        m_processToServer.erase(it);
    }
    if (texture) {
        if (wanted) item->view->LazyShowTexture(std::move(texture));
        else texture->Destroy();
        return;
    }
    if (!loadStoredImage) return;   // the server had nothing either: the placeholder stays
    LoadItem(*item, false, cacheBroken);
    // An unload during the device pass still holds; a server pass that already finished
    // (nothing to fetch) has removed its entry, which must not come back.
    if (auto it = m_processToServer.find(id); it != m_processToServer.end()) it->second = wanted;
}

void LoadResourcesController::UnloadItem(Item& item) {
    // A running load is not cancelled, only marked unwanted; OnItemLoaded then destroys the
    // texture instead of showing it. With no load running, the view gives up its picture at once.
    if (auto it = m_processToServer.find(item.handle.Id()); it != m_processToServer.end()) {
        it->second = false;   // destroyed on arrival
        return;
    }
    item.view->LazyReleaseTexture();
}

// --- registrations and the on-screen sort ---------------------------------------------------

void LoadResourcesController::ClearRegistrations() {
    m_books.clear();
    m_thumbs.clear();
    m_processToServer.clear();
    // Routines already running are not stopped. The new number makes their results count as
    // outdated when they arrive.
    ++m_generation;
}

void LoadResourcesController::Register(std::vector<Item>& list, Platform::Component* view) {
    // A null view, or one that is not an ILazyImageView, is left out without a message. A new item
    // starts as off screen, so registering alone loads nothing.
    auto* lazy = dynamic_cast<ILazyImageView*>(view);
    if (!lazy) return;
    list.push_back(Item{Platform::Handle<Platform::Component>(view), lazy, false});
}

void LoadResourcesController::RegisterBook(Platform::Component* view) { Register(m_books, view); }
void LoadResourcesController::RegisterThumb(Platform::Component* view) { Register(m_thumbs, view); }

LoadResourcesController::Item* LoadResourcesController::FindItem(std::uint64_t id) {
    // Shares the const search below; casting the const away is allowed because this overload is
    // called on a non-const object.
    return const_cast<Item*>(std::as_const(*this).FindItem(id));
}

const LoadResourcesController::Item* LoadResourcesController::FindItem(std::uint64_t id) const {
    for (const std::vector<Item>* list : {&m_books, &m_thumbs})
        for (const Item& item : *list)
            if (item.handle.Id() == id) return item.handle ? &item : nullptr;
    return nullptr;
}

bool LoadResourcesController::IsInFlight(const Platform::Component* view) const {
    return view && m_processToServer.count(view->InstanceId()) > 0;
}

bool LoadResourcesController::IsOnScreen(const Platform::Component* view) const {
    const Item* item = view ? FindItem(view->InstanceId()) : nullptr;
    return item && item->onScreen;
}

bool LoadResourcesController::OnScreen(const Platform::ElementRect& rt) {
    const auto corners = rt.WorldCorners();   // bottom-left, top-left, top-right, bottom-right
    const Platform::Vec2 screen = Platform::ElementRect::ScreenSize();
    const Platform::Vec2 lowerLeft = corners[0];
    const Platform::Vec2 upperRight = corners[2];
    // A rectangle counts as on screen when it overlaps the screen widened by a tenth on each side,
    // so loading starts a little before the view is visible. On a screen 1000 wide, its left edge
    // must be below 1100 and its right edge above -100. The same holds for the height.
    return lowerLeft.x < 1.1f * screen.x && lowerLeft.y < 1.1f * screen.y && upperRight.x > -0.1f * screen.x &&
           upperRight.y > -0.1f * screen.y;
}

void LoadResourcesController::FindOnScreen(std::vector<Item>& list) {
    for (Item& item : list)
        if (item.handle) {
            // This sets the flag but loads nothing. InitOnScreenShown has to follow, because
            // ScreenUpdate reacts to changes only and would pass over a view that is already
            // marked as on screen.
            item.onScreen = OnScreen(item.view->LazyRect());
            item.view->LazySetOnScreen(item.onScreen);
        }
}

void LoadResourcesController::FindOnScreenIcon() { FindOnScreen(m_books); }
void LoadResourcesController::FindOnScreenThumb() { FindOnScreen(m_thumbs); }

void LoadResourcesController::InitOnScreenShown() {
    for (std::vector<Item>* list : {&m_books, &m_thumbs})
        for (std::size_t i = 0; i < list->size(); ++i) {
            Item& item = (*list)[i];
            if (item.handle && item.onScreen) LoadItem(item, true);
        }
}

void LoadResourcesController::ScreenUpdate() {
    // Books first, then thumbnails; within each, what left the screen before what came on.
    for (std::vector<Item>* list : {&m_books, &m_thumbs}) {
        // Ids are gathered first and looked up again below, so that showing, hiding or loading one
        // view cannot leave this method with a pointer to an item that has gone.
        std::vector<std::uint64_t> leaving;
        std::vector<std::uint64_t> coming;
        for (Item& item : *list) {
            if (!item.handle) continue;
            const bool now = OnScreen(item.view->LazyRect());
            if (item.onScreen && !now) leaving.push_back(item.handle.Id());
            if (!item.onScreen && now) coming.push_back(item.handle.Id());
        }
        for (const std::uint64_t id : leaving)
            if (Item* item = FindItem(id)) {
                // The flag changes together with the action, so each crossing of the margin
                // unloads or loads once, not on every update.
                item->onScreen = false;
                item->view->LazySetOnScreen(false);
                UnloadItem(*item);
            }
        for (const std::uint64_t id : coming)
            if (Item* item = FindItem(id)) {
                item->onScreen = true;
                item->view->LazySetOnScreen(true);
                LoadItem(*item, true);
            }
    }
}

// --- pages ----------------------------------------------------------------------------------

void LoadResourcesController::LoadLevelImage(const std::string& bookName, const std::string& url,
                                             std::function<void(bool)> onLoadDone) {
    StartRoutine(GetImage(bookName, url, std::move(onLoadDone)));
}

Platform::Routine LoadResourcesController::GetImage(std::string bookName, std::string url, std::function<void(bool)> onLoadDone) {
    // Counts page downloads from start to finish, including the waits, so it stays above zero
    // while one is under way.
    ++m_pageLoads;
    const std::string fileName = ResourceNames::FileNameFromUrl(url);
    // Empty when the page is already cached or a name was refused. The last branch below tells the
    // two apart by testing the path: a cached page counts as success without a request, a refused
    // name as failure.
    const std::string address = GetImageSource(false, bookName, fileName, ResolveAddress(url));
    const std::string path = CachePath("level", bookName, fileName);
    bool saved = false;
    if (!address.empty() && ResourceAddress::IsFetchable(address)) {
        WebRequest request = WebRequest::Get(address);
        co_await request.SendWebRequest();
        std::string error;
        std::shared_ptr<Platform::Texture2D> texture;
        if (IsRequestFailure(request.Result())) {
            Platform::Log::Warning("levels load server : Load Img Failed " + request.Error());
            if (m_persister) m_persister->ClearLastTimeLoad();
        } else {
            const auto decoding = std::make_shared<CachedImage::Decoding>();
            CachedImage::StartDecode(request.Bytes(), decoding);
            request.Dispose();
            co_await UntilDecoded(decoding.get());
            texture = std::move(decoding->texture);
            if (!texture)
                Platform::Log::Warning("levels load : page " + bookName + "/" + fileName + " is not a picture: " + decoding->error);
        }
        request.Dispose();
        if (texture) {
            // Pages are stored as squares of kPageSize, so a picture of another size is resampled
            // before it is saved.
            if (texture->Width() != kPageSize || texture->Height() != kPageSize) {
                Platform::Log::Info("levels load : page " + bookName + "/" + fileName + " resampled from " +
                                    std::to_string(texture->Width()) + "x" + std::to_string(texture->Height()));
                texture = CachedImage::FitSquare(texture, kPageSize);
            }
            saved = CachedImage::SavePng(*texture, path);
            // The page is wanted only as a file here, so the texture is released whether or not
            // the save worked.
            texture->Destroy();
        }
    } else if (!address.empty()) {
        Platform::Log::Warning("levels load : address not allowed: " + ResourceNames::Printable(address));
    } else if (!path.empty() && Platform::Files::Exists(path)) {
        saved = true;   // already cached
    }
    // Lowered before the callback runs, so that code called from onLoadDone no longer counts this
    // load as under way.
    --m_pageLoads;
    if (!saved) Platform::Log::Warning("levels load level img from server failed");
    if (onLoadDone) onLoadDone(saved);
}

}  // namespace Fernlark::Coloring
