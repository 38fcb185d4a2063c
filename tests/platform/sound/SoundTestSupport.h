#pragma once
// Shared by the sound tests: WAV files made on the spot, the committed OGG clip, a temporary
// asset root with a resource index, and a fixture that opens the dummy audio device.
#include "platform/media/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/AudioDevice.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace FernTest {

// A PCM WAV file: a quiet sine tone of `seconds`.
inline std::vector<std::uint8_t> MakeWav(int rate, int channels, int bits, double seconds) {
    const int bytesPerSample = bits / 8;
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * rate));
    const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels * bytesPerSample);
    std::vector<std::uint8_t> b;
    auto put32 = [&b](std::uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
    auto put16 = [&b](std::uint16_t v) { b.push_back(static_cast<std::uint8_t>(v)); b.push_back(static_cast<std::uint8_t>(v >> 8)); };
    auto tag = [&b](const char* t) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i])); };
    tag("RIFF"); put32(36 + dataBytes); tag("WAVE");
    tag("fmt "); put32(16); put16(1); put16(static_cast<std::uint16_t>(channels)); put32(static_cast<std::uint32_t>(rate));
    put32(static_cast<std::uint32_t>(rate * channels * bytesPerSample)); put16(static_cast<std::uint16_t>(channels * bytesPerSample));
    put16(static_cast<std::uint16_t>(bits));
    tag("data"); put32(dataBytes);
    for (std::uint32_t f = 0; f < frames; ++f) {
        const double s = 0.2 * std::sin(2.0 * M_PI * 440.0 * f / rate);
        for (int c = 0; c < channels; ++c) {
            if (bits == 8) b.push_back(static_cast<std::uint8_t>(128 + std::lround(s * 127)));
            else put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767))));
        }
    }
    return b;
}

// A 16-bit PCM WAV file holding one constant non-zero level: every sample frame is audible, so a
// gap between two repetitions shows as silence and a cut as a shorter sound.
inline std::vector<std::uint8_t> MakeLevelWav(int rate, int channels, int frames, std::int16_t level) {
    std::vector<std::uint8_t> b = MakeWav(rate, channels, 16, 0.0);
    const auto dataBytes = static_cast<std::uint32_t>(frames * channels * 2);
    auto set32 = [&b](std::size_t at, std::uint32_t v) { for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i)); };
    set32(4, 36 + dataBytes);
    set32(40, dataBytes);
    for (int i = 0; i < frames * channels; ++i) {
        b.push_back(static_cast<std::uint8_t>(level));
        b.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(level) >> 8));
    }
    return b;
}

inline std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// The committed test clip: 0.5 s of a 660 Hz tone, OGG Vorbis, mono, 22050 Hz.
inline std::string ChimeOggPath() { return std::string(FERN_TEST_SOURCE_DIR) + "/data/chime.ogg"; }

// An asset root in a temp folder holding `files` (relative path -> bytes) and their index.
class TempAssets {
public:
    explicit TempAssets(const std::map<std::string, std::vector<std::uint8_t>>& files) {
        m_root = m_dir.Path();
        std::string index = "{\"format\":1,\"files\":{";
        bool first = true;
        for (const auto& [rel, bytes] : files) {
            WriteFileBytes(m_root + "/" + rel, bytes);
            const std::string key = rel.substr(0, rel.find_last_of('.'));
            index += (first ? "" : ",") + ("\"" + key + "\":\"" + rel + "\"");
            first = false;
        }
        index += "}}";
        std::ofstream(m_root + "/index.json") << index;
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;
    const std::string& Root() const { return m_root; }

private:
    FernTest::TempDir m_dir{"fern-sound"};
    std::string m_root;
};

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(Platform::AudioDevice::Init()) << "the dummy audio driver did not open";
    }
    void TearDown() override {
        Platform::SceneManager::Instance().Reset();
        Platform::AudioClip::ClearCache();
    }
};

}  // namespace FernTest
