#include "coloring/ColoringFill.h"

#include "core/MathExtensions.h"
#include "platform/os/Clock.h"
#include "platform/os/Log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

namespace Fernlark::Coloring {
namespace {

using Platform::Color;
using Platform::Color32;
using Platform::Texture2D;

// Bytes at or below these are border: 0.4 * 255 = 102, and alpha below 0.1 means 25 or less.
constexpr std::uint8_t kLineByte = 102;
constexpr std::uint8_t kTransparentByte = 25;
// Coordinates are packed into one word for the queues.
constexpr int kMaxSide = 0xFFFF;

// The texture's own float-to-byte rule: round(clamp01(f) * 255) to nearest, so 0.1 -> 26.
std::uint8_t ToByte(float f) {
    if (!(f > 0.0f)) return 0;
    if (f >= 1.0f) return 255;
    return static_cast<std::uint8_t>(std::lround(f * 255.0f));
}

Color32 ToColor32(const Color& c, bool opaque) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), opaque ? std::uint8_t{255} : ToByte(c.a)};
}

// Alpha k * 0.1 for k = 1..4 (index 0 unused), as the texture would store it.
std::array<std::uint8_t, 5> LowAlphas(bool opaque) {
    std::array<std::uint8_t, 5> alphas{};
    for (int k = 1; k <= 4; ++k) alphas[k] = opaque ? 255 : ToByte(static_cast<float>(k) * 0.1f);
    return alphas;
}

constexpr std::uint32_t Pack(int x, int y) {
    return static_cast<std::uint32_t>(x) | (static_cast<std::uint32_t>(y) << 16);
}

struct Bounds {
    int minX, minY, maxX, maxY;
    explicit Bounds(int x, int y) : minX(x), minY(y), maxX(x), maxY(y) {}
    void AddSpan(int x0, int x1, int y) {
        minX = std::min(minX, x0);
        maxX = std::max(maxX, x1);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    PixelRect Rect() const { return {minX, minY, maxX - minX + 1, maxY - minY + 1}; }
};

}  // namespace

void ColoringFill::SetLineArt(const Texture2D& lineArt) {
    const int w = lineArt.IsDestroyed() ? 0 : lineArt.Width();
    const int h = lineArt.IsDestroyed() ? 0 : lineArt.Height();
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        Platform::Log::Warning("ColoringFill: line art of " + std::to_string(w) + " x " + std::to_string(h) +
                               " pixels cannot be filled");
        m_width = m_height = 0;
        m_stride = 0;
        m_border.clear();
        m_work.clear();
        return;
    }
    m_width = w;
    m_height = h;
    m_stride = static_cast<std::size_t>(w) + 2;
    m_border.assign(m_stride * (static_cast<std::size_t>(h) + 2), Outside);
    const auto& pixels = lineArt.Pixels32();
    for (int y = 0; y < h; ++y) {
        const Color32* src = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        std::uint8_t* dst = m_border.data() + CellIndex(0, y);
        for (int x = 0; x < w; ++x) {
            const Color32 p = src[x];
            if (p.a <= kTransparentByte)
                dst[x] = Outside;
            else if (p.r <= kLineByte && p.g <= kLineByte && p.b <= kLineByte)
                dst[x] = Line;
            else
                dst[x] = Free;
        }
    }
    m_work = m_border;
    m_queue.clear();
    m_queue.shrink_to_fit();
}

bool ColoringFill::Matches(const Texture2D& texture) const {
    return HasLineArt() && !texture.IsDestroyed() && texture.Width() == m_width && texture.Height() == m_height;
}

bool ColoringFill::IsTransparent(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return true;
    return m_border[CellIndex(x, y)] == Outside;
}

bool ColoringFill::IsBorder(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return true;
    return m_border[CellIndex(x, y)] != Free;
}

bool ColoringFill::CheckValidity(const Texture2D& texture, int width, int height, Point point) const {
    if (point.x < 0 || point.y < 0 || point.x >= width || point.y >= height) return false;
    if (!Matches(texture) || width != m_width || height != m_height) return false;
    return m_border[CellIndex(point.x, point.y)] == Free;
}

PixelRect ColoringFill::Fill(Texture2D& texture, int x, int y, const Color& color, TextureType colorTexture) {
    const int width = texture.Width();
    const int height = texture.Height();
    if (!CheckValidity(texture, width, height, Point(x, y))) return {};
    return FillColor(texture, x, y, color, colorTexture);
}

PixelRect ColoringFill::FillColor(Texture2D& texture, int x, int y, const Color& color, TextureType colorTexture) {
    switch (colorTexture) {
        case TextureType::Solid: return FillLoopSolid(texture, x, y, color);
        case TextureType::Pencil: return FillLoopPencil(texture, x, y, color);
        case TextureType::Glitter: return FillLoopGlitter(texture, x, y, color);
    }
    return {};
}

// Scanline fill: each seed grows into the longest free run of its row, which is marked and
// painted at once; the rows above and below get one seed per free run under it.
PixelRect ColoringFill::FillLoopSolid(Texture2D& texture, int x, int y, const Color& color) {
    if (!Matches(texture) || x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
    std::uint8_t* const work = m_work.data();
    if (work[CellIndex(x, y)] != Free) return {};
    const Color32 value = ToColor32(color, texture.Format() == Platform::TextureFormat::RGB24);
    Color32* const pixels = texture.MutablePixels32().data();
    const std::size_t stride = m_stride;
    const std::size_t width = static_cast<std::size_t>(m_width);
    Bounds bounds(x, y);

    m_seeds.clear();
    m_seeds.push_back(Pack(x, y));
    while (!m_seeds.empty()) {
        const std::uint32_t seed = m_seeds.back();
        m_seeds.pop_back();
        const int sx = static_cast<int>(seed & 0xFFFF);
        const int sy = static_cast<int>(seed >> 16);
        std::uint8_t* const row = work + CellIndex(0, sy);   // row[-1] and row[width] are the frame
        if (row[sx] != Free) continue;
        int left = sx;
        while (row[left - 1] == Free) --left;
        int right = sx;
        while (row[right + 1] == Free) ++right;
        std::memset(row + left, Marked, static_cast<std::size_t>(right - left + 1));
        Color32* const line = pixels + static_cast<std::size_t>(sy) * width;
        std::fill(line + left, line + right + 1, value);
        bounds.AddSpan(left, right, sy);

        for (const int dy : {1, -1}) {
            const std::uint8_t* const next = row + (dy > 0 ? static_cast<std::ptrdiff_t>(stride)
                                                           : -static_cast<std::ptrdiff_t>(stride));
            int nx = left;
            while (nx <= right) {
                if (next[nx] != Free) {
                    ++nx;
                    continue;
                }
                m_seeds.push_back(Pack(nx, sy + dy));
                while (nx <= right && next[nx] == Free) ++nx;
            }
        }
    }
    const PixelRect changed = bounds.Rect();
    Unmark(changed);
    return changed;
}

PixelRect ColoringFill::FillLoopPencil(Texture2D& texture, int x, int y, const Color& color) {
    Platform::Random random = Tamsel::MathExtensions::GetRandom();
    return FillBreadthFirst(texture, x, y, color, true, random);
}

PixelRect ColoringFill::FillLoopPencil(Texture2D& texture, int x, int y, const Color& color, Platform::Random& random) {
    return FillBreadthFirst(texture, x, y, color, true, random);
}

PixelRect ColoringFill::FillLoopGlitter(Texture2D& texture, int x, int y, const Color& color) {
    Platform::Random random = Tamsel::MathExtensions::GetRandom();
    return FillBreadthFirst(texture, x, y, color, false, random);
}

PixelRect ColoringFill::FillLoopGlitter(Texture2D& texture, int x, int y, const Color& color, Platform::Random& random) {
    return FillBreadthFirst(texture, x, y, color, false, random);
}

// Breadth-first over the four neighbours (right, left, up, down), first in first out. Pixels are
// painted in the order they are taken off the queue, which is the order they were first reached.
// Pencil: one current alpha (0.1 to 0.4) that is redrawn on about one pixel in eleven and carries
// over along the queue. Glitter: the colour, but on 10 of 99 draws an alpha of 0.1 to 0.4 for
// that pixel alone. The random draws per pixel are the same whatever the traversal's bookkeeping.
PixelRect ColoringFill::FillBreadthFirst(Texture2D& texture, int x, int y, const Color& color, bool pencil,
                                         Platform::Random& random) {
    if (!Matches(texture) || x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
    std::uint8_t* const work = m_work.data();
    const std::size_t start = CellIndex(x, y);
    if (work[start] != Free) return {};

    const bool opaque = texture.Format() == Platform::TextureFormat::RGB24;
    const Color32 full = ToColor32(color, opaque);
    const std::array<std::uint8_t, 5> lowAlpha = LowAlphas(opaque);
    std::uint8_t current = 0;
    if (pencil) current = lowAlpha[static_cast<std::size_t>(random.Range(1, 5))];

    const std::size_t area = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
    if (m_queue.size() < area) m_queue.resize(area);
    std::uint32_t* const queue = m_queue.data();
    Color32* const pixels = texture.MutablePixels32().data();
    const std::size_t stride = m_stride;
    const std::size_t width = static_cast<std::size_t>(m_width);
    constexpr std::uint32_t kRowStep = 1u << 16;

    std::size_t head = 0;
    std::size_t tail = 0;
    work[start] = Marked;
    queue[tail++] = Pack(x, y);
    int minX = x, maxX = x, minY = y, maxY = y;
    while (head < tail) {
        const std::uint32_t p = queue[head++];
        const int px = static_cast<int>(p & 0xFFFF);
        const int py = static_cast<int>(p >> 16);
        Color32 value = full;
        if (pencil) {
            if (random.Range(1, 100) >= 90) current = lowAlpha[static_cast<std::size_t>(random.Range(1, 5))];
            value.a = current;
        } else if (random.Range(1, 100) >= 90) {
            value.a = lowAlpha[static_cast<std::size_t>(random.Range(1, 5))];
        }
        pixels[static_cast<std::size_t>(py) * width + static_cast<std::size_t>(px)] = value;
        minX = std::min(minX, px);
        maxX = std::max(maxX, px);
        minY = std::min(minY, py);
        maxY = std::max(maxY, py);

        const std::size_t cell = static_cast<std::size_t>(py + 1) * stride + static_cast<std::size_t>(px + 1);
        if (work[cell + 1] == Free) {
            work[cell + 1] = Marked;
            queue[tail++] = p + 1;
        }
        if (work[cell - 1] == Free) {
            work[cell - 1] = Marked;
            queue[tail++] = p - 1;
        }
        if (work[cell + stride] == Free) {
            work[cell + stride] = Marked;
            queue[tail++] = p + kRowStep;
        }
        if (work[cell - stride] == Free) {
            work[cell - stride] = Marked;
            queue[tail++] = p - kRowStep;
        }
    }
    const PixelRect changed{minX, minY, maxX - minX + 1, maxY - minY + 1};
    Unmark(changed);
    return changed;
}

void ColoringFill::Unmark(const PixelRect& rect) {
    if (rect.Empty()) return;
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        const std::size_t at = CellIndex(rect.x, y);
        std::memcpy(m_work.data() + at, m_border.data() + at, static_cast<std::size_t>(rect.width));
    }
}

void ColoringFill::Record() { lastTimeTotal = static_cast<float>(Platform::Clock::RealtimeSinceStartup()); }

void ColoringFill::Write() {
    timeTotal += static_cast<float>(Platform::Clock::RealtimeSinceStartup()) - lastTimeTotal;
}

void ColoringFill::PrintTime(std::string_view label, bool stop) {
    if (stop) return;
    const float now = static_cast<float>(Platform::Clock::RealtimeSinceStartup());
    Platform::Log::Info(std::string(label) + std::to_string((now - lastTime) * 1000.0f));
    lastTime = now;
}

}  // namespace Fernlark::Coloring
