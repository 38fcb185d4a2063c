// The built asset root: every SVG picture became a PNG of its declared size, listed in the
// index, with no stale or source-only files, and with the edge colour bled into the
// transparent pixels around each shape.
#include "AlphaBleed.h"

#include "platform/media/Texture2D.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace Fernlark::E2E {
namespace {

namespace fs = std::filesystem;
using Platform::Color32;

// Opened in binary mode so that PNG bytes arrive unchanged. A missing file gives an empty string,
// which the JSON parser rejects with an exception.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Paths are relative to the asset root, not to pictures, so a name without its extension serves
// directly as an index key: pictures/a/b.svg gives pictures/a/b. Sorted because directory
// iteration has no fixed order.
std::vector<std::string> SourceSvgs() {
    std::vector<std::string> out;
    const fs::path root = fs::path(FERN_SOURCE_ASSET_DIR) / "pictures";
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().extension() == ".svg") out.push_back(fs::relative(e.path(), FERN_SOURCE_ASSET_DIR).string());
    std::sort(out.begin(), out.end());
    return out;
}

// The SVG's own size from the width and height attributes of its root element.
std::pair<int, int> DeclaredSize(const std::string& svg) {
    const auto open = svg.find("<svg");
    if (open == std::string::npos) return {0, 0};
    // Cutting at the first '>' keeps the search inside the root element, so a width on a child
    // shape is not taken for the picture's.
    const std::string head = svg.substr(open, svg.find('>', open) - open);
    auto attribute = [&](const std::string& name) {
        // The leading space keeps "width" from matching inside stroke-width. For width the number
        // starts 5 + 3 = 8 characters on, past the space, the name, the equals sign and the quote;
        // atoi stops at the first non-digit, so 24px reads as 24. A missing attribute gives 0.
        const auto at = head.find(" " + name + "=\"");
        return at == std::string::npos ? 0 : std::atoi(head.c_str() + at + name.size() + 3);
    };
    return {attribute("width"), attribute("height")};
}

TEST(AssetPipeline, EverySvgBecomesAnIndexedPngOfItsSize) {
    const auto index = nlohmann::json::parse(ReadText(fs::path(FERN_BUILT_ASSET_DIR) / "index.json"));
    const auto& files = index.at("files");
    const auto svgs = SourceSvgs();
    ASSERT_FALSE(svgs.empty());
    for (const auto& rel : svgs) {
        const std::string stem = rel.substr(0, rel.size() - 4);
        ASSERT_TRUE(files.contains(stem)) << stem << " is not in the index";
        // The ASSERT before this line matters: operator[] on a const json object must not be given
        // a key it lacks.
        EXPECT_EQ(files[stem], stem + ".png");
        const std::string bytesText = ReadText(fs::path(FERN_BUILT_ASSET_DIR) / (stem + ".png"));
        auto t = Platform::Texture2D::Create(1, 1);
        ASSERT_TRUE(t->LoadImage(std::vector<std::uint8_t>(bytesText.begin(), bytesText.end()))) << stem;
        const auto [w, h] = DeclaredSize(ReadText(fs::path(FERN_SOURCE_ASSET_DIR) / rel));
        EXPECT_EQ(t->Width(), w) << stem;
        EXPECT_EQ(t->Height(), h) << stem;
    }
}

TEST(AssetPipeline, TheIndexListsExactlyTheFilesOfTheRoot) {
    const fs::path root = FERN_BUILT_ASSET_DIR;
    const auto index = nlohmann::json::parse(ReadText(root / "index.json"));
    // Comparing the two sets catches both directions: a file on disk that the index omits, and an
    // index entry with no file behind it.
    std::set<std::string> indexed, present;
    for (const auto& [key, file] : index.at("files").items()) indexed.insert(file.get<std::string>());
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().filename() != "index.json") present.insert(fs::relative(e.path(), root).string());
    EXPECT_EQ(indexed, present);
    for (const auto& f : present) EXPECT_NE(fs::path(f).extension(), ".svg") << f << ": sources are not shipped";
    // The sets still match when a file is missing from both, so two required files are named
    // outright.
    EXPECT_TRUE(indexed.count("settings.json"));
    EXPECT_TRUE(indexed.count("scenes/Menu.json"));
}

TEST(AssetPipeline, BuiltPicturesHaveNoBlackAroundTheirShapes) {
    // A transparent pixel touching a visible one carries a colour near its neighbours', not the
    // rasteriser's black.
    int allEdges = 0;
    for (const auto& rel : SourceSvgs()) {
        const std::string stem = rel.substr(0, rel.size() - 4);
        const std::string bytesText = ReadText(fs::path(FERN_BUILT_ASSET_DIR) / (stem + ".png"));
        auto t = Platform::Texture2D::Create(1, 1);
        ASSERT_TRUE(t->LoadImage(std::vector<std::uint8_t>(bytesText.begin(), bytesText.end())));
        int edges = 0, dark = 0;
        for (int y = 1; y + 1 < t->Height(); ++y)
            for (int x = 1; x + 1 < t->Width(); ++x) {
                const Color32 c = t->GetPixel32(x, y);
                if (c.a != 0) continue;
                const Color32 right = t->GetPixel32(x + 1, y);
                if (right.a < 200) continue;
                ++edges;
                // Sums run from 0 to 765, and 90 is a gap of 30 per channel on average. Beside
                // (200, 10, 20), sum 230, black gives 0 + 90 < 230 and counts as dark, while (180,
                // 10, 20) gives 300 and passes.
                const int lum = c.r + c.g + c.b, neighbour = right.r + right.g + right.b;
                if (lum + 90 < neighbour) ++dark;
            }
        EXPECT_EQ(dark, 0) << stem << ": " << dark << " of " << edges << " edge pixels are dark";
        allEdges += edges;
    }
    // One picture may have no such edge, but none in the whole set would mean the darkness check
    // never ran.
    EXPECT_GT(allEdges, 0) << "no picture has transparent edges to check";
}

TEST(AlphaBleed, FillsTransparentPixelsOutwardAndKeepsEverythingVisible) {
    // 5 x 1: red visible in the middle, transparent black around it.
    std::vector<Color32> row{{0, 0, 0, 0}, {0, 0, 0, 0}, {200, 10, 20, 255}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    // The last argument limits the passes. One pass colours pixels 1 and 3, the direct neighbours
    // of the red one, hence 2.
    EXPECT_EQ(Tools::AlphaBleed::Apply(row, 5, 1, 1), 2);
    EXPECT_EQ(row[1], (Color32{200, 10, 20, 0}));
    EXPECT_EQ(row[3], (Color32{200, 10, 20, 0}));
    EXPECT_EQ(row[0], (Color32{0, 0, 0, 0})) << "one pass reaches one pixel";
    EXPECT_EQ(row[2], (Color32{200, 10, 20, 255}));
    // Bled pixels stay fully transparent, so a second run recolours them the same way.
    EXPECT_EQ(Tools::AlphaBleed::Apply(row, 5, 1, 4), 4);
    // Pixel 0 lies two steps from the red one, so it needs a second pass. The count of 4 takes
    // each transparent pixel once, however many passes are allowed.
    EXPECT_EQ(row[0], (Color32{200, 10, 20, 0}));
    EXPECT_EQ(row[1], (Color32{200, 10, 20, 0}));
}

TEST(AlphaBleed, AveragesNeighboursAndLeavesPartlyVisiblePixelsAlone) {
    // 3 x 1: white and black visible (one only half) around a transparent pixel.
    std::vector<Color32> row{{255, 255, 255, 255}, {0, 0, 0, 0}, {0, 0, 0, 128}};
    EXPECT_EQ(Tools::AlphaBleed::Apply(row, 3, 1, 8), 1);
    // The mean of 255 and 0 is 127.5, rounded up to 128. Alpha does not weight it: with weights
    // 255 and 128 the result would be about 170.
    EXPECT_EQ(row[1], (Color32{128, 128, 128, 0}));
    EXPECT_EQ(row[2], (Color32{0, 0, 0, 128}));
}

TEST(AlphaBleed, FullyTransparentOrMismatchedInputIsUntouched) {
    std::vector<Color32> clear(4, Color32{0, 0, 0, 0});
    EXPECT_EQ(Tools::AlphaBleed::Apply(clear, 2, 2, 8), 0);
    EXPECT_EQ(clear, std::vector<Color32>(4, Color32{0, 0, 0, 0}));
    std::vector<Color32> wrong(3, Color32{1, 2, 3, 4});
    EXPECT_EQ(Tools::AlphaBleed::Apply(wrong, 2, 2, 8), 0);
}

}  // namespace
}  // namespace Fernlark::E2E
