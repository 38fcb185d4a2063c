#pragma once
// Screen capture of the composed frame (every canvas), for routines that wait for the end of the
// frame: the frame loop registers its renderer; Capture() reads the frame back into an RGBA
// texture with (0, 0) at the bottom-left pixel. PNG through Texture2D::EncodeToPNG.
#include "platform/media/Texture2D.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class Renderer;

class ScreenCapture {
public:
    static void SetRenderer(Renderer* renderer);
    static bool Available();
    // The last composed frame; nullptr (and a warning) when there is no renderer.
    static std::shared_ptr<Texture2D> Capture();
    // PNG bytes of the frame; empty on failure.
    static std::vector<std::uint8_t> CapturePng();
    // Flips rows of a top-first RGBA buffer into a bottom-first texture.
    static std::shared_ptr<Texture2D> FromTopFirstRgba(const std::uint8_t* pixels, int width, int height, int pitch);
};

}  // namespace Platform
