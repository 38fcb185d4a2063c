#pragma once
// PNG and JPEG coding for textures. Pixels are RGBA bytes, rows bottom-first (row 0 is the
// bottom of the picture), as Texture2D stores them; files keep rows top-first, so the codec flips.
// PNGs are written, and 8-bit RGB(A) ones read, by DeflatePng (libdeflate, one call); other PNG
// kinds are read by libspng, JPEGs by libjpeg-turbo.
// The format is sniffed from the bytes, never from a file name. Decoding refuses, with a reason
// text: pictures wider or taller than the cap (setting "image.maxDimension", default 4096); more
// pixels than the budget ("image.maxPixels", default 4096 x 4096); pictures whose decoding needs
// more memory than its budget ("image.maxDecodeBytes", default 96 MiB: the pixels plus, for
// progressive JPEGs, the decoder's whole-picture coefficients); headers that claim more pixels
// than the data could hold; truncated data and every corrupt-data warning of the JPEG decoder;
// anything that is neither PNG nor JPEG. Budgets and claims are checked from the header, before
// the pixels are allocated.
#include "platform/os/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

enum class ImageFormat { Unknown, Png, Jpeg };

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;   // width * height, bottom row first
};

struct DecodeLimits {
    int maxDimension = 4096;
    std::uint64_t maxPixels = 4096ull * 4096ull;
    std::uint64_t maxBytes = 96ull * 1024ull * 1024ull;
};

class ImageCodec {
public:
    static constexpr int kDefaultMaxDimension = 4096;

    static ImageFormat Sniff(const std::uint8_t* data, std::size_t size);
    static ImageFormat Sniff(const std::vector<std::uint8_t>& bytes) { return Sniff(bytes.data(), bytes.size()); }
    // The cap from the settings (positive), else kDefaultMaxDimension.
    static int MaxDimension();
    // The checks every format makes from its header before allocating: sides, pixels, bytes.
    static bool CheckSize(const char* format, std::uint64_t width, std::uint64_t height, const DecodeLimits& limits,
                          std::string* error);
    // Every limit from the settings (positive values; others fall back to the defaults). Read
    // on the main thread; a decode on another thread takes the limits with it.
    static DecodeLimits CurrentLimits();

    // False with `error` set on failure; `out` is only written on success.
    static bool Decode(const std::vector<std::uint8_t>& bytes, DecodedImage& out, std::string* error = nullptr);
    static bool Decode(const std::vector<std::uint8_t>& bytes, int maxDimension, DecodedImage& out,
                       std::string* error = nullptr);
    static bool Decode(const std::uint8_t* data, std::size_t size, const DecodeLimits& limits, DecodedImage& out,
                       std::string* error = nullptr);

    // RGBA PNG, 8 bits per channel. `pixels` is width * height, bottom row first. The encoder is
    // tuned for speed (saving a page happens while a child waits): a fast deflate level and
    // no row filter (see ImageCodec.cpp for the measurements). Empty result (and `error`) on failure.
    static std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<Color32>& pixels,
                                               std::string* error = nullptr);
    // Same, three channels (alpha dropped): for opaque pictures such as screen captures.
    static std::vector<std::uint8_t> EncodePngRgb(int width, int height, const std::vector<Color32>& pixels,
                                                  std::string* error = nullptr);
};

}  // namespace Platform
