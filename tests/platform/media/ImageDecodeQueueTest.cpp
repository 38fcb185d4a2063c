// Pictures decoded off the main thread and handed over per frame within a budget.
#include "platform/media/ImageDecodeQueue.h"

#include "ImageFixtures.h"
#include "platform/os/Settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Platform {
namespace {

// The marked corner differs from the fill in alpha as well, so reading (0, 0) and an inner pixel
// of the delivered texture shows both that the rows are the right way up and which picture it is.
std::vector<std::uint8_t> Png(int w, int h, std::uint8_t shade) {
    Texture2D t(w, h);
    for (auto& p : t.MutablePixels32()) p = Color32{shade, 10, 20, 255};
    t.SetPixel32(0, 0, Color32{1, 2, 3, 4});   // bottom-left marks the orientation
    return t.EncodeToPNG();
}

// Counts on across calls and tests and is not reset, so only the order of two recorded values
// means anything, not the values themselves.
int g_frame = 0;

// Frames until every submitted picture is delivered (or cancelled); -1 after two seconds.
int DeliverAll(std::size_t budget) {
    // Pending is checked before delivering, so an empty queue returns 0 at once. The sleep gives
    // the decoding thread time to finish and makes 2000 rounds last at least two seconds. Callers
    // test for >= 0 so that a stuck queue fails the test instead of hanging it.
    for (int frame = 0; frame < 2000; ++frame, ++g_frame) {
        if (ImageDecodeQueue::Pending() == 0) return frame;
        ImageDecodeQueue::Deliver(budget);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
}

class ImageDecodeQueueTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::Clear(); }
    void TearDown() override {
        // Callbacks hold references to locals of the test body, which are gone by now. If a test
        // stopped early with work pending, a later Deliver could otherwise call into them.
        ImageDecodeQueue::Shutdown();
        Settings::Clear();
    }
};

TEST_F(ImageDecodeQueueTest, PicturesArriveInOrderOnTheCallingThreadWithinTheBudget) {
    struct Got {
        int width = 0;
        Color32 corner;
        Color32 inside;
        std::string error;
        std::thread::id thread;
        int frame = 0;
    };
    std::vector<Got> got;
    // A null texture means failure, recorded as width 0 with its error. Thread and frame are noted
    // inside the callback, since they have to describe where and when it ran.
    const auto record = [&got](std::shared_ptr<Texture2D> t, const std::string& error) {
        got.push_back(t ? Got{t->Width(), t->GetPixel32(0, 0), t->GetPixel32(5, 5), error, std::this_thread::get_id(), g_frame}
                        : Got{0, {}, {}, error, std::this_thread::get_id(), g_frame});
    };
    ImageDecodeQueue::Submit(Png(300, 300, 50), record);
    ImageDecodeQueue::Submit({'n', 'o', 'p', 'e'}, record);
    ImageDecodeQueue::Submit(Png(310, 300, 60), record);
    ImageDecodeQueue::Submit(Png(320, 300, 70), record);
    EXPECT_EQ(ImageDecodeQueue::Pending(), 4u);
    ASSERT_GE(DeliverAll(1), 0);   // a budget of one byte: one picture a frame (failures cost nothing)
    ASSERT_EQ(got.size(), 4u);
    // The failed second picture costs no budget and may share a frame with a neighbour, so its
    // frame is not compared. The three real pictures each use up the one-byte budget and must land
    // in different frames.
    EXPECT_LT(got[0].frame, got[2].frame);
    EXPECT_LT(got[2].frame, got[3].frame);
    EXPECT_EQ(got[0].width, 300);
    EXPECT_EQ(got[0].corner, (Color32{1, 2, 3, 4}));
    EXPECT_EQ(got[0].inside, (Color32{50, 10, 20, 255}));
    EXPECT_EQ(got[1].width, 0);
    EXPECT_NE(got[1].error.find("not a PNG or JPEG"), std::string::npos);
    EXPECT_EQ(got[2].width, 310);
    EXPECT_EQ(got[3].width, 320);
    for (const Got& g : got) EXPECT_EQ(g.thread, std::this_thread::get_id());
}

TEST_F(ImageDecodeQueueTest, CancelledAndShutDownWorkNeverCallsBackAndTheQueueStartsAgain) {
    int calls = 0;
    const auto count = [&calls](std::shared_ptr<Texture2D>, const std::string&) { ++calls; };
    const auto first = ImageDecodeQueue::Submit(Png(300, 300, 1), count);
    ImageDecodeQueue::Submit(Png(300, 300, 2), count);
    // Cancelled before the first Deliver, so of the two submitted pictures only the second may
    // raise the count.
    ImageDecodeQueue::Cancel(first);
    ASSERT_GE(DeliverAll(ImageDecodeQueue::kDefaultUploadBytesPerFrame), 0);
    EXPECT_EQ(calls, 1);

    ImageDecodeQueue::Submit(Png(300, 300, 3), count);
    // Drops the third picture undelivered: nothing is pending and the count stays at 1. The Submit
    // after it has to bring the queue back to life without any explicit start.
    ImageDecodeQueue::Shutdown();
    EXPECT_EQ(ImageDecodeQueue::Pending(), 0u);
    EXPECT_EQ(ImageDecodeQueue::Deliver(), 0u);
    EXPECT_EQ(calls, 1);
    ImageDecodeQueue::Submit(Png(300, 300, 4), count);
    ASSERT_GE(DeliverAll(ImageDecodeQueue::kDefaultUploadBytesPerFrame), 0);
    EXPECT_EQ(calls, 2);
}

TEST_F(ImageDecodeQueueTest, OnlySmallPicturesDecodeAtOnce) {
    const auto bigJpeg = Testing::MakeJpeg(Testing::TopFirstImage{400, 300, std::vector<Color32>(400 * 300)});
    const auto smallJpeg = Testing::MakeJpeg(Testing::TopFirstImage{64, 64, std::vector<Color32>(64 * 64)});
    const auto bigPng = Png(257, 256, 9);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool atOnce;
    };
    // The first two cases bracket the limit: 256 x 256 is 65,536 pixels and decodes at once, 257 x
    // 256 is 65,792 and does not. Data whose size cannot be read also counts as at once, as there
    // is no large picture to wait for: 20 bytes of PNG end before the height, and 4 bytes of JPEG
    // before any frame header.
    const std::vector<Case> cases = {
        {"thumbnail png", Png(256, 256, 1), true},
        {"page png", bigPng, false},
        {"png cut in its header", std::vector<std::uint8_t>(bigPng.begin(), bigPng.begin() + 20), true},
        {"small jpeg", smallJpeg, true},
        {"big jpeg", bigJpeg, false},
        {"jpeg without a frame header", std::vector<std::uint8_t>(bigJpeg.begin(), bigJpeg.begin() + 4), true},
        {"no picture", {'<', 'h', 't', 'm', 'l', '>'}, true},
        {"nothing", {}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(ImageDecodeQueue::DecodesAtOnce(c.bytes), c.atOnce) << c.name;
}

}  // namespace
}  // namespace Platform
