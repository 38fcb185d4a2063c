/*
 * Builds and reads test pictures by calling libjpeg, libspng and libpng directly, in memory and
 * with the top row first. The encoders return finished file bytes, and the two size changers patch
 * such bytes afterwards to make a header disagree with its body. Each function creates and
 * releases its own library context, so no state is shared between calls. The spng and libpng
 * helpers report failure as an empty result, which a test has to check for.
 */
#include "ImageFixtures.h"

#include <png.h>
#include <spng.h>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace Platform::Testing {

// The default error manager set here ends the process on a fatal libjpeg error, so there is no
// failure value to return.
std::vector<std::uint8_t> MakeJpeg(const TopFirstImage& image, int quality, bool progressive) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output and may move it as it grows. The addresses of buffer and size
    // are kept, so both variables must live until compression has finished.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(image.width);
    cinfo.image_height = static_cast<JDIMENSION>(image.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so it is set first. Quality and progression come
    // afterwards because this call would overwrite them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(image.width) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        // next_scanline is advanced by jpeg_write_scanlines, so it serves both as the loop counter
        // and as the index of the source row.
        const Color32* src = image.pixels.data() + static_cast<std::size_t>(cinfo.next_scanline) * image.width;
        for (int x = 0; x < image.width; ++x) {
            row[x * 3] = src[x].r;
            row[x * 3 + 1] = src[x].g;
            row[x * 3 + 2] = src[x].b;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Copied only after jpeg_finish_compress, which writes out the remaining data and sets the
    // final size. Destroying the compressor does not release this buffer, hence the free.
    std::vector<std::uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

std::vector<std::uint8_t> WithJpegSize(std::vector<std::uint8_t> jpeg, int width, int height) {
    // The frame header: FF C0..C2, length (2), precision (1), height (2), width (2).
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] >= 0xC0 && jpeg[i + 1] <= 0xC2) {
            jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<std::uint8_t>(height);
            jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<std::uint8_t>(width);
            break;
        }
    }
    return jpeg;
}

std::vector<std::uint8_t> WithPngSize(std::vector<std::uint8_t> png, int width, int height) {
    // Signature (8), IHDR length (4) and type (4), then width and height; the chunk's CRC covers
    // type and data (17 bytes) and follows them.
    const auto put = [&png](std::size_t at, std::uint32_t v) {
        // Writes the highest byte first, as PNG requires: 4096 becomes 00 00 10 00.
        for (int i = 0; i < 4; ++i) png[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    };
    put(16, static_cast<std::uint32_t>(width));
    put(20, static_cast<std::uint32_t>(height));
    std::uint32_t crc = 0xFFFFFFFFu;
    // Runs after both sizes are in place, since the checksum covers them. Bytes 12 to 28 are the
    // type and the 13 data bytes. In the inner loop 0 - (crc & 1) is all ones when the low bit is
    // set and zero otherwise, so the polynomial is applied without a branch.
    for (std::size_t i = 12; i < 29; ++i) {
        crc ^= png[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    put(29, crc ^ 0xFFFFFFFFu);
    return png;
}

TopFirstImage ReadPngDirectly(const std::vector<std::uint8_t>& png) {
    TopFirstImage out;
    spng_ctx* ctx = spng_ctx_new(0);
    spng_set_png_buffer(ctx, png.data(), png.size());
    spng_ihdr ihdr{};
    std::size_t size = 0;
    if (spng_get_ihdr(ctx, &ihdr) == 0 && spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size) == 0) {
        // Each pixel takes four bytes: 37 x 19 decodes to 2812 bytes, or 703 pixels. The decoder
        // writes straight into the vector, which relies on Color32 being r, g, b, a without
        // padding.
        std::vector<Color32> pixels(size / 4);
        if (spng_decode_image(ctx, pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) == 0) {
            // Filled in only once decoding has succeeded, so a damaged file gives 0 x 0 and no
            // half-read picture.
            out.width = static_cast<int>(ihdr.width);
            out.height = static_cast<int>(ihdr.height);
            out.pixels = std::move(pixels);
        }
    }
    spng_ctx_free(ctx);
    return out;
}

std::vector<std::uint8_t> MakeGreyPng(int width, int height, const std::vector<std::uint8_t>& grey) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(width);
    ihdr.height = static_cast<std::uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_GRAYSCALE;
    spng_set_ihdr(ctx, &ihdr);
    std::vector<std::uint8_t> out;
    // SPNG_FMT_PNG says that the input already has the layout described in the header, here one
    // byte per pixel. A grey vector of any other length than width * height is refused and leaves
    // the result empty.
    if (spng_encode_image(ctx, grey.data(), grey.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) == 0) {
        std::size_t len = 0;
        int err = 0;
        auto* buf = static_cast<std::uint8_t*>(spng_get_png_buffer(ctx, &len, &err));
        if (buf) {
            out.assign(buf, buf + len);
            // Fetching the buffer hands its ownership to the caller, so freeing the context would
            // not release it.
            std::free(buf);
        }
    }
    spng_ctx_free(ctx);
    return out;
}

namespace {
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
// Has to be passed even though a vector needs no flushing: with a null pointer libpng would use
// its own flush, which treats the io pointer as a FILE.
void NoFlush(png_structp) {}
}  // namespace

std::vector<std::uint8_t> MakeInterlacedPng(const TopFirstImage& image) { return MakeLibpngPng(image, true, PNG_ALL_FILTERS, 8192, true); }

std::vector<std::uint8_t> MakeLibpngPng(const TopFirstImage& image, bool alpha, int filters, int idatBytes, bool interlaced) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to this point, where setjmp then returns nonzero and
    // the result is an empty vector.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
    // libpng writes out an IDAT chunk whenever its compression buffer is full, so the buffer size
    // decides the chunk size.
    png_set_compression_buffer_size(png, static_cast<png_size_t>(idatBytes));
    png_write_info(png, info);
    // On writing, a filler makes libpng skip the fourth byte of each pixel, so the same RGBA rows
    // serve both colour types.
    if (!alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);   // rows in memory stay RGBA
    // All rows are handed over together because an interlaced picture is gone through seven times.
    // The pointers refer to image itself and no pixels are copied.
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(reinterpret_cast<const std::uint8_t*>(image.pixels.data() + static_cast<std::size_t>(y) * image.width));
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace Platform::Testing
