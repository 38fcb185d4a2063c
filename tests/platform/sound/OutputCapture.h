#pragma once
// What the mixer sends to the (dummy) audio device, recorded while the capture lives, and a frame
// loop that keeps frame time with the wall clock, as the app does, so that app logic and the
// mixer's thread meet the way they do in the app.
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace FernTest {

class OutputCapture {
public:
    // The audible part of the output: from the first to the last non-zero sample.
    struct Sound {
        std::size_t audible = 0;        // non-zero samples
        std::size_t silentInside = 0;   // zero samples between the first and the last audible one
        std::size_t trailingSilence = 0;
    };

    OutputCapture() {
        {
            std::lock_guard<std::mutex> lock(Mutex());
            Samples().clear();
        }
        // Not under our lock: the mixer takes the audio lock here, and holds it around Record.
        Mix_RegisterEffect(MIX_CHANNEL_POST, &OutputCapture::Record, nullptr, nullptr);
    }
    ~OutputCapture() { Mix_UnregisterEffect(MIX_CHANNEL_POST, &OutputCapture::Record); }
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    Sound Analyse() const {
        std::lock_guard<std::mutex> lock(Mutex());
        const std::vector<std::int16_t>& s = Samples();
        Sound r;
        const auto first = std::find_if(s.begin(), s.end(), [](std::int16_t v) { return v != 0; });
        if (first == s.end()) {
            r.trailingSilence = s.size();
            return r;
        }
        const auto last = std::find_if(s.rbegin(), s.rend(), [](std::int16_t v) { return v != 0; }).base();
        r.audible = static_cast<std::size_t>(std::count_if(first, last, [](std::int16_t v) { return v != 0; }));
        r.silentInside = static_cast<std::size_t>(last - first) - r.audible;
        r.trailingSilence = static_cast<std::size_t>(s.end() - last);
        return r;
    }

    // Waits (wall clock, at most `timeoutSeconds`) until the output has gone quiet for `samples`.
    bool WaitForSilence(std::size_t samples, double timeoutSeconds = 10.0) const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
        while (std::chrono::steady_clock::now() < end) {
            const Sound s = Analyse();
            if (s.audible > 0 && s.trailingSilence >= samples) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

private:
    static std::mutex& Mutex() {
        static std::mutex m;
        return m;
    }
    static std::vector<std::int16_t>& Samples() {
        static std::vector<std::int16_t> s;
        return s;
    }
    // The audio thread, after every channel has been mixed (the output format is 16-bit).
    static void SDLCALL Record(int, void* stream, int len, void*) {
        std::lock_guard<std::mutex> lock(Mutex());
        const auto* samples = static_cast<const std::int16_t*>(stream);
        Samples().insert(Samples().end(), samples, samples + len / 2);
    }
};

// Calls `frame(dt)` with the wall-clock time since the previous frame (capped like the app's
// frame time) until `done()` or `timeoutSeconds`; false on the time-out.
inline bool RunRealTimeFrames(const std::function<void(float)>& frame, const std::function<bool()>& done,
                              double timeoutSeconds = 10.0) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto previous = start;
    while (!done()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
        const auto now = Clock::now();
        if (now - start > std::chrono::duration<double>(timeoutSeconds)) return false;
        frame(std::min(std::chrono::duration<float>(now - previous).count(), 1.0f / 3.0f));
        previous = now;
    }
    return true;
}

}  // namespace FernTest
