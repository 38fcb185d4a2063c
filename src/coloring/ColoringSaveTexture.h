#pragma once
// Page pictures on disk, under the persistent data folder: the coloured page (PNG, the whole
// 1024 x 1024 texture), its 280 x 280 thumbnail, the blank pages and book thumbnails. Folder
// names end with "/"; a file's path is the data folder joined with folder name + file name, and
// a name that would leave the data folder is refused. Every write goes to a temporary file that
// is renamed over the old one, so a crash during a save keeps the previous page.
// Failures are logged and reported by the return value; nothing here throws.
#include "platform/media/Texture2D.h"

#include <memory>
#include <optional>
#include <string>

namespace Fernlark::Coloring {

class ColoringSaveTexture {
public:
    // Encodes the whole texture as PNG and writes it, replacing any file there. The folder is
    // created when it is missing. False (and a log line) when encoding or writing failed.
    bool SaveTextureToFile(const Platform::Texture2D& texture, const std::string& folderName,
                           const std::string& fileName) const;
    // Saves a bilinear copy of targetWidth x targetHeight (see ScaleTexture).
    bool SaveTextureToFile(const Platform::Texture2D& texture, const std::string& folderName,
                           const std::string& fileName, int targetWidth, int targetHeight) const;
    // The page and its thumbnail (twice Constants::ThumbnailSize square) in "progress/<book>/",
    // encoded side by side on two threads. True when both were written.
    bool SavePageAndThumbnail(const Platform::Texture2D& page, const std::string& bookName, const std::string& fileName,
                              const std::string& thumbFileName) const;

    // A new texture with the picture of the file (PNG or JPEG) at the picture's own size (height
    // and width name the size the caller expects; the decoded picture's own size wins, as it
    // would replace a texture made at that size). Null, with a log line, when the file is
    // missing, cannot be read or does not decode.
    std::shared_ptr<Platform::Texture2D> LoadTexture(const std::string& folderName, const std::string& fileName,
                                                     int height, int width) const;
    // A saved page: null, with a log line, unless the file decodes to exactly
    // Constants::ImageSize square (the caller then opens the blank page).
    std::shared_ptr<Platform::Texture2D> LoadPage(const std::string& folderName, const std::string& fileName) const;

    bool IsExist(const std::string& folderName, const std::string& fileName) const;

    // Copies every pixel of `source` into `target` at the same (x, y). Only the part that fits
    // into `target` is copied (it is meant to be at least as large).
    static void CopyTexture(const Platform::Texture2D& source, Platform::Texture2D& target);
    // Scaled copy: target pixel (column, row) samples the source bilinearly, with clamped edges,
    // at the normalised point (column / targetWidth, row / targetHeight), so the bottom-left pixel
    // is the source's (0, 0).
    static Platform::Texture2D ScaleTexture(const Platform::Texture2D& source, int targetWidth, int targetHeight);

    // "progress/<book>/", the folder of a book's coloured pages and thumbnails.
    static std::string ProgressFolder(const std::string& bookName);

private:
    static std::optional<std::string> PathOf(const std::string& folderName, const std::string& fileName);
};

}  // namespace Fernlark::Coloring
