/*
 * Converts between float samples and 16-bit PCM WAV files. Write builds the whole file in memory,
 * header first, and saves it in one call. Read loads the whole file and walks its chunks until it
 * finds the sample data, so it also accepts files with extra chunks that Write does not produce.
 * The small helpers fix the byte order as little-endian whatever the host uses.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace SoundGen {

namespace {
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Copies exactly four characters, without the terminating zero.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
// The top byte is cast before shifting because it would otherwise be shifted as a signed int, into
// the sign bit.
std::uint32_t Get32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24); }
std::uint16_t Get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

bool WavFile::Write(const std::string& path, const std::vector<float>& samples, int sampleRate) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes, so it is the 44-byte header
    // plus data, less 8.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);                                         // PCM
    Put16(out, 1);                                         // mono
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate) * 2);   // bytes per second
    Put16(out, 2);                                         // block align
    Put16(out, 16);                                        // bits per sample
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : samples) {
        const float c = std::clamp(s, -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends in range: 1 gives 32767 and -1 gives -32767. The
        // unsigned cast keeps the bit pattern of negative values.
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0f))));
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f);
}

std::optional<WavFile::Data> WavFile::Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    const std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    Data d;
    bool haveFormat = false;
    std::size_t at = 12;
    // Continues only while a full 8-byte chunk header, tag and size, is left to read.
    while (at + 8 <= b.size()) {
        const std::uint32_t size = Get32(b.data() + at + 4);
        const std::size_t body = at + 8;
        // A chunk claiming more bytes than the file holds means it is cut short or damaged;
        // rejecting it here keeps the reads below inside the buffer.
        if (body + size > b.size()) return std::nullopt;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if (Get16(b.data() + body) != 1) return std::nullopt;   // PCM only
            d.channels = Get16(b.data() + body + 2);
            d.sampleRate = static_cast<int>(Get32(b.data() + body + 4));
            d.bitsPerSample = Get16(b.data() + body + 14);
            haveFormat = true;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            // The format chunk has to come before the data, since the samples cannot be
            // interpreted without it.
            if (!haveFormat || d.bitsPerSample != 16) return std::nullopt;
            // Counts samples over all channels; an odd last byte is dropped.
            d.samples.resize(size / 2);
            for (std::size_t i = 0; i < d.samples.size(); ++i)
                d.samples[i] = static_cast<std::int16_t>(Get16(b.data() + body + 2 * i));
            return d;
        }
        // Chunks start on even offsets, so an odd size is followed by a padding byte: a size of 5
        // advances by 6.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace SoundGen
