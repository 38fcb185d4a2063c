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
// Cell indices of the work grid must fit the 32-bit queue entries (pictures are decoded up to
// 4096 pixels a side anyway).
constexpr int kMaxSide = 16384;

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

// Eight cells at once.
std::uint64_t Word(const std::uint8_t* at) {
    std::uint64_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
}
constexpr bool HasZeroByte(std::uint64_t w) {
    return ((w - 0x0101010101010101ull) & ~w & 0x8080808080808080ull) != 0;
}

// The end of the free run that contains `x` (free), to the right and to the left.
int RunRight(const std::uint8_t* row, int x) {
    while (Word(row + x + 1) == 0) x += 8;
    while (row[x + 1] == 0) ++x;
    return x;
}
int RunLeft(const std::uint8_t* row, int x) {
    while (Word(row + x - 8) == 0) x -= 8;
    while (row[x - 1] == 0) --x;
    return x;
}
// The first free cell in [x, last], or last + 1.
int NextFree(const std::uint8_t* row, int x, int last) {
    while (x + 7 <= last && !HasZeroByte(Word(row + x))) x += 8;
    while (x <= last && row[x] != 0) ++x;
    return x;
}

// The fill's own generator (splitmix64), seeded from a generator of MathExtensions::GetRandom(),
// so every fill draws a fresh sequence.
class FillRandom {
public:
    explicit FillRandom(Platform::Random& seed)
        : m_state((static_cast<std::uint64_t>(seed.NextUInt32()) << 32) | seed.NextUInt32()) {}
    std::uint64_t Next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t m_state;
};

// The alpha indices of the next pixels in paint order: 0 the colour's own alpha, 1 to 4 for
// 0.1 to 0.4. A draw of 1 to 99 at 90 or more (10 of 99) picks a new index of 1 to 4: for the
// pencil the current one, which carries on to the following pixels; for glitter one for that
// pixel alone. Each half of a 64-bit draw serves one pixel: its top 16 bits give 1 to 99 by
// multiply-shift (a change chance of 0.10100 instead of 10 / 99 = 0.10101), its low 2 bits 1 to 4.
void DrawCodes(FillRandom& random, bool pencil, std::uint8_t& current, std::uint8_t* out, std::size_t count) {
    FillRandom r = random;   // a local copy stays in registers
    std::uint8_t c = current;
    const auto one = [&](std::uint32_t half) {
        const bool change = ((half >> 16) * 99u >> 16) >= 89u;   // 0..98 stands for 1..99
        const std::uint8_t step = static_cast<std::uint8_t>(1u + (half & 3u));
        c = pencil ? (change ? step : c) : (change ? step : 0);
        return c;
    };
    std::size_t k = 0;
    for (; k + 2 <= count; k += 2) {
        const std::uint64_t u = r.Next();
        out[k] = one(static_cast<std::uint32_t>(u >> 32));
        out[k + 1] = one(static_cast<std::uint32_t>(u));
    }
    if (k < count) out[k] = one(static_cast<std::uint32_t>(r.Next() >> 32));
    random = r;
    current = pencil ? c : current;
}
std::uint8_t FirstPencilCode(FillRandom& random) {
    return static_cast<std::uint8_t>(1u + (static_cast<std::uint32_t>(random.Next()) >> 30));
}

// The same with the platform's generator, one Range call per number, in the order the draws are
// described: first 1 to 99, then, when it is 90 or more, 1 to 4.
void DrawCodes(Platform::Random& random, bool pencil, std::uint8_t& current, std::uint8_t* out, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        if (pencil) {
            if (random.Range(1, 100) >= 90) current = static_cast<std::uint8_t>(random.Range(1, 5));
            out[k] = current;
        } else {
            out[k] = random.Range(1, 100) >= 90 ? static_cast<std::uint8_t>(random.Range(1, 5)) : 0;
        }
    }
}
std::uint8_t FirstPencilCode(Platform::Random& random) { return static_cast<std::uint8_t>(random.Range(1, 5)); }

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
    m_border.assign(2 * kSlack + m_stride * (static_cast<std::size_t>(h) + 2), Outside);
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

// Span fill (Heckbert's seed fill): each pending segment names a filled run of one row and the
// row above or below it to scan; every free run found there is marked and painted whole, and
// continues in the same direction, with a segment back where it reaches past its parent run.
PixelRect ColoringFill::FillLoopSolid(Texture2D& texture, int x, int y, const Color& color) {
    if (!Matches(texture) || x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
    if (m_work[CellIndex(x, y)] != Free) return {};
    const PixelRect changed = SpanFill(texture, x, y, ToColor32(color, texture.Format() == Platform::TextureFormat::RGB24));
    Unmark(changed);
    return changed;
}

// Paints the region of the free cell (x, y) with `value`, leaving its cells Marked.
PixelRect ColoringFill::SpanFill(Texture2D& texture, int x, int y, Color32 value) {
    std::uint8_t* const work = m_work.data();
    m_run.assign(static_cast<std::size_t>(m_width), value);
    Color32* const pixels = texture.MutablePixels32().data();
    const std::size_t width = static_cast<std::size_t>(m_width);
    Bounds bounds(x, y);
    const auto fillRun = [&](std::uint8_t* row, int ry, int left, int right) {
        const std::size_t n = static_cast<std::size_t>(right - left + 1);
        std::memset(row + left, Marked, n);
        std::memcpy(pixels + static_cast<std::size_t>(ry) * width + static_cast<std::size_t>(left), m_run.data(),
                    n * sizeof(Color32));
        bounds.AddSpan(left, right, ry);
    };

    m_segments.clear();
    m_segments.push_back({y, x, x, 1});
    m_segments.push_back({y + 1, x, x, -1});   // scans row y itself first
    while (!m_segments.empty()) {
        const Segment s = m_segments.back();
        m_segments.pop_back();
        const int ry = s.y + s.dy;
        std::uint8_t* const row = work + CellIndex(0, ry);   // row[-1] and row[width] are the frame
        int left;
        if (row[s.x1] == Free) {
            left = RunLeft(row, s.x1);
            if (left < s.x1) m_segments.push_back({ry, left, s.x1 - 1, -s.dy});
        } else {
            left = NextFree(row, s.x1 + 1, s.x2);
            if (left > s.x2) continue;
        }
        for (;;) {
            const int right = RunRight(row, left);
            fillRun(row, ry, left, right);
            m_segments.push_back({ry, left, right, s.dy});
            if (right > s.x2) m_segments.push_back({ry, s.x2 + 1, right, -s.dy});
            left = NextFree(row, right + 2, s.x2);
            if (left > s.x2) break;
        }
    }
    return bounds.Rect();
}

PixelRect ColoringFill::FillLoopPencil(Texture2D& texture, int x, int y, const Color& color) {
    Platform::Random seed = Tamsel::MathExtensions::GetRandom();
    FillRandom random(seed);
    return FillBreadthFirst(texture, x, y, color, random);
}

PixelRect ColoringFill::FillLoopPencil(Texture2D& texture, int x, int y, const Color& color, Platform::Random& random) {
    return FillBreadthFirst(texture, x, y, color, random);
}

PixelRect ColoringFill::FillLoopGlitter(Texture2D& texture, int x, int y, const Color& color) {
    Platform::Random seed = Tamsel::MathExtensions::GetRandom();
    FillRandom random(seed);
    return FillGlitter(texture, x, y, color, random);
}

PixelRect ColoringFill::FillLoopGlitter(Texture2D& texture, int x, int y, const Color& color, Platform::Random& random) {
    return FillGlitter(texture, x, y, color, random);
}

// Glitter draws every pixel's alpha on its own, so the order of the pixels does not show: the
// region is painted span by span in the colour, then one pass over its rows gives 10 of 99
// pixels an alpha of 0.1 to 0.4 and clears the marks.
template <class Rng>
PixelRect ColoringFill::FillGlitter(Texture2D& texture, int x, int y, const Color& color, Rng& random) {
    if (!Matches(texture) || x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
    if (m_work[CellIndex(x, y)] != Free) return {};
    const bool opaque = texture.Format() == Platform::TextureFormat::RGB24;
    const PixelRect changed = SpanFill(texture, x, y, ToColor32(color, opaque));
    const std::array<std::uint8_t, 5> alphas = LowAlphas(opaque);
    if (m_codes.size() < static_cast<std::size_t>(m_width)) m_codes.resize(static_cast<std::size_t>(m_width));
    std::uint8_t* const codes = m_codes.data();
    Color32* const pixels = texture.MutablePixels32().data();
    std::uint8_t unused = 0;
    for (int row = changed.y; row < changed.y + changed.height; ++row) {
        std::uint8_t* const cells = m_work.data() + CellIndex(changed.x, row);
        const std::uint8_t* const border = m_border.data() + CellIndex(changed.x, row);
        Color32* const line = pixels + static_cast<std::size_t>(row) * static_cast<std::size_t>(m_width) +
                              static_cast<std::size_t>(changed.x);
        // One draw per cell of the rectangle's row; cells outside the region ignore theirs.
        DrawCodes(random, false, unused, codes, static_cast<std::size_t>(changed.width));
        for (int i = 0; i < changed.width; ++i) {
            const std::uint8_t code = codes[i];
            const bool low = cells[i] == Marked && code != 0;
            line[i].a = low ? alphas[code] : line[i].a;
        }
        std::memcpy(cells, border, static_cast<std::size_t>(changed.width));
    }
    return changed;
}

// Pencil: breadth-first over the four neighbours (right, left, up, down), first in first out,
// so pixels are painted in the order they are first reached. One current alpha (0.1 to 0.4) is
// redrawn on 10 of 99 pixels and carries over along that order: its patches follow the wavefront
// out from the tap. The alpha index of the k-th reached pixel does not depend on where it lies,
// so the draws are made ahead in blocks; the search only touches the one-byte work grid, which
// keeps each reached pixel's alpha index until one pass over the rows writes the page and clears
// the marks.
template <class Rng>
PixelRect ColoringFill::FillBreadthFirst(Texture2D& texture, int x, int y, const Color& color, Rng& random) {
    if (!Matches(texture) || x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
    std::uint8_t* const work = m_work.data();
    const std::size_t start = CellIndex(x, y);
    if (work[start] != Free) return {};

    const bool opaque = texture.Format() == Platform::TextureFormat::RGB24;
    const Color32 full = ToColor32(color, opaque);
    const std::array<std::uint8_t, 5> alphas = LowAlphas(opaque);
    // The queue is a ring that holds the wavefront (a few thousand cells on a page; it doubles
    // when a region needs more), and the draws come in blocks through a small ring of their own,
    // so the search stays in the cache and a first fill touches little fresh memory.
    constexpr std::size_t kBlock = 4096;
    constexpr std::size_t kCodeRing = 2 * kBlock;
    if (m_codes.size() < kCodeRing) m_codes.resize(kCodeRing);
    if (m_queue.size() < kQueueStart) m_queue.resize(kQueueStart);
    std::uint8_t* const codes = m_codes.data();
    std::uint32_t* queue = m_queue.data();
    std::size_t queueMask = m_queue.size() - 1;
    std::uint8_t current = FirstPencilCode(random);
    std::size_t drawn = 0;   // codes of the reached pixels 0 .. drawn - 1 are made
    const auto drawBlock = [&] {
        DrawCodes(random, true, current, codes + (drawn & (kCodeRing - 1)), kBlock);
        drawn += kBlock;
    };
    drawBlock();

    const std::size_t stride = m_stride;
    std::size_t head = 0;   // counts of cells taken from and put into the queue
    std::size_t tail = 0;
    const auto grow = [&]() __attribute__((noinline)) {
        // Same positions modulo the larger size: the entries keep their counts.
        std::vector<std::uint32_t> larger(2 * m_queue.size());
        const std::size_t mask = larger.size() - 1;
        for (std::size_t k = head; k < tail; ++k) larger[k & mask] = queue[k & queueMask];
        m_queue.swap(larger);
        queue = m_queue.data();
        queueMask = mask;
    };
    const auto reach = [&](std::size_t cell) __attribute__((always_inline)) {
        if (tail - head > queueMask) grow();
        work[cell] = static_cast<std::uint8_t>(kPainted + codes[tail & (kCodeRing - 1)]);
        queue[tail & queueMask] = static_cast<std::uint32_t>(cell);
        ++tail;
    };
    reach(start);
    std::size_t lowest = start, highest = start;
    while (head < tail) {
        if (tail + 4 > drawn) drawBlock();
        const std::size_t cell = queue[head & queueMask];
        ++head;
        lowest = std::min(lowest, cell);
        highest = std::max(highest, cell);
        if (work[cell + 1] == Free) reach(cell + 1);
        if (work[cell - 1] == Free) reach(cell - 1);
        if (work[cell + stride] == Free) reach(cell + stride);
        if (work[cell - stride] == Free) reach(cell - stride);
    }

    // Write the reached pixels row by row and put the border back into the work grid.
    const int firstRow = static_cast<int>((lowest - kSlack) / stride) - 1;
    const int lastRow = static_cast<int>((highest - kSlack) / stride) - 1;
    Color32* const pixels = texture.MutablePixels32().data();
    const std::size_t width = static_cast<std::size_t>(m_width);
    std::array<Color32, 8> values{};   // by cell value & 7: kPainted + index
    for (std::size_t k = 0; k < alphas.size(); ++k) values[k] = {full.r, full.g, full.b, alphas[k]};
    int minX = m_width, maxX = -1;
    for (int row = firstRow; row <= lastRow; ++row) {
        int first = -1, last = -1;
        std::uint8_t* const cells = work + CellIndex(0, row);
        const std::uint8_t* const border = m_border.data() + CellIndex(0, row);
        Color32* const line = pixels + static_cast<std::size_t>(row) * width;
        for (int px = 0; px < m_width;) {
            if (px + 8 <= m_width) {
                const std::uint64_t painted = Word(cells + px) & 0x0808080808080808ull;
                if (painted == 0) {
                    px += 8;
                    continue;
                }
                if (painted == 0x0808080808080808ull) {   // eight reached pixels: no branches
                    for (int k = 0; k < 8; ++k) line[px + k] = values[cells[px + k] & 7u];
                    std::memcpy(cells + px, border + px, 8);
                    if (first < 0) first = px;
                    last = px + 7;
                    px += 8;
                    continue;
                }
            }
            const std::uint8_t v = cells[px];
            if (v >= kPainted) {
                line[px] = values[v & 7u];
                cells[px] = border[px];
                if (first < 0) first = px;
                last = px;
            }
            ++px;
        }
        if (first >= 0) {
            minX = std::min(minX, first);
            maxX = std::max(maxX, last);
        }
    }
    return {minX, firstRow, maxX - minX + 1, lastRow - firstRow + 1};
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
