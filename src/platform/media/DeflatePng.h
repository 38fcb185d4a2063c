#pragma once
// PNG coding of the pictures the app saves itself (8-bit RGB or RGBA, not interlaced) through
// libdeflate: the whole zlib stream in one call, into a buffer of the exact size, rows unfiltered
// and turned bottom-first on the way into the texture's pixels. libdeflate inflates several times
// faster than zlib, and a page saved by the app is a 4 MiB stream; other PNG kinds (palettes,
// grey, 16 bits, interlacing, transparency chunks) are left to libspng by ImageCodec.
#include "platform/media/ImageCodec.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

class DeflatePng {
public:
    enum class Result { Decoded, NotHandled, Failed };
    // Decoded: `out` holds the picture. NotHandled: a kind or a damage this reader leaves to the
    // general one (nothing written). Failed: `error` says why (limits, corrupt or short data).
    static Result Decode(const std::uint8_t* data, std::size_t size, const DecodeLimits& limits, DecodedImage& out,
                         std::string* error);
    // RGBA or RGB (alpha dropped) PNG of `pixels` (width * height, bottom row first), rows
    // unfiltered, compressed at `level` (libdeflate's 1..12). Empty when the input is unusable.
    static std::vector<std::uint8_t> Encode(int width, int height, const std::vector<Color32>& pixels, bool alpha, int level);
};

}  // namespace Platform
