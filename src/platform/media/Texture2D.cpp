/*
 * Keeps a picture as a flat array of 8-bit pixels and gives reads, writes, bilinear sampling,
 * decoding and PNG encoding over it. Changing pixels does not move the version; Apply does, and
 * ChangedSince turns the versions since a given one into a rectangle or a request for a whole
 * upload. Loading, resizing and CopyFrom raise m_wholeChanged, so the next Apply is whole even
 * when it is handed a rectangle. Pixels have an alpha in either format, so the setters and loaders
 * force it to 255 for RGB24.
 */
#include "platform/media/Texture2D.h"

#include "platform/media/ImageCodec.h"
#include "platform/os/Log.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Platform {
namespace {

// Atomic, so textures built on different threads still get distinct Ids. Counting starts at 1,
// which leaves 0, the member's default, unused.
std::atomic<std::uint64_t> g_nextId{1};

// Float to byte: round(clamp01(f) * 255), halves away from zero, so 0.1 -> 26, 0.4 -> 102,
// 0.5 -> 128. NaN counts as 0.
std::uint8_t ToByte(float f) {
    // Negated because comparisons with NaN are false: `f <= 0.0f` would let NaN through to lround.
    if (!(f > 0.0f)) return 0;
    if (f >= 1.0f) return 255;
    return static_cast<std::uint8_t>(std::lround(f * 255.0f));
}

float ToFloat(std::uint8_t b) { return static_cast<float>(b) / 255.0f; }

Color ToColor(Color32 c) { return {ToFloat(c.r), ToFloat(c.g), ToFloat(c.b), ToFloat(c.a)}; }

// Needs size > 0. The remainder takes the sign of i, hence the correction: with size 4 in repeat
// mode, -1 gives -1 and then 3, while 5 gives 1. Clamp mode gives 0 and 3 for the same two.
int WrapIndex(int i, int size, WrapMode mode) {
    if (mode == WrapMode::Repeat) {
        const int m = i % size;
        return m < 0 ? m + size : m;
    }
    return std::clamp(i, 0, size - 1);
}

}  // namespace

// A negative size counts as 0 and gives an empty texture. RGB24 starts opaque black, RGBA32
// transparent black.
Texture2D::Texture2D(int width, int height, TextureFormat format)
    : m_width(std::max(0, width)), m_height(std::max(0, height)), m_format(format), m_id(g_nextId++) {
    // Both factors are widened before the product: 50000 x 50000 would overflow a 32-bit int.
    m_pixels.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height),
                    Color32{0, 0, 0, static_cast<std::uint8_t>(format == TextureFormat::RGB24 ? 255 : 0)});
}

// The version fields and the partial history are left out on purpose of the list, so the copy
// starts at version 1 with the header's defaults. As no move constructor is declared, moving a
// texture also lands here and takes a new Id.
Texture2D::Texture2D(const Texture2D& other)
    : m_width(other.m_width),
      m_height(other.m_height),
      m_format(other.m_format),
      m_filter(other.m_filter),
      m_wrap(other.m_wrap),
      m_pixels(other.m_pixels),
      m_name(other.m_name),
      m_id(g_nextId++),
      m_destroyed(other.m_destroyed) {}

Texture2D& Texture2D::operator=(const Texture2D& other) {
    if (&other == this) return *this;
    m_width = other.m_width;
    m_height = other.m_height;
    m_format = other.m_format;
    m_filter = other.m_filter;
    m_wrap = other.m_wrap;
    m_pixels = other.m_pixels;
    m_name = other.m_name;
    m_destroyed = other.m_destroyed;
    // Old entries may stay in m_partial: the full version set here makes ChangedSince answer
    // nullopt for every earlier version.
    Apply();   // same Id, new content
    return *this;
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, TextureFormat format) {
    return std::make_shared<Texture2D>(width, height, format);
}

// Reads outside the texture follow the wrap mode (clamped to the edge or repeated); writes
// outside it are ignored.
Color32 Texture2D::GetPixel32(int x, int y) const {
    // WrapIndex would divide by zero in repeat mode, and clamp to an inverted range otherwise.
    if (m_width <= 0 || m_height <= 0) return Color32{};
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        x = WrapIndex(x, m_width, m_wrap);
        y = WrapIndex(y, m_height, m_wrap);
    }
    // Rows follow one another from the bottom: at width 4, pixel (1, 2) is entry 2 * 4 + 1 = 9.
    return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
    // With a width or height of 0 this rejects every position, so empty and destroyed textures
    // need no test of their own.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    if (m_format == TextureFormat::RGB24) c.a = 255;
    m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)] = c;
}

Color Texture2D::GetPixel(int x, int y) const { return ToColor(GetPixel32(x, y)); }

void Texture2D::SetPixel(int x, int y, const Color& c) { SetPixel32(x, y, Color32{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}); }

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    out.reserve(m_pixels.size());
    for (const Color32 c : m_pixels) out.push_back(ToColor(c));
    return out;
}

void Texture2D::SetPixels(const std::vector<Color>& pixels) {
    if (pixels.size() != m_pixels.size()) {
        Log::Warning("Texture2D::SetPixels: " + std::to_string(pixels.size()) + " colours for a " + std::to_string(m_width) +
                     " x " + std::to_string(m_height) + " texture; ignored");
        return;
    }
    const bool opaque = m_format == TextureFormat::RGB24;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const Color& c = pixels[i];
        m_pixels[i] = Color32{ToByte(c.r), ToByte(c.g), ToByte(c.b), opaque ? std::uint8_t{255} : ToByte(c.a)};
    }
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != m_pixels.size()) {
        Log::Warning("Texture2D::SetPixels32: " + std::to_string(pixels.size()) + " pixels for a " + std::to_string(m_width) +
                     " x " + std::to_string(m_height) + " texture; ignored");
        return;
    }
    m_pixels = pixels;
    if (m_format == TextureFormat::RGB24)
        for (auto& p : m_pixels) p.a = 255;
}

// Texel i covers [i, i + 1) / size with its centre at (i + 0.5) / size: (u, v) = (0, 0) reads the
// bottom-left texel alone (clamped), u = 0.5 on an even width blends the two middle columns.
Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (m_width <= 0 || m_height <= 0) return Color::Clear();
    // NaN passes through std::clamp and must not reach the integer cast; infinity minus its floor
    // is NaN and would spoil the weights.
    if (!std::isfinite(u)) u = 0.0f;
    if (!std::isfinite(v)) v = 0.0f;
    // At width 4, u = 0.5 gives fx = 1.5: columns 1 and 2, weight 0.5 each. u = 0 gives -0.5:
    // columns -1 and 0, which are both column 0 when clamped but columns 3 and 0 when repeated.
    const float fx = u * static_cast<float>(m_width) - 0.5f;
    const float fy = v * static_cast<float>(m_height) - 0.5f;
    const float x0f = std::floor(fx), y0f = std::floor(fy);
    const float tx = fx - x0f, ty = fy - y0f;
    // Far outside the texture the integer maths must not overflow: clamp mode moves the origin to
    // just outside the edge (same result), repeat mode reduces it modulo the size.
    long long x0 = static_cast<long long>(std::clamp(x0f, -2.0e9f, 2.0e9f));
    long long y0 = static_cast<long long>(std::clamp(y0f, -2.0e9f, 2.0e9f));
    if (m_wrap == WrapMode::Repeat) {
        // The remainder may stay negative, and the neighbour at + 1 may equal the size; GetPixel32
        // wraps both.
        x0 %= m_width;
        y0 %= m_height;
    } else {
        // At either limit both columns read the same edge texel, so the weight no longer matters:
        // at width 4, columns 4 and 5 both read column 3.
        x0 = std::clamp<long long>(x0, -1, m_width);
        y0 = std::clamp<long long>(y0, -1, m_height);
    }
    const int xi = static_cast<int>(x0), yi = static_cast<int>(y0);
    const Color c00 = ToColor(GetPixel32(xi, yi));
    const Color c10 = ToColor(GetPixel32(xi + 1, yi));
    const Color c01 = ToColor(GetPixel32(xi, yi + 1));
    const Color c11 = ToColor(GetPixel32(xi + 1, yi + 1));
    Color out;
    for (int k = 0; k < 4; ++k) {
        const float bottom = c00[k] + (c10[k] - c00[k]) * tx;
        const float top = c01[k] + (c11[k] - c01[k]) * tx;
        out[k] = bottom + (top - bottom) * ty;
    }
    return out;
}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& bytes) {
    std::string error;
    if (LoadImage(bytes, &error)) return true;
    Log::Warning("image not loaded" + (m_name.empty() ? std::string() : " into \"" + m_name + "\"") + ": " + error);
    return false;
}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& bytes, std::string* error) {
    if (m_destroyed) {
        if (error) *error = "the texture was destroyed";
        return false;
    }
    // Decoding goes into a local image, so a failure midway has not touched any member.
    DecodedImage image;
    if (!ImageCodec::Decode(bytes, image, error)) return false;
    return SetDecoded(std::move(image));
}

bool Texture2D::SetDecoded(DecodedImage&& image) {
    // Tested before any member changes, and the signs before the casts, since a negative size
    // would turn into a huge unsigned one.
    if (m_destroyed || image.width < 0 || image.height < 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        return false;
    m_width = image.width;
    m_height = image.height;
    m_pixels = std::move(image.pixels);
    if (m_format == TextureFormat::RGB24)
        for (auto& p : m_pixels) p.a = 255;
    // Version() does not move here; the caller still has to Apply.
    m_wholeChanged = true;
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    // Having no pixels is not an encoding failure, so it returns without the warning below.
    if (m_destroyed || m_width <= 0 || m_height <= 0) return {};
    std::string error;
    auto bytes = m_format == TextureFormat::RGB24 ? ImageCodec::EncodePngRgb(m_width, m_height, m_pixels, &error)
                                                  : ImageCodec::EncodePng(m_width, m_height, m_pixels, &error);
    if (bytes.empty()) Log::Warning("Texture2D::EncodeToPNG: " + error);
    return bytes;
}

void Texture2D::Reinitialize(int width, int height) {
    if (m_destroyed) return;
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    m_pixels.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height),
                    Color32{0, 0, 0, static_cast<std::uint8_t>(m_format == TextureFormat::RGB24 ? 255 : 0)});
    m_wholeChanged = true;
}

// Format, name and Id stay as well, so copying RGBA32 pixels into an RGB24 texture loses their
// alpha.
void Texture2D::CopyFrom(const Texture2D& other) {
    if (m_destroyed || &other == this) return;
    m_width = other.m_width;
    m_height = other.m_height;
    m_pixels = other.m_pixels;
    if (m_format == TextureFormat::RGB24)
        for (auto& p : m_pixels) p.a = 255;
    m_wholeChanged = true;
}

void Texture2D::Apply() {
    ++m_version;
    m_fullVersion = m_version;
    m_wholeChanged = false;
}

void Texture2D::Apply(const RectInt& changed) {
    // A rectangle cannot describe replaced content or a new size, so it is dropped for a whole
    // publish.
    if (m_wholeChanged) {
        Apply();
        return;
    }
    ++m_version;
    // Version 10 goes to slot 10 % 8 = 2, over the entry of version 2. The version is stored too,
    // so a reader can tell whose entry it finds.
    m_partial[m_version % kPartialHistory] = PartialChange{m_version, RectInt::ClipTo(changed, m_width, m_height)};
}

// With m_version 14 and m_fullVersion 5, asking since 11 unites versions 12, 13 and 14 from slots
// 4, 5 and 6. Asking since 5 reaches 9 versions back, more than the 8 kept, and gives nullopt.
std::optional<RectInt> Texture2D::ChangedSince(std::uint64_t version) const {
    if (version >= m_version) return RectInt{};
    if (version < m_fullVersion || m_version - version > kPartialHistory) return std::nullopt;
    RectInt out;
    for (std::uint64_t v = version + 1; v <= m_version; ++v) {
        const PartialChange& change = m_partial[v % kPartialHistory];
        if (change.version != v) return std::nullopt;
        out = RectInt::Union(out, change.rect);
    }
    return out;
}

void Texture2D::Destroy() {
    m_destroyed = true;
    m_width = 0;
    m_height = 0;
    // Swapping with an empty vector releases the memory; clear() would keep the capacity.
    std::vector<Color32>().swap(m_pixels);
    // Moves the version, so a holder that compares versions notices the change.
    Apply();
}

}  // namespace Platform
