#pragma once
// Image bytes made independently of the codec under test: JPEG through libjpeg's encoder, PNG
// read back and written through libspng directly, rows top-first as in the files.
#include "platform/os/Types.h"

#include <cstdint>
#include <vector>

namespace Platform::Testing {

struct TopFirstImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;   // row 0 is the top of the picture
};

// RGB JPEG of `image` (alpha ignored) at the given quality, baseline or progressive.
std::vector<std::uint8_t> MakeJpeg(const TopFirstImage& image, int quality = 95, bool progressive = false);
// The same bytes with the picture size in the header changed (JPEG frame header, PNG IHDR with its
// checksum mended), so that a small file claims a huge picture.
std::vector<std::uint8_t> WithJpegSize(std::vector<std::uint8_t> jpeg, int width, int height);
std::vector<std::uint8_t> WithPngSize(std::vector<std::uint8_t> png, int width, int height);
// Decodes a PNG with libspng to RGBA8, top row first; empty image on failure.
TopFirstImage ReadPngDirectly(const std::vector<std::uint8_t>& png);
// Encodes an 8-bit greyscale PNG of `grey` (width * height bytes, top row first).
std::vector<std::uint8_t> MakeGreyPng(int width, int height, const std::vector<std::uint8_t>& grey);

// Encodes an Adam7-interlaced RGBA PNG of `image` with libpng.
std::vector<std::uint8_t> MakeInterlacedPng(const TopFirstImage& image);
// Encodes `image` with libpng as RGBA or RGB, with the row filters `filters` (a PNG_FILTER_*
// mask: libpng picks per row among them) and the data split into IDAT chunks of `idatBytes`.
std::vector<std::uint8_t> MakeLibpngPng(const TopFirstImage& image, bool alpha, int filters, int idatBytes,
                                        bool interlaced = false);

}  // namespace Platform::Testing
