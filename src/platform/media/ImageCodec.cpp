#include "platform/media/ImageCodec.h"

#include "platform/os/Settings.h"

#include <spng.h>

#include <cstdio>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <jpeglib.h>
#include <jerror.h>

namespace Platform {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Speed settings for saving, chosen by measurement (bench/media, coloured 1024 x 1024 page):
// no row filter and zlib level 3 encode in about a fifth of libpng's default time and give the
// smallest files of the fast candidates (flat fills compress better unfiltered); the adaptive
// filters cost three times as much for bigger files, and run-length strategy is far bigger.
// Levels 1 to 3 encode equally fast here; 3 is smaller and decodes a little faster.
constexpr int kPngCompressionLevel = 3;
constexpr int kPngFilterChoice = SPNG_FILTER_CHOICE_NONE;
// Ancillary chunks bigger than this are refused, so a hostile file cannot make us allocate much.
constexpr std::size_t kPngChunkLimit = 16u * 1024u * 1024u;

bool SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

struct SpngDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using SpngPtr = std::unique_ptr<spng_ctx, SpngDeleter>;

std::string DimensionText(std::uint64_t w, std::uint64_t h) { return std::to_string(w) + " x " + std::to_string(h); }

bool DecodePng(const std::vector<std::uint8_t>& bytes, int maxDimension, DecodedImage& out, std::string* error) {
    SpngPtr ctx(spng_ctx_new(0));
    if (!ctx) return SetError(error, "PNG: out of memory");
    spng_set_chunk_limits(ctx.get(), kPngChunkLimit, kPngChunkLimit);
    spng_set_image_limits(ctx.get(), static_cast<std::uint32_t>(maxDimension), static_cast<std::uint32_t>(maxDimension));
    spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());

    spng_ihdr ihdr{};
    if (int rc = spng_get_ihdr(ctx.get(), &ihdr); rc != 0) {
        if (rc == SPNG_EUSER_WIDTH || rc == SPNG_EUSER_HEIGHT)
            return SetError(error, "PNG: picture larger than the limit of " + std::to_string(maxDimension) + " pixels a side");
        return SetError(error, std::string("PNG: bad header: ") + spng_strerror(rc));
    }
    const std::uint32_t w = ihdr.width, h = ihdr.height;
    if (w == 0 || h == 0 || w > static_cast<std::uint32_t>(maxDimension) || h > static_cast<std::uint32_t>(maxDimension))
        return SetError(error, "PNG: picture of " + DimensionText(w, h) + " exceeds the limit of " +
                                   std::to_string(maxDimension) + " pixels a side");

    std::vector<Color32> pixels(static_cast<std::size_t>(w) * h);
    if (int rc = spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE); rc != 0)
        return SetError(error, std::string("PNG: ") + spng_strerror(rc));
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    for (;;) {
        spng_row_info info{};
        int rc = spng_get_row_info(ctx.get(), &info);
        if (rc == SPNG_EOI) break;
        if (rc != 0) return SetError(error, std::string("PNG: ") + spng_strerror(rc));
        if (info.row_num >= h) return SetError(error, "PNG: row out of range");
        // Files store the top row first; textures the bottom row.
        auto* row = reinterpret_cast<std::uint8_t*>(pixels.data() + static_cast<std::size_t>(h - 1 - info.row_num) * w);
        rc = spng_decode_row(ctx.get(), row, rowBytes);
        if (rc == SPNG_EOI) break;
        if (rc != 0) return SetError(error, std::string("PNG: corrupt or truncated data: ") + spng_strerror(rc));
    }
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.pixels = std::move(pixels);
    return true;
}

// libjpeg reports fatal errors through longjmp. The decoding function below therefore keeps no
// automatic object with a destructor; the pixels live in the caller's vector.
struct JpegErrors {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool truncated;
};

void JpegErrorExit(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    errors->mgr.format_message(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

void JpegEmitMessage(j_common_ptr cinfo, int level) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    // A warning: data ran out before the picture ended. libjpeg would fill the rest with grey;
    // a truncated download must be a failure instead. Other warnings are tolerated.
    if (level < 0 && errors->mgr.msg_code == JWRN_JPEG_EOF) errors->truncated = true;
}

enum class JpegResult { Ok, Error, TooLarge, Truncated };

JpegResult DecodeJpegInto(const std::uint8_t* data, std::size_t size, int maxDimension, std::vector<Color32>* pixels,
                          int* width, int* height, JpegErrors* errors) {
    jpeg_decompress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = jpeg_std_error(&errors->mgr);
    errors->mgr.error_exit = JpegErrorExit;
    errors->mgr.emit_message = JpegEmitMessage;
    errors->truncated = false;
    errors->message[0] = '\0';
    if (setjmp(errors->jump) != 0) {
        jpeg_destroy_decompress(&cinfo);
        return JpegResult::Error;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    if (cinfo.image_width > static_cast<JDIMENSION>(maxDimension) || cinfo.image_height > static_cast<JDIMENSION>(maxDimension) ||
        cinfo.image_width == 0 || cinfo.image_height == 0) {
        *width = static_cast<int>(cinfo.image_width);
        *height = static_cast<int>(cinfo.image_height);
        jpeg_destroy_decompress(&cinfo);
        return JpegResult::TooLarge;
    }
    cinfo.out_color_space = JCS_EXT_RGBA;   // alpha comes out as 255
    jpeg_start_decompress(&cinfo);
    const JDIMENSION w = cinfo.output_width, h = cinfo.output_height;
    pixels->assign(static_cast<std::size_t>(w) * h, Color32{});
    while (cinfo.output_scanline < h && !errors->truncated) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels->data() + static_cast<std::size_t>(h - 1 - cinfo.output_scanline) * w);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    if (errors->truncated) {
        jpeg_destroy_decompress(&cinfo);
        return JpegResult::Truncated;
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    if (errors->truncated) return JpegResult::Truncated;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return JpegResult::Ok;
}

bool DecodeJpeg(const std::vector<std::uint8_t>& bytes, int maxDimension, DecodedImage& out, std::string* error) {
    JpegErrors errors{};
    std::vector<Color32> pixels;
    int w = 0, h = 0;
    switch (DecodeJpegInto(bytes.data(), bytes.size(), maxDimension, &pixels, &w, &h, &errors)) {
        case JpegResult::Ok: break;
        case JpegResult::Error: return SetError(error, std::string("JPEG: ") + errors.message);
        case JpegResult::TooLarge:
            return SetError(error, "JPEG: picture of " + DimensionText(static_cast<std::uint64_t>(w), static_cast<std::uint64_t>(h)) +
                                       " exceeds the limit of " + std::to_string(maxDimension) + " pixels a side");
        case JpegResult::Truncated: return SetError(error, "JPEG: data ends before the picture does (truncated)");
    }
    out.width = w;
    out.height = h;
    out.pixels = std::move(pixels);
    return true;
}

std::vector<std::uint8_t> Encode(int width, int height, const std::vector<Color32>& pixels, bool alpha, std::string* error) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        SetError(error, "PNG: nothing to encode (size " + std::to_string(width) + " x " + std::to_string(height) + ")");
        return {};
    }
    SpngPtr ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) {
        SetError(error, "PNG: out of memory");
        return {};
    }
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, kPngCompressionLevel);
    spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, kPngFilterChoice);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(width);
    ihdr.height = static_cast<std::uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = alpha ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
    if (int rc = spng_set_ihdr(ctx.get(), &ihdr); rc != 0) {
        SetError(error, std::string("PNG: ") + spng_strerror(rc));
        return {};
    }
    int rc = spng_encode_image(ctx.get(), nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE);
    if (rc != 0) {
        SetError(error, std::string("PNG: ") + spng_strerror(rc));
        return {};
    }
    const std::size_t w = static_cast<std::size_t>(width);
    std::vector<std::uint8_t> rgb(alpha ? 0 : w * 3);
    for (int y = height - 1; y >= 0; --y) {
        const Color32* src = pixels.data() + static_cast<std::size_t>(y) * w;
        if (alpha) {
            rc = spng_encode_row(ctx.get(), src, w * 4);
        } else {
            for (std::size_t x = 0; x < w; ++x) {
                rgb[x * 3] = src[x].r;
                rgb[x * 3 + 1] = src[x].g;
                rgb[x * 3 + 2] = src[x].b;
            }
            rc = spng_encode_row(ctx.get(), rgb.data(), rgb.size());
        }
        if (rc == SPNG_EOI) break;
        if (rc != 0) {
            SetError(error, std::string("PNG: ") + spng_strerror(rc));
            return {};
        }
    }
    std::size_t length = 0;
    int bufferError = 0;
    void* buffer = spng_get_png_buffer(ctx.get(), &length, &bufferError);
    if (!buffer) {
        SetError(error, std::string("PNG: ") + spng_strerror(bufferError));
        return {};
    }
    const auto* begin = static_cast<const std::uint8_t*>(buffer);
    std::vector<std::uint8_t> out(begin, begin + length);
    std::free(buffer);
    return out;
}

}  // namespace

ImageFormat ImageCodec::Sniff(const std::uint8_t* data, std::size_t size) {
    if (size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0) return ImageFormat::Png;
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

int ImageCodec::MaxDimension() {
    const int value = Settings::GetInt("image.maxDimension", kDefaultMaxDimension);
    return value > 0 ? value : kDefaultMaxDimension;
}

bool ImageCodec::Decode(const std::vector<std::uint8_t>& bytes, DecodedImage& out, std::string* error) {
    return Decode(bytes, MaxDimension(), out, error);
}

bool ImageCodec::Decode(const std::vector<std::uint8_t>& bytes, int maxDimension, DecodedImage& out, std::string* error) {
    if (maxDimension <= 0) maxDimension = kDefaultMaxDimension;
    switch (Sniff(bytes)) {
        case ImageFormat::Png: return DecodePng(bytes, maxDimension, out, error);
        case ImageFormat::Jpeg: return DecodeJpeg(bytes, maxDimension, out, error);
        case ImageFormat::Unknown: break;
    }
    return SetError(error, bytes.empty() ? "no image data (empty)" : "not a PNG or JPEG image");
}

std::vector<std::uint8_t> ImageCodec::EncodePng(int width, int height, const std::vector<Color32>& pixels, std::string* error) {
    return Encode(width, height, pixels, true, error);
}

std::vector<std::uint8_t> ImageCodec::EncodePngRgb(int width, int height, const std::vector<Color32>& pixels,
                                                   std::string* error) {
    return Encode(width, height, pixels, false, error);
}

}  // namespace Platform
