#pragma once
// The colouring game's fixed numbers and names.
namespace Fernlark::Coloring {

class Constants {
public:
    // Shows the pinch debug markers of the colouring page.
    static constexpr bool IsDebugMode = false;
    // Side of a page texture in pixels.
    static constexpr int ImageSize = 1024;
    // Thumbnail side in pixels when shown in the level selection; saved thumbnails are twice this.
    static constexpr int ThumbnailSize = 140;
    // The button sound's name.
    static constexpr const char* SfxButton = "button";
    // The colouring scene's name.
    static constexpr const char* SceneGame = "Game";
    // The file of the colouring settings in the data folder.
    static constexpr const char* FilenameDataGame = "coloring.txt";
};

}  // namespace Fernlark::Coloring
