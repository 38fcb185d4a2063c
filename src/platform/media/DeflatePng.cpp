/*
 * Reads and writes 8-bit RGB and RGBA PNG by walking the chunks itself and giving libdeflate the
 * whole zlib stream at once. Decode checks the chunks and gathers the IDAT data, inflates it into
 * a raw buffer in which each row is a filter byte plus its pixels, undoes the filters from the top
 * row down and copies the rows out bottom row first. Encode builds the same layout with filter 0
 * and packs it. The output picture is assigned only after every step has succeeded. Compressors,
 * decompressors and smaller raw buffers are kept per thread, so they need no locking.
 */
#include "platform/media/DeflatePng.h"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace Platform {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Deflate packs at most 258 bytes into two bits of output (ratio 1032 : 1).
constexpr std::uint64_t kMaxPngDeflateRatio = 1032;
// A raw buffer of up to 8 MiB stays with its thread: a 1024 x 1024 RGBA picture needs 1024 * (4096
// + 1) = 4,195,328 bytes and qualifies.
constexpr std::size_t kKeptScratchBytes = 8u * 1024u * 1024u;

// PNG stores integers with the most significant byte first. The casts come before the shifts so
// that a byte of 0x80 or more is not shifted into the sign bit of an int.
std::uint32_t ReadBe32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

void PutBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

bool SetDeflateError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};
struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// A libdeflate decompressor must not be used by two threads at once, so each thread allocates its
// own on first use and frees it when it ends.
libdeflate_decompressor* Decompressor() {
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> d(libdeflate_alloc_decompressor());
    return d.get();
}

// Rebuilds the thread's compressor only when the level changes, because libdeflate fixes the level
// at allocation. An unsupported level or a lack of memory gives null; the next call then tries
// again.
libdeflate_compressor* Compressor(int level) {
    thread_local int current = -1;
    thread_local std::unique_ptr<libdeflate_compressor, CompressorDeleter> c;
    if (!c || current != level) {
        c.reset(libdeflate_alloc_compressor(level));
        current = level;
    }
    return c.get();
}

// Undoes one row's PNG filter in place; `prev` is the row above (already unfiltered) or null.
bool Unfilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* prev, std::size_t length, std::size_t bpp) {
    switch (filter) {
        case 0: return true;
        case 1:
            // The first pixel has no left neighbour and stays as stored. The order must be left to
            // right, since row[i - bpp] has to be unfiltered already: with bpp 3, the bytes 10 0 0
            // 5 0 0 become 10 0 0 15 0 0.
            for (std::size_t i = bpp; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + row[i - bpp]);
            return true;
        case 2:
            // The row above the first one counts as zeros, so there is nothing to add.
            if (prev)
                for (std::size_t i = 0; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + prev[i]);
            return true;
        case 3:
            for (std::size_t i = 0; i < length; ++i) {
                // Added as int so the sum keeps its ninth bit before halving: left 200 and up 101
                // give 150.
                const int left = i >= bpp ? row[i - bpp] : 0;
                const int up = prev ? prev[i] : 0;
                row[i] = static_cast<std::uint8_t>(row[i] + ((left + up) >> 1));
            }
            return true;
        case 4:
            for (std::size_t i = 0; i < length; ++i) {
                // Adds whichever of left (a), above (b) and upper left (c) lies nearest to a + b -
                // c; ties go to a, then b. For a = 50, b = 60, c = 55 the estimate is 55, the
                // distances are 5, 5 and 0, and c is taken.
                const int a = i >= bpp ? row[i - bpp] : 0;
                const int b = prev ? prev[i] : 0;
                const int c = prev && i >= bpp ? prev[i - bpp] : 0;
                const int p = a + b - c;
                const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                row[i] = static_cast<std::uint8_t>(row[i] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c));
            }
            return true;
        default: return false;
    }
}

// The length field counts the data alone, while the checksum covers type and data, hence size + 4.
// `start` is an index because the insertions may move the buffer.
void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data, std::size_t size) {
    PutBe32(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    PutBe32(out, static_cast<std::uint32_t>(libdeflate_crc32(0, out.data() + start, size + 4)));
}

}  // namespace

DeflatePng::Result DeflatePng::Decode(const std::uint8_t* data, std::size_t size, const DecodeLimits& limits,
                                      DecodedImage& out, std::string* error) {
    // 33 bytes are the signature and a whole IHDR chunk: 4 length, 4 type, 13 data and 4 checksum.
    // The size test comes first so that memcmp stays inside the input.
    if (size < 8 + 25 || std::memcmp(data, kSignature, 8) != 0) return Result::NotHandled;
    std::uint32_t w = 0, h = 0;
    int channels = 0;
    const std::uint8_t* firstIdat = nullptr;
    std::size_t firstIdatSize = 0;
    std::vector<std::uint8_t> joined;   // only when the stream is split over several IDAT chunks
    bool ended = false;
    for (std::size_t pos = 8; pos + 12 <= size && !ended;) {
        const std::uint32_t length = ReadBe32(data + pos);
        // The loop condition guarantees pos + 12 <= size, so the subtraction cannot wrap. With
        // size 100 and pos 33, a length of 55 passes and 56 does not.
        if (length > size - pos - 12) return Result::NotHandled;   // cut short: the general reader says how
        const std::uint8_t* type = data + pos + 4;
        const std::uint8_t* body = data + pos + 8;
        if (libdeflate_crc32(0, type, length + 4) != ReadBe32(body + length)) return Result::NotHandled;
        const bool first = pos == 8;
        pos += 12 + length;
        if (std::memcmp(type, "IHDR", 4) == 0) {
            // Also turns away a second IHDR, which could otherwise change the size after it has
            // been checked.
            if (!first || length != 13) return Result::NotHandled;
            w = ReadBe32(body);
            h = ReadBe32(body + 4);
            const std::uint8_t depth = body[8], colour = body[9];
            if (depth != 8 || (colour != 2 && colour != 6) || body[10] != 0 || body[11] != 0 || body[12] != 0)
                return Result::NotHandled;
            channels = colour == 6 ? 4 : 3;
            if (!ImageCodec::CheckSize("PNG", w, h, limits, error)) return Result::Failed;
            // Leaves out the filter bytes, so the estimate is slightly low and errs towards
            // accepting. A 4096 x 4096 RGBA header claims 67,108,864 bytes and needs a file of at
            // least 65,028.
            const std::uint64_t rawBytes = static_cast<std::uint64_t>(h) * w * static_cast<std::uint64_t>(channels);
            if (static_cast<std::uint64_t>(size) * kMaxPngDeflateRatio < rawBytes) {
                SetDeflateError(error, "PNG: too little data for a picture of " + std::to_string(w) + " x " + std::to_string(h) +
                                    " (damaged or hostile header)");
                return Result::Failed;
            }
        } else if (first) {
            return Result::NotHandled;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            if (!firstIdat) {
                firstIdat = body;
                firstIdatSize = length;
            } else {
                // The IDAT bodies form one zlib stream in file order. A single chunk is inflated
                // straight from the input; the first is copied only when another one follows.
                if (joined.empty()) joined.assign(firstIdat, firstIdat + firstIdatSize);
                joined.insert(joined.end(), body, body + length);
            }
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        } else if ((type[0] & 0x20) == 0 || std::memcmp(type, "tRNS", 4) == 0) {
            // Bit 0x20 is clear in upper-case letters, which mark critical chunks: the P of PLTE
            // is 0x50 and ends up here, while the t of tEXt is 0x74 and that chunk is skipped.
            return Result::NotHandled;   // a critical chunk we do not know (or a palette), or transparency
        }
    }
    if (!ended || !firstIdat || channels == 0) return Result::NotHandled;

    const std::size_t stride = static_cast<std::size_t>(w) * static_cast<std::size_t>(channels);
    const std::size_t rawSize = static_cast<std::size_t>(h) * (stride + 1);
    // The inflated rows go into a buffer kept by the thread: fresh pages for every picture cost
    // more than the inflating (a page is 4 MiB). Buffers of big pictures are not kept.
    thread_local std::vector<std::uint8_t> scratch;
    std::vector<std::uint8_t> big;
    std::vector<std::uint8_t>& raw = rawSize <= kKeptScratchBytes ? scratch : big;
    // The buffer only grows and may hold bytes of an earlier, larger picture, so rawSize and not
    // raw.size() is the bound below.
    if (raw.size() < rawSize) raw.resize(rawSize);
    const std::uint8_t* in = joined.empty() ? firstIdat : joined.data();
    const std::size_t inSize = joined.empty() ? firstIdatSize : joined.size();
    std::size_t produced = 0;
    const libdeflate_result rc = libdeflate_zlib_decompress(Decompressor(), in, inSize, raw.data(), rawSize, &produced);
    // The header fixes the size exactly: fewer bytes would leave stale scratch contents in the
    // last rows, and more do not fit into rawSize.
    if (rc != LIBDEFLATE_SUCCESS || produced != rawSize) {
        SetDeflateError(error, rc == LIBDEFLATE_SHORT_OUTPUT || (rc == LIBDEFLATE_SUCCESS && produced < rawSize)
                            ? "PNG: corrupt or truncated data: the image data ends early"
                            : "PNG: corrupt or truncated data: the image data does not inflate");
        return Result::Failed;
    }
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * h);
    const std::uint8_t* prev = nullptr;
    // The order must be top row first, because filters 2 to 4 read the row above in its unfiltered
    // form.
    for (std::uint32_t r = 0; r < h; ++r) {
        std::uint8_t* row = raw.data() + static_cast<std::size_t>(r) * (stride + 1);
        if (!Unfilter(row[0], row + 1, prev, stride, static_cast<std::size_t>(channels))) {
            SetDeflateError(error, "PNG: corrupt data: unknown row filter " + std::to_string(row[0]));
            return Result::Failed;
        }
        prev = row + 1;
        // Files store the top row first; textures the bottom row.
        Color32* target = pixels.data() + static_cast<std::size_t>(h - 1 - r) * w;
        if (channels == 4) {
            // Relies on Color32 being four bytes in the order r, g, b, a, as does the copy in
            // Encode.
            std::memcpy(static_cast<void*>(target), row + 1, stride);
        } else {
            for (std::uint32_t x = 0; x < w; ++x)
                target[x] = Color32{row[1 + x * 3], row[2 + x * 3], row[3 + x * 3], 255};
        }
    }
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.pixels = std::move(pixels);
    return Result::Decoded;
}

std::vector<std::uint8_t> DeflatePng::Encode(int width, int height, const std::vector<Color32>& pixels, bool alpha, int level) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return {};
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t channels = alpha ? 4 : 3;
    const std::size_t stride = w * channels;
    const std::size_t rawSize = static_cast<std::size_t>(height) * (stride + 1);
    // Separate from the buffer of the same name in Decode, so a thread that does both keeps two.
    thread_local std::vector<std::uint8_t> scratch;
    std::vector<std::uint8_t> big;
    std::vector<std::uint8_t>& raw = rawSize <= kKeptScratchBytes ? scratch : big;
    if (raw.size() < rawSize) raw.resize(rawSize);
    for (int r = 0; r < height; ++r) {
        std::uint8_t* row = raw.data() + static_cast<std::size_t>(r) * (stride + 1);
        row[0] = 0;   // no filter
        const Color32* src = pixels.data() + static_cast<std::size_t>(height - 1 - r) * w;
        if (alpha) {
            std::memcpy(row + 1, static_cast<const void*>(src), stride);
        } else {
            for (std::size_t x = 0; x < w; ++x) {
                row[1 + x * 3] = src[x].r;
                row[2 + x * 3] = src[x].g;
                row[3 + x * 3] = src[x].b;
            }
        }
    }
    libdeflate_compressor* compressor = Compressor(level);
    if (!compressor) return {};
    std::vector<std::uint8_t> packed(libdeflate_zlib_compress_bound(compressor, rawSize));
    const std::size_t packedSize = libdeflate_zlib_compress(compressor, raw.data(), rawSize, packed.data(), packed.size());
    // All the data goes into one IDAT chunk, and PNG allows a chunk length of at most 2^31 - 1.
    // Zero means that libdeflate could not fit its output.
    if (packedSize == 0 || packedSize > 0x7FFFFFFFu) return {};

    std::vector<std::uint8_t> out;
    // The fixed parts take 57 bytes (signature 8, IHDR 25, IDAT frame 12, IEND 12), so appending
    // does not reallocate.
    out.reserve(packedSize + 64);
    out.insert(out.end(), kSignature, kSignature + 8);
    std::uint8_t ihdr[13];
    for (int i = 0; i < 4; ++i) {
        // Most significant byte first: a width of 1024 is stored as 0, 0, 4, 0.
        ihdr[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(width) >> (24 - 8 * i));
        ihdr[4 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (24 - 8 * i));
    }
    ihdr[8] = 8;
    ihdr[9] = alpha ? 6 : 2;
    ihdr[10] = ihdr[11] = ihdr[12] = 0;
    PutChunk(out, "IHDR", ihdr, sizeof ihdr);
    PutChunk(out, "IDAT", packed.data(), packedSize);
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

}  // namespace Platform
