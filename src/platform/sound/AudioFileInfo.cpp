/*
 * Works out sample rate, channel count and length from the bytes of a WAV or Ogg Vorbis file held
 * in memory. Read() picks the parser by the leading magic bytes; ReadWav() walks the chunks
 * forward to the audio data, while ReadOgg() takes the format from the first page and searches
 * backwards for the length. Failures go through Fail(), which gives nullopt and, if asked, a
 * reason.
 */
#include "platform/sound/AudioFileInfo.h"

#include <algorithm>
#include <cstring>

namespace Platform {

namespace {

// Assembled byte by byte as little-endian, so neither host byte order nor alignment matters;
// callers check the bounds.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint64_t U64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(U32(p)) | static_cast<std::uint64_t>(U32(p + 4)) << 32;
}

std::optional<AudioFileInfo> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

std::optional<AudioFileInfo> ReadWav(const std::vector<std::uint8_t>& b, std::string* error) {
    AudioFileInfo info;
    info.format = AudioFileInfo::Format::Wav;
    int blockAlign = 0;
    std::size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const std::uint32_t size = U32(&b[pos + 4]);
        const std::uint8_t* id = &b[pos];
        const std::size_t body = pos + 8;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (size < 16 || body + 16 > b.size()) return Fail(error, "WAV format chunk is truncated");
            info.channels = U16(&b[body + 2]);
            info.sampleRate = static_cast<int>(U32(&b[body + 4]));
            blockAlign = U16(&b[body + 12]);
        } else if (std::memcmp(id, "data", 4) == 0) {
            // A rate above INT_MAX turns negative in the cast and is refused here too; a zero
            // blockAlign would divide by zero below.
            if (info.sampleRate <= 0 || info.channels <= 0 || blockAlign <= 0)
                return Fail(error, "WAV data before a valid format chunk");
            // A truncated file plays what it has.
            const std::size_t available = std::min<std::size_t>(size, b.size() - body);
            // 176400 bytes at blockAlign 4 are 44100 whole frames, 1.0 s at 44100 Hz; a partial
            // last frame is dropped.
            info.seconds = static_cast<double>(available / static_cast<std::size_t>(blockAlign)) / info.sampleRate;
            return info;
        }
        // Chunks are padded to even length: a size of 5 moves on 6 bytes from the body's start.
        pos = body + size + (size & 1u);
    }
    return Fail(error, "WAV file without audio data");
}

std::optional<AudioFileInfo> ReadOgg(const std::vector<std::uint8_t>& b, std::string* error) {
    AudioFileInfo info;
    info.format = AudioFileInfo::Format::OggVorbis;
    // First page: its first packet is the Vorbis identification header.
    if (b.size() < 27) return Fail(error, "OGG file is truncated");
    const std::size_t segments = b[26];
    // The segment table follows the 27-byte page header, so with one segment the packet starts at
    // 28. The 16 bytes checked next reach the end of the sample rate.
    const std::size_t packet = 27 + segments;
    if (packet + 16 > b.size() || b[packet] != 1 || std::memcmp(&b[packet + 1], "vorbis", 6) != 0)
        return Fail(error, "OGG file holds no Vorbis audio");
    info.channels = b[packet + 11];
    info.sampleRate = static_cast<int>(U32(&b[packet + 12]));
    if (info.channels <= 0 || info.sampleRate <= 0) return Fail(error, "OGG Vorbis header is invalid");
    // Last page: its granule position is the number of sample frames.
    for (std::size_t pos = b.size() >= 27 ? b.size() - 27 : 0;; --pos) {
        if (std::memcmp(&b[pos], "OggS", 4) == 0) {
            const std::uint64_t granule = U64(&b[pos + 6]);
            // All ones marks a page on which no packet ends, so the search goes on to an earlier
            // page.
            if (granule != ~std::uint64_t{0}) {
                info.seconds = static_cast<double>(granule) / info.sampleRate;
                return info;
            }
        }
        if (pos == 0) break;
    }
    return Fail(error, "OGG file has no audio pages");
}

}  // namespace

std::optional<AudioFileInfo> AudioFileInfo::Read(const std::vector<std::uint8_t>& bytes, std::string* error) {
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
        return ReadWav(bytes, error);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return ReadOgg(bytes, error);
    return Fail(error, "not a WAV or OGG file");
}

}  // namespace Platform
