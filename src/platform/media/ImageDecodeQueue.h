#pragma once
// Pictures decoded off the main thread. A big picture takes milliseconds to a few tenths of a
// second to decode (a 4096 x 4096 JPEG); done on the main thread that is a visible freeze, and a
// fling through a list of thumbnails drops frames. Submit() hands the bytes to a worker thread;
// Deliver(), once per frame on the main thread (WebRequests::Step calls it), turns finished
// pictures into textures and calls their `done`, oldest first, until the pixels handed over in
// that frame reach the budget (setting "image.uploadBytesPerFrame", default 8 MiB, at least one
// picture a frame): each new texture is uploaded when it is first drawn, so the budget also bounds
// the uploads of a frame. Small pictures are not worth the hand-over: DecodesAtOnce() says which.
//
// Limits (ImageCodec::CurrentLimits) are read on the main thread when a picture is submitted.
// Shutdown() stops the worker; queued and finished work is dropped and no `done` runs after it.
#include "platform/media/ImageCodec.h"
#include "platform/media/Texture2D.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class ImageDecodeQueue {
public:
    // `texture` is null on failure, and `error` then says why.
    using Done = std::function<void(std::shared_ptr<Texture2D> texture, const std::string& error)>;
    static constexpr std::size_t kDefaultUploadBytesPerFrame = 8u * 1024u * 1024u;

    // Queues `bytes`; returns a ticket (never 0) for Cancel.
    static std::uint64_t Submit(std::vector<std::uint8_t> bytes, Done done);
    // `done` of that ticket will not run (it may be running right now only if called from it).
    static void Cancel(std::uint64_t ticket);
    // Main thread: hands finished pictures over within the frame's budget; returns how many.
    static std::size_t Deliver();
    static std::size_t Deliver(std::size_t budgetBytes);
    // Submitted and not yet delivered or cancelled.
    static std::size_t Pending();
    static void Shutdown();

    // True for pictures cheap enough to decode where they are (at most 256 x 256 pixels by their
    // header, or bytes that are no picture at all): a thumbnail takes about 0.1 ms.
    static bool DecodesAtOnce(const std::vector<std::uint8_t>& bytes);
};

}  // namespace Platform
