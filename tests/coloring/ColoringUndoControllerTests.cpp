// Undo sequences on a small page with two regions, driven the way the page drives them: read the
// tapped pixel, fill, record the tap.
#include "FillFixtures.h"
#include "coloring/ColoringFill.h"
#include "coloring/ColoringUndoController.h"

#include <gtest/gtest.h>

#include <malloc.h>

namespace {

using Fernlark::Coloring::ColoringFill;
using Fernlark::Coloring::ColoringUndoController;
using Fernlark::Coloring::TextureType;
using Platform::Color;
using Platform::Color32;
using Platform::Texture2D;

// Region A on the left, region B on the right, a line and a transparent corner.
const std::vector<std::string> kArt = {" ...#....", "....#....", "....#....", "....#...."};
// Row 0 of the art is the top row, so its transparent corner sits at y 3 of the four-row page. The
// line is column 4, which leaves A in columns 0 to 3 and B in columns 5 to 8.
constexpr int kAX = 1, kAY = 1, kBX = 7, kBY = 1, kLineX = 4, kLineY = 1, kOutX = 0, kOutY = 3;

const Color kUndoRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kLightRed{1, 0.6f, 0.6f, 1};
const Color kDarkGrey{0.3f, 0.3f, 0.3f, 1};

// Keeps a page, its fill and its undo list together. The fill takes its borders from the blank
// page, not from what has been painted since. The blank page must stay declared first, because
// members are initialised in declaration order and the other two are built from it.
class Page {
public:
    Page() : m_blank(FernTest::PageFromArt(kArt)), m_texture(m_blank), m_fill(m_blank) {}

    void Tap(int x, int y, const Color& colour, TextureType style) {
        // Read before the fill: afterwards this pixel holds the new colour, and an undo would
        // restore the paint it should remove.
        const Color prev = m_texture.GetPixel(x, y);
        m_fill.Fill(m_texture, x, y, colour, style);
        m_undo.AddStep(x, y, prev, colour, style);
    }
    void Undo() { m_undo.Undo(m_fill, m_texture); }
    void Reset() { m_texture = m_blank; }

    // Every pixel of region A (or B) has this colour.
    bool RegionIs(int x0, int x1, const Color32& c) const {
        // Four is the height of kArt. Border pixels are skipped because the transparent corner
        // lies within A's columns and keeps its own value whatever is painted around it.
        for (int y = 0; y < 4; ++y)
            for (int x = x0; x <= x1; ++x)
                if (!m_fill.IsBorder(x, y) && m_texture.GetPixel32(x, y) != c) return false;
        return true;
    }
    bool AIs(const Color32& c) const { return RegionIs(0, 3, c); }
    bool BIs(const Color32& c) const { return RegionIs(5, 8, c); }
    bool AllAlphasBelowFull(int x0, int x1) const {
        for (int y = 0; y < 4; ++y)
            for (int x = x0; x <= x1; ++x)
                if (!m_fill.IsBorder(x, y) && m_texture.GetPixel32(x, y).a == 255) return false;
        return true;
    }

    Texture2D m_blank;
    Texture2D m_texture;
    ColoringFill m_fill;
    ColoringUndoController m_undo;
};

constexpr Color32 kWhite32{255, 255, 255, 255};
constexpr Color32 kRed32{255, 0, 0, 255};
constexpr Color32 kBlue32{0, 0, 255, 255};
constexpr Color32 kBlack32{0, 0, 0, 255};

TEST(ColoringUndoController, SolidTapTakesOneUndo) {
    Page page;
    page.Tap(kAX, kAY, kUndoRed, TextureType::Solid);
    ASSERT_TRUE(page.AIs(kRed32));
    // Taken after the tap, so the increase checked below can come only from the undo.
    const auto version = page.m_texture.Version();
    page.Undo();
    EXPECT_TRUE(page.AIs(kWhite32));
    EXPECT_TRUE(page.m_undo.Records().empty());
    EXPECT_GT(page.m_texture.Version(), version);   // published for display
}

TEST(ColoringUndoController, PencilTapTakesTwoUndosFirstToSolidThenBack) {
    for (const TextureType style : {TextureType::Pencil, TextureType::Glitter}) {
        Page page;
        page.Tap(kAX, kAY, kBlue, style);
        // Pencil gives the whole region partial alpha, while glitter may leave pixels at full
        // alpha, so this check fits pencil alone.
        if (style == TextureType::Pencil) {
            EXPECT_TRUE(page.AllAlphasBelowFull(0, 3));
        }
        page.Undo();
        EXPECT_TRUE(page.AIs(kBlue32));   // solid blue, full alpha
        EXPECT_TRUE(page.m_undo.IsUndoingColor());
        EXPECT_EQ(page.m_undo.Records().size(), 1u);
        page.Undo();
        EXPECT_TRUE(page.AIs(kWhite32));
        EXPECT_FALSE(page.m_undo.IsUndoingColor());
        EXPECT_TRUE(page.m_undo.Records().empty());
    }
}

// The list unwinds newest first: one undo for the solid tap in B, then two for the pencil tap in
// A. A must therefore still look pencilled after the first undo.
TEST(ColoringUndoController, PencilThenSolidElsewhereUndoneInThreeSteps) {
    Page page;
    page.Tap(kAX, kAY, kBlue, TextureType::Pencil);
    page.Tap(kBX, kBY, kUndoRed, TextureType::Solid);
    page.Undo();
    EXPECT_TRUE(page.BIs(kWhite32));
    EXPECT_TRUE(page.AllAlphasBelowFull(0, 3));
    page.Undo();
    EXPECT_TRUE(page.AIs(kBlue32));
    page.Undo();
    EXPECT_TRUE(page.AIs(kWhite32));
    EXPECT_TRUE(page.m_undo.Records().empty());
    page.Undo();   // nothing left: nothing happens
    EXPECT_TRUE(page.AIs(kWhite32));
}

// Being halfway through an undo is state held by the controller, and a new tap has to clear it. If
// it were kept, the next undo would treat the glitter record as half undone and take B straight to
// white.
TEST(ColoringUndoController, NewTapAfterHalfAnUndoStartsOver) {
    Page page;
    page.Tap(kAX, kAY, kBlue, TextureType::Pencil);
    page.Undo();   // A is solid blue, halfway
    page.Tap(kBX, kBY, kUndoRed, TextureType::Glitter);
    EXPECT_FALSE(page.m_undo.IsUndoingColor());
    page.Undo();
    EXPECT_TRUE(page.BIs(kRed32));   // the glitter tap's first half
    page.Undo();
    EXPECT_TRUE(page.BIs(kWhite32));
    page.Undo();   // the pencil tap: its first half was spent, but a new record starts over
    EXPECT_TRUE(page.AIs(kBlue32));
    page.Undo();
    EXPECT_TRUE(page.AIs(kWhite32));
}

// Black is as dark as a line, so the undo can refill the region only if borders are looked up in
// the line art and not in the painted texture.
TEST(ColoringUndoController, DarkFillUndoesToTheColourBefore) {
    Page page;
    page.Tap(kAX, kAY, Color::Black(), TextureType::Solid);
    ASSERT_TRUE(page.AIs(kBlack32));
    page.Undo();
    EXPECT_TRUE(page.AIs(kWhite32));
    EXPECT_TRUE(page.m_undo.Records().empty());
}

TEST(ColoringUndoController, DarkThenLightThenUndoTwice) {
    for (const Color dark : {Color::Black(), kDarkGrey, Color{0.1f, 0.1f, 0.3f, 1}}) {
        Page page;
        page.Tap(kAX, kAY, dark, TextureType::Solid);
        // Another pixel of the same region. A fill covers the whole region from whichever pixel it
        // starts, so the two records need not share a position.
        page.Tap(kAX + 1, kAY + 1, kLightRed, TextureType::Solid);
        page.Undo();
        // Passing the colour through a one-pixel texture gives it the same float to byte
        // conversion as the page, so no rounded byte values have to be written here for 0.1 or
        // 0.3.
        Texture2D expected(1, 1);
        expected.SetPixel(0, 0, dark);
        EXPECT_TRUE(page.AIs(expected.GetPixel32(0, 0)));   // the dark paint, not white
        page.Undo();
        EXPECT_TRUE(page.AIs(kWhite32));
    }
}

TEST(ColoringUndoController, RecordsWhatTheTapFoundAsTheColourToRestore) {
    struct Case {
        Color prev;
        Color restored;
    };
    // Light greys count as paper and are restored as white; dark or tinted colours count as paint
    // and keep their channels, with alpha raised to 1. The cases sit on both sides of each choice:
    // a grey of 0.5 becomes white while 0.3 stays, and channels 0.02 apart still count as grey
    // while 0.1 apart counts as a tint.
    for (const Case c : {Case{{0.8f, 0.8f, 0.82f, 1}, Color::White()},     // grey anti-aliasing
                         Case{{1, 1, 1, 0.3f}, Color::White()},             // paper under pencil
                         Case{{0.5f, 0.5f, 0.5f, 1}, Color::White()},       // light-mid grey
                         Case{{0.3f, 0.3f, 0.3f, 1}, {0.3f, 0.3f, 0.3f, 1}},   // dark grey paint
                         Case{{0, 0, 0, 0.4f}, {0, 0, 0, 1}},                  // black pencil
                         Case{{1, 0, 0, 0.2f}, {1, 0, 0, 1}},                  // red pencil
                         Case{{0.6f, 0.5f, 0.5f, 1}, {0.6f, 0.5f, 0.5f, 1}}}) {
        ColoringUndoController undo;
        // Recording needs no page or fill. The coordinates differ from each other so that swapping
        // x and y would show.
        undo.AddStep(3, 4, c.prev, kUndoRed, TextureType::Glitter);
        ASSERT_EQ(undo.Records().size(), 1u);
        const auto& r = undo.Records()[0];
        EXPECT_EQ(r.m_colorStep.m_prev, c.restored);
        EXPECT_EQ(r.m_colorStep.m_become, kUndoRed);
        EXPECT_EQ(r.m_colorStep.m_x, 3);
        EXPECT_EQ(r.m_colorStep.m_y, 4);
        EXPECT_EQ(r.m_textureStep.m_x, 3.0f);
        EXPECT_EQ(r.m_textureStep.m_y, 4.0f);
        EXPECT_EQ(r.m_textureStep.m_texture, TextureType::Glitter);
    }
}

TEST(ColoringUndoController, TapOnALineAddsARecordThatUndoesNothing) {
    Page page;
    page.Tap(kAX, kAY, kUndoRed, TextureType::Solid);
    page.Tap(kLineX, kLineY, kBlue, TextureType::Pencil);
    // Copied after the tap on the line, so the comparison below covers the two undos and not the
    // tap itself.
    const Texture2D before = page.m_texture;
    ASSERT_EQ(page.m_undo.Records().size(), 2u);
    page.Undo();
    page.Undo();   // a pencil record takes two undos, both paint nothing
    EXPECT_EQ(page.m_texture.Pixels32(), before.Pixels32());
    EXPECT_EQ(page.m_undo.Records().size(), 1u);
    page.Undo();
    EXPECT_TRUE(page.AIs(kWhite32));
    // A record for a pixel outside the picture undoes nothing as well.
    page.m_undo.AddStep(kOutX, kOutY, Color::Clear(), kUndoRed, TextureType::Solid);
    const Texture2D clean = page.m_texture;
    page.Undo();
    EXPECT_EQ(page.m_texture.Pixels32(), clean.Pixels32());
}

TEST(ColoringUndoController, ListSurvivesAResetAndReplaysOntoTheCleanPage) {
    Page page;
    page.Tap(kAX, kAY, kUndoRed, TextureType::Solid);
    page.Tap(kAX, kAY, kBlue, TextureType::Solid);
    page.Tap(kBX, kBY, kBlue, TextureType::Solid);
    // Only the texture goes back to blank; the three records stay. The second undo then paints A
    // red on a white page, because a record restores the colour it stored, whatever the texture
    // holds now.
    page.Reset();
    EXPECT_EQ(page.m_undo.Records().size(), 3u);
    page.Undo();   // B: back to white (it is white already)
    EXPECT_TRUE(page.BIs(kWhite32));
    page.Undo();   // A: to the red it had before the blue tap
    EXPECT_TRUE(page.AIs(kRed32));
    page.Undo();
    EXPECT_TRUE(page.AIs(kWhite32));
    EXPECT_TRUE(page.m_undo.Records().empty());
}

TEST(ColoringUndoController, RemoveRecordTakesTheNewestEqualRecord) {
    ColoringUndoController undo;
    undo.AddStep(1, 1, Color::White(), kUndoRed, TextureType::Solid);
    undo.AddStep(2, 2, Color::White(), kBlue, TextureType::Solid);
    undo.AddStep(1, 1, Color::White(), kUndoRed, TextureType::Solid);
    // A copy, not a reference, because the list it comes from is changed by the removal.
    const auto first = undo.Records()[0];
    undo.RemoveRecord(first);
    // The equal records stood at positions 0 and 2. What remains is x 1 then x 2, so the later one
    // went; removing the earlier one would leave 2 then 1.
    ASSERT_EQ(undo.Records().size(), 2u);
    EXPECT_EQ(undo.Records()[0].m_colorStep.m_x, 1);
    EXPECT_EQ(undo.Records()[1].m_colorStep.m_x, 2);
    ColoringUndoController::ColoringRecord absent;
    absent.m_colorStep.m_x = 99;
    undo.RemoveRecord(absent);
    EXPECT_EQ(undo.Records().size(), 2u);
}

TEST(ColoringUndoController, AThousandTapsKeepUndoMemorySmall) {
    Page page;
    page.Tap(kAX, kAY, kUndoRed, TextureType::Solid);   // fill buffers allocated once, before measuring
    page.Tap(kAX, kAY, kUndoRed, TextureType::Pencil);
    const long long before = static_cast<long long>(mallinfo2().uordblks);
    // Odd turns tap A and even turns tap B, while the style and colour follow a cycle of three, so
    // the combinations repeat after six taps.
    for (int i = 0; i < 1000; ++i)
        page.Tap(i % 2 ? kAX : kBX, kAY, i % 3 ? kUndoRed : kBlue, static_cast<TextureType>(i % 3));
    const long long grown = static_cast<long long>(mallinfo2().uordblks) - before;
    EXPECT_EQ(page.m_undo.Records().size(), 1002u);
    // 300 KiB over 1000 taps allows about 307 bytes for each tap, measured as heap bytes in use.
    EXPECT_LT(grown, 300 * 1024);
}

}  // namespace
