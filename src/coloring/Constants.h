#pragma once
// The colouring game's fixed numbers and names.
namespace Fernlark::Coloring {

class Constants {
public:
    // Side of a page texture in pixels.
    static constexpr int ImageSize = 1024;
    // Thumbnail side in pixels when shown in the level selection; saved thumbnails are twice this.
    static constexpr int ThumbnailSize = 140;
};

}  // namespace Fernlark::Coloring
