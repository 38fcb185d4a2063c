#pragma once
// Runs every started routine (see Routine.h for the waits and how frames are counted).
#include "platform/routine/Routine.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Platform {

// Runs every started routine. One per process (the frame loop steps it); tests may use their own.
// Main thread only. Stopping a routine that is running right now (it stops itself, or deactivates
// its own owner) lets it run on to its next wait and ends it there.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    static RoutineScheduler& Instance();

    // Runs `routine` synchronously up to its first wait. A routine that finishes at once returns a
    // handle that is already not running. `owner` is only a key for StopAll; it is never used.
    RoutineHandle Start(Routine routine, const Component* owner);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    void StopEverything();

    // Routine pass of a frame (after component updates): resumes next-frame waits, elapsed
    // second waits (counting `dt`) and satisfied predicates. Routines started during the pass wait
    // for the next one.
    void Step(float dt);
    // After the frame is drawn: resumes end-of-frame waits, then closes the frame.
    void StepEndOfFrame();

    std::size_t Count() const;
    std::size_t CountOwnedBy(const Component* owner) const;
    bool IsRunning(std::uint64_t id) const;

    // The scheduler that runs routine `id`, or nullptr once it has ended (RoutineHandle uses it).
    static RoutineScheduler* Running(std::uint64_t id);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace Platform
