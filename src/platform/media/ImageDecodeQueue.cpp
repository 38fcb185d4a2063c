/*
 * Decodes pictures on one background thread and passes the results to callbacks on the thread that
 * calls Deliver. A submitted job waits in m_queue while its callback waits in m_done under the
 * same ticket; Run decodes the job and appends the outcome to m_finished, where Deliver picks it
 * up. An entry in m_done is what keeps a ticket alive, so erasing it discards the work wherever it
 * stands. One mutex guards the containers and the stop flag, and is released around decoding and
 * callbacks.
 */
#include "platform/media/ImageDecodeQueue.h"

#include "platform/os/Settings.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace Platform {
namespace {

struct Job {
    std::uint64_t ticket = 0;
    std::vector<std::uint8_t> bytes;
    DecodeLimits limits;
};

struct Finished {
    std::uint64_t ticket = 0;
    bool ok = false;
    DecodedImage image;
    std::string error;
};

class Worker {
public:
    ~Worker() { Stop(); }

    // Starts the thread on first use, and again after Stop, which leaves m_thread not joinable.
    // The new thread blocks on the mutex until this method returns, so it finds the job queued.
    // Pre-increment makes the first ticket 1, and numbering goes on across a restart.
    std::uint64_t Submit(std::vector<std::uint8_t> bytes, ImageDecodeQueue::Done done) {
        std::lock_guard lock(m_mutex);
        if (!m_thread.joinable()) {
            m_stop = false;
            m_thread = std::thread([this] { Run(); });
        }
        const std::uint64_t ticket = ++m_next;
        m_queue.push_back(Job{ticket, std::move(bytes), ImageCodec::CurrentLimits()});
        m_done.emplace(ticket, std::move(done));
        m_wake.notify_one();
        return ticket;
    }

    // A job being decoded is in neither deque; erasing its callback makes Run drop the result.
    void Cancel(std::uint64_t ticket) {
        std::lock_guard lock(m_mutex);
        m_done.erase(ticket);
        std::erase_if(m_queue, [ticket](const Job& j) { return j.ticket == ticket; });
        std::erase_if(m_finished, [ticket](const Finished& f) { return f.ticket == ticket; });
    }

    std::size_t Deliver(std::size_t budget) {
        std::size_t delivered = 0, bytes = 0;
        // The budget is tested before a picture is taken, so the last one may overshoot it. With 8
        // MiB and pictures of 3 MiB, the totals tested are 0, 3, 6 and 9, so three go out.
        // Failures count as delivered but add no bytes.
        while (delivered == 0 || bytes < budget) {
            Finished f;
            ImageDecodeQueue::Done done;
            {
                std::lock_guard lock(m_mutex);
                if (m_finished.empty()) break;
                f = std::move(m_finished.front());
                m_finished.pop_front();
                auto it = m_done.find(f.ticket);
                if (it == m_done.end()) continue;   // cancelled while decoding
                // Taken out before the call, which runs unlocked, so the callback can itself
                // Submit or Cancel without deadlocking on this mutex.
                done = std::move(it->second);
                m_done.erase(it);
            }
            ++delivered;
            if (!f.ok) {
                if (done) done(nullptr, f.error);
                continue;
            }
            bytes += f.image.pixels.size() * sizeof(Color32);
            auto texture = std::make_shared<Texture2D>(0, 0);
            texture->SetDecoded(std::move(f.image));
            texture->Apply();
            if (done) done(std::move(texture), std::string());
        }
        return delivered;
    }

    std::size_t Pending() {
        std::lock_guard lock(m_mutex);
        // Counting callbacks includes the job now being decoded, which neither deque holds.
        return m_done.size();
    }

    void Stop() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
            m_queue.clear();
            m_finished.clear();
            m_done.clear();
        }
        m_wake.notify_all();
        // The lock must be released by now: Run needs it to finish, and the join waits out a
        // decode under way.
        if (m_thread.joinable()) m_thread.join();
    }

private:
    void Run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
                if (m_stop) return;
                job = std::move(m_queue.front());
                m_queue.pop_front();
            }
            Finished f;
            f.ticket = job.ticket;
            f.ok = ImageCodec::Decode(job.bytes.data(), job.bytes.size(), job.limits, f.image, &f.error);
            std::lock_guard lock(m_mutex);
            if (m_done.count(job.ticket)) m_finished.push_back(std::move(f));
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    bool m_stop = false;
    std::uint64_t m_next = 0;
    std::deque<Job> m_queue;
    std::deque<Finished> m_finished;
    std::map<std::uint64_t, ImageDecodeQueue::Done> m_done;   // tickets not yet delivered
};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

std::uint32_t Be16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0]) << 8 | p[1]; }
std::uint32_t Be32(const std::uint8_t* p) { return Be16(p) << 16 | Be16(p + 2); }

}  // namespace

std::uint64_t ImageDecodeQueue::Submit(std::vector<std::uint8_t> bytes, Done done) {
    return TheWorker().Submit(std::move(bytes), std::move(done));
}

void ImageDecodeQueue::Cancel(std::uint64_t ticket) { TheWorker().Cancel(ticket); }

std::size_t ImageDecodeQueue::Deliver() {
    const int budget = Settings::GetInt("image.uploadBytesPerFrame", static_cast<int>(kDefaultUploadBytesPerFrame));
    return Deliver(budget > 0 ? static_cast<std::size_t>(budget) : kDefaultUploadBytesPerFrame);
}

std::size_t ImageDecodeQueue::Deliver(std::size_t budgetBytes) { return TheWorker().Deliver(budgetBytes); }

std::size_t ImageDecodeQueue::Pending() { return TheWorker().Pending(); }

void ImageDecodeQueue::Shutdown() { TheWorker().Stop(); }

bool ImageDecodeQueue::DecodesAtOnce(const std::vector<std::uint8_t>& bytes) {
    // 256 x 256 gives 65536 and passes, 257 x 256 gives 65792 and does not. The products below are
    // 64-bit, so 65536 x 65536 cannot wrap to 0 and pass as small.
    constexpr std::uint64_t kAtOncePixels = 256 * 256;
    const std::uint8_t* d = bytes.data();
    const std::size_t n = bytes.size();
    switch (ImageCodec::Sniff(bytes)) {
        case ImageFormat::Unknown: return true;   // fails at once
        case ImageFormat::Png:
            // IHDR comes first: width and height at bytes 16..23.
            return n < 24 || static_cast<std::uint64_t>(Be32(d + 16)) * Be32(d + 20) <= kAtOncePixels;
        case ImageFormat::Jpeg:
            // Walk the marker segments to the frame header (SOF0..SOF15 but DHT, JPG, DAC).
            for (std::size_t i = 2; i + 9 < n;) {
                if (d[i] != 0xFF) return true;   // damaged: fails fast
                const std::uint8_t marker = d[i + 1];
                if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
                    return static_cast<std::uint64_t>(Be16(d + i + 5)) * Be16(d + i + 7) <= kAtOncePixels;
                // The length counts its own two bytes but not the marker's two: a segment at 2
                // with length 16 leads to 20. Even a length of 0 moves on by 2, so the loop ends.
                i += 2 + Be16(d + i + 2);
            }
            return true;
    }
    return true;
}

}  // namespace Platform
