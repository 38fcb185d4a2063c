#pragma once
// A view whose picture the download controller loads only while it is on screen: a book's icon
// or a page's thumbnail. The view owns a texture it is handed and gives it back (destroys it)
// when it is told to release it.
#include "platform/media/Texture2D.h"
#include "platform/scene/ElementRect.h"

#include <memory>
#include <string>

namespace Fernlark::Coloring {

class ILazyImageView {
public:
    virtual ~ILazyImageView() = default;
    // The book whose cache folder holds the picture.
    virtual const std::string& LazyBookName() const = 0;
    // The picture's address as the catalogue lists it.
    virtual const std::string& LazyImageUrl() const = 0;
    // The rectangle tested against the screen.
    virtual const Platform::ElementRect& LazyRect() const = 0;
    // Shows the texture; the view owns it from now on.
    virtual void LazyShowTexture(std::shared_ptr<Platform::Texture2D> texture) = 0;
    // Destroys the texture shown (if the view holds one) and shows the placeholder again.
    virtual void LazyReleaseTexture() = 0;
    // Whether the view is within the screen and its margin; a view far off screen may stop
    // drawing itself (the screen then costs nothing for it, however long the list is).
    virtual void LazySetOnScreen(bool onScreen) { (void)onScreen; }
};

}  // namespace Fernlark::Coloring
