/*
 * Normalise reads the drawing through a bilinear brightness sampler into a yes/no line map,
 * flood-fills the non-line pixels from the page border, and only then writes colours, so its pages
 * hold just kLine, kPaper and kOutside. Shrink works separately, averaging boxes of source pixels,
 * so its output can hold blends of those colours. Neither keeps state between calls, and both
 * start from a fully transparent square, which is what remains wherever the source does not reach.
 */
#include "PageNormaliser.h"

#include <algorithm>
#include <cmath>

namespace Fernlark::BookMaker {

namespace {

// Brightness of a pixel laid on white paper, 0-255.
float Brightness(const Platform::Color32& c) {
    const float a = static_cast<float>(c.a) / 255.0f;
    const float lum = 0.299f * static_cast<float>(c.r) + 0.587f * static_cast<float>(c.g) + 0.114f * static_cast<float>(c.b);
    // Transparent pixels count as bright whatever colour they store: half-transparent black (alpha
    // 128) gives about 127, which is a line at threshold 160, while alpha 0 gives 255.
    return lum * a + 255.0f * (1.0f - a);
}

// Brightness sampled bilinearly at (u, v) in 0..1 (texel centres at (i + 0.5) / size).
float SampleBrightness(const Picture& p, float u, float v) {
    const float x = u * static_cast<float>(p.width) - 0.5f;
    const float y = v * static_cast<float>(p.height) - 0.5f;
    // Half a texel at each edge lies beyond the outermost centres. At u = 0, x is -0.5, so x0 is
    // clamped to 0 and fx to 0, and the edge pixel is used unblended.
    const int x0 = std::clamp(static_cast<int>(std::floor(x)), 0, p.width - 1);
    const int y0 = std::clamp(static_cast<int>(std::floor(y)), 0, p.height - 1);
    const int x1 = std::min(x0 + 1, p.width - 1);
    const int y1 = std::min(y0 + 1, p.height - 1);
    const float fx = std::clamp(x - static_cast<float>(x0), 0.0f, 1.0f);
    const float fy = std::clamp(y - static_cast<float>(y0), 0.0f, 1.0f);
    // Rows run bottom first, so the larger index y1 is the upper row.
    const float top = Brightness(p.At(x0, y1)) * (1 - fx) + Brightness(p.At(x1, y1)) * fx;
    const float bottom = Brightness(p.At(x0, y0)) * (1 - fx) + Brightness(p.At(x1, y0)) * fx;
    return bottom * (1 - fy) + top * fy;
}

}  // namespace

Picture PageNormaliser::Normalise(const Picture& drawing, int size, int threshold) {
    Picture page{size, size, std::vector<Platform::Color32>(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), kOutside)};
    // An empty drawing gives a wholly transparent page; going on would divide by zero in the
    // scale.
    if (drawing.width <= 0 || drawing.height <= 0) return page;
    // Fit with a small margin so outlines touching the drawing's edge stay closed on the page.
    const float margin = static_cast<float>(size) * 0.02f;
    // The longer side decides, so proportions are kept. At size 1024 a 2048 x 1024 drawing gets
    // scale 983.04 / 2048 = 0.48 and becomes 983.04 x 491.52, placed at x0 = 20.48 and y0 =
    // 266.24.
    const float scale = (static_cast<float>(size) - 2 * margin) / static_cast<float>(std::max(drawing.width, drawing.height));
    const float w = static_cast<float>(drawing.width) * scale;
    const float h = static_cast<float>(drawing.height) * scale;
    const float x0 = (static_cast<float>(size) - w) * 0.5f;
    const float y0 = (static_cast<float>(size) - h) * 0.5f;
    std::vector<bool> line(page.pixels.size(), false);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f - x0) / w;
            const float v = (static_cast<float>(y) + 0.5f - y0) / h;
            // Pixels beyond the fitted drawing stay non-line, leaving a clear ring through which
            // the fill below can travel all the way round it.
            if (u < 0 || u > 1 || v < 0 || v > 1) continue;
            line[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)] =
                SampleBrightness(drawing, u, v) < static_cast<float>(threshold);
        }
    // Paper reachable from the border without crossing a line is outside the drawing.
    std::vector<bool> outside(page.pixels.size(), false);
    std::vector<int> stack;
    auto push = [&](int x, int y) {
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x);
        // Pixels are marked when pushed, not when popped, so each enters the stack at most once
        // and the corners, offered twice below, do no harm.
        if (!line[i] && !outside[i]) {
            outside[i] = true;
            stack.push_back(static_cast<int>(i));
        }
    };
    for (int i = 0; i < size; ++i) {
        push(i, 0);
        push(i, size - 1);
        push(0, i);
        push(size - 1, i);
    }
    // An explicit stack is used because recursion could go a million calls deep on a 1024 x 1024
    // page. Steps go to the four direct neighbours only, so a line whose pixels touch just at
    // corners still holds the fill back.
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        const int x = i % size;
        const int y = i / size;
        if (x > 0) push(x - 1, y);
        if (x < size - 1) push(x + 1, y);
        if (y > 0) push(x, y - 1);
        if (y < size - 1) push(x, y + 1);
    }
    // A pixel is never both line and outside, because push refuses lines. What is neither was
    // enclosed, and becomes white paper.
    for (std::size_t i = 0; i < page.pixels.size(); ++i) page.pixels[i] = line[i] ? kLine : outside[i] ? kOutside : kPaper;
    return page;
}

Picture PageNormaliser::Shrink(const Picture& picture, int size) {
    Picture out{size, size, std::vector<Platform::Color32>(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), kOutside)};
    // Source pixels per output pixel: 1024 to 280 gives about 3.66, so the first boxes cover
    // columns 0-2 and 3-6. Each box ends where the next begins.
    const float scale = static_cast<float>(std::max(picture.width, picture.height)) / static_cast<float>(size);
    const float offX = (static_cast<float>(size) - static_cast<float>(picture.width) / scale) * 0.5f;
    const float offY = (static_cast<float>(size) - static_cast<float>(picture.height) / scale) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The source box under this pixel; colours weighted by alpha so transparent paper adds no fringe.
            const int sx0 = static_cast<int>((static_cast<float>(x) - offX) * scale);
            const int sy0 = static_cast<int>((static_cast<float>(y) - offY) * scale);
            const int sx1 = static_cast<int>((static_cast<float>(x + 1) - offX) * scale);
            const int sy1 = static_cast<int>((static_cast<float>(y + 1) - offY) * scale);
            double r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            // When enlarging, a box can be less than one pixel wide; sx0 + 1 and sy0 + 1 make it
            // take at least one. Boxes in the empty bands beside a non-square picture contain
            // nothing.
            for (int sy = std::max(sy0, 0); sy < std::min(std::max(sy1, sy0 + 1), picture.height); ++sy)
                for (int sx = std::max(sx0, 0); sx < std::min(std::max(sx1, sx0 + 1), picture.width); ++sx) {
                    const Platform::Color32& c = picture.At(sx, sy);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                    ++n;
                }
            if (n == 0 || a == 0) continue;
            // Colour is divided by the summed alpha, but alpha by the pixel count. One opaque
            // black pixel among three transparent white ones gives pure black at alpha 63, not
            // grey.
            out.At(x, y) = Platform::Color32{static_cast<std::uint8_t>(r / a), static_cast<std::uint8_t>(g / a),
                                             static_cast<std::uint8_t>(b / a), static_cast<std::uint8_t>(a / n)};
        }
    return out;
}

}  // namespace Fernlark::BookMaker
