// Captures into the gallery: the picture written is the finished frame (in the gallery folder and
// in the computer's pictures folder), the cool-down, names that never collide, and failures that
// leave the list and the other pictures as they were.
#include "GalleryTestSupport.h"

#include "platform/os/Files.h"
#include "platform/routine/RoutineScheduler.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <fstream>

namespace GalleryTests {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

std::vector<std::uint8_t> ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The PNG at `path` has the frame's size and its pixels (alpha aside), bottom-left first.
::testing::AssertionResult SameAsFrame(const fs::path& path, const Platform::Texture2D& frame) {
    Platform::Texture2D decoded(1, 1);
    if (!decoded.LoadImage(ReadBytes(path))) return ::testing::AssertionFailure() << path << " does not decode";
    if (decoded.Width() != frame.Width() || decoded.Height() != frame.Height())
        return ::testing::AssertionFailure() << "size " << decoded.Width() << "x" << decoded.Height();
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) {
            const auto a = decoded.GetPixel32(x, y), b = frame.GetPixel32(x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != 255)
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
        }
    return ::testing::AssertionSuccess();
}

TEST_F(GalleryTest, ACaptureIsTheFinishedFrameInTheGalleryAndInThePicturesFolder) {
    Launch();
    DrawFrame(90, 160, {255, 0, 0, 255});
    CaptureNow({10, 20});
    ASSERT_THAT(ListedNames(), SizeIs(1));
    const std::string name = ListedNames()[0];
    EXPECT_TRUE(SameAsFrame(GalleryFolder() / name, *m_lastFrame));
    EXPECT_TRUE(SameAsFrame(PicturesFolder() / name, *m_lastFrame));
    // The bottom-left block really is at the bottom left of the picture.
    Platform::Texture2D decoded(1, 1);
    ASSERT_TRUE(decoded.LoadImage(ReadBytes(GalleryFolder() / name)));
    EXPECT_EQ(decoded.GetPixel32(2, 2).r, 255);
    EXPECT_EQ(decoded.GetPixel32(2, 2).g, 0);
    EXPECT_EQ(decoded.GetPixel32(2, 157).g, 157 * 255 / 160);
    // Record written after the file, with the capture's position.
    EXPECT_THAT(ListFile(), HasSubstr(R"("m_fileName":")" + name + R"(","m_thumbPos":{"x":10.0,"y":20.0})"));
    EXPECT_EQ(m_gallery->CapturesWritten(), 1);
}

TEST_F(GalleryTest, CapturesInsideTheCoolDownAreIgnoredAndTheNextOneGetsItsOwnName) {
    Launch();
    DrawFrame(40, 60, {0, 0, 255, 255});
    CaptureNow();
    FernTest::LogCapture log;
    m_gallery->TakeScreenShot({0, 0});   // 0.0x s later: ignored
    EXPECT_FALSE(m_gallery->IsCapturing());
    EXPECT_EQ(log.CountContaining("too soon", Platform::LogLevel::Info), 1);
    Run(0.5f);
    m_gallery->TakeScreenShot({0, 0});   // still inside the second
    EXPECT_FALSE(m_gallery->IsCapturing());
    EXPECT_THAT(ListedNames(), SizeIs(1));
    Run(0.6f);
    ASSERT_TRUE(m_gallery->IsEnabled());
    CaptureNow();
    ASSERT_THAT(ListedNames(), SizeIs(2));
    EXPECT_NE(ListedNames()[0], ListedNames()[1]);
    EXPECT_THAT(GalleryFiles(), SizeIs(2));
}

TEST_F(GalleryTest, TwoCapturesInOneSecondNeverShareAFile) {
    Launch();
    DrawFrame(40, 60, {0, 255, 0, 255});
    // A picture already named after this second (the clock was set back, say).
    const std::string taken = m_gallery->NewFileName();
    WritePicture(taken, 8, 8, {1, 2, 3, 255});
    const auto before = ReadBytes(GalleryFolder() / taken);
    CaptureNow();
    ASSERT_THAT(ListedNames(), SizeIs(1));
    EXPECT_NE(ListedNames()[0], taken);
    EXPECT_EQ(ReadBytes(GalleryFolder() / taken), before);
}

TEST_F(GalleryTest, AFailedWriteLeavesTheListAndTheOtherPicturesAndCapturesWorkAgain) {
    WriteGallery(2);
    Launch();
    const std::string listBefore = ListFile();
    const auto picture = ReadBytes(GalleryFolder() / "p0.png");
    DrawFrame(40, 60, {255, 255, 0, 255});
    FernTest::LogCapture log;
    Platform::Files::SimulateCrashBeforeRenameForTest(true);   // the write fails like a full disk
    CaptureNow();
    Platform::Files::SimulateCrashBeforeRenameForTest(false);
    EXPECT_THAT(ListedNames(), ElementsAre("p0.png", "p1.png"));
    EXPECT_EQ(ListFile(), listBefore);
    EXPECT_EQ(ReadBytes(GalleryFolder() / "p0.png"), picture);
    EXPECT_GE(log.CountContaining("could not be saved", Platform::LogLevel::Warning), 1);
    EXPECT_FALSE(fs::exists(PicturesFolder()) && !fs::is_empty(PicturesFolder()));
    Run(1.1f);
    CaptureNow();
    EXPECT_THAT(ListedNames(), SizeIs(3));
}

TEST_F(GalleryTest, AnUnwritablePicturesFolderLosesOnlyTheCopy) {
    // Something that is not a folder stands where the pictures folder would be made.
    std::ofstream(m_dir / "pictures") << "a file";
    Launch();
    DrawFrame(40, 60, {0, 255, 255, 255});
    FernTest::LogCapture log;
    CaptureNow();
    EXPECT_GE(log.CountContaining("pictures : ", Platform::LogLevel::Warning), 1);
    // The gallery's own picture was written whole, so its record is there.
    ASSERT_THAT(ListedNames(), SizeIs(1));
    EXPECT_TRUE(fs::exists(GalleryFolder() / ListedNames()[0]));
}

TEST_F(GalleryTest, WithoutAFrameNothingIsListedAndCapturesWorkAgain) {
    Launch();
    FernTest::LogCapture log;
    m_gallery->TakeScreenShot({0, 0});
    Platform::RoutineScheduler::Instance().StepEndOfFrame();
    EXPECT_FALSE(m_gallery->IsCapturing());
    EXPECT_THAT(ListedNames(), IsEmpty());
    EXPECT_EQ(log.CountContaining("no frame to capture", Platform::LogLevel::Warning), 1);
    Run(1.1f);
    EXPECT_TRUE(m_gallery->IsEnabled());
}

TEST_F(GalleryTest, WhenTheGrownUpsSayNoNothingGoesToThePicturesFolder) {
    Launch();
    m_gallery->SetSaveToPictures(false);
    EXPECT_THAT(ListFile(), HasSubstr(R"("m_saveToPictures":false)"));
    DrawFrame(40, 60, {255, 0, 255, 255});
    CaptureNow();
    EXPECT_THAT(GalleryFiles(), SizeIs(1));
    EXPECT_FALSE(fs::exists(PicturesFolder()));
    Launch();   // the choice is kept
    EXPECT_FALSE(m_gallery->SaveToPictures());
}

}  // namespace
}  // namespace GalleryTests
