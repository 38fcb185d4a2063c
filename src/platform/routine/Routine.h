#pragma once
// Resumable routines: C++20 coroutines owned by a component and stepped once per frame.
//
//   Platform::Routine Blink(Image* img) {
//       for (int i = 0; i < 3; ++i) { img->SetEnabled(false); co_await WaitSeconds{0.2f};
//                                     img->SetEnabled(true);  co_await WaitNextFrame{}; }
//   }
//   StartRoutine(Blink(m_image));   // from a Component: runs synchronously up to the first wait
//
// Waits: WaitNextFrame (resumed in the routine pass of the next frame), WaitEndOfFrame (after the
// frame is drawn, before it is presented), WaitSeconds (scaled frame time), WaitUntil (a predicate
// polled each routine pass; web requests provide one), and `co_await OtherRoutine()` which runs the
// child to completion first. A routine ends with its owner: the scene layer stops every routine of
// a component when the component is destroyed or its object is deactivated. An exception thrown by
// a routine ends that routine only and is logged.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace Platform {

class Component;
class RoutineScheduler;

struct WaitNextFrame {};
struct WaitEndOfFrame {};
struct WaitSeconds {
    float seconds = 0.0f;
};
struct WaitUntil {
    std::function<bool()> done;
};

// What a suspended routine is waiting for; set by the awaiters below.
struct RoutineWait {
    enum class Kind { None, NextFrame, EndOfFrame, Seconds, Until, Child } kind = Kind::None;
    float secondsLeft = 0.0f;
    std::function<bool()> until;
    std::coroutine_handle<> child;  // a nested routine that must finish first
};

// The coroutine type. Move-only; owns its frame until handed to the scheduler.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(m_handle); }
    Handle Release() { auto h = m_handle; m_handle = {}; return h; }

    // Awaiting a routine from another routine runs it as a child.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    void await_suspend(std::coroutine_handle<> parent);
    void await_resume() const noexcept {}

    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<> parent;  // set when this routine runs as a child
        bool finished = false;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept { finished = true; }
        void unhandled_exception();

        auto await_transform(WaitNextFrame);
        auto await_transform(WaitEndOfFrame);
        auto await_transform(WaitSeconds);
        auto await_transform(WaitUntil);
        Routine&& await_transform(Routine&& child) { return std::move(child); }
        Routine& await_transform(Routine& child) { return child; }
    };

private:
    Handle m_handle{};
};

// A weak handle to a started routine; reports "gone" once it has ended or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    void Stop();
    std::uint64_t Id() const { return m_id; }

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::uint64_t id) : m_id(id) {}
    std::uint64_t m_id = 0;
};

// Runs every started routine. One per process (the frame loop steps it); tests may use their own.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    static RoutineScheduler& Instance();

    // Runs `routine` synchronously up to its first wait. A routine that finishes at once returns a
    // handle that is already not running.
    RoutineHandle Start(Routine routine, const Component* owner);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    void StopEverything();

    // Routine pass of a frame (after component updates): resumes next-frame waits, elapsed
    // second waits (counting `dt`) and satisfied predicates. Routines started during the pass wait
    // for the next one.
    void Step(float dt);
    // After the frame is drawn: resumes end-of-frame waits.
    void StepEndOfFrame();

    std::size_t Count() const;
    std::size_t CountOwnedBy(const Component* owner) const;
    bool IsRunning(std::uint64_t id) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace Platform
