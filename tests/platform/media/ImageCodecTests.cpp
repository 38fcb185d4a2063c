/*
 * Drives pictures through LoadImage, EncodeToPNG and ImageCodec and checks them against bytes made
 * or read by other libraries, so that a mistake shared by the encoder and the decoder cannot
 * cancel itself out. Files store the top row first while row 0 of a texture is the bottom, so
 * comparisons flip rows: file row r is texture row height - 1 - r. A failed load has to return
 * false, give a reason and keep the old texture. Size limits come from Settings, which tests
 * share, so the fixture clears them around each test and overrides come before the load they
 * affect.
 */
#include "platform/media/ImageCodec.h"
#include "platform/media/Texture2D.h"

#include "ImageFixtures.h"
#include "platform/os/Files.h"
#include "platform/os/Settings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <png.h>

namespace Platform {
namespace {

using Testing::TopFirstImage;

// A small picture whose every pixel differs: red = x, green = y, blue = 7, alpha varied.
Texture2D MakeGradient(int w, int h) {
    // Row 0 is the bottom row here. The casts wrap at 256, so pixels stay distinct only while both
    // sides are at most 256. Alpha changes along both axes: (5, 0) gets 185 and (5, 18) gets 383 %
    // 256 = 127, so lost, constant or misplaced alpha shows up in a comparison.
    Texture2D t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.SetPixel32(x, y, Color32{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7,
                                       static_cast<std::uint8_t>((x * 37 + y * 11) % 256)});
    return t;
}

// Top half white, bottom half black, as a JPEG file would store it (top row first).
TopFirstImage WhiteOverBlack(int w, int h) {
    TopFirstImage img{w, h, std::vector<Color32>(static_cast<std::size_t>(w) * h)};
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            // h / 2 rounds down, so an odd height has one more black row than white, and a height
            // of 1 is wholly black.
            const std::uint8_t v = row < h / 2 ? 255 : 0;
            img.pixels[static_cast<std::size_t>(row) * w + x] = Color32{v, v, v, 255};
        }
    return img;
}

// Overrides outlive the test that sets them. Clearing before and after keeps a limit set here from
// reaching other tests, even when an ASSERT ends a test early.
class ImageCodecTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::Clear(); }
    void TearDown() override { Settings::Clear(); }
};

TEST_F(ImageCodecTest, PngRoundTripKeepsEveryPixelAndAlphaWithTheTopRowFirstInTheFile) {
    // Unequal odd sides make swapped axes or a wrong row stride visible, which a square picture
    // could hide.
    const Texture2D source = MakeGradient(37, 19);
    const auto png = source.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(ImageCodec::Sniff(png), ImageFormat::Png);

    // An independent reader sees texture row 18 (the top) as the file's first row.
    const TopFirstImage file = Testing::ReadPngDirectly(png);
    ASSERT_EQ(file.width, 37);
    ASSERT_EQ(file.height, 19);
    EXPECT_EQ(file.pixels[0], source.GetPixel32(0, 18));
    // File row 18 is the last one, so index 18 * 37 + 5 = 671 is the sixth pixel of the bottom
    // row, texture row 0.
    EXPECT_EQ(file.pixels[static_cast<std::size_t>(18) * 37 + 5], source.GetPixel32(5, 0));

    // Starts at another size on purpose, so the size checks below can only pass if the load
    // replaced it.
    Texture2D back(2, 2);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.Width(), 37);   // decoding takes the file's size
    EXPECT_EQ(back.Height(), 19);
    EXPECT_EQ(back.Pixels32(), source.Pixels32());
}

TEST_F(ImageCodecTest, Rgb24TexturesEncodeOpaqueAndDecodeConvertsOtherPngKinds) {
    Texture2D rgb(4, 3, TextureFormat::RGB24);
    // Alpha 0 is passed in deliberately: an RGB24 texture has no alpha to keep, so the file must
    // read back as 255. In a texture of height 3, y = 2 is the top row, which puts this pixel at
    // index 1 of the file.
    rgb.SetPixel32(1, 2, Color32{10, 20, 30, 0});
    const TopFirstImage file = Testing::ReadPngDirectly(rgb.EncodeToPNG());
    ASSERT_EQ(file.width, 4);
    EXPECT_EQ(file.pixels[1], (Color32{10, 20, 30, 255}));

    // 8-bit greyscale: r = g = b, opaque; rows flipped.
    const auto grey = Testing::MakeGreyPng(2, 2, {10, 20, 30, 40});
    Texture2D t(1, 1);
    ASSERT_TRUE(t.LoadImage(grey));
    EXPECT_EQ(t.GetPixel32(0, 1), (Color32{10, 10, 10, 255}));
    EXPECT_EQ(t.GetPixel32(1, 0), (Color32{40, 40, 40, 255}));
}

TEST_F(ImageCodecTest, InterlacedPngDecodesIntoPlace) {
    // Adam7 works on 8 x 8 tiles. With 13 x 9 all seven passes hold pixels and the tiles at the
    // right and top or bottom edges are incomplete, which is where placement goes wrong most
    // easily. No channel wraps (12 * 19 = 228, 8 * 27 = 216, 200 + 12 = 212), so each pixel has
    // its own colour.
    TopFirstImage img{13, 9, std::vector<Color32>(13 * 9)};
    for (int row = 0; row < 9; ++row)
        for (int x = 0; x < 13; ++x)
            img.pixels[static_cast<std::size_t>(row) * 13 + x] =
                Color32{static_cast<std::uint8_t>(x * 19), static_cast<std::uint8_t>(row * 27), 99, static_cast<std::uint8_t>(200 + x)};
    const auto png = Testing::MakeInterlacedPng(img);
    ASSERT_FALSE(png.empty());
    Texture2D t(1, 1);
    ASSERT_TRUE(t.LoadImage(png));
    ASSERT_EQ(t.Width(), 13);
    ASSERT_EQ(t.Height(), 9);
    for (int row = 0; row < 9; ++row)
        for (int x = 0; x < 13; ++x)
            ASSERT_EQ(t.GetPixel32(x, 8 - row), img.pixels[static_cast<std::size_t>(row) * 13 + x]) << x << "," << row;
}

TEST_F(ImageCodecTest, JpegDecodesOpaqueWithTheBottomRowFirst) {
    const auto jpeg = Testing::MakeJpeg(WhiteOverBlack(16, 16));
    EXPECT_EQ(ImageCodec::Sniff(jpeg), ImageFormat::Jpeg);
    Texture2D t(1, 1);
    ASSERT_TRUE(t.LoadImage(jpeg));
    ASSERT_EQ(t.Width(), 16);
    ASSERT_EQ(t.Height(), 16);
    // JPEG is lossy, so the checks use margins instead of exact values and rows 1 and 14, well
    // away from the edge between white and black at the middle.
    const Color32 bottom = t.GetPixel32(3, 1), top = t.GetPixel32(3, 14);
    EXPECT_LT(bottom.r, 20);
    EXPECT_GT(top.r, 235);
    for (const auto& p : t.Pixels32()) ASSERT_EQ(p.a, 255);
}

TEST_F(ImageCodecTest, TheFormatComesFromTheBytesNotTheName) {
    FernTest::TempDir dir;
    const Texture2D source = MakeGradient(8, 8);
    // Each file gets the other format's extension, so a loader that chose by name would pick the
    // wrong decoder.
    ASSERT_TRUE(Files::WriteAllBytes(dir / "book_icon.jpg", source.EncodeToPNG()));
    ASSERT_TRUE(Files::WriteAllBytes(dir / "thumb.png", Testing::MakeJpeg(WhiteOverBlack(8, 8))));
    Texture2D a(1, 1), b(1, 1);
    ASSERT_TRUE(a.LoadImage(*Files::ReadAllBytes(dir / "book_icon.jpg")));
    EXPECT_EQ(a.Pixels32(), source.Pixels32());
    ASSERT_TRUE(b.LoadImage(*Files::ReadAllBytes(dir / "thumb.png")));
    // Only the size is compared, since JPEG does not keep exact pixel values.
    EXPECT_EQ(b.Width(), 8);
}

TEST_F(ImageCodecTest, BadDataFailsClearlyAndLeavesTheTextureUnchanged) {
    const auto png = MakeGradient(64, 64).EncodeToPNG();
    // A busy picture, so that most of the JPEG is entropy-coded data after its headers.
    TopFirstImage busy{64, 64, std::vector<Color32>(64 * 64)};
    for (std::size_t i = 0; i < busy.pixels.size(); ++i)
        busy.pixels[i] = Color32{static_cast<std::uint8_t>(i * 97), static_cast<std::uint8_t>(i * 31), static_cast<std::uint8_t>(i), 255};
    const auto jpeg = Testing::MakeJpeg(busy, 90);
    auto corrupt = png;
    // XOR with a nonzero value changes each of the 16 bytes whatever it held, so the damage cannot
    // turn out to be a no-op.
    for (std::size_t i = corrupt.size() / 2; i < corrupt.size() / 2 + 16; ++i) corrupt[i] ^= 0x5A;
    auto corruptJpeg = jpeg;
    // Starts at 2 to keep the two bytes of the start-of-image marker, FF D8.
    for (std::size_t i = 2; i < 40; ++i) corruptJpeg[i] = 0x00;   // wipes the markers after SOI

    // reasonPart is a fragment that the error text must contain, so a case fails if the load is
    // refused for an unrelated reason.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reasonPart;
    };
    // The cuts aim at different stages of reading. 8 bytes are the bare PNG signature; 20 bytes
    // reach the end of the width but hold no height. The closing IEND chunk takes 12 bytes, so
    // dropping 20 also cuts into the chunk before it. Half a JPEG has intact headers but no end
    // marker, hence its own reason, "truncated".
    const std::vector<Case> cases = {
        {"empty", {}, "empty"},
        {"text", {'<', 'h', 't', 'm', 'l', '>', 'x', 'y', 'z'}, "not a PNG or JPEG"},
        {"gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}, "not a PNG or JPEG"},
        {"png signature only", std::vector<std::uint8_t>(png.begin(), png.begin() + 8), "PNG"},
        {"png cut in the header", std::vector<std::uint8_t>(png.begin(), png.begin() + 20), "PNG"},
        {"png cut in half", std::vector<std::uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2)), "PNG"},
        {"png without its last bytes", std::vector<std::uint8_t>(png.begin(), png.end() - 20), "PNG"},
        {"png with damaged data", corrupt, "PNG"},
        {"jpeg start only", {0xFF, 0xD8, 0xFF}, "JPEG"},
        {"jpeg cut in half", std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2)), "truncated"},
        {"jpeg with wiped markers", corruptJpeg, "JPEG"},
    };
    for (const auto& c : cases) {
        // A fresh texture with known pixels for each case: a decoder that resized or wrote into it
        // before noticing the damage would be caught by the size and pixel checks below.
        Texture2D t = MakeGradient(3, 2);
        const auto before = t.Pixels32();
        std::string error;
        EXPECT_FALSE(t.LoadImage(c.bytes, &error)) << c.name;
        EXPECT_NE(error.find(c.reasonPart), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(t.Width(), 3) << c.name;
        EXPECT_EQ(t.Pixels32(), before) << c.name;
    }
}

TEST_F(ImageCodecTest, DecodedDimensionsAreCappedByTheSetting) {
    Settings::Override("image.maxDimension", "64");
    struct Case {
        int w, h;
        bool ok;
    };
    // The limit is inclusive and holds for each side separately: 64 x 64 passes, while 65 x 10 and
    // 10 x 65 fail although they have far fewer pixels.
    for (const Case c : {Case{64, 64, true}, Case{65, 10, false}, Case{10, 65, false}, Case{1, 1, true}}) {
        const Texture2D source = MakeGradient(c.w, c.h);
        // Both formats must obey the same limit. It applies to decoding only: the 65-wide PNG is
        // still encoded, or the error would be about empty input instead of the limit.
        for (const auto& bytes : {source.EncodeToPNG(), Testing::MakeJpeg(WhiteOverBlack(c.w, c.h))}) {
            Texture2D t(2, 2);
            std::string error;
            EXPECT_EQ(t.LoadImage(bytes, &error), c.ok) << c.w << "x" << c.h;
            if (!c.ok) {
                EXPECT_NE(error.find("limit of 64"), std::string::npos) << error;
                EXPECT_EQ(t.Width(), 2);
            }
        }
    }
    Settings::Clear();
    EXPECT_EQ(ImageCodec::MaxDimension(), 4096);
    Settings::Override("image.maxDimension", "-3");   // nonsense falls back to the default
    EXPECT_EQ(ImageCodec::MaxDimension(), 4096);
}

TEST_F(ImageCodecTest, EncodingNothingFails) {
    std::string error;
    EXPECT_TRUE(ImageCodec::EncodePng(0, 0, {}, &error).empty());
    EXPECT_FALSE(error.empty());
    // 2 x 2 needs four pixels and gets three. The count has to be checked against the size before
    // encoding, or the encoder would read past the end of the vector.
    EXPECT_TRUE(ImageCodec::EncodePng(2, 2, std::vector<Color32>(3), &error).empty());
    // One zero side is enough to make the picture empty.
    EXPECT_TRUE(Texture2D(0, 5).EncodeToPNG().empty());
}

// Damage inside a JPEG's coded data decodes "successfully" into grey or garbage in libjpeg's
// default handling; here every corrupt-data warning is a failure.
TEST_F(ImageCodecTest, CorruptJpegDataFailsInsteadOfDecodingToGrey) {
    // Noise compresses badly, so the coded data is long and its middle is well clear of the
    // headers and the end marker.
    TopFirstImage busy{64, 64, std::vector<Color32>(64 * 64)};
    for (std::size_t i = 0; i < busy.pixels.size(); ++i)
        busy.pixels[i] = Color32{static_cast<std::uint8_t>(i * 97), static_cast<std::uint8_t>(i * 31), static_cast<std::uint8_t>(i), 255};
    const auto jpeg = Testing::MakeJpeg(busy, 90);
    std::size_t scan = 0;   // first byte of the coded data after the scan header
    // Looks for FF DA, the start-of-scan marker. The search begins after the start-of-image
    // marker, and the bound keeps the two length bytes at i + 2 and i + 3 inside the vector.
    for (std::size_t i = 2; i + 3 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) {
            // The length is big-endian and counts its own two bytes but not the marker. With the
            // marker at 600 and a length of 00 0C, the coded data begins at 600 + 2 + 12 = 614.
            scan = i + 2 + (static_cast<std::size_t>(jpeg[i + 2]) << 8 | jpeg[i + 3]);
            break;
        }
    ASSERT_GT(scan, 0u);
    const std::size_t middle = scan + (jpeg.size() - scan) / 2;
    auto garbled = jpeg;   // a run of ones: no Huffman table has such a code
    // In coded data a plain FF would start a marker; FF 00 stands for a data byte FF. Alternating
    // the two therefore feeds ones to the Huffman decoder instead of producing markers.
    for (std::size_t i = middle; i < middle + 24; ++i) garbled[i] = i % 2 ? 0xFF : 0x00;
    auto endEarly = jpeg;  // the end-of-image marker in the middle of the data
    // Unlike a file cut in half, this one closes with a proper FF D9, so running out of input
    // cannot give it away; only the missing picture data can.
    endEarly.resize(middle);
    endEarly.push_back(0xFF);
    endEarly.push_back(0xD9);
    auto markerInside = jpeg;   // a restart marker where none belongs
    // FF D3 is a restart marker. MakeJpeg sets no restart interval, so a decoder has no reason to
    // expect one.
    markerInside[middle] = 0xFF;
    markerInside[middle + 1] = 0xD3;

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    for (const Case& c : {Case{"garbled codes", garbled}, Case{"ends early with its marker", endEarly},
                          Case{"stray marker", markerInside}}) {
        Texture2D t(2, 2);
        std::string error;
        EXPECT_FALSE(t.LoadImage(c.bytes, &error)) << c.name;
        EXPECT_NE(error.find("JPEG"), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(t.Width(), 2) << c.name;
    }
    // Shows that the refusals above come from the damage and not from this picture or its quality
    // setting.
    Texture2D t(2, 2);
    EXPECT_TRUE(t.LoadImage(jpeg));   // the undamaged file still decodes
}

// A small file whose header claims a picture beyond the decoding budget (or more than its data
// can hold) is refused from the header, before the pixels are allocated.
TEST_F(ImageCodecTest, HeadersBeyondTheBudgetAreRefusedBeforeDecoding) {
    const auto smallPng = MakeGradient(16, 16).EncodeToPNG();
    const auto smallJpeg = Testing::MakeJpeg(WhiteOverBlack(16, 16));
    const auto smallProgressive = Testing::MakeJpeg(WhiteOverBlack(16, 16), 90, true);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* maxPixels;   // setting "image.maxPixels", nullptr = default
        bool ok;
        const char* reasonPart;
    };
    // 4096 x 4096 just fits the default side limit of 4096, so the first three cases have to be
    // stopped by other checks. The same claimed size gives "too little data" for the baseline JPEG
    // and "budget" for the progressive one. With a budget of 1000 pixels, 40 x 40 = 1600 is
    // refused and 30 x 30 = 900 passes.
    const std::vector<Case> cases = {
        {"png of 4096 x 4096 with a 16 x 16 body", Testing::WithPngSize(smallPng, 4096, 4096), nullptr, false, "too little data"},
        {"jpeg of 4096 x 4096 in a few hundred bytes", Testing::WithJpegSize(smallJpeg, 4096, 4096), nullptr, false, "too little data"},
        {"progressive jpeg of 4096 x 4096", Testing::WithJpegSize(smallProgressive, 4096, 4096), nullptr, false, "budget"},
        {"png over the pixel budget", MakeGradient(40, 40).EncodeToPNG(), "1000", false, "budget"},
        {"jpeg over the pixel budget", Testing::MakeJpeg(WhiteOverBlack(40, 40)), "1000", false, "budget"},
        {"png within the pixel budget", MakeGradient(30, 30).EncodeToPNG(), "1000", true, ""},
        {"jpeg within the pixel budget", Testing::MakeJpeg(WhiteOverBlack(30, 30)), "1000", true, ""},
        {"progressive jpeg of normal size", smallProgressive, nullptr, true, ""},
    };
    for (const Case& c : cases) {
        // Drops the budget of the previous case; otherwise a case with nullptr would run under
        // 1000 pixels instead of the default.
        Settings::Clear();
        if (c.maxPixels) Settings::Override("image.maxPixels", c.maxPixels);
        Texture2D t(2, 2);
        std::string error;
        EXPECT_EQ(t.LoadImage(c.bytes, &error), c.ok) << c.name << ": " << error;
        if (!c.ok) {
            EXPECT_NE(error.find(c.reasonPart), std::string::npos) << c.name << ": " << error;
        }
    }
}

// PNGs from other writers go through the same one-call reader when they are 8-bit RGB or RGBA:
// every row filter and any split of the data into chunks must decode as libspng decodes them.
TEST_F(ImageCodecTest, PngsOfEveryFilterAndChunkLayoutDecodeAsLibspngDecodesThem) {
    TopFirstImage img{45, 31, std::vector<Color32>(45 * 31)};
    for (std::size_t i = 0; i < img.pixels.size(); ++i) {
        // Splits the index back into column and row: i = 50 gives x = 5, y = 1. The channels
        // follow different slopes, and x * y wraps past 255, so the row filters have varied
        // differences to encode.
        const auto x = static_cast<std::uint8_t>(i % 45), y = static_cast<std::uint8_t>(i / 45);
        img.pixels[i] = Color32{static_cast<std::uint8_t>(x * 5 + y), static_cast<std::uint8_t>(y * 7), static_cast<std::uint8_t>(x * y),
                                static_cast<std::uint8_t>(255 - x * 3)};
    }
    struct Case {
        const char* name;
        bool alpha;
        int filters;
        int idatBytes;
    };
    // The raw picture is 45 * 31 * 4 = 5580 bytes, so 1 << 16 leaves the data in one chunk, while
    // 64 splits it into many. The cases without alpha have three bytes per pixel, which changes
    // the distance at which the filters look back.
    const Case cases[] = {
        {"sub", true, PNG_FILTER_SUB, 1 << 16},       {"up", true, PNG_FILTER_UP, 1 << 16},
        {"average", true, PNG_FILTER_AVG, 1 << 16},   {"paeth", true, PNG_FILTER_PAETH, 1 << 16},
        {"adaptive", true, PNG_ALL_FILTERS, 1 << 16}, {"rgb adaptive", false, PNG_ALL_FILTERS, 1 << 16},
        {"rgb paeth", false, PNG_FILTER_PAETH, 1 << 16}, {"many small chunks", true, PNG_ALL_FILTERS, 64},
    };
    for (const Case& c : cases) {
        const auto png = Testing::MakeLibpngPng(img, c.alpha, c.filters, c.idatBytes);
        // The comparison uses this reading and not img, because the RGB files drop img's alpha and
        // come back opaque.
        const TopFirstImage want = Testing::ReadPngDirectly(png);
        ASSERT_EQ(want.width, 45) << c.name;
        Texture2D t(1, 1);
        std::string error;
        ASSERT_TRUE(t.LoadImage(png, &error)) << c.name << ": " << error;
        ASSERT_EQ(t.Width(), 45);
        ASSERT_EQ(t.Height(), 31);
        for (int row = 0; row < 31; ++row)
            for (int x = 0; x < 45; ++x)
                ASSERT_EQ(t.GetPixel32(x, 30 - row), want.pixels[static_cast<std::size_t>(row) * 45 + x]) << c.name << " " << x << "," << row;
        // The same file with one byte of its data damaged fails (checksums), wherever it is.
        auto damaged = png;
        // Flips a single bit. With many small chunks the middle byte may belong to a chunk's
        // framing instead of its data, and the load has to fail there too.
        damaged[damaged.size() / 2] ^= 0x40;
        EXPECT_FALSE(t.LoadImage(damaged, &error)) << c.name;
    }
}

}  // namespace
}  // namespace Platform
