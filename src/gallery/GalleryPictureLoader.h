#pragma once
// Reads and decodes gallery pictures on two worker threads, so a page of slots appears at once
// and fills in over the next frames, however many pictures the gallery holds.
//
//   ticket = loader.Request(path);        // main thread
//   if (auto done = loader.Take(ticket))  // polled each frame; once
//       done->ok ? use(done->image) : showEmpty();
//   loader.Cancel(ticket);                // a slot that moved on; its result is dropped
//
// The destructor drops what is queued and waits for the pictures being decoded.
#include "platform/media/ImageCodec.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Tamsel::InGameGallery {

class GalleryPictureLoader {
public:
    struct Result {
        bool ok = false;
        std::string error;
        Platform::DecodedImage image;
    };

    explicit GalleryPictureLoader(int workers = 2);
    ~GalleryPictureLoader();
    GalleryPictureLoader(const GalleryPictureLoader&) = delete;
    GalleryPictureLoader& operator=(const GalleryPictureLoader&) = delete;

    std::uint64_t Request(std::string path);
    // The result once ready (then forgotten), else nullopt.
    std::optional<Result> Take(std::uint64_t ticket);
    void Cancel(std::uint64_t ticket);
    // Requests neither taken nor cancelled yet.
    std::size_t Pending() const;

private:
    struct Job {
        std::uint64_t ticket;
        std::string path;
        Platform::DecodeLimits limits;
    };
    void Work();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_queue;
    std::map<std::uint64_t, std::optional<Result>> m_results;   // wanted tickets; value once done
    std::vector<std::thread> m_threads;
    std::uint64_t m_next = 1;
    bool m_stop = false;
};

}  // namespace Tamsel::InGameGallery
