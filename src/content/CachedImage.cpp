/*
 * Turns encoded bytes into textures, textures into PNG files, and pages into squares of a given
 * size. Decoding runs either directly or through the platform's queue, and both ways report
 * through the same shared Decoding record. The functions keep no state of their own between calls.
 */
#include "content/CachedImage.h"

#include "platform/media/ImageCodec.h"
#include "platform/media/ImageDecodeQueue.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"

#include <algorithm>
#include <cmath>

namespace Fernlark::Coloring {

std::shared_ptr<Platform::Texture2D> CachedImage::Decode(const std::vector<std::uint8_t>& bytes, std::string& error) {
    // The texture takes the decoded pixels over (no copy of a whole page).
    auto texture = Platform::Texture2D::Create(1, 1);
    if (!texture->LoadImage(bytes, &error)) return nullptr;
    texture->Apply();
    return texture;
}

void CachedImage::StartDecode(std::vector<std::uint8_t> bytes, const std::shared_ptr<Decoding>& result) {
    // On this path `done` is already true when the call returns, so a caller should look at it
    // before waiting.
    if (Platform::ImageDecodeQueue::DecodesAtOnce(bytes)) {
        result->texture = Decode(bytes, result->error);
        result->done = true;
        return;
    }
    // The lambda holds its own reference to the record, and sets `done` last so that whoever sees
    // it finds the texture or the error in place.
    Platform::ImageDecodeQueue::Submit(std::move(bytes), [result](std::shared_ptr<Platform::Texture2D> texture, const std::string& error) {
        result->texture = std::move(texture);
        result->error = error;
        result->done = true;
    });
}

bool CachedImage::SavePng(const Platform::Texture2D& texture, const std::string& path) {
    std::string error;
    const std::vector<std::uint8_t> png =
        Platform::ImageCodec::EncodePng(texture.Width(), texture.Height(), texture.Pixels32(), &error);
    if (png.empty()) {
        Platform::Log::Warning("levels load : could not encode " + path + ": " + error);
        return false;
    }
    return Platform::Files::WriteAllBytes(path, png);
}

std::shared_ptr<Platform::Texture2D> CachedImage::FitSquare(const std::shared_ptr<Platform::Texture2D>& texture, int size) {
    if (!texture || (texture->Width() == size && texture->Height() == size)) return texture;
    const int w = texture->Width();
    const int h = texture->Height();
    auto out = Platform::Texture2D::Create(size, size);
    // A picture without pixels gives the blank square, which also avoids dividing by zero below.
    if (w <= 0 || h <= 0) return out;
    // The longer side fills the square. A 200 x 100 picture in size 400 gets scale 2, becomes 400
    // x 200 and starts at y0 = 100, so rows 100 to 299 are painted.
    const float scale = static_cast<float>(size) / static_cast<float>(std::max(w, h));
    const float fitW = static_cast<float>(w) * scale;
    const float fitH = static_cast<float>(h) * scale;
    const float x0 = (static_cast<float>(size) - fitW) * 0.5f;
    const float y0 = (static_cast<float>(size) - fitH) * 0.5f;
    std::vector<Platform::Color32>& pixels = out->MutablePixels32();
    for (int y = 0; y < size; ++y) {
        // Sampling uses the pixel's centre, hence the half: row 99 gives a negative v and is
        // skipped, row 100 gives 0.0025.
        const float v = (static_cast<float>(y) + 0.5f - y0) / fitH;
        if (v < 0.0f || v > 1.0f) continue;
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f - x0) / fitW;
            if (u < 0.0f || u > 1.0f) continue;
            const Platform::Color c = texture->GetPixelBilinear(u, v);
            auto byte = [](float f) { return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)] =
                Platform::Color32{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
        }
    }
    out->Apply();
    return out;
}

}  // namespace Fernlark::Coloring
