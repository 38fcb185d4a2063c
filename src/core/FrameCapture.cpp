/*
 * Copies the finished screen into a plain pixel frame and turns such a frame into PNG bytes for a
 * sink. EncodeAsync runs the same EncodeNow on another thread, so both routes report alike, and
 * the job's future carries the outcome back.
 */
#include "core/FrameCapture.h"

#include "platform/media/ImageCodec.h"
#include "platform/sdl/ScreenCapture.h"

#include <chrono>

namespace Tamsel::Native {

bool CaptureJob::Ready() const {
    // The zero wait only polls, so asking once per frame never blocks.
    return m_future.valid() && m_future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

CaptureOutcome CaptureJob::Get() {
    // get() below empties the future, so a second call ends here, as does a call on a default-made
    // job.
    if (!m_future.valid()) return {false, "no capture running"};
    return m_future.get();
}

std::optional<CapturedFrame> FrameCapture::ReadFrame() {
    std::shared_ptr<Platform::Texture2D> tex = Platform::ScreenCapture::Capture();
    if (!tex || tex->IsDestroyed() || tex->Width() <= 0 || tex->Height() <= 0) return std::nullopt;
    CapturedFrame frame;
    frame.width = tex->Width();
    frame.height = tex->Height();
    frame.pixels = std::move(tex->MutablePixels32());
    // The read-back texture is ours alone; give its memory back now.
    tex->Destroy();
    return frame;
}

CaptureOutcome FrameCapture::EncodeNow(const CapturedFrame& frame, const PngSink& sink) {
    CaptureOutcome out;
    std::vector<std::uint8_t> png = Platform::ImageCodec::EncodePngRgb(frame.width, frame.height, frame.pixels, &out.error);
    if (png.empty()) {
        if (out.error.empty()) out.error = "PNG encoding failed";
        return out;
    }
    // An empty sink counts as success once the encoding has worked.
    out.ok = sink ? sink(png, out.error) : true;
    return out;
}

CaptureJob FrameCapture::EncodeAsync(CapturedFrame frame, PngSink sink) {
    // A future from std::async waits in its destructor, so dropping the job early blocks until the
    // encoding and the sink are done.
    return CaptureJob(std::async(std::launch::async, [frame = std::move(frame), sink = std::move(sink)] {
        return EncodeNow(frame, sink);
    }));
}

}  // namespace Tamsel::Native
