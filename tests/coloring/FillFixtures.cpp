/*
 * Turns pages drawn as text into textures, and the result of a fill back into text, so that a test
 * can compare two drawings and a failure can be read as a picture. Text rows run from the top
 * while texture rows run from the bottom, so the code converts with y = height - 1 - row
 * throughout. ExpectedPaint and PaintedPixels share one set of characters, which makes their
 * results directly comparable.
 */
#include "FillFixtures.h"

#include "platform/media/ImageCodec.h"
#include "platform/os/Files.h"

namespace FernTest {
namespace {

using Platform::Color32;

// 40 of 255 is about 0.16, below the 0.4 limit under which ReferenceFill sees a line. The outside
// is white too, so only its zero alpha makes it a border.
constexpr Color32 kLine{40, 40, 40, 255};
constexpr Color32 kPaper{255, 255, 255, 255};
constexpr Color32 kOutside{255, 255, 255, 0};

char Normalised(char c) {
    if (c == '#' || c == ' ') return c;
    return c == 'o' || c == 'S' ? 'o' : '.';
}

}  // namespace

// The first row sets the width, so the other rows must be at least as long. No rows give a 0 by 0
// page.
Platform::Texture2D PageFromArt(const std::vector<std::string>& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = height > 0 ? static_cast<int>(rows[0].size()) : 0;
    Platform::Texture2D page(width, height);
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            const char c = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)];
            page.SetPixel32(x, height - 1 - row, c == '#' ? kLine : c == ' ' ? kOutside : kPaper);
        }
    return page;
}

void StartOf(const std::vector<std::string>& rows, int& x, int& y) {
    // Stays -1, -1 when the art has no 'S'. With several, the lowest row wins, as the search does
    // not stop at the first.
    x = y = -1;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const auto at = rows[row].find('S');
        if (at == std::string::npos) continue;
        x = static_cast<int>(at);
        y = static_cast<int>(rows.size() - 1 - row);
    }
}

std::vector<std::string> ExpectedPaint(const std::vector<std::string>& rows) {
    std::vector<std::string> out = rows;
    for (auto& row : out)
        for (char& c : row) c = Normalised(c);
    return out;
}

std::vector<std::string> PaintedPixels(const std::vector<std::string>& rows, const Platform::Texture2D& before,
                                       const Platform::Texture2D& after) {
    std::vector<std::string> out = ExpectedPaint(rows);
    const int height = static_cast<int>(rows.size());
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < static_cast<int>(out[static_cast<std::size_t>(row)].size()); ++x) {
            char& c = out[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)];
            const int y = height - 1 - row;
            // The expected marks are wiped first, so an 'o' in the result stands for a real
            // change. A changed line or outside pixel becomes 'o' as well, which exposes paint
            // that crossed a border.
            if (c == 'o') c = '.';
            if (before.GetPixel32(x, y) != after.GetPixel32(x, y)) c = 'o';
        }
    return out;
}

Platform::Texture2D LoadLinePage(const std::string& name) {
    Platform::Texture2D page(0, 0);
    const auto bytes = Platform::Files::ReadAllBytes(std::string(FERN_BUILT_ASSET_DIR) + "/pictures/pages/" + name + ".png");
    if (bytes) page.LoadImage(*bytes);
    return page;
}

}  // namespace FernTest
