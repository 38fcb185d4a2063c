/*
 * Checks sound loading at two levels: reading format, rate, channels and length from the bytes of
 * a file, and turning files or resources into playable clips. The header tests need only byte
 * buffers, which they build or cut short in memory. The clip tests run on a sound fixture, write
 * temporary folders and count warnings in a captured log. Clips loaded by file path stand alone,
 * while resource clips need Resources::Init first and are shared by path.
 */
#include "platform/sound/AudioClip.h"

#include "support/LogCapture.h"
#include "SoundTestSupport.h"
#include "platform/sound/AudioFileInfo.h"

#include <gtest/gtest.h>

using namespace Platform;
using FernTest::MakeWav;

TEST(AudioFileInfo, ReadsRateChannelsAndLengthFromWavAndOggHeaders) {
    // The arguments of MakeWav are rate, channels, bits per sample and seconds, and each row
    // expects the same values back. The 8-bit and stereo rows catch a length computed with a fixed
    // sample size or channel count.
    struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        AudioFileInfo::Format format;
        int rate, channels;
        double seconds;
    } cases[] = {
        {"mono 16-bit wav", MakeWav(22050, 1, 16, 0.5), AudioFileInfo::Format::Wav, 22050, 1, 0.5},
        {"stereo 16-bit wav", MakeWav(44100, 2, 16, 1.25), AudioFileInfo::Format::Wav, 44100, 2, 1.25},
        {"mono 8-bit wav", MakeWav(8000, 1, 8, 2.0), AudioFileInfo::Format::Wav, 8000, 1, 2.0},
        {"ogg vorbis", FernTest::ReadFileBytes(FernTest::ChimeOggPath()), AudioFileInfo::Format::OggVorbis, 22050, 1, 0.5},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto info = AudioFileInfo::Read(c.bytes, &error);
        ASSERT_TRUE(info.has_value()) << c.what << ": " << error;
        EXPECT_EQ(info->format, c.format) << c.what;
        EXPECT_EQ(info->sampleRate, c.rate) << c.what;
        EXPECT_EQ(info->channels, c.channels) << c.what;
        EXPECT_NEAR(info->seconds, c.seconds, 1e-3) << c.what;
    }
}

TEST(AudioFileInfo, RejectsWhatIsNoSoundAndPlaysWhatATruncatedWavHas) {
    auto truncated = MakeWav(22050, 1, 16, 1.0);
    // One second of 16-bit mono at 22050 Hz is 44100 bytes after the 44-byte header. Keeping 22050
    // of them leaves 0.5 s, so the length has to come from the bytes present, not from the size
    // stated in the header.
    truncated.resize(44 + 22050);  // half of the samples
    const auto info = AudioFileInfo::Read(truncated);
    ASSERT_TRUE(info.has_value());
    EXPECT_NEAR(info->seconds, 0.5, 1e-3);

    auto noData = MakeWav(22050, 1, 16, 0.1);
    // The RIFF header takes 12 bytes and the format chunk 24, so the cut falls right before the
    // data chunk.
    noData.resize(36);
    auto oggHead = FernTest::ReadFileBytes(FernTest::ChimeOggPath());
    // An Ogg page header alone has 27 bytes, so this cut leaves the signature but no complete
    // page.
    oggHead.resize(20);
    const std::vector<std::uint8_t> garbage = {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd', '!', '!'};
    for (const std::vector<std::uint8_t>* bytes : std::vector<const std::vector<std::uint8_t>*>{&noData, &oggHead, &garbage}) {
        std::string error;
        EXPECT_FALSE(AudioFileInfo::Read(*bytes, &error).has_value());
        EXPECT_FALSE(error.empty());
    }
    // Empty input is refused as well, and the error argument may be left out.
    EXPECT_FALSE(AudioFileInfo::Read({}).has_value());
}

// The fixture provides the open audio device for which clips are decoded; the AudioFileInfo tests
// above do without it.
class AudioClipTest : public FernTest::SoundTest {};

TEST_F(AudioClipTest, LoadsWavAndOggFilesNamedAfterTheFile) {
    FernTest::TempAssets folder({{"tone.wav", MakeWav(22050, 1, 16, 0.25)}});
    auto wav = AudioClip::LoadFile(folder.Root() + "/tone.wav");
    auto ogg = AudioClip::LoadFile(FernTest::ChimeOggPath());
    ASSERT_NE(wav, nullptr);
    ASSERT_NE(ogg, nullptr);
    EXPECT_EQ(wav->Name(), "tone");
    EXPECT_EQ(ogg->Name(), "chime");
    EXPECT_NEAR(wav->Length(), 0.25f, 0.01f);
    EXPECT_NEAR(ogg->Length(), 0.5f, 0.01f);
    EXPECT_NE(wav->Chunk(), nullptr);  // decoded for the open (dummy) device
    EXPECT_NE(ogg->Chunk(), nullptr);
    // A resource path belongs only to clips loaded through Resources, so one loaded by file path
    // has none.
    EXPECT_TRUE(wav->ResourcePath().empty());
}

TEST_F(AudioClipTest, MissingOrBrokenFilesGiveNoClipAndAWarning) {
    FernTest::LogCapture log;
    // The first file has valid RIFF and WAVE marks but no chunks, the second a sound's extension
    // over plain text. Together with the absent file they make three failures, each giving null
    // and one warning.
    FernTest::TempAssets folder({{"broken.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
                                 {"fake.ogg", {'h', 'e', 'l', 'l', 'o'}}});
    EXPECT_EQ(AudioClip::LoadFile(folder.Root() + "/absent.wav"), nullptr);
    EXPECT_EQ(AudioClip::LoadFile(folder.Root() + "/broken.wav"), nullptr);
    EXPECT_EQ(AudioClip::LoadFile(folder.Root() + "/fake.ogg"), nullptr);
    EXPECT_EQ(log.CountContaining("sound not loaded", LogLevel::Warning), 3);
}

TEST_F(AudioClipTest, ResourceClipsAreSharedAndAFolderListsItsClipsSortedByName) {
    FernTest::LogCapture log;
    FernTest::TempAssets assets({{"sounds/pop.wav", MakeWav(22050, 1, 16, 0.1)},
                                 {"sounds/button.wav", MakeWav(22050, 1, 16, 0.2)},
                                 {"sounds/chime.ogg", FernTest::ReadFileBytes(FernTest::ChimeOggPath())},
                                 {"sounds/readme.txt", {'h', 'i'}},
                                 {"sounds/music/bg.wav", MakeWav(22050, 1, 16, 0.1)},
                                 {"pictures/pop.wav", MakeWav(22050, 1, 16, 0.3)}});
    // Sets the root against which resource paths are resolved; they are written without an
    // extension.
    ASSERT_TRUE(Resources::Init(assets.Root()));
    auto pop = AudioClip::LoadResource("sounds/pop");
    ASSERT_NE(pop, nullptr);
    // Compares pointers, not contents: the second call has to return the very same clip.
    EXPECT_EQ(AudioClip::LoadResource("sounds/pop"), pop);  // one shared clip
    EXPECT_EQ(pop->Name(), "pop");
    EXPECT_EQ(pop->ResourcePath(), "sounds/pop");

    std::vector<std::string> names;
    for (const auto& clip : AudioClip::LoadAllResources("sounds")) names.push_back(clip->Name());
    // The files were listed as pop, button, chime, so this order can only come from sorting by
    // name.
    EXPECT_EQ(names, (std::vector<std::string>{"button", "chime", "pop"}));  // not recursive; no text files
    EXPECT_EQ(log.CountContaining("sounds/readme", LogLevel::Warning), 1);

    EXPECT_EQ(AudioClip::LoadResource("sounds/absent"), nullptr);
    EXPECT_EQ(AudioClip::LoadResource("sounds/absent"), nullptr);
    // Two failed lookups give a single warning, so code that asks for a missing sound repeatedly
    // doesn't flood the log.
    EXPECT_EQ(log.CountContaining("sounds/absent", LogLevel::Warning), 1);  // logged once
    EXPECT_TRUE(AudioClip::LoadAllResources("nothing-here").empty());
}
