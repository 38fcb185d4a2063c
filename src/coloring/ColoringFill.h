#pragma once
// Paints one closed region of the page texture from the pixel the child tapped, in one of three
// styles: solid, pencil or glitter.
//
// Which pixels are border is decided once, from the blank page of the book (its line art): a
// pixel whose r, g and b are all at most 0.4 (stored bytes 102 or less) is a line, a pixel whose
// alpha is below 0.1 (byte 25 or less) lies outside the picture. The region of a tap is the
// 4-connected set of non-border pixels around it. Paint never changes the border, so a region
// painted black or navy can still be recoloured, and the transparent surround never floods.
//
// The fill works on the texture's 8-bit pixels in place, with a one-byte work grid of the page.
// Solid and glitter fills run span by span (a glitter pixel's alpha is drawn on its own, so the
// order does not show). Pencil runs breadth-first over the four neighbours in the order right,
// left, up, down, first in first out, so its alpha patches follow the wavefront out from the tap;
// each pixel is marked when it is queued, so the queue never holds more than the page. The caller
// publishes the returned rectangle of changed pixels for display (Texture2D::Apply(rect)).
#include "coloring/PixelRect.h"
#include "coloring/TextureType.h"
#include "platform/media/Texture2D.h"
#include "platform/os/Random.h"
#include "platform/os/Types.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Fernlark::Coloring {

class ColoringFill {
public:
    struct Point {
        std::int32_t x = 0;
        std::int32_t y = 0;
        constexpr Point() = default;
        constexpr Point(std::int32_t px, std::int32_t py) : x(px), y(py) {}
        constexpr bool operator==(const Point&) const = default;
    };

    // A line-art pixel whose r, g and b are all at most this is a line.
    static constexpr float m_borderTreshold = 0.4f;
    // A line-art pixel whose alpha is below this lies outside the picture.
    static constexpr float m_transparentTreshold = 0.1f;

    // Without line art every pixel counts as border: Fill paints nothing until SetLineArt.
    ColoringFill() = default;
    explicit ColoringFill(const Platform::Texture2D& lineArt) { SetLineArt(lineArt); }

    // Takes the border from the blank page. Pages of the same size as the line art can be filled.
    void SetLineArt(const Platform::Texture2D& lineArt);
    bool HasLineArt() const { return m_width > 0 && m_height > 0; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Fills the region of (x, y) when CheckValidity allows it, else does nothing. Returns the
    // changed pixels' bounding rectangle (empty when nothing was painted).
    PixelRect Fill(Platform::Texture2D& texture, int x, int y, const Platform::Color& color, TextureType colorTexture);
    // Dispatches on the style; a value outside the three styles paints nothing.
    PixelRect FillColor(Platform::Texture2D& texture, int x, int y, const Platform::Color& color,
                        TextureType colorTexture);

    PixelRect FillLoopSolid(Platform::Texture2D& texture, int x, int y, const Platform::Color& color);
    // A fresh generator (MathExtensions::GetRandom) per fill, or the caller's.
    PixelRect FillLoopPencil(Platform::Texture2D& texture, int x, int y, const Platform::Color& color);
    PixelRect FillLoopPencil(Platform::Texture2D& texture, int x, int y, const Platform::Color& color,
                             Platform::Random& random);
    PixelRect FillLoopGlitter(Platform::Texture2D& texture, int x, int y, const Platform::Color& color);
    PixelRect FillLoopGlitter(Platform::Texture2D& texture, int x, int y, const Platform::Color& color,
                              Platform::Random& random);

    // True when `point` lies inside width x height, the texture matches the line art's size and
    // the line-art pixel there is not border. Outside the texture nothing is read.
    bool CheckValidity(const Platform::Texture2D& texture, int width, int height, Point point) const;
    // True outside the line art or where the line art is transparent (alpha below 0.1): a tap
    // there is not on the picture at all.
    bool IsTransparent(int x, int y) const;
    // True outside the line art, on a line or on a transparent pixel.
    bool IsBorder(int x, int y) const;

    // Timing helpers for diagnostics (seconds of real time since start-up).
    void Record();
    void Write();
    void PrintTime(std::string_view label, bool stop);
    float lastTime = 0.0f;
    float lastTimeTotal = 0.0f;
    float timeTotal = 0.0f;

private:
    // Cells of the work grid: border kinds, the solid fill's mark, and for pencil and glitter the
    // painted mark plus the index of the pixel's alpha (kPainted + 0 full, + 1..4 for 0.1..0.4).
    enum Cell : std::uint8_t { Free = 0, Line = 1, Outside = 2, Marked = 4, kPainted = 8 };
    // Extra frame cells before and after the grid, so word-wide scans never leave the buffer.
    static constexpr std::size_t kSlack = 16;
    // First size of the pencil's queue ring (a power of two); it doubles while a wavefront needs
    // more and keeps its size for the next fills (a few thousand cells for a page).
    static constexpr std::size_t kQueueStart = 256;

    bool Matches(const Platform::Texture2D& texture) const;
    std::size_t CellIndex(int x, int y) const {
        return kSlack + static_cast<std::size_t>(y + 1) * m_stride + static_cast<std::size_t>(x + 1);
    }
    template <class Rng>
    PixelRect FillBreadthFirst(Platform::Texture2D& texture, int x, int y, const Platform::Color& color, Rng& random);
    template <class Rng>
    PixelRect FillGlitter(Platform::Texture2D& texture, int x, int y, const Platform::Color& color, Rng& random);
    PixelRect SpanFill(Platform::Texture2D& texture, int x, int y, Platform::Color32 value);
    // Clears the marks of the last fill inside its rectangle (the work grid equals the border again).
    void Unmark(const PixelRect& rect);

    struct Segment {
        int y, x1, x2, dy;   // [x1, x2] of row y is filled; row y + dy is to be scanned below it
    };

    int m_width = 0;
    int m_height = 0;
    std::size_t m_stride = 0;              // m_width + 2
    std::vector<std::uint8_t> m_border;    // (w + 2) x (h + 2) cells, a frame of Outside around the page
    std::vector<std::uint8_t> m_work;      // m_border plus the marks of the running fill
    std::vector<std::uint32_t> m_queue;    // pencil: ring of queued cell indices
    std::vector<std::uint8_t> m_codes;     // alpha indices drawn ahead (pencil: a ring; glitter: a row)
    std::vector<Segment> m_segments;       // pending spans of the solid fill
    std::vector<Platform::Color32> m_run;  // one row of the solid colour, copied into the page
};

}  // namespace Fernlark::Coloring
