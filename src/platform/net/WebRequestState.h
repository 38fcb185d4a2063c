#pragma once
// What a WebRequest and the frame stepper share. Internal to platform/net.
#include "platform/net/WebRequest.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

struct WebRequestState {
    enum class Phase { Created, Sent, Done };

    std::uint64_t id = 0;
    std::string url;
    bool wantTexture = false;
    Phase phase = Phase::Created;

    WebRequestResult result = WebRequestResult::InProgress;
    std::string error;
    long responseCode = 0;
    std::vector<std::uint8_t> body;
    std::shared_ptr<Texture2D> texture;
    std::uint64_t decodeTicket = 0;   // the body is being decoded off the main thread

    // Transfer limits, read from the settings when the request is sent.
    long connectTimeoutMs = 0;
    long totalTimeoutMs = 0;
    std::size_t maxBodyBytes = 0;
    bool bodyOverCap = false;
    std::string statusLine;   // last "HTTP/..." status line received
};

}  // namespace Platform
