/*
 * Hands out the last composed frame as a texture or as PNG bytes through one registered renderer,
 * kept as a plain pointer that is not owned, so whoever registers it has to pass nullptr before
 * that renderer is destroyed.
 */
#include "platform/sdl/ScreenCapture.h"

#include "platform/os/Log.h"
#include "platform/sdl/Renderer.h"

#include <cstring>

namespace Platform {
namespace {
Renderer* g_renderer = nullptr;
}

void ScreenCapture::SetRenderer(Renderer* renderer) { g_renderer = renderer; }

bool ScreenCapture::Available() { return g_renderer != nullptr; }

std::shared_ptr<Texture2D> ScreenCapture::Capture() {
    if (!g_renderer) {
        Log::Warning("screen capture: no frame has been drawn");
        return nullptr;
    }
    return g_renderer->ReadFrame();
}

std::vector<std::uint8_t> ScreenCapture::CapturePng() {
    auto tex = Capture();
    if (!tex) return {};
    return tex->EncodeToPNG();
}

std::shared_ptr<Texture2D> ScreenCapture::FromTopFirstRgba(const std::uint8_t* pixels, int width, int height, int pitch) {
    if (!pixels || width <= 0 || height <= 0 || pitch < width * 4) return nullptr;
    auto tex = Texture2D::Create(width, height);
    auto& out = tex->MutablePixels32();
    for (int y = 0; y < height; ++y) {
        // Texture row y (from the bottom) is buffer row height - 1 - y (from the top).
        const std::uint8_t* src = pixels + static_cast<std::size_t>(height - 1 - y) * pitch;
        // Copied row by row because pitch may exceed width * 4: at height 3, texture row 0 takes
        // buffer row 2, and padding at the row ends is left behind.
        std::memcpy(&out[static_cast<std::size_t>(y) * width], src, static_cast<std::size_t>(width) * 4);
    }
    tex->SetName("screen capture");
    tex->Apply();
    return tex;
}

}  // namespace Platform
