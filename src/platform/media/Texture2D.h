#pragma once
// A CPU-side RGBA texture, 8 bits per channel, (0, 0) at the bottom-left pixel, y up.
// The CPU copy is authoritative: reads see writes at once; Apply() publishes the pixels for
// display (the renderer re-uploads a texture whose version changed). Apply(rect) publishes only
// a changed rectangle, so the renderer uploads just that part (a fill on a 1024 x 1024 page). Textures are shared by
// sprites, images and caches, so they live in shared_ptr; Destroy() frees the pixels at once and
// everything still pointing at the texture then sees IsDestroyed() and draws nothing.
#include "platform/media/ImageCodec.h"
#include "platform/os/Types.h"

#include <cstdint>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

enum class TextureFormat { RGBA32, RGB24 };
enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture2D {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    static std::shared_ptr<Texture2D> Create(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    // A copy is a different texture: it gets its own Id (the renderer caches uploads by Id).
    Texture2D(const Texture2D& other);
    Texture2D& operator=(const Texture2D& other);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    TextureFormat Format() const { return m_format; }
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    FilterMode Filter() const { return m_filter; }
    void SetFilter(FilterMode f) { m_filter = f; }
    WrapMode Wrap() const { return m_wrap; }
    void SetWrap(WrapMode w) { m_wrap = w; }

    // Float access: read = byte / 255; write = round(clamp01(f) * 255).
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    Color32 GetPixel32(int x, int y) const;
    void SetPixel32(int x, int y, Color32 c);
    std::vector<Color> GetPixels() const;
    void SetPixels(const std::vector<Color>& pixels);   // size must equal width * height
    // Rows bottom-first, width * height entries. RGB24 textures keep alpha at 255.
    const std::vector<Color32>& Pixels32() const { return m_pixels; }
    std::vector<Color32>& MutablePixels32() { return m_pixels; }
    void SetPixels32(const std::vector<Color32>& pixels);

    // Bilinear sample at normalised (u, v), texel centres at (i + 0.5) / size, honouring the wrap mode.
    Color GetPixelBilinear(float u, float v) const;

    // Replaces size and content with the decoded PNG or JPEG (format sniffed from the bytes).
    // On failure returns false and leaves the texture unchanged.
    // The one-argument form logs the reason as a warning; the other hands it to the caller.
    bool LoadImage(const std::vector<std::uint8_t>& bytes);
    bool LoadImage(const std::vector<std::uint8_t>& bytes, std::string* error);
    // Takes size and pixels of a decoded picture (ImageCodec::Decode on any thread); false and
    // unchanged when destroyed or when the pixel count does not match the size.
    bool SetDecoded(DecodedImage&& image);
    // Empty when the texture is destroyed or empty, or encoding failed (logged).
    std::vector<std::uint8_t> EncodeToPNG() const;

    // Changes the size; the content becomes transparent black.
    void Reinitialize(int width, int height);
    void CopyFrom(const Texture2D& other);   // size, pixels; filter and wrap stay

    // Publish for display. Version() grows on each call; the renderer compares it.
    void Apply();
    // Publish a change that lies inside `changed` (pixels, bottom-left origin; clipped to the
    // texture). The renderer then uploads only that rectangle. Changes of size or of the whole
    // content (LoadImage, Reinitialize, CopyFrom, assignment) always publish the whole texture.
    void Apply(const RectInt& changed);
    std::uint64_t Version() const { return m_version; }
    // What changed after `version`: the union of the rectangles applied since, empty when
    // nothing did, or nullopt when the whole texture must be uploaded again (a full Apply, a
    // version older than the kept history, or a size change).
    std::optional<RectInt> ChangedSince(std::uint64_t version) const;
    std::uint64_t Id() const { return m_id; }

    void Destroy();
    bool IsDestroyed() const { return m_destroyed; }

private:
    int m_width = 0;
    int m_height = 0;
    TextureFormat m_format = TextureFormat::RGBA32;
    FilterMode m_filter = FilterMode::Bilinear;
    WrapMode m_wrap = WrapMode::Clamp;
    std::vector<Color32> m_pixels;
    std::string m_name;
    std::uint64_t m_version = 1;
    // Versions up to this one need a whole upload; later ones changed only m_partial's rects.
    std::uint64_t m_fullVersion = 1;
    bool m_wholeChanged = false;   // content replaced since the last Apply: the next is whole
    static constexpr std::size_t kPartialHistory = 8;
    struct PartialChange {
        std::uint64_t version = 0;
        RectInt rect;
    };
    std::array<PartialChange, kPartialHistory> m_partial{};   // ring, by version
    std::uint64_t m_id = 0;
    bool m_destroyed = false;
};

}  // namespace Platform
