/*
 * Turns picture paths into decoded images on worker threads. Request queues a job and puts an
 * empty entry in m_results under the same ticket; Work fills that entry, and Take hands it out and
 * removes it. The entry also marks the ticket as wanted, so Cancel only has to erase it for a late
 * result to be dropped. One mutex guards this shared state and is not held while a file is read or
 * decoded.
 */
#include "gallery/GalleryPictureLoader.h"

#include "platform/os/Files.h"

#include <algorithm>

namespace Tamsel::InGameGallery {

GalleryPictureLoader::GalleryPictureLoader(int workers) {
    // Zero or a negative count still gives one thread; with none, no request would ever finish.
    for (int i = 0; i < std::max(1, workers); ++i) m_threads.emplace_back([this] { Work(); });
}

GalleryPictureLoader::~GalleryPictureLoader() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock, so a worker that has just tested the wait condition cannot fall
        // asleep and miss the wake-up.
        m_stop = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads) t.join();
}

std::uint64_t GalleryPictureLoader::Request(std::string path) {
    std::uint64_t ticket = 0;
    {
        std::lock_guard lock(m_mutex);
        ticket = m_next++;
        // The limits come from the settings, which only the main thread reads.
        m_queue.push_back({ticket, std::move(path), Platform::ImageCodec::CurrentLimits()});
        // Must be there before the lock is released, or a quick worker would take the ticket for a
        // cancelled one.
        m_results.emplace(ticket, std::nullopt);
    }
    m_wake.notify_one();
    return ticket;
}

std::optional<GalleryPictureLoader::Result> GalleryPictureLoader::Take(std::uint64_t ticket) {
    std::lock_guard lock(m_mutex);
    auto it = m_results.find(ticket);
    // An unknown ticket and an unfinished one give the same answer.
    if (it == m_results.end() || !it->second) return std::nullopt;
    std::optional<Result> out = std::move(it->second);
    m_results.erase(it);
    return out;
}

void GalleryPictureLoader::Cancel(std::uint64_t ticket) {
    std::lock_guard lock(m_mutex);
    m_results.erase(ticket);
    std::erase_if(m_queue, [ticket](const Job& j) { return j.ticket == ticket; });
}

std::size_t GalleryPictureLoader::Pending() const {
    std::lock_guard lock(m_mutex);
    return m_results.size();
}

void GalleryPictureLoader::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_stop) return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        Result result;
        std::optional<std::vector<std::uint8_t>> bytes = Platform::Files::ReadAllBytes(job.path, &result.error);
        if (bytes) {
            if (Platform::ImageCodec::Sniff(*bytes) != Platform::ImageFormat::Png)
                result.error = "not a PNG picture";
            else
                result.ok = Platform::ImageCodec::Decode(bytes->data(), bytes->size(), job.limits, result.image,
                                                         &result.error);
        }
        std::lock_guard lock(m_mutex);
        auto it = m_results.find(job.ticket);
        if (it != m_results.end()) it->second = std::move(result);   // else cancelled meanwhile
    }
}

}  // namespace Tamsel::InGameGallery
