// The colouring page end to end: the real app, headless, driven by a script that opens a page
// from the menu, fills regions in the three styles, undoes, zooms and pans, and presses Home;
// the saved page and thumbnail are then checked pixel by pixel against a computation of our
// own from the blank page. Also the colouring steps of the script language.
#include "AppProcess.h"
#include "Script.h"
#include "platform/media/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <queue>

namespace Fernlark::E2E {
namespace {

namespace fs = std::filesystem;
using Platform::Color32;
using Platform::Texture2D;

// Returns null for a missing or undecodable file, so callers must check before using the texture.
std::shared_ptr<Texture2D> LoadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto t = Texture2D::Create(2, 2);
    std::string error;
    if (!t->LoadImage(bytes, &error)) return nullptr;
    return t;
}

std::string Built(const std::string& rel) { return std::string(FERN_BUILT_ASSET_DIR) + "/" + rel; }

// The region a tap at (x, y) paints, from the blank page alone: the 4-connected pixels that are
// neither lines (r, g, b all at most 102) nor outside the picture (alpha at most 25).
std::vector<bool> Region(const Texture2D& blank, int x, int y) {
    const int w = blank.Width(), h = blank.Height();
    // Borders are judged on the blank page, so a dark paint such as navy cannot be mistaken for a
    // line.
    auto border = [&](int px, int py) {
        const Color32 c = blank.GetPixel32(px, py);
        return c.a <= 25 || (c.r <= 102 && c.g <= 102 && c.b <= 102);
    };
    std::vector<bool> in(static_cast<std::size_t>(w * h), false);
    if (border(x, y)) return in;
    std::queue<std::pair<int, int>> q;
    q.emplace(x, y);
    // Pixels are marked when queued, not when taken out, so no pixel enters the queue twice
    // through different neighbours.
    in[static_cast<std::size_t>(y * w + x)] = true;
    while (!q.empty()) {
        const auto [px, py] = q.front();
        q.pop();
        const int next[4][2] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
        for (const auto& n : next) {
            // The bounds test comes first because the mask index needs coordinates inside the
            // page: without it x = -1 on row 1 would land on the last pixel of row 0.
            if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
            const std::size_t at = static_cast<std::size_t>(n[1] * w + n[0]);
            if (in[at] || border(n[0], n[1])) continue;
            in[at] = true;
            q.emplace(n[0], n[1]);
        }
    }
    return in;
}

std::size_t Count(const std::vector<bool>& mask) { return static_cast<std::size_t>(std::count(mask.begin(), mask.end(), true)); }

// Rounds each channel from the 0 to 1 range to the nearest byte: 0.898, 0.224, 0.208 become 229,
// 57, 53. The result is opaque.
Color32 Byte(float r, float g, float b) {
    auto to = [](float f) { return static_cast<std::uint8_t>(std::lround(f * 255.0f)); };
    return {to(r), to(g), to(b), 255};
}

// Bilinear sample as a thumbnail is made: target pixel (i, j) of n x n samples the page at
// (i / n, j / n) with texel centres at (k + 0.5) / size and clamped edges.
Color32 ThumbSample(const Texture2D& page, int i, int j, int n) {
    // For a 1024 page and n = 280, i = 1 gives x = 1024 / 280 - 0.5 = 3.157, a mix of 84 percent
    // of texel 3 and 16 percent of texel 4. The two rows are blended the same way, and rounding
    // happens once, at the end.
    auto channel = [&](float u, float v, int c) {
        const float x = u * page.Width() - 0.5f, y = v * page.Height() - 0.5f;
        // floor, not a plain cast: at i = 0, x is -0.5, which must give x0 = -1 and fx = 0.5,
        // where a cast would give 0 and a negative weight.
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const float fx = x - x0, fy = y - y0;
        auto at = [&](int px, int py) {
            // Clamping makes texel -1 read texel 0, so the first sample is exactly the edge pixel.
            const Color32 p = page.GetPixel32(std::clamp(px, 0, page.Width() - 1), std::clamp(py, 0, page.Height() - 1));
            const std::uint8_t v4[4] = {p.r, p.g, p.b, p.a};
            return static_cast<float>(v4[c]);
        };
        const float top = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx;
        const float bottom = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx;
        return static_cast<std::uint8_t>(std::lround(top * (1 - fy) + bottom * fy));
    };
    const float u = static_cast<float>(i) / n, v = static_cast<float>(j) / n;
    return {channel(u, v, 0), channel(u, v, 1), channel(u, v, 2), channel(u, v, 3)};
}

constexpr const char* kPage = "Canvas/Game/PageHolder/Clip/MainCanvas/Page";

// A pixel of the page, used both in the tap-texel step and as the start of Region, so script and
// expectation name the same spot.
struct Tap {
    int x, y;
};
// Regions of the fish page: a fin, the tail, a seaweed, a stripe, the body.
constexpr Tap kFin{512, 300}, kWater{876, 510}, kWeed{100, 100}, kStripe{400, 600}, kBody{560, 540};

TEST(ColoringJourney, FillsUndoZoomAndHomeSaveExactlyThePageAndItsThumbnail) {
    TempFolder tmp;
    fs::create_directories(tmp.File("data/level/demo"));
    fs::copy_file(Built("pictures/pages/page_fish.png"), tmp.File("data/level/demo/page_fish.png"));
    auto at = [](Tap t) { return std::to_string(t.x) + " " + std::to_string(t.y); };
    const std::string p = kPage;
    // Order matters here. No style is picked before the first tap, so solid is expected as the
    // starting style. Undo follows the tail fill directly and so reverses that one, not the fin.
    // The body is tapped after the pinch to show that tap-texel still hits the same page pixel
    // when zoomed. The screenshots sit on either side of the pinch and of the drag, and Home comes
    // last, with the files it leaves read below.
    tmp.Write("journey.txt",
              "wait-scene Menu\n"
              "tap Canvas/PlayButton\n"
              "wait-scene Game 5\n"
              "pick-color 1 1\n"                         // red, solid
              "tap-texel " + p + " " + at(kFin) + "\n"
              "pick-color 1 8\n"                         // blue over the tail, undone
              "tap-texel " + p + " " + at(kWater) + "\n"
              "wait 0.2\n"
              "tap Canvas/Game/Undo\n"
              "wait 0.2\n"
              "pick-color 1 3\n"                         // yellow pencil
              "pick-style pencil\n"
              "tap-texel " + p + " " + at(kWeed) + "\n"
              "pick-color 2 5\n"                         // pastel green glitter
              "pick-style glitter\n"
              "tap-texel " + p + " " + at(kStripe) + "\n"
              "wait 0.2\n"
              "screenshot " + tmp.File("filled.png") + "\n"
              "pinch 540 1070 200 500 0.5\n"             // about the page's centre: 2.5 times
              "wait 0.3\n"
              "pick-style solid\n"
              "pick-color 4 7\n"                         // navy, a dark paint, while zoomed
              "tap-texel " + p + " " + at(kBody) + "\n"
              "wait 0.2\n"
              "screenshot " + tmp.File("zoomed.png") + "\n"
              "drag 700 1070 420 1010 0.4\n"
              "wait 0.3\n"
              "screenshot " + tmp.File("panned.png") + "\n"
              "tap Canvas/Game/Home\n"
              "wait-scene Menu 5\n"
              "quit\n");
    auto args = AppProcess::HeadlessArgs(tmp);
    // The selection screen is left out of the build list, so play opens the page directly.
    args.insert(args.end(), {"--script", tmp.File("journey.txt"), "--set", R"(scenes=["Menu","Play","Game","Sticker"])",
                             "--set", "selection.book=demo", "--set", "selection.page=page_fish.png"});
    const AppResult run = AppProcess::Run(args, tmp);
    // A failed script step ends the app with a non-zero code, so the saved files mean nothing
    // unless this holds.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(run.Logged("error")) << run.err;

    const auto blank = LoadPng(Built("pictures/pages/page_fish.png"));
    const auto page = LoadPng(tmp.File("data/progress/demo/page_fish.png"));
    const auto thumb = LoadPng(tmp.File("data/progress/demo/page_fish_thumb.png"));
    ASSERT_TRUE(blank && page && thumb);
    ASSERT_EQ(page->Width(), 1024);
    ASSERT_EQ(page->Height(), 1024);
    ASSERT_EQ(thumb->Width(), 280);
    ASSERT_EQ(thumb->Height(), 280);

    const auto fin = Region(*blank, kFin.x, kFin.y), water = Region(*blank, kWater.x, kWater.y);
    const auto weed = Region(*blank, kWeed.x, kWeed.y), stripe = Region(*blank, kStripe.x, kStripe.y);
    const auto body = Region(*blank, kBody.x, kBody.y);
    const std::vector<bool>* regions[] = {&fin, &water, &weed, &stripe, &body};
    // An empty mask, from a tap point lying on a line, would let the pixel checks pass with
    // nothing compared. EXPECT reports on all five regions before HasFailure stops the test.
    for (int n = 0; n < 5; ++n) EXPECT_GT(Count(*regions[n]), 500u) << "region " << n << " of the fish page";
    ASSERT_FALSE(HasFailure());
    // The else-if chain below takes the first mask that matches, so an overlap would hide the
    // second region's check.
    for (std::size_t i = 0; i < fin.size(); ++i)
        ASSERT_LE(fin[i] + water[i] + weed[i] + stripe[i] + body[i], 1) << "regions overlap at " << i;

    // As bytes: red (229, 57, 53), yellow (255, 210, 31), green (179, 235, 194), navy (26, 35,
    // 126). They must agree with the swatches the script picks, so a palette change needs a change
    // here.
    const Color32 red = Byte(0.898f, 0.224f, 0.208f), yellow = Byte(1.0f, 0.824f, 0.122f);
    const Color32 green = Byte(0.702f, 0.922f, 0.761f), navy = Byte(0.102f, 0.137f, 0.494f);
    auto sameColor = [](Color32 a, Color32 b) { return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1; };
    // The faint alphas are 0.1, 0.2, 0.3 and 0.4 of 255, halves rounded up. Each pencil pixel must
    // carry one of them, glitter pixels just some. The smallest, 26, is one above the 25 that
    // Region still counts as outside the picture.
    const std::uint8_t low[4] = {26, 51, 77, 102};
    auto isLow = [&](std::uint8_t a) { return std::find(std::begin(low), std::end(low), a) != std::end(low); };

    int wrong = 0, glitterLow = 0;
    std::string report;
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * 1024 + x);
            const Color32 got = page->GetPixel32(x, y), was = blank->GetPixel32(x, y);
            bool ok = true;
            // Solid fills must be opaque, and pixels in no region, lines included, must equal the
            // blank page exactly in colour and alpha.
            if (fin[i]) ok = sameColor(got, red) && got.a == 255;
            else if (body[i]) ok = sameColor(got, navy) && got.a == 255;
            else if (weed[i]) ok = sameColor(got, yellow) && isLow(got.a);
            else if (stripe[i]) {
                ok = sameColor(got, green) && (got.a == 255 || isLow(got.a));
                glitterLow += isLow(got.a) ? 1 : 0;
            } else if (water[i]) {
                // Undone: the whole region takes the colour its tapped pixel had, white paper.
                ok = got == Color32{255, 255, 255, 255};
            } else ok = got == was;   // everything untouched: the blank page
            // Each bad pixel is counted but just the first five are described, so a fully wrong
            // page does not produce a message with a million entries.
            if (!ok && ++wrong <= 5)
                report += " (" + std::to_string(x) + "," + std::to_string(y) + ")=" + std::to_string(got.r) + "," +
                          std::to_string(got.g) + "," + std::to_string(got.b) + "," + std::to_string(got.a);
        }
    EXPECT_EQ(wrong, 0) << report;
    // The stripe has more than 500 pixels by now, so this cannot divide by zero. For 1000 pixels
    // the limits accept 51 to 149 faint ones.
    const double share = static_cast<double>(glitterLow) / static_cast<double>(Count(stripe));
    EXPECT_GT(share, 0.05) << "about one glitter pixel in ten is faint";
    EXPECT_LT(share, 0.15);

    int thumbWrong = 0;
    for (int j = 0; j < 280; ++j)
        for (int i = 0; i < 280; ++i) {
            // The expected thumbnail is computed from the saved page, so a wrong fill is reported
            // by the page check and not again here. The slack of 2 allows for rounding
            // differences.
            const Color32 want = ThumbSample(*page, i, j, 280), got = thumb->GetPixel32(i, j);
            if (std::abs(want.r - got.r) > 2 || std::abs(want.g - got.g) > 2 || std::abs(want.b - got.b) > 2 ||
                std::abs(want.a - got.a) > 2)
                ++thumbWrong;
        }
    EXPECT_EQ(thumbWrong, 0) << "thumbnail pixels off the page's bilinear samples";
    // At (0, 0) both texels on each axis clamp to 0, so blending changes nothing and equality is
    // exact.
    EXPECT_EQ(thumb->GetPixel32(0, 0), page->GetPixel32(0, 0)) << "the bottom-left sample is the page's (0, 0)";

    // Zooming changed the screen, panning moved the page again.
    const auto filled = LoadPng(tmp.File("filled.png")), zoomed = LoadPng(tmp.File("zoomed.png"));
    const auto panned = LoadPng(tmp.File("panned.png"));
    ASSERT_TRUE(filled && zoomed && panned);
    int zoomDiff = 0, panDiff = 0;
    // Takes every fourth pixel: 100 rows of 115, so 11500 points, of which more than 1000, about 9
    // percent, must differ. Each comparison adds 0 or 1.
    for (int y = 200; y < 600; y += 4)
        for (int x = 40; x < 500; x += 4) {
            zoomDiff += filled->GetPixel32(x, y) != zoomed->GetPixel32(x, y);
            panDiff += zoomed->GetPixel32(x, y) != panned->GetPixel32(x, y);
        }
    EXPECT_GT(zoomDiff, 1000);
    EXPECT_GT(panDiff, 1000);
}

// Closing the app (the quit step, as closing the window) saves the page being coloured and the
// settings files.
TEST(ColoringJourney, ClosingTheAppSavesThePage) {
    TempFolder tmp;
    fs::create_directories(tmp.File("data/level/demo"));
    fs::copy_file(Built("pictures/pages/page_fish.png"), tmp.File("data/level/demo/page_fish.png"));
    // There is no Home step, so the files checked below come from closing alone. No colour is
    // picked either: the expected red is the starting colour, in the starting solid style.
    tmp.Write("close.txt", "wait-scene Menu\ntap Canvas/PlayButton\nwait-scene Game 5\n"
                           "tap-texel " + std::string(kPage) + " " + std::to_string(kFin.x) + " " + std::to_string(kFin.y) +
                           "\nwait 0.1\nquit\n");
    auto args = AppProcess::HeadlessArgs(tmp);
    args.insert(args.end(), {"--script", tmp.File("close.txt"), "--set", R"(scenes=["Menu","Play","Game","Sticker"])",
                             "--set", "selection.book=demo", "--set", "selection.page=page_fish.png"});
    const AppResult run = AppProcess::Run(args, tmp);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto page = LoadPng(tmp.File("data/progress/demo/page_fish.png"));
    ASSERT_TRUE(page) << "the page was saved when the app closed";
    EXPECT_EQ(page->GetPixel32(kFin.x, kFin.y), Byte(0.898f, 0.224f, 0.208f));
    EXPECT_TRUE(fs::exists(tmp.File("data/progress/demo/page_fish_thumb.png")));
    EXPECT_TRUE(fs::exists(tmp.File("data/coloring.txt")));
}

TEST(ColoringJourney, ScriptStepsOfTheColouringPageParseAndRefuseBadArguments) {
    using Runner::Script;
    using Runner::StepKind;
    std::string error;
    // Parsing needs neither app nor scene. An empty result means failure, with the reason in
    // error.
    const auto script = Script::Parse("tap-texel Canvas/Page 10 1023\npick-color 2 12\npick-style Glitter\n", "s.txt", &error);
    ASSERT_TRUE(script) << error;
    const auto& s = script->Steps();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].kind, StepKind::TapTexel);
    EXPECT_EQ(s[0].text, "Canvas/Page");
    EXPECT_EQ(s[0].numbers, (std::vector<float>{10, 1023}));
    EXPECT_EQ(s[1].kind, StepKind::PickColor);
    EXPECT_EQ(s[1].numbers, (std::vector<float>{2, 12}));
    EXPECT_EQ(s[2].kind, StepKind::PickStyle);
    // The script wrote Glitter; the parser stores the style in lower case.
    EXPECT_EQ(s[2].text, "glitter");

    struct Bad {
        const char* text;
        const char* message;
    };
    for (const Bad& b : {Bad{"tap-texel Canvas/Page 10\n", "s.txt:1: expected \"tap-texel PATH X Y\""},
                         Bad{"tap-texel Canvas/Page -1 5\n", "\"-1\" is not a whole number of zero or more"},
                         Bad{"pick-color one 2\n", "\"one\" is not a whole number"},
                         Bad{"pick-style crayon\n", "unknown style \"crayon\""}}) {
        // Cleared so that a message left by the previous row cannot satisfy this one.
        error.clear();
        EXPECT_FALSE(Script::Parse(b.text, "s.txt", &error)) << b.text;
        EXPECT_NE(error.find(b.message), std::string::npos) << error;
    }
}

TEST(ColoringJourney, ColouringStepsFailWithTheLineWhenThereIsNoPageOrPicker) {
    TempFolder tmp;
    // The step parses, so it fails at run time: Menu has no active picker. It stands on the second
    // line, hence s.txt:2 in the message.
    tmp.Write("s.txt", "wait-scene Menu\npick-style pencil\n");
    auto args = AppProcess::HeadlessArgs(tmp);
    args.insert(args.end(), {"--script", tmp.File("s.txt")});
    AppResult run = AppProcess::Run(args, tmp);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("s.txt:2: pick-style: the scene has no active TexturePickerController"), std::string::npos) << run.err;

    // The file is rewritten under the same name, so args still point at it. PlayButton is found
    // this time, and the step fails on x = 5000 instead.
    tmp.Write("s.txt", "wait-scene Menu\ntap-texel Canvas/PlayButton 5000 5\n");
    run = AppProcess::Run(args, tmp);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("s.txt:2: tap-texel: pixel (5000, 5) lies outside the"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace Fernlark::E2E
