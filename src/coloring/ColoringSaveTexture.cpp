/*
 * Stores pictures as PNG files in the data folder, reads them back, and copies or resamples their
 * pixels. File access goes through PathOf, which turns a folder and a file name into a full path
 * or refuses them, and each operation stops there on a refusal. Saving a page encodes page and
 * thumbnail in parallel, then writes the two files one after the other on the calling thread. The
 * class keeps no state between calls, so the methods need no particular order.
 */
#include "coloring/ColoringSaveTexture.h"

#include "coloring/Constants.h"
#include "platform/media/ImageCodec.h"
#include "platform/os/DataFolder.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

namespace Fernlark::Coloring {
namespace {

using Platform::Color32;
using Platform::Files;
using Platform::ImageCodec;
using Platform::Log;
using Platform::Texture2D;

// Maps 0..1 to 0..255 with rounding, so 0.5 becomes lround(127.5) = 128. The negated comparison
// also sends NaN to 0, which a plain f <= 0 test would let through to lround.
std::uint8_t ToByte(float f) {
    if (!(f > 0.0f)) return 0;
    if (f >= 1.0f) return 255;
    return static_cast<std::uint8_t>(std::lround(f * 255.0f));
}

// Bilinear taps along one axis: texel centres at (i + 0.5) / size, edges clamped.
struct Taps {
    int lo = 0;
    int hi = 0;
    float t = 0.0f;
};

// Needs sourceSize of at least 1, since the clamp range would otherwise be reversed. Shrinking 4
// texels to 2: i = 0 gives f = -0.5, so both taps clamp to texel 0; i = 1 gives f = 1.5, so texels
// 1 and 2 are blended with t = 0.5.
std::vector<Taps> AxisTaps(int sourceSize, int targetSize) {
    std::vector<Taps> taps(static_cast<std::size_t>(targetSize));
    for (int i = 0; i < targetSize; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(targetSize);
        const float f = u * static_cast<float>(sourceSize) - 0.5f;
        // Floor rather than a plain cast, because f is negative at the left edge when i is 0: -0.5
        // must go to -1 with t = 0.5, whereas a cast would give 0 and a negative t.
        const float f0 = std::floor(f);
        const int i0 = static_cast<int>(f0);
        taps[static_cast<std::size_t>(i)] = {std::clamp(i0, 0, sourceSize - 1), std::clamp(i0 + 1, 0, sourceSize - 1),
                                             f - f0};
    }
    return taps;
}

// Ensures the folder of `path` exists (book folders normally come with the download).
bool EnsureFolderOf(const std::string& path, std::string* error) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // An empty parent means the path is a bare file name, so there is no folder to create.
    if (folder.empty() || Files::FolderExists(folder)) return true;
    return Files::CreateFolder(folder, error);
}

bool WritePng(const std::string& path, const std::vector<std::uint8_t>& png, std::string* error) {
    if (!EnsureFolderOf(path, error)) return false;
    return Files::WriteAllBytes(path, png, error);
}

}  // namespace

std::string ColoringSaveTexture::ProgressFolder(const std::string& bookName) { return "progress/" + bookName + "/"; }

// The two names are joined as plain text, so folderName has to bring its own trailing slash. An
// empty file name is refused here because the result would name the folder itself.
std::optional<std::string> ColoringSaveTexture::PathOf(const std::string& folderName, const std::string& fileName) {
    if (fileName.empty()) return std::nullopt;
    return Platform::DataFolder::Join(folderName + fileName);
}

bool ColoringSaveTexture::SaveTextureToFile(const Texture2D& texture, const std::string& folderName,
                                            const std::string& fileName) const {
    const auto path = PathOf(folderName, fileName);
    if (!path) {
        Log::Error("page not saved: \"" + folderName + fileName + "\" is not a file in the data folder");
        return false;
    }
    std::string error;
    const auto png = ImageCodec::EncodePng(texture.Width(), texture.Height(), texture.Pixels32(), &error);
    // An empty buffer is how a failed encode shows itself. The short circuit keeps WritePng from
    // running then, so an existing file is not replaced by an empty one.
    if (png.empty() || !WritePng(*path, png, &error)) {
        Log::Error("page not saved to \"" + folderName + fileName + "\": " + error);
        return false;
    }
    return true;
}

bool ColoringSaveTexture::SaveTextureToFile(const Texture2D& texture, const std::string& folderName,
                                            const std::string& fileName, int targetWidth, int targetHeight) const {
    return SaveTextureToFile(ScaleTexture(texture, targetWidth, targetHeight), folderName, fileName);
}

bool ColoringSaveTexture::SavePageAndThumbnail(const Texture2D& page, const std::string& bookName,
                                               const std::string& fileName, const std::string& thumbFileName) const {
    const std::string folder = ProgressFolder(bookName);
    // Both paths are resolved before any encoding or writing, so a refused name for one file
    // leaves the other untouched as well.
    const auto pagePath = PathOf(folder, fileName);
    const auto thumbPath = PathOf(folder, thumbFileName);
    if (!pagePath || !thumbPath) {
        Log::Error("page not saved: \"" + folder + fileName + "\" or \"" + folder + thumbFileName +
                   "\" is not a file in the data folder");
        return false;
    }
    const int thumbSize = 2 * Constants::ThumbnailSize;
    std::vector<std::uint8_t> thumbPng;
    std::string thumbError;
    // Runs on the worker and fills thumbPng and thumbError by reference. This thread must not
    // touch those two until the join below; the page itself is only read by both sides.
    auto makeThumb = [&] {
        const Texture2D thumb = ScaleTexture(page, thumbSize, thumbSize);
        thumbPng = ImageCodec::EncodePng(thumb.Width(), thumb.Height(), thumb.Pixels32(), &thumbError);
    };
    // The thumbnail is scaled and encoded while this thread encodes the page.
    std::thread worker;
    // Starting a thread can fail when the system has no resources left. The thumbnail is then made
    // right here before the page is encoded, and worker stays unjoinable, so the join below is
    // skipped.
    try {
        worker = std::thread(makeThumb);
    } catch (const std::system_error&) {
        makeThumb();
    }
    std::string pageError;
    const auto pagePng = ImageCodec::EncodePng(page.Width(), page.Height(), page.Pixels32(), &pageError);
    // The join has to come before thumbPng and thumbError are read. A std::thread destroyed while
    // still joinable would also end the program.
    if (worker.joinable()) worker.join();

    // The two writes are independent: a failed page does not stop the thumbnail from being
    // written, and either failure alone makes the result false.
    bool saved = true;
    if (pagePng.empty() || !WritePng(*pagePath, pagePng, &pageError)) {
        Log::Error("page not saved to \"" + folder + fileName + "\": " + pageError);
        saved = false;
    }
    if (thumbPng.empty() || !WritePng(*thumbPath, thumbPng, &thumbError)) {
        Log::Error("thumbnail not saved to \"" + folder + thumbFileName + "\": " + thumbError);
        saved = false;
    }
    return saved;
}

std::shared_ptr<Texture2D> ColoringSaveTexture::LoadTexture(const std::string& folderName, const std::string& fileName,
                                                            int height, int width) const {
    const auto path = PathOf(folderName, fileName);
    if (!path) {
        Log::Error("picture not loaded: \"" + folderName + fileName + "\" is not a file in the data folder");
        return nullptr;
    }
    // A missing file is an ordinary case, such as a page not coloured yet, and is logged as
    // information; a file that is there but cannot be read or decoded gets a warning.
    if (!Files::Exists(*path)) {
        Log::Info("picture \"" + folderName + fileName + "\" does not exist");
        return nullptr;
    }
    std::string error;
    const auto bytes = Files::ReadAllBytes(*path, &error);
    if (!bytes) {
        Log::Warning("picture \"" + folderName + fileName + "\" not read: " + error);
        return nullptr;
    }
    // The decoded picture replaces the texture's size and content, so the texture starts empty
    // instead of width x height (saves clearing 4 MB for a page).
    (void)width;
    (void)height;
    auto texture = Texture2D::Create(0, 0);
    texture->SetName(folderName + fileName);
    if (!texture->LoadImage(*bytes, &error)) {
        Log::Warning("picture \"" + folderName + fileName + "\" does not decode: " + error);
        return nullptr;
    }
    return texture;
}

std::shared_ptr<Texture2D> ColoringSaveTexture::LoadPage(const std::string& folderName,
                                                         const std::string& fileName) const {
    auto page = LoadTexture(folderName, fileName, Constants::ImageSize, Constants::ImageSize);
    if (!page) return nullptr;
    // LoadTexture accepts a picture of whatever size the file holds, so the size passed to it
    // enforces nothing and has to be checked here.
    if (page->Width() != Constants::ImageSize || page->Height() != Constants::ImageSize) {
        Log::Warning("saved page \"" + folderName + fileName + "\" is " + std::to_string(page->Width()) + " x " +
                     std::to_string(page->Height()) + " pixels, not " + std::to_string(Constants::ImageSize) + " x " +
                     std::to_string(Constants::ImageSize) + "; opening the blank page");
        return nullptr;
    }
    return page;
}

bool ColoringSaveTexture::IsExist(const std::string& folderName, const std::string& fileName) const {
    const auto path = PathOf(folderName, fileName);
    // A refused name counts as not existing, and unlike in LoadTexture nothing is logged.
    return path && Files::Exists(*path);
}

void ColoringSaveTexture::CopyTexture(const Texture2D& source, Texture2D& target) {
    // Only the overlap of the two sizes is copied, and each side steps by its own width. With a
    // source 3 wide and a target 5 wide, row 1 starts at pixel 3 in the source and at pixel 5 in
    // the target; pixels outside the overlap keep their old content.
    const int w = std::min(source.Width(), target.Width());
    const int h = std::min(source.Height(), target.Height());
    if (w <= 0 || h <= 0 || source.IsDestroyed() || target.IsDestroyed()) return;
    const Color32* src = source.Pixels32().data();
    Color32* dst = target.MutablePixels32().data();
    // RGB24 stands for a picture without transparency, so the alpha brought along from the source
    // is overwritten with 255 to keep the pixels in line with the format.
    const bool opaque = target.Format() == Platform::TextureFormat::RGB24;
    for (int y = 0; y < h; ++y) {
        const Color32* from = src + static_cast<std::size_t>(y) * static_cast<std::size_t>(source.Width());
        Color32* to = dst + static_cast<std::size_t>(y) * static_cast<std::size_t>(target.Width());
        std::copy(from, from + w, to);
        if (opaque)
            for (int x = 0; x < w; ++x) to[x].a = 255;
    }
}

Texture2D ColoringSaveTexture::ScaleTexture(const Texture2D& source, int targetWidth, int targetHeight) {
    // Negative sizes become 0 and give an empty texture. If the source has no pixels to read, the
    // target is returned just as constructed, without sampling.
    Texture2D target(std::max(0, targetWidth), std::max(0, targetHeight));
    const int sw = source.Width(), sh = source.Height();
    if (target.Width() == 0 || target.Height() == 0 || sw <= 0 || sh <= 0 || source.IsDestroyed()) return target;
    // The taps depend only on the column or only on the row, so they are worked out once per axis
    // instead of once per pixel. Their indices are already clamped to the source, which is why the
    // reads below need no bounds checks.
    const std::vector<Taps> columns = AxisTaps(sw, target.Width());
    const std::vector<Taps> rows = AxisTaps(sh, target.Height());
    const Color32* src = source.Pixels32().data();
    Color32* dst = target.MutablePixels32().data();
    const std::size_t stride = static_cast<std::size_t>(sw);
    for (int row = 0; row < target.Height(); ++row) {
        const Taps& ry = rows[static_cast<std::size_t>(row)];
        const Color32* bottom = src + static_cast<std::size_t>(ry.lo) * stride;
        const Color32* top = src + static_cast<std::size_t>(ry.hi) * stride;
        for (int column = 0; column < target.Width(); ++column) {
            const Taps& cx = columns[static_cast<std::size_t>(column)];
            const Color32 c00 = bottom[cx.lo], c10 = bottom[cx.hi], c01 = top[cx.lo], c11 = top[cx.hi];
            // Blends along x in the lower and the upper row, then along y between the two results.
            // With 0 and 100 below, 100 and 200 above and both t values 0.5, the rows give 50 and
            // 150 and the pixel becomes 100. The division by 255 is there because ToByte expects
            // 0..1.
            const auto mix = [&](std::uint8_t Color32::*channel) {
                const float b0 = static_cast<float>(c00.*channel), b1 = static_cast<float>(c10.*channel);
                const float t0 = static_cast<float>(c01.*channel), t1 = static_cast<float>(c11.*channel);
                const float lower = b0 + (b1 - b0) * cx.t;
                const float upper = t0 + (t1 - t0) * cx.t;
                return ToByte((lower + (upper - lower) * ry.t) / 255.0f);
            };
            dst[static_cast<std::size_t>(row) * static_cast<std::size_t>(target.Width()) +
                static_cast<std::size_t>(column)] = {mix(&Color32::r), mix(&Color32::g), mix(&Color32::b),
                                                     mix(&Color32::a)};
        }
    }
    target.SetFilter(source.Filter());
    return target;
}

}  // namespace Fernlark::Coloring
