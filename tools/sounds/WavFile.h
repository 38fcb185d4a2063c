#pragma once
// 16-bit PCM mono WAV files: writing the generator's output, reading it back for checks.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace SoundGen {

class WavFile {
public:
    // Samples in [-1, 1] (clipped), rounded to 16 bits. Returns false when the file cannot be written.
    static bool Write(const std::string& path, const std::vector<float>& samples, int sampleRate);

    struct Data {
        int sampleRate = 0;
        int channels = 0;
        int bitsPerSample = 0;
        std::vector<std::int16_t> samples;   // interleaved
    };
    // Reads a PCM WAV file; nullopt when it is missing or not one.
    static std::optional<Data> Read(const std::string& path);
};

}  // namespace SoundGen
