#pragma once
// Fetches what the book selection screen shows: the catalogue, the books' icons, the pages'
// thumbnails and, when a page is opened, the page itself. Every downloaded image is re-encoded
// as PNG into "level/<book>/<file>" in the data folder and read from there on later visits, so
// the screen works offline once it has been seen online; the child's coloured thumbnail under
// "progress/<book>/<file>" takes the place of a cached thumbnail.
//
// Pictures load lazily: only the views on screen, or within a tenth of the screen around it,
// hold a texture. Each load runs in two passes: the device pass reads the cache; when that finds
// nothing (or a file that no longer decodes) the server pass fetches the address. While a load is
// under way its view has an entry in the in-flight table saying whether the result is still
// wanted; a view that scrolls away meanwhile is marked unwanted and its texture is destroyed on
// arrival, one that comes back is marked wanted again without a second load.
//
// A failed request or a body that is not an image is a failure: nothing is cached, the view
// keeps its placeholder, and a page download reports OnLoadDone(false). Images larger than the
// decoder's dimension cap and bodies past the request size cap are refused before decoding.
//
// The controller must sit on an object that stays active (its routines end with it).
#include "content/ILazyImageView.h"
#include "content/IResourceLoaderListener.h"
#include "platform/media/Texture2D.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/TypeInfo.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Fernlark::Coloring {

class ColoringLevelPersister;

class LoadResourcesController : public Platform::Component {
    FERN_COMPONENT(LoadResourcesController)
public:
    static constexpr int kPageSize = 1024;

    void InitLoadResourcesController(IResourceLoaderListener* controller, std::string jsonUrl, std::int32_t loadJsonInterval,
                                     ColoringLevelPersister* persister);

    // Starts a catalogue download unless one is under way or was delivered, there is no address,
    // or the throttle refuses it.
    void DownloadJson();
    bool IsDownloading() const { return m_isDownloading; }
    // The catalogue's address as requested (a relative setting resolved to the bundled asset).
    const std::string& JsonUrl() const { return m_jsonUrl; }
    // A catalogue address resolved for fetching (relative ones against the catalogue's folder).
    std::string ResolveAddress(const std::string& url) const;

    // Creates "level/<book>" and "progress/<book>", each when missing. False for an unsafe name.
    bool CheckBookFolder(const std::string& bookName);
    // Whether "level/<book>/<file>" exists.
    bool IsLevelExist(const std::string& bookName, const std::string& fileName) const;
    // Downloads a page into the cache (resampled to 1024 x 1024 when it has another size) and
    // reports whether it is there now.
    void LoadLevelImage(const std::string& bookName, const std::string& url, std::function<void(bool)> onLoadDone);
    bool IsPageLoading() const { return m_pageLoads > 0; }

    // Where a pass reads from: the device pass answers the file address of the coloured
    // thumbnail (when the downloaded one is cached as well) or of the cached file; the server
    // pass answers the server address when the file is not cached. Empty: nothing to load.
    std::string GetImageSource(bool loadStoredImage, const std::string& bookName, const std::string& fileName,
                               const std::string& serverUrl) const;

    // --- lazy loading ---------------------------------------------------------------------
    // Drops every registration (a rebuild of the book list); loads still under way for the old
    // views destroy their textures on arrival and touch nothing.
    void ClearRegistrations();
    // `view` is a component that implements ILazyImageView. Books and thumbnails are kept apart
    // because books are sorted and loaded first.
    void RegisterBook(Platform::Component* view);
    void RegisterThumb(Platform::Component* view);
    void FindOnScreenIcon();
    void FindOnScreenThumb();
    void InitOnScreenShown();
    // After a scroll: loads what came into view, unloads what left it.
    void ScreenUpdate();
    // The rectangle overlaps the screen grown by a tenth of its size on every side.
    static bool OnScreen(const Platform::ElementRect& rt);

    // Inspection (tests, benchmarks).
    std::size_t InFlightCount() const { return m_processToServer.size(); }
    bool IsInFlight(const Platform::Component* view) const;
    bool IsOnScreen(const Platform::Component* view) const;

private:
    struct Item {
        Platform::Handle<Platform::Component> handle;
        ILazyImageView* view = nullptr;
        bool onScreen = false;
    };
    void Register(std::vector<Item>& list, Platform::Component* view);
    Item* FindItem(std::uint64_t id);
    const Item* FindItem(std::uint64_t id) const;
    void LoadItem(Item& item, bool loadStoredImage, bool cacheBroken = false);
    void UnloadItem(Item& item);
    void OnItemLoaded(std::uint64_t id, std::uint64_t generation, bool loadStoredImage,
                      std::shared_ptr<Platform::Texture2D> texture, bool cacheBroken);
    void FindOnScreen(std::vector<Item>& list);

    Platform::Routine GetJson();
    // `onComplete(texture, cacheBroken)`: cacheBroken is set when the cached file did not decode.
    Platform::Routine LoadImageProgress(bool loadStoredImage, bool cacheBroken, std::string bookName, std::string url,
                                        std::function<void(std::shared_ptr<Platform::Texture2D>, bool)> onComplete);
    Platform::Routine GetImage(std::string bookName, std::string url, std::function<void(bool)> onLoadDone);

    std::string m_jsonUrl;
    std::int32_t m_loadJsonInterval = 0;
    bool m_isDownloading = false;
    ColoringLevelPersister* m_persister = nullptr;
    IResourceLoaderListener* m_controller = nullptr;
    std::vector<Item> m_books;
    std::vector<Item> m_thumbs;
    // View id -> whether the result of the load under way is still wanted.
    std::map<std::uint64_t, bool> m_processToServer;
    // Grows with every ClearRegistrations, so a load of an older build can tell.
    std::uint64_t m_generation = 1;
    int m_pageLoads = 0;
};

}  // namespace Fernlark::Coloring
