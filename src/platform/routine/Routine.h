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
//
// Frames as the scheduler sees them: a wait that is set during frame N is first looked at in the
// routine pass of frame N + 1 (end-of-frame waits: at the end of frame N itself), so a routine
// started in an Update resumes from WaitNextFrame in the next frame, as one started in a routine
// pass or in a scene load does. StepEndOfFrame() closes a frame. A loop that never calls it (a
// test) has no end-of-frame marker: a second Step() without StepEndOfFrame() in between starts a
// new frame, so a wait set between two Step() calls is seen by the second.
// A child routine starts at once inside the `co_await` and, when it finishes, its parent carries
// on at once in the same pass. An exception in a child passes to its parent's `co_await` (the
// parent may catch it); uncaught, it ends the whole routine.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Platform {

class Component;
class RoutineScheduler;

struct WaitNextFrame {};
struct WaitEndOfFrame {};
struct WaitSeconds {
    float seconds = 0.0f;
};
// A predicate that already holds when awaited lets the routine carry on without waiting; an
// empty predicate counts as holding.
struct WaitUntil {
    std::function<bool()> done;
};

// What a suspended routine is waiting for; set by the awaiters below.
struct RoutineWait {
    enum class Kind { None, NextFrame, EndOfFrame, Seconds, Until, Child } kind = Kind::None;
    float secondsLeft = 0.0f;
    std::function<bool()> until;
    std::coroutine_handle<> child;  // a nested routine that must finish first
    // Frame in which the wait was set; the scheduler stamps it right after the routine suspends.
    std::uint64_t setInFrame = 0;
    bool stamped = false;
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

    // Awaiting a routine from another routine runs it as a child. The awaited Routine keeps
    // owning the child's frame (it lives in the parent's frame until the `co_await` is over).
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };

    // Suspends the routine with `wait` recorded in its promise (used by the waits below).
    struct WaitAwaiter {
        promise_type* promise;
        RoutineWait wait;
        bool ready = false;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) noexcept;
        void await_resume() const noexcept {}
    };

    // At the end a child hands control back to its parent; a top-level routine to the scheduler.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineWait wait;
        Handle parent;  // set when this routine runs as a child
        bool finished = false;
        std::exception_ptr exception;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept { finished = true; }
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        WaitAwaiter await_transform(WaitNextFrame) {
            RoutineWait w;
            w.kind = RoutineWait::Kind::NextFrame;
            return WaitAwaiter{this, std::move(w)};
        }
        WaitAwaiter await_transform(WaitEndOfFrame) {
            RoutineWait w;
            w.kind = RoutineWait::Kind::EndOfFrame;
            return WaitAwaiter{this, std::move(w)};
        }
        WaitAwaiter await_transform(WaitSeconds s) {
            RoutineWait w;
            w.kind = RoutineWait::Kind::Seconds;
            w.secondsLeft = s.seconds;
            return WaitAwaiter{this, std::move(w)};
        }
        WaitAwaiter await_transform(WaitUntil u) {
            // The predicate runs here, inside the routine, so an exception it throws ends the
            // routine like any other.
            const bool holds = !u.done || u.done();
            RoutineWait w;
            w.kind = RoutineWait::Kind::Until;
            w.until = std::move(u.done);
            return WaitAwaiter{this, std::move(w), holds};
        }
        ChildAwaiter await_transform(Routine&& child) { return ChildAwaiter{child.m_handle}; }
        ChildAwaiter await_transform(Routine& child) { return ChildAwaiter{child.m_handle}; }
    };

private:
    Handle m_handle{};
};

inline void Routine::WaitAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    promise->wait = std::move(wait);
    promise->wait.stamped = false;
}

inline std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    if (Handle parent = h.promise().parent) return parent;
    return std::noop_coroutine();
}

inline std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    RoutineWait& w = parent.promise().wait;
    w = RoutineWait{};
    w.kind = RoutineWait::Kind::Child;
    w.child = child;
    w.stamped = true;  // the parent does not wait by itself; only the child's wait counts
    child.promise().parent = parent;
    return child;  // the child starts at once
}

inline void Routine::ChildAwaiter::await_resume() const {
    if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

// A weak handle to a started routine; reports "gone" once it has ended or been stopped.
// Ids are unique across every scheduler of the process.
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

}  // namespace Platform

#include "platform/routine/RoutineScheduler.h"
