// Page and thumbnail files in a temporary data folder.
#include "coloring/ColoringSaveTexture.h"
#include "coloring/Constants.h"
#include "platform/media/ImageCodec.h"
#include "platform/os/DataFolder.h"
#include "platform/os/Files.h"
#include "support/TempDir.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using Fernlark::Coloring::ColoringSaveTexture;
using Fernlark::Coloring::Constants;
using Platform::Color32;
using Platform::Files;
using Platform::LogLevel;
using Platform::Texture2D;

// A page with a different colour in every corner region and a gradient, so sampling and row
// order show.
Texture2D MakePage(int width, int height) {
    Texture2D page(width, height);
    // The divisor is held at one or more because the scaling test asks for a 1 x 1 page, where
    // width - 1 is zero. Red and green reach 255 in the last column and row. Blue follows a
    // 64-pixel checkerboard: at (64, 0) the sum of the cell numbers is 1, which is odd, so blue is
    // 200 there and 30 at (0, 0).
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            page.SetPixel32(x, y, {static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1)),
                                   static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1)),
                                   static_cast<std::uint8_t>((x / 64 + y / 64) % 2 ? 200 : 30),
                                   static_cast<std::uint8_t>(x < width / 2 ? 255 : 120)});
    // The loop would leave this pixel with zero red and green. A distinct colour lets the tests
    // that look at (0, 0) notice a sample taken from elsewhere.
    page.SetPixel32(0, 0, {10, 220, 30, 255});
    return page;
}

// Keeps the data folder one level below the temporary folder, so that a test can look beside it
// for files that got out.
class ColoringSaveTextureTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::DataFolder::SetPath(m_dir / "data"); }
    // The switch is static and would outlast the fixture. Turning it off here keeps a test that
    // ends early from making the saves of later tests fail.
    void TearDown() override { Files::SimulateCrashBeforeRenameForTest(false); }
    std::string Data(const std::string& relative) const { return m_dir / ("data/" + relative); }
    void WriteFile(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(Data(relative)).parent_path());
        // A failed ASSERT leaves this helper but not the calling test, which goes on to its own
        // checks.
        ASSERT_TRUE(Files::WriteAllBytes(Data(relative), bytes));
    }

    FernTest::TempDir m_dir;
    ColoringSaveTexture m_saver;
};

TEST_F(ColoringSaveTextureTest, PageRoundTripsThroughAFile) {
    const Texture2D page = MakePage(Constants::ImageSize, Constants::ImageSize);
    // Checked before the save as well, so the later positive answer must come from the file that
    // the save wrote.
    EXPECT_FALSE(m_saver.IsExist("progress/book/", "page.png"));
    ASSERT_TRUE(m_saver.SaveTextureToFile(page, "progress/book/", "page.png"));
    EXPECT_TRUE(m_saver.IsExist("progress/book/", "page.png"));
    const auto loaded = m_saver.LoadPage("progress/book/", "page.png");
    ASSERT_NE(loaded, nullptr);
    // Half of the page has alpha 120, so equality of bytes also shows that colours are not altered
    // by their alpha. Rows flipped on just one of the two ways would show through the green
    // gradient.
    EXPECT_EQ(loaded->Pixels32(), page.Pixels32());
}

TEST_F(ColoringSaveTextureTest, PageAndThumbnailGoToTheBooksProgressFolder) {
    const Texture2D page = MakePage(Constants::ImageSize, Constants::ImageSize);
    ASSERT_TRUE(m_saver.SavePageAndThumbnail(page, "animals", "fox.png", "fox_thumb.png"));
    const auto saved = m_saver.LoadPage("progress/animals/", "fox.png");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Pixels32(), page.Pixels32());
    // The 10 x 10 passed here does not decide the result: the picture comes back in the 280 x 280
    // of its file.
    const auto thumb = m_saver.LoadTexture("progress/animals/", "fox_thumb.png", 10, 10);
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->Width(), 280);
    EXPECT_EQ(thumb->Height(), 280);
    EXPECT_EQ(thumb->GetPixel32(0, 0), page.GetPixel32(0, 0));   // the bottom-left pixel samples (0, 0)
    EXPECT_EQ(thumb->Pixels32(), ColoringSaveTexture::ScaleTexture(page, 280, 280).Pixels32());
}

TEST_F(ColoringSaveTextureTest, ScaledCopySamplesBilinearlyAtTheTargetsGridPoints) {
    struct Size {
        int sw, sh, tw, th;
    };
    // The sizes cover a square reduction, uneven ratios on the two axes, an enlargement, and a
    // source of one pixel that has no neighbours to blend with.
    for (const Size s : {Size{1024, 1024, 280, 280}, Size{300, 200, 7, 5}, Size{8, 8, 16, 16}, Size{1, 1, 3, 2}}) {
        const Texture2D source = MakePage(s.sw, s.sh);
        const Texture2D thumb = ColoringSaveTexture::ScaleTexture(source, s.tw, s.th);
        ASSERT_EQ(thumb.Width(), s.tw);
        ASSERT_EQ(thumb.Height(), s.th);
        EXPECT_EQ(thumb.GetPixel32(0, 0), source.GetPixel32(0, 0));
        int worst = 0;
        for (int row = 0; row < s.th; ++row)
            for (int column = 0; column < s.tw; ++column) {
                // The float sample is written through a 1 x 1 texture so that it becomes bytes by
                // the texture's own rounding before the comparison.
                Texture2D expected(1, 1);
                // The sample point is column / width, not column / (width - 1). For a target 7
                // wide the last column samples at 6 / 7, so the source's far edge is not hit
                // exactly.
                expected.SetPixel(0, 0,
                                  source.GetPixelBilinear(static_cast<float>(column) / static_cast<float>(s.tw),
                                                          static_cast<float>(row) / static_cast<float>(s.th)));
                const Color32 e = expected.GetPixel32(0, 0), a = thumb.GetPixel32(column, row);
                // Keeps the largest difference over the four channels and the pixels so far, which
                // gives one message per size instead of one per pixel.
                worst = std::max({worst, std::abs(e.r - a.r), std::abs(e.g - a.g), std::abs(e.b - a.b),
                                  std::abs(e.a - a.a)});
            }
        // One step of difference in a byte is allowed, which leaves room for other arithmetic than
        // the float sampling above.
        EXPECT_LE(worst, 1) << s.sw << "x" << s.sh << " -> " << s.tw << "x" << s.th;
    }
}

TEST_F(ColoringSaveTextureTest, BadSavedPagesOpenNothingAndLog) {
    const Texture2D page = MakePage(Constants::ImageSize, Constants::ImageSize);
    const auto png = Platform::ImageCodec::EncodePng(page.Width(), page.Height(), page.Pixels32());
    const Texture2D small = MakePage(512, 512);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;   // empty: no file
        LogLevel level;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"missing.png", {}, LogLevel::Info, "does not exist"},
        {"garbage.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}, LogLevel::Warning, "does not decode"},
        {"truncated.png", std::vector<std::uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2)),
         LogLevel::Warning, "does not decode"},
        {"empty.png", {}, LogLevel::Warning, "does not decode"},
        {"small.png", Platform::ImageCodec::EncodePng(512, 512, small.Pixels32()), LogLevel::Warning,
         "not 1024 x 1024; opening the blank page"},
    };
    for (const Case& c : cases) {
        // Empty bytes stand both for a missing file and for a file of length zero, so the name
        // decides: empty.png is written, missing.png is not.
        if (!c.bytes.empty() || std::string(c.name) == "empty.png") WriteFile("progress/b/" + std::string(c.name), c.bytes);
        // A new capture for each case starts the count at zero, so the check below means one
        // message per failed load.
        FernTest::LogCapture log;
        EXPECT_EQ(m_saver.LoadPage("progress/b/", c.name), nullptr) << c.name;
        EXPECT_EQ(log.CountContaining(c.logged, c.level), 1) << c.name;
    }
    // The small picture itself still loads as a plain picture.
    const auto loaded = m_saver.LoadTexture("progress/b/", "small.png", 1024, 1024);
    // The size rule belongs to LoadPage. LoadTexture was asked for 1024 x 1024 and still returns
    // the 512 x 512 picture.
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Width(), 512);
}

TEST_F(ColoringSaveTextureTest, ACrashDuringASaveKeepsThePreviousPage) {
    const Texture2D first = MakePage(Constants::ImageSize, Constants::ImageSize);
    Texture2D second = first;
    for (auto& p : second.MutablePixels32()) p = {255, 0, 0, 255};
    ASSERT_TRUE(m_saver.SavePageAndThumbnail(first, "b", "p.png", "t.png"));
    Files::SimulateCrashBeforeRenameForTest(true);
    {
        FernTest::LogCapture log;
        // Both files are attempted in this one call: the two messages below show that a failed
        // page does not keep the thumbnail from being tried.
        EXPECT_FALSE(m_saver.SavePageAndThumbnail(second, "b", "p.png", "t.png"));
        EXPECT_EQ(log.CountContaining("page not saved to \"progress/b/p.png\"", LogLevel::Error), 1);
        EXPECT_EQ(log.CountContaining("thumbnail not saved to \"progress/b/t.png\"", LogLevel::Error), 1);
    }
    Files::SimulateCrashBeforeRenameForTest(false);
    const auto page = m_saver.LoadPage("progress/b/", "p.png");
    ASSERT_NE(page, nullptr);
    // The second page is plain red, so a partly or wholly replaced file could not equal the first
    // one.
    EXPECT_EQ(page->Pixels32(), first.Pixels32());
    const auto thumb = m_saver.LoadTexture("progress/b/", "t.png", 280, 280);
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->Pixels32(), ColoringSaveTexture::ScaleTexture(first, 280, 280).Pixels32());
}

TEST_F(ColoringSaveTextureTest, NamesThatLeaveTheDataFolderAreRefused) {
    const Texture2D page = MakePage(4, 4);
    FernTest::LogCapture log;
    // From the data folder this path climbs one level above it, to the place where the check for
    // escape.png looks.
    EXPECT_FALSE(m_saver.SaveTextureToFile(page, "progress/../../", "escape.png"));
    EXPECT_FALSE(m_saver.SavePageAndThumbnail(page, "..", "p.png", "t.png"));
    // An empty thumbnail name is enough to make the whole call report failure, although the page's
    // own name is acceptable.
    EXPECT_FALSE(m_saver.SavePageAndThumbnail(page, "b", "p.png", ""));
    EXPECT_EQ(m_saver.LoadTexture("/", "etc/passwd", 4, 4), nullptr);
    EXPECT_FALSE(m_saver.IsExist("../", "data"));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "escape.png"));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "p.png"));
    // A lower bound, as a call that handles two files may log more than once.
    EXPECT_GE(log.CountContaining("is not a file in the data folder", LogLevel::Error), 4);
}

TEST_F(ColoringSaveTextureTest, AFailedWriteIsReportedAndLogged) {
    // A folder stands where the file should go.
    std::filesystem::create_directories(Data("progress/b/p.png"));
    FernTest::LogCapture log;
    // A folder cannot be replaced by a file of the same name, so the write fails without any
    // change of permissions.
    EXPECT_FALSE(m_saver.SaveTextureToFile(MakePage(4, 4), "progress/b/", "p.png"));
    EXPECT_EQ(log.CountContaining("page not saved to \"progress/b/p.png\"", LogLevel::Error), 1);
}

TEST_F(ColoringSaveTextureTest, SaveWithTargetSizeWritesTheScaledCopy) {
    const Texture2D page = MakePage(64, 64);
    // The target is not square although the page is, so a swap of width and height would show.
    ASSERT_TRUE(m_saver.SaveTextureToFile(page, "level/b/", "t.png", 20, 10));
    const auto thumb = m_saver.LoadTexture("level/b/", "t.png", 1, 1);
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->Pixels32(), ColoringSaveTexture::ScaleTexture(page, 20, 10).Pixels32());
}

TEST(ColoringSaveTexture, CopyTextureCopiesPixelsAtTheSamePlace) {
    const Texture2D source = MakePage(5, 4);
    // The target is larger than the source: pixels with x from 5 or y from 4 have no source and
    // must keep the value they were constructed with.
    Texture2D larger(7, 6);
    ColoringSaveTexture::CopyTexture(source, larger);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(larger.GetPixel32(x, y), x < 5 && y < 4 ? source.GetPixel32(x, y) : Color32{}) << x << "," << y;
    // Here the target is smaller, and the copy must be cut at its edges: source columns 3 and 4
    // and rows 2 and 3 are dropped, not scaled in.
    Texture2D smaller(3, 2);
    ColoringSaveTexture::CopyTexture(source, smaller);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(smaller.GetPixel32(x, y), source.GetPixel32(x, y));
}

}  // namespace
