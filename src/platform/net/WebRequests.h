#pragma once
// The frame stepper of web requests. The frame loop calls WebRequests::Step() once per frame
// (after the routine pass): it moves every transfer on without blocking and completes the ones
// that have finished, so a routine waiting on a request sees it done in its next pass.
#include <cstddef>
#include <cstdint>

namespace Platform {

struct WebRequestState;
class WebRequest;

class WebRequests {
public:
    static void Step();
    // Requests sent and not yet done.
    static std::size_t InFlight();
    // Aborts every transfer and frees libcurl (process shutdown). Requests still alive afterwards
    // end as aborted; a later Step() starts afresh.
    static void Shutdown();

private:
    friend class WebRequest;
    static void Register(WebRequestState& state);
    static void Unregister(WebRequestState& state);
    static void Begin(WebRequestState& state);
    static void Cancel(WebRequestState& state, const char* why);
    // True when the request is done or no longer exists (a waiting routine must not hang).
    static bool IsDoneOrGone(std::uint64_t id);
};

}  // namespace Platform
