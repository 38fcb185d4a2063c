/*
 * Recognises PNG and JPEG by their first bytes, decodes them into RGBA pixels with the bottom row
 * first, and encodes PNG. The Decode overloads all end in the one that takes limits, which picks
 * the decoder by signature. PNG goes to DeflatePng first and to libspng only when that answers
 * NotHandled; JPEG goes to libjpeg, whose fatal errors arrive through longjmp. Each decoder checks
 * the header's size against the limits before it allocates pixels, and `out` is written only on
 * success.
 */
#include "platform/media/ImageCodec.h"

#include "platform/media/DeflatePng.h"
#include "platform/os/Settings.h"

#include <spng.h>

#include <algorithm>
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

// Saving, chosen by measurement (bench/media, coloured 1024 x 1024 page): rows unfiltered (flat
// fills compress better unfiltered, and the adaptive filters cost three times as much) and
// libdeflate at level 1, which encodes in about 60 % of the time zlib level 3 took through
// libspng and still makes files 2 % smaller; higher levels cost 10 % more each for 1-2 %.
constexpr int kPngDeflateLevel = 1;
// Ancillary chunks bigger than this are refused, so a hostile file cannot make us allocate much.
constexpr std::size_t kPngChunkLimit = 16u * 1024u * 1024u;

// Returns false so that a failing function can set the text and leave in one statement; `error`
// may be null.
bool SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

struct SpngDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using SpngPtr = std::unique_ptr<spng_ctx, SpngDeleter>;

std::string DimensionText(std::uint64_t w, std::uint64_t h) { return std::to_string(w) + " x " + std::to_string(h); }

}  // namespace

// `format` serves only the message. The side limit has to come first because it keeps the products
// below from overflowing: with a maximum side that fits in a positive int, w * h * 4 stays under
// 2^64. A side of 0 is refused as well.
bool ImageCodec::CheckSize(const char* format, std::uint64_t w, std::uint64_t h, const DecodeLimits& limits, std::string* error) {
    const auto maxSide = static_cast<std::uint64_t>(limits.maxDimension);
    if (w == 0 || h == 0 || w > maxSide || h > maxSide)
        return SetError(error, std::string(format) + ": picture of " + DimensionText(w, h) + " exceeds the limit of " +
                                   std::to_string(limits.maxDimension) + " pixels a side");
    // The two budgets are independent: 4096 x 4096 is 16,777,216 pixels and 67,108,864 bytes, and
    // either figure can be the one that is over.
    if (w * h > limits.maxPixels)
        return SetError(error, std::string(format) + ": picture of " + DimensionText(w, h) + " is over the decoding budget of " +
                                   std::to_string(limits.maxPixels) + " pixels");
    if (w * h * 4 > limits.maxBytes)
        return SetError(error, std::string(format) + ": picture of " + DimensionText(w, h) + " is over the decoding budget of " +
                                   std::to_string(limits.maxBytes) + " bytes");
    return true;
}

namespace {

// Returns false through SetError. DecodePng passes that on, while DecodeJpegInto uses only the
// text and sets its own flag.
bool TooLittleData(const char* format, std::uint64_t w, std::uint64_t h, std::string* error) {
    return SetError(error, std::string(format) + ": too little data for a picture of " + DimensionText(w, h) +
                               " (damaged or hostile header)");
}

// Deflate packs at most 258 bytes into two bits of output (ratio 1032 : 1).
constexpr std::uint64_t kMaxDeflateRatio = 1032;

bool DecodePng(const std::uint8_t* data, std::size_t size, const DecodeLimits& limits, DecodedImage& out, std::string* error) {
    // After Failed, `error` already holds the reason and libspng is not tried. NotHandled has left
    // `out` untouched, so the general reader starts afresh.
    switch (DeflatePng::Decode(data, size, limits, out, error)) {
        case DeflatePng::Result::Decoded: return true;
        case DeflatePng::Result::Failed: return false;
        case DeflatePng::Result::NotHandled: break;
    }
    SpngPtr ctx(spng_ctx_new(0));
    if (!ctx) return SetError(error, "PNG: out of memory");
    spng_set_chunk_limits(ctx.get(), kPngChunkLimit, kPngChunkLimit);
    spng_set_image_limits(ctx.get(), static_cast<std::uint32_t>(limits.maxDimension), static_cast<std::uint32_t>(limits.maxDimension));
    spng_set_png_buffer(ctx.get(), data, size);

    spng_ihdr ihdr{};
    if (int rc = spng_get_ihdr(ctx.get(), &ihdr); rc != 0) {
        // These two codes come from the image limits set above, which libspng applies while it
        // reads the header, so CheckSize never sees such a size.
        if (rc == SPNG_EUSER_WIDTH || rc == SPNG_EUSER_HEIGHT)
            return SetError(error, "PNG: picture larger than the limit of " + std::to_string(limits.maxDimension) + " pixels a side");
        return SetError(error, std::string("PNG: bad header: ") + spng_strerror(rc));
    }
    const std::uint32_t w = ihdr.width, h = ihdr.height;
    if (!ImageCodec::CheckSize("PNG", w, h, limits, error)) return false;
    // The rows the header promises, compressed as far as deflate can: a file smaller than that
    // cannot hold them (a header of 4096 x 4096 on a few bytes).
    const int channels = ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA ? 4
                         : ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR     ? 3
                         : ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA ? 2
                                                                            : 1;
    // Rounds down to whole bytes and leaves out the filter bytes, so the figure is never too high.
    // A row of 10 pixels at 1 bit counts as 10 / 8 = 1 byte, although it takes 2.
    const std::uint64_t rawBytes = static_cast<std::uint64_t>(h) * (static_cast<std::uint64_t>(w) * channels * ihdr.bit_depth / 8);
    if (static_cast<std::uint64_t>(size) * kMaxDeflateRatio < rawBytes) return TooLittleData("PNG", w, h, error);

    std::vector<Color32> pixels(static_cast<std::size_t>(w) * h);
    // With the progressive flag this call only prepares the decoding, hence the null buffer; the
    // loop below fetches the rows. Each colour type is expanded to RGBA, and a tRNS chunk becomes
    // alpha.
    if (int rc = spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE); rc != 0)
        return SetError(error, std::string("PNG: ") + spng_strerror(rc));
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    for (;;) {
        // The row number is asked for each time and not counted, because an interlaced picture
        // visits its rows in several passes.
        spng_row_info info{};
        int rc = spng_get_row_info(ctx.get(), &info);
        if (rc == SPNG_EOI) break;
        if (rc != 0) return SetError(error, std::string("PNG: ") + spng_strerror(rc));
        // Keeps h - 1 - row_num below from wrapping.
        if (info.row_num >= h) return SetError(error, "PNG: row out of range");
        // Files store the top row first; textures the bottom row.
        auto* row = reinterpret_cast<std::uint8_t*>(pixels.data() + static_cast<std::size_t>(h - 1 - info.row_num) * w);
        rc = spng_decode_row(ctx.get(), row, rowBytes);
        // libspng reports the end together with the last row, which has been written by then, so
        // this is success.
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
    // Must stay the first member: libjpeg holds only the address of `mgr`, and the handlers cast
    // it back to JpegErrors.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool truncated;
    bool corrupt;   // a corrupt-data warning: `message` says which
};

// Must not return, since libjpeg cannot continue after a fatal error. The text is formatted before
// the jump because cinfo is destroyed where the jump lands.
void JpegErrorExit(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    errors->mgr.format_message(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

// Records a warning and returns to libjpeg, which carries on; the row loop in DecodeJpegInto looks
// at the flags and stops.
void JpegEmitMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;   // trace messages
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    // A warning. libjpeg would go on and fill what it cannot read with grey; a damaged or
    // truncated download must be a failure instead. Only warnings about metadata are let through.
    const int code = errors->mgr.msg_code;
    if (code == JWRN_ADOBE_XFORM || code == JWRN_JFIF_MAJOR || code == JWRN_BOGUS_ICC) return;
    if (errors->truncated || errors->corrupt) return;   // the first one says it
    if (code == JWRN_JPEG_EOF) {
        errors->truncated = true;
        return;
    }
    errors->corrupt = true;
    errors->mgr.format_message(cinfo, errors->message);
}

// Tells DecodeJpeg where the reason is: Error in `message`, Refused in the refusal text, Corrupt
// in the two flags.
enum class JpegResult { Ok, Error, Refused, Corrupt };

JpegResult DecodeJpegInto(const std::uint8_t* data, std::size_t size, const DecodeLimits& limits, std::vector<Color32>* pixels,
                          int* width, int* height, JpegErrors* errors, std::string* refusal) {
    jpeg_decompress_struct cinfo;
    // Zeroed so that jpeg_destroy_decompress finds no memory manager if a jump comes before one
    // has been set up.
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = jpeg_std_error(&errors->mgr);
    errors->mgr.error_exit = JpegErrorExit;
    errors->mgr.emit_message = JpegEmitMessage;
    errors->truncated = false;
    errors->corrupt = false;
    errors->message[0] = '\0';
    // Must stand before jpeg_create_decompress, the first call that can fail. Later fatal errors
    // land here too, and cinfo is released before returning.
    if (setjmp(errors->jump) != 0) {
        jpeg_destroy_decompress(&cinfo);
        return JpegResult::Error;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    const std::uint64_t w = cinfo.image_width, h = cinfo.image_height;
    bool refused = !ImageCodec::CheckSize("JPEG", w, h, limits, refusal);
    if (!refused) {
        std::uint64_t coefficientBytes = 0;
        std::uint64_t blocks = 0;   // luminance blocks of 8 x 8
        for (int c = 0; c < cinfo.num_components; ++c) {
            const jpeg_component_info& comp = cinfo.comp_info[c];
            // Blocks across, rounded up. For a picture 100 wide with chroma at half width,
            // luminance has (200 + 15) / 16 = 13 and chroma (100 + 15) / 16 = 7.
            const std::uint64_t cw = (w * comp.h_samp_factor + cinfo.max_h_samp_factor * 8 - 1) / (cinfo.max_h_samp_factor * 8);
            const std::uint64_t ch = (h * comp.v_samp_factor + cinfo.max_v_samp_factor * 8 - 1) / (cinfo.max_v_samp_factor * 8);
            coefficientBytes += cw * ch * DCTSIZE2 * sizeof(JCOEF);
            // Taking the largest component alone keeps the minimum file size tested below on the
            // low side.
            blocks = std::max(blocks, cw * ch);
        }
        // Also true for sequential files that store their components in separate scans; libjpeg
        // buffers the coefficients for those too.
        const bool multiScan = jpeg_has_multiple_scans(&cinfo);
        if (multiScan && w * h * 4 + coefficientBytes > limits.maxBytes) {
            // Progressive pictures keep every coefficient of the picture while decoding.
            *refusal = "JPEG: progressive picture of " + DimensionText(w, h) + " needs " +
                       std::to_string((w * h * 4 + coefficientBytes) >> 20) + " MiB, over the decoding budget of " +
                       std::to_string(limits.maxBytes >> 20) + " MiB";
            refused = true;
        } else if (!multiScan && !cinfo.arith_code && static_cast<std::uint64_t>(size) * 4 < blocks) {
            // Huffman coding spends at least two bits on every block (its DC and end codes).
            TooLittleData("JPEG", w, h, refusal);
            // A byte holds four units of two bits, so 1000 bytes can carry at most 4000 blocks,
            // while a 1024 x 1024 picture has 16,384. Arithmetic coding can use less per block and
            // is exempt.
            refused = true;
        }
    }
    if (refused) {
        jpeg_destroy_decompress(&cinfo);
        return JpegResult::Refused;
    }
    // The decoder's own large buffers count against the budget too (beyond it libjpeg fails,
    // having no backing store).
    cinfo.mem->max_memory_to_use = static_cast<long>(std::min<std::uint64_t>(limits.maxBytes - w * h * 4, 0x7FFFFFFF));
    // Has to be set after jpeg_read_header, which fills in a default, and before
    // jpeg_start_decompress, which acts on it. The byte order matches the Color32 rows written
    // below.
    cinfo.out_color_space = JCS_EXT_RGBA;   // alpha comes out as 255
    jpeg_start_decompress(&cinfo);
    const JDIMENSION ow = cinfo.output_width, oh = cinfo.output_height;
    pixels->assign(static_cast<std::size_t>(ow) * oh, Color32{});
    // A warning raised while reading the header or starting up has already set a flag, and then no
    // row is read. Rows are stored from the bottom: with 100 rows, scanline 0 goes to row 99.
    while (cinfo.output_scanline < oh && !errors->truncated && !errors->corrupt) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels->data() + static_cast<std::size_t>(oh - 1 - cinfo.output_scanline) * ow);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    // Finishing is allowed only once all rows have been read; after an early stop, destroying the
    // decoder is enough.
    if (!errors->truncated && !errors->corrupt) jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    // Tested again because finishing reads on to the end of the image and can raise a warning
    // itself.
    if (errors->truncated || errors->corrupt) return JpegResult::Corrupt;
    *width = static_cast<int>(ow);
    *height = static_cast<int>(oh);
    return JpegResult::Ok;
}

// Owns the pixels and texts that must outlive a longjmp inside DecodeJpegInto, and turns its
// result into one message.
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, const DecodeLimits& limits, DecodedImage& out, std::string* error) {
    JpegErrors errors{};
    std::vector<Color32> pixels;
    std::string refusal;
    int w = 0, h = 0;
    switch (DecodeJpegInto(data, size, limits, &pixels, &w, &h, &errors, &refusal)) {
        case JpegResult::Ok: break;
        case JpegResult::Error: return SetError(error, std::string("JPEG: ") + errors.message);
        case JpegResult::Refused: return SetError(error, refusal);
        case JpegResult::Corrupt:
            // Comes first because JpegEmitMessage sets no text for a truncated file.
            if (errors.truncated) return SetError(error, "JPEG: data ends before the picture does (truncated)");
            return SetError(error, std::string("JPEG: corrupt data: ") + errors.message);
    }
    out.width = w;
    out.height = h;
    out.pixels = std::move(pixels);
    return true;
}

// Repeats the size test of DeflatePng::Encode, so bad input gets its own message and an empty
// result afterwards means that the encoding itself failed.
std::vector<std::uint8_t> Encode(int width, int height, const std::vector<Color32>& pixels, bool alpha, std::string* error) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        SetError(error, "PNG: nothing to encode (size " + std::to_string(width) + " x " + std::to_string(height) + ")");
        return {};
    }
    auto out = DeflatePng::Encode(width, height, pixels, alpha, kPngDeflateLevel);
    if (out.empty()) SetError(error, "PNG: the encoder failed (out of memory?)");
    return out;
}

}  // namespace

// Each length is tested before the bytes are read, so short or empty input gives Unknown. A match
// says nothing about the rest of the file.
ImageFormat ImageCodec::Sniff(const std::uint8_t* data, std::size_t size) {
    if (size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0) return ImageFormat::Png;
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

int ImageCodec::MaxDimension() {
    const int value = Settings::GetInt("image.maxDimension", kDefaultMaxDimension);
    return value > 0 ? value : kDefaultMaxDimension;
}

DecodeLimits ImageCodec::CurrentLimits() {
    DecodeLimits limits;
    limits.maxDimension = MaxDimension();
    // Settings hold doubles; anything not positive or beyond 2^53 keeps the default.
    const auto read = [](const char* name, std::uint64_t fallback) {
        const double value = static_cast<double>(Settings::GetFloat(name, static_cast<float>(fallback)));
        // NaN fails the comparison and gives the fallback, and the upper bound keeps the cast in
        // range. 0.5 gives the fallback, 1000.7 gives 1000.
        return value >= 1.0 && value < 9.0e15 ? static_cast<std::uint64_t>(value) : fallback;
    };
    // Each field still holds its default from DecodeLimits when it is passed as the fallback.
    limits.maxPixels = read("image.maxPixels", limits.maxPixels);
    limits.maxBytes = read("image.maxDecodeBytes", limits.maxBytes);
    return limits;
}

// The settings are read on every call, so a changed limit applies from the next picture on.
bool ImageCodec::Decode(const std::vector<std::uint8_t>& bytes, DecodedImage& out, std::string* error) {
    return Decode(bytes.data(), bytes.size(), CurrentLimits(), out, error);
}

// Replaces only the side limit; the pixel and byte budgets still come from the settings. Zero or
// less selects the built-in default, not the configured maximum.
bool ImageCodec::Decode(const std::vector<std::uint8_t>& bytes, int maxDimension, DecodedImage& out, std::string* error) {
    DecodeLimits limits = CurrentLimits();
    limits.maxDimension = maxDimension > 0 ? maxDimension : kDefaultMaxDimension;
    return Decode(bytes.data(), bytes.size(), limits, out, error);
}

bool ImageCodec::Decode(const std::uint8_t* data, std::size_t size, const DecodeLimits& limits, DecodedImage& out,
                        std::string* error) {
    switch (Sniff(data, size)) {
        case ImageFormat::Png: return DecodePng(data, size, limits, out, error);
        case ImageFormat::Jpeg: return DecodeJpeg(data, size, limits, out, error);
        case ImageFormat::Unknown: break;
    }
    return SetError(error, size == 0 ? "no image data (empty)" : "not a PNG or JPEG image");
}

// Expects the bottom row first, as Decode delivers it, so a decoded picture can be passed straight
// back.
std::vector<std::uint8_t> ImageCodec::EncodePng(int width, int height, const std::vector<Color32>& pixels, std::string* error) {
    return Encode(width, height, pixels, true, error);
}

// Drops alpha without blending: a half-transparent red is saved as full red.
std::vector<std::uint8_t> ImageCodec::EncodePngRgb(int width, int height, const std::vector<Color32>& pixels,
                                                   std::string* error) {
    return Encode(width, height, pixels, false, error);
}

}  // namespace Platform
