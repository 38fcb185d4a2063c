#pragma once
// Reads what a sound file says about itself (WAV: RIFF/WAVE PCM; OGG: Vorbis) without decoding
// it: its sample rate, channel count and length. Used to keep time for silent playback.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

struct AudioFileInfo {
    enum class Format { Wav, OggVorbis };
    Format format = Format::Wav;
    int sampleRate = 0;
    int channels = 0;
    double seconds = 0.0;

    // nullopt (and the reason in `error`) for anything that is not a readable WAV or OGG Vorbis.
    static std::optional<AudioFileInfo> Read(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);
};

}  // namespace Platform
