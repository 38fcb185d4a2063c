// The app's own sounds as committed under assets/sounds: every name the app plays is there as a
// 16-bit mono 22050 Hz WAV; effects start and end in silence (no clicks); the music loops last 8
// to 20 seconds and their end leads into their start as smoothly as neighbouring samples do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Wav {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;
};

std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(const std::vector<unsigned char>& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }

std::optional<Wav> ReadWav(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return std::nullopt;
    Wav w;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = U32(b, at + 4);
        if (at + 8 + size > b.size()) return std::nullopt;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
            if (U16(b, at + 8) != 1) return std::nullopt;
            w.channels = U16(b, at + 10);
            w.rate = static_cast<int>(U32(b, at + 12));
            w.bits = U16(b, at + 22);
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            for (std::size_t i = 0; i + 1 < size; i += 2) w.samples.push_back(static_cast<std::int16_t>(U16(b, at + 8 + i)));
            return w;
        }
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

std::string PathOf(const std::string& name) { return std::string(FERN_ASSET_DIR) + "/sounds/" + name + ".wav"; }

double Rms(const std::vector<std::int16_t>& s) {
    double sum = 0.0;
    for (std::int16_t v : s) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, s.size()))) / 32768.0;
}

TEST(SoundAssets, EffectsAreShortCleanAndAudible) {
    for (const char* name : {"button", "pop", "pickcolor", "colorpageselect", "levelselect", "delete", "gallery_page",
                             "gallery_picture", "gallery_delete"}) {
        SCOPED_TRACE(name);
        const auto w = ReadWav(PathOf(name));
        ASSERT_TRUE(w.has_value());
        EXPECT_EQ(w->rate, 22050);
        EXPECT_EQ(w->channels, 1);
        EXPECT_EQ(w->bits, 16);
        const double seconds = static_cast<double>(w->samples.size()) / w->rate;
        EXPECT_GT(seconds, 0.1);
        EXPECT_LT(seconds, 1.5);
        // No click at either end, no clipping, and loud enough to hear.
        EXPECT_LE(std::abs(w->samples.front()), 64);
        EXPECT_LE(std::abs(w->samples.back()), 64);
        const int peak = std::abs(*std::max_element(w->samples.begin(), w->samples.end(), [](auto a, auto b) {
            return std::abs(a) < std::abs(b);
        }));
        EXPECT_LT(peak, 32767);
        EXPECT_GT(Rms(w->samples), 0.05);
    }
}

TEST(SoundAssets, MusicLoopsJoinSeamlessly) {
    for (const char* name : {"bg_kids_menu", "bg_kids_gameplay"}) {
        SCOPED_TRACE(name);
        const auto w = ReadWav(PathOf(name));
        ASSERT_TRUE(w.has_value());
        EXPECT_EQ(w->rate, 22050);
        EXPECT_EQ(w->channels, 1);
        const double seconds = static_cast<double>(w->samples.size()) / w->rate;
        EXPECT_GE(seconds, 8.0);
        EXPECT_LE(seconds, 20.0);
        // The step from the last sample to the first is no bigger than the steps inside the
        // music: a cut would show up as a jump far beyond them.
        std::vector<int> steps;
        for (std::size_t i = 1; i < w->samples.size(); ++i) steps.push_back(std::abs(w->samples[i] - w->samples[i - 1]));
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100), steps.end());
        const int typical = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(w->samples.front() - w->samples.back()), typical);
        // The same for the bend of the waveform across the join (second differences), which a
        // cut that happens to land on a similar value still breaks.
        const auto& v = w->samples;
        const std::size_t n = v.size();
        auto bend = [&](std::size_t i) { return std::abs(v[(i + 1) % n] - 2 * v[i] + v[(i + n - 1) % n]); };
        std::vector<int> bends;
        for (std::size_t i = 1; i + 1 < n; ++i) bends.push_back(bend(i));
        std::nth_element(bends.begin(), bends.begin() + static_cast<long>(bends.size() * 99 / 100), bends.end());
        const int typicalBend = bends[bends.size() * 99 / 100];
        EXPECT_LE(std::max(bend(n - 1), bend(0)), typicalBend);
        // The loudness of the first and the last tenth match (no fade at either end).
        const std::size_t tenth = w->samples.size() / 10;
        const std::vector<std::int16_t> head(w->samples.begin(), w->samples.begin() + static_cast<long>(tenth));
        const std::vector<std::int16_t> tail(w->samples.end() - static_cast<long>(tenth), w->samples.end());
        EXPECT_GT(Rms(head), 0.03);
        EXPECT_GT(Rms(tail), 0.03);
        EXPECT_LT(std::fabs(Rms(head) - Rms(tail)), 0.5 * std::max(Rms(head), Rms(tail)));
    }
}

}  // namespace
