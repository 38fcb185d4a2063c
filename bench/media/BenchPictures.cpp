/*
 * Draws test pictures by formula, so that the benchmarks need no picture files and get the same
 * pixels on each run. A page is split into rings and seven sectors around its centre, and the
 * number of the region a pixel falls in decides its colour and fill style. Distances to the
 * nearest region border then give the black outlines. The thumbnail is sampled from a finished
 * page, so the page has to be made first.
 */
#include "BenchPictures.h"

#include "platform/os/Random.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Bench {

using Platform::Color32;

Platform::Texture2D MakeColouredPage(int size) {
    Platform::Texture2D page(size, size);
    // The fixed seed keeps file sizes and timings comparable between runs. The order of the draws
    // matters too: the grain comes first, then the sparkle.
    Platform::Random random(20261224);
    const Color32 palette[] = {{255, 214, 10, 255}, {0, 180, 216, 255}, {255, 89, 94, 255},
                               {138, 201, 38, 255}, {106, 76, 147, 255}, {255, 146, 76, 255}};
    const float c = static_cast<float>(size) * 0.5f;
    // The fill textures tile like the app's pencil and glitter textures.
    std::vector<float> grain(32 * 32);
    // Strengths run from 0.55 to about 0.9, so pencil fills are always paler than the solid colour
    // but never white.
    for (auto& g : grain) g = 0.55f + 0.35f * static_cast<float>(random.Value01());
    std::vector<bool> sparkle(64 * 64);
    for (std::size_t i = 0; i < sparkle.size(); ++i) sparkle[i] = random.Range(0, 12) == 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) - c, dy = static_cast<float>(y) - c;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Regions: rings around the centre cut by a few straight lines, like petals and sky.
            const float ringPos = r / (static_cast<float>(size) * 0.09f);
            const int ring = static_cast<int>(ringPos);
            // atan2 gives -pi to pi. Adding pi moves this to 0 to 2 pi, so the sector number
            // cannot be negative.
            const float angle = std::atan2(dy, dx) + 3.14159265f;
            const float sectorPos = angle / (2.0f * 3.14159265f) * 7.0f;
            const int sector = static_cast<int>(sectorPos);
            // Turns the distance to the nearest ring border back into pixels. At size 1024 a ring
            // is 92.16 pixels wide, so ringPos 2.98 lies 0.02 rings, or about 1.8 pixels, from the
            // border.
            const float ringEdge = std::fabs(ringPos - std::round(ringPos)) * static_cast<float>(size) * 0.09f;
            // Measured as arc length, which grows with the radius, so the straight lines keep the
            // same thickness from the centre outwards.
            const float sectorEdge = std::fabs(sectorPos - std::round(sectorPos)) * (2.0f * 3.14159265f / 7.0f) * r;
            // Ring 0 ignores the sector lines, which leaves the middle disc uncut by them.
            const float edge = std::min(ringEdge, ring >= 1 ? sectorEdge : 1e9f);
            Color32 p{255, 255, 255, 255};
            // Ring 2, sector 3 gives region 17: 17 % 4 is 1, so it is coloured, with palette entry
            // 5 and style 3, a solid fill. As there are seven sectors, region % 7 is the sector
            // itself, so pencil falls in sector 2 and glitter in sector 5 of the coloured rings.
            const int region = ring * 7 + sector;
            if (region % 4 != 3) {   // three regions in four are coloured
                const Color32 fill = palette[region % 6];
                const int style = region % 7;
                if (style == 2) {   // pencil: a tiled grain texture over white
                    // The masks wrap the coordinates at 32, a power of two, so the grain repeats
                    // without a seam check. Pixel 33 reads column 1.
                    const float strength = grain[static_cast<std::size_t>((y & 31) * 32 + (x & 31))];
                    // Blends from white towards the fill: a channel of 0 at strength 0.6 becomes
                    // 255 - 255 * 0.6 = 102.
                    p = Color32{static_cast<std::uint8_t>(255 - (255 - fill.r) * strength),
                                static_cast<std::uint8_t>(255 - (255 - fill.g) * strength),
                                static_cast<std::uint8_t>(255 - (255 - fill.b) * strength), 255};
                } else if (style == 5 && sparkle[static_cast<std::size_t>((y & 63) * 64 + (x & 63))]) {   // glitter
                    p = Color32{255, 250, 220, 255};
                } else {
                    p = fill;
                }
            }
            if (edge < 3.0f) {   // anti-aliased black outline
                // Full black up to 2 pixels from the border, then fading out by 3. An edge of 2.4
                // gives ink 0.6, which keeps 40 percent of the colour.
                const float ink = std::clamp(3.0f - edge, 0.0f, 1.0f);
                p.r = static_cast<std::uint8_t>(p.r * (1.0f - ink));
                p.g = static_cast<std::uint8_t>(p.g * (1.0f - ink));
                p.b = static_cast<std::uint8_t>(p.b * (1.0f - ink));
            }
            page.SetPixel32(x, y, p);
        }
    }
    return page;
}

// Samples the page at x / size and y / size, which run from 0 to just below 1, so the page may
// have any size.
Platform::Texture2D MakeThumbnail(const Platform::Texture2D& page, int size) {
    Platform::Texture2D thumb(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            thumb.SetPixel(x, y, page.GetPixelBilinear(static_cast<float>(x) / size, static_cast<float>(y) / size));
    return thumb;
}

}  // namespace Bench
