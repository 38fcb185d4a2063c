#pragma once
// Pictures on their way into and out of the device cache: decoding a body (within the decoder's
// dimension cap; anything that is not a whole PNG or JPEG fails), writing a PNG atomically, and
// fitting a page to the colouring size.
#include "platform/media/Texture2D.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Fernlark::Coloring {

class CachedImage {
public:
    // The decoded picture, or nullptr with `error` set.
    static std::shared_ptr<Platform::Texture2D> Decode(const std::vector<std::uint8_t>& bytes, std::string& error);

    // The same without blocking the frame: small pictures are decoded at once, larger ones on the
    // platform's decoding thread; `done` is set when the picture (or the error) is there, which a
    // routine waits for. The record is shared with the decoding thread's hand-over, so a routine
    // that ends meanwhile leaves nothing dangling.
    struct Decoding {
        std::shared_ptr<Platform::Texture2D> texture;
        std::string error;
        bool done = false;
    };
    static void StartDecode(std::vector<std::uint8_t> bytes, const std::shared_ptr<Decoding>& result);
    // Writes the texture as PNG (atomically: a crash leaves the old file or the new one).
    static bool SavePng(const Platform::Texture2D& texture, const std::string& path);
    // A size x size copy: the picture scaled to fit (bilinear), centred, transparent around it.
    // The texture itself when it already has that size.
    static std::shared_ptr<Platform::Texture2D> FitSquare(const std::shared_ptr<Platform::Texture2D>& texture, int size);
};

}  // namespace Fernlark::Coloring
