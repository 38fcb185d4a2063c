// PNG encode and decode of a coloured page and a thumbnail. The "Codec" cases are what the app
// runs; the others show why its settings were chosen.
#include "BenchPictures.h"

#include "platform/media/DeflatePng.h"
#include "platform/media/ImageCodec.h"

#include <benchmark/benchmark.h>
#include <png.h>
#include <spng.h>

#include <cstdlib>
#include <cstring>

namespace {

using Platform::Color32;
using Platform::ImageCodec;
using Platform::Texture2D;

// The page is drawn on the first call and kept until the program ends, so the cases share one
// picture and pay for drawing it once.
const Texture2D& Page() {
    static const Texture2D page = Bench::MakeColouredPage();
    return page;
}
// The first call also makes the page if no case has asked for it yet.
const Texture2D& Thumb() {
    static const Texture2D thumb = Bench::MakeThumbnail(Page());
    return thumb;
}

// The picture is already built when it is passed in, so the loop times encoding alone. The byte
// count is taken from the last pass, and it shows what a faster setting costs in file size.
void EncodeCodec(benchmark::State& state, const Texture2D& t) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto png = ImageCodec::EncodePng(t.Width(), t.Height(), t.Pixels32());
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}

void DecodeCodec(benchmark::State& state, const Texture2D& t) {
    // The input is encoded once before the loop, by the same codec, so its cost is not counted as
    // decoding.
    const auto png = ImageCodec::EncodePng(t.Width(), t.Height(), t.Pixels32());
    for (auto _ : state) {
        // A new image on each pass means that allocating the pixel memory is part of the measured
        // time, as no buffer is reused.
        Platform::DecodedImage image;
        if (!ImageCodec::Decode(png, image)) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.pixels.data());
    }
    state.counters["png_bytes"] = static_cast<double>(png.size());
}

void BM_Codec_EncodePage(benchmark::State& s) { EncodeCodec(s, Page()); }
void BM_Codec_DecodePage(benchmark::State& s) { DecodeCodec(s, Page()); }
void BM_Codec_EncodeThumb(benchmark::State& s) { EncodeCodec(s, Thumb()); }
void BM_Codec_DecodeThumb(benchmark::State& s) { DecodeCodec(s, Thumb()); }
BENCHMARK(BM_Codec_EncodePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Codec_DecodePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Codec_EncodeThumb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Codec_DecodeThumb)->Unit(benchmark::kMillisecond);

// The libdeflate writer at each level (the app's choice is in ImageCodec.cpp).
void BM_Deflate_EncodePage(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The level comes from the benchmark argument, and everything else stays the same between
        // runs, so differences in time and png_bytes come from the level alone.
        auto png = Platform::DeflatePng::Encode(Page().Width(), Page().Height(), Page().Pixels32(), true, static_cast<int>(state.range(0)));
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
// DenseRange includes both ends, so this registers six runs, levels 1 to 6.
BENCHMARK(BM_Deflate_EncodePage)->ArgName("level")->DenseRange(1, 6)->Unit(benchmark::kMillisecond);

// libspng encode of the page with (zlib level, filter choice) from the arguments; top row first
// as in the file (row order does not change the cost).
void BM_Spng_EncodePage(benchmark::State& state) {
    const Texture2D& t = Page();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A context encodes one image, so it is made and freed inside the loop and its set-up
        // counts as part of the encode.
        spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
        // Must be set before encoding, because spng_get_png_buffer below works only for a context
        // that writes to an internal buffer.
        spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
        spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, static_cast<int>(state.range(0)));
        spng_set_option(ctx, SPNG_FILTER_CHOICE, static_cast<int>(state.range(1)));
        spng_set_option(ctx, SPNG_IMG_COMPRESSION_STRATEGY, static_cast<int>(state.range(2)));
        spng_ihdr ihdr{};
        ihdr.width = static_cast<std::uint32_t>(t.Width());
        ihdr.height = static_cast<std::uint32_t>(t.Height());
        // Eight bits in four channels match the four bytes of a Color32, so the pixels can be
        // handed over without conversion.
        ihdr.bit_depth = 8;
        ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
        spng_set_ihdr(ctx, &ihdr);
        // The length is in bytes: 1024 x 1024 pixels times 4 is 4194304. SPNG_FMT_PNG says the
        // pixels already have the layout given in the header, and FINALIZE writes the closing
        // chunk, without which the file would be incomplete.
        spng_encode_image(ctx, t.Pixels32().data(), t.Pixels32().size() * 4, SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
        std::size_t len = 0;
        int err = 0;
        void* out = spng_get_png_buffer(ctx, &len, &err);
        bytes = len;
        // Fetching the buffer passes its ownership to the caller, so it needs its own free;
        // spng_ctx_free no longer covers it.
        std::free(out);
        spng_ctx_free(ctx);
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
// zlib strategies: 0 default, 1 filtered, 3 run-length.
BENCHMARK(BM_Spng_EncodePage)
    ->ArgNames({"level", "filters", "strategy"})
    ->Args({6, SPNG_FILTER_CHOICE_ALL, 1})
    ->Args({1, SPNG_FILTER_CHOICE_ALL, 1})
    ->Args({1, SPNG_FILTER_CHOICE_NONE, 0})
    ->Args({1, SPNG_FILTER_CHOICE_NONE, 3})
    ->Args({1, SPNG_FILTER_CHOICE_UP, 0})
    ->Args({1, SPNG_FILTER_CHOICE_UP, 3})
    ->Args({1, SPNG_FILTER_CHOICE_SUB, 3})
    ->Args({1, SPNG_FILTER_CHOICE_UP | SPNG_FILTER_CHOICE_PAETH, 0})
    ->Args({2, SPNG_FILTER_CHOICE_NONE, 0})
    ->Args({3, SPNG_FILTER_CHOICE_NONE, 0})
    ->Args({4, SPNG_FILTER_CHOICE_NONE, 0})
    ->Unit(benchmark::kMillisecond);

// Collects libpng's output in memory, so that the disk plays no part in the timing.
struct PngWriteBuffer {
    std::vector<std::uint8_t> bytes;
};
// libpng calls this many times with small pieces of the file, so the data has to be appended in
// order. The buffer arrives through the io pointer set by png_set_write_fn.
void PngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<PngWriteBuffer*>(png_get_io_ptr(png));
    out->bytes.insert(out->bytes.end(), data, data + length);
}
// Memory needs no flushing, but the function must exist: given null, libpng may fall back to its
// default flush, which treats the io pointer as a FILE.
void PngFlush(png_structp) {}

// Encodes with libpng's default level and filters, as the baseline for the other encoders. An
// error gives an empty vector.
std::vector<std::uint8_t> LibpngEncode(const Texture2D& t) {
    PngWriteBuffer buffer;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to this point, where setjmp then returns non-zero. It
    // has to be set before the calls below, and the branch frees both structs before leaving.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &buffer, PngWrite, PngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(t.Width()), static_cast<png_uint_32>(t.Height()), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Pixel rows are stored bottom first while a PNG starts with the top row, so the loop runs
    // backwards. For a height of 1024 it starts with row 1023, at pixel 1023 * 1024 = 1047552.
    for (int y = t.Height() - 1; y >= 0; --y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(t.Pixels32().data() + static_cast<std::size_t>(y) * t.Width()));
    // Writes the end chunk, so the buffer is a complete file only after this call.
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return buffer.bytes;
}

void BM_LibpngDefault_EncodePage(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto png = LibpngEncode(Page());
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LibpngDefault_EncodePage)->Unit(benchmark::kMillisecond);

// libpng reading the file its own defaults wrote (filtered rows).
void BM_LibpngDefault_DecodePage(benchmark::State& state) {
    // Encoded once outside the loop, so the passes time reading alone.
    const auto png = LibpngEncode(Page());
    for (auto _ : state) {
        png_image image;
        // libpng's simplified reader requires the struct to be zeroed and its version set before
        // the first call.
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, png.data(), png.size());
        // Set after the begin call, which fills in the format found in the file, and before
        // PNG_IMAGE_SIZE, which depends on it. RGBA takes four bytes a pixel, so a 1024 x 1024
        // page needs 4194304 bytes.
        image.format = PNG_FORMAT_RGBA;
        std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
        // A row stride of 0 means tightly packed rows, which matches the buffer size. RGBA output
        // needs neither a background colour nor a colour map, hence the two nulls. This call also
        // releases what the begin call allocated.
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_LibpngDefault_DecodePage)->Unit(benchmark::kMillisecond);

}  // namespace
