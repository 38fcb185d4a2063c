#pragma once
// Shared by the web request tests: a temporary data folder, short transfer limits and a frame
// loop that steps web requests until one is done.
#include "platform/net/WebRequest.h"
#include "platform/net/WebRequests.h"
#include "platform/os/DataFolder.h"
#include "platform/os/Settings.h"
#include "support/TempDir.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace FernTest {

// A folder under the system's temporary folder, removed with everything in it.
using TempFolder = TempDir;

// A size cap small enough for the big routes of the test server, and time-outs that a loaded
// test machine stays well within (the time-out tests shorten the total time-out themselves).
inline void UseShortLimits() {
    Platform::Settings::Override("net.connectTimeoutSeconds", "5");
    Platform::Settings::Override("net.totalTimeoutSeconds", "10");
    Platform::Settings::Override("net.maxBodyBytes", "100000");
}

// Steps frames (a few milliseconds apart, as a frame loop would) until the request is done.
// Returns the number of frames stepped, or -1 when it did not finish within `maxFrames`.
inline int StepUntilDone(const Platform::WebRequest& request, int maxFrames = 4000) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (request.IsDone()) return frame;
        Platform::WebRequests::Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return request.IsDone() ? maxFrames : -1;
}

}  // namespace FernTest
