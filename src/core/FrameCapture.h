#pragma once
// The pieces every screen capture shares: read the finished frame (call it after WaitEndOfFrame)
// and encode it as an opaque RGB PNG off the main thread, so a capture never stalls a frame.
//
//   auto frame = FrameCapture::ReadFrame();              // main thread, end of frame
//   auto job = FrameCapture::EncodeAsync(std::move(frame), [](std::vector<uint8_t>& png) { ... });
//   co_await Platform::WaitUntil{[&] { return job.Ready(); }};
//   CaptureOutcome result = job.Get();
//
// The texture read from the screen is released as soon as its pixels have been taken.
#include "platform/os/Types.h"

#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace Tamsel::Native {

struct CapturedFrame {
    int width = 0;
    int height = 0;
    std::vector<Platform::Color32> pixels;   // rows bottom-first
};

struct CaptureOutcome {
    bool ok = false;
    std::string error;
};

// Runs on the worker after encoding: stores the PNG; false (with `error`) on failure.
using PngSink = std::function<bool(const std::vector<std::uint8_t>& png, std::string& error)>;

class CaptureJob {
public:
    CaptureJob() = default;
    explicit CaptureJob(std::future<CaptureOutcome> future) : m_future(std::move(future)) {}
    bool Valid() const { return m_future.valid(); }
    bool Ready() const;
    // Waits when not ready yet.
    CaptureOutcome Get();

private:
    std::future<CaptureOutcome> m_future;
};

class FrameCapture {
public:
    // The composed frame, or nullopt (logged) when no frame has been drawn.
    static std::optional<CapturedFrame> ReadFrame();
    // Encodes on a worker thread and hands the PNG to `sink` there.
    static CaptureJob EncodeAsync(CapturedFrame frame, PngSink sink);
    // The same work on the calling thread.
    static CaptureOutcome EncodeNow(const CapturedFrame& frame, const PngSink& sink);
};

}  // namespace Tamsel::Native
