/*
 * Drives the routine scheduler by hand and checks when routines resume, end and free their frames.
 * Start runs a routine up to its first wait; after that, Step resumes those waiting for a frame,
 * for time or for a predicate, and StepEndOfFrame those waiting for the frame's end. Routines
 * append to a Trace that the test compares between frames, so both the order and the moment of
 * each step are pinned down. The routine pass of the frame a routine is started in does not resume
 * it, which is why tests run one frame more than the waits suggest.
 */
#include "platform/routine/Routine.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Platform;

namespace {

using Trace = std::vector<std::string>;

// Sets a flag when a routine's frame is freed (its locals are destroyed).
struct FrameFreed {
    // Points outside the coroutine frame, since it is read after the frame is gone; the target
    // must outlive the routine.
    bool* flag;
    ~FrameFreed() { *flag = true; }
};

// Leaves waits + 1 entries: name "a" with 2 waits writes a0 inside Start, then a1 and a2 in later
// frames. The name is taken by value so that the coroutine frame owns it across waits, whereas the
// trace is a reference and must outlive the routine's last step.
Routine Steps(Trace& t, std::string name, int waits) {
    t.push_back(name + "0");
    for (int i = 1; i <= waits; ++i) {
        co_await WaitNextFrame{};
        t.push_back(name + std::to_string(i));
    }
}

// Owners are only keys to the scheduler; these stand for two components.
const Component* OwnerA() { return reinterpret_cast<const Component*>(std::uintptr_t{0x1000}); }
const Component* OwnerB() { return reinterpret_cast<const Component*>(std::uintptr_t{0x2000}); }

// StepOnly never reports the end of a frame, and the scheduler has to tell frames apart all the
// same.
enum class Loop { StepOnly, FullFrame };

// One frame as the frame loop runs it, or as a test that only calls Step runs it.
void Frame(RoutineScheduler& s, Loop loop, float dt = 1.0f / 60.0f) {
    s.Step(dt);
    if (loop == Loop::FullFrame) s.StepEndOfFrame();
}

class RoutineLoops : public ::testing::TestWithParam<Loop> {};
INSTANTIATE_TEST_SUITE_P(BothLoops, RoutineLoops, ::testing::Values(Loop::StepOnly, Loop::FullFrame));

}  // namespace

TEST(RoutineScheduler, RunsSynchronouslyToTheFirstWaitInsideStart) {
    RoutineScheduler s;
    Trace t;
    RoutineHandle h = s.Start(Steps(t, "a", 2), OwnerA());
    EXPECT_EQ(t, Trace{"a0"});
    EXPECT_TRUE(s.IsRunning(h.Id()));
    EXPECT_TRUE(h.IsRunning());
    EXPECT_EQ(s.Count(), 1u);
    EXPECT_EQ(s.CountOwnedBy(OwnerA()), 1u);
    EXPECT_EQ(s.CountOwnedBy(OwnerB()), 0u);
}

TEST(RoutineScheduler, ARoutineWithoutWaitsIsFinishedWhenStartReturns) {
    RoutineScheduler s;
    Trace t;
    RoutineHandle h = s.Start(Steps(t, "a", 0), OwnerA());
    EXPECT_EQ(t, Trace{"a0"});
    EXPECT_FALSE(h.IsRunning());
    EXPECT_NE(h.Id(), 0u);
    EXPECT_EQ(s.Count(), 0u);
    // An empty routine is accepted and is not running either.
    EXPECT_FALSE(s.Start(Routine{}, OwnerA()).IsRunning());
}

TEST_P(RoutineLoops, NextFrameResumesOncePerFrameStartingWithTheFrameAfterStart) {
    RoutineScheduler s;
    Trace t;
    RoutineHandle h = s.Start(Steps(t, "a", 3), OwnerA());
    Frame(s, GetParam());  // the frame the routine was started in
    EXPECT_EQ(t, (Trace{"a0"}));
    Frame(s, GetParam());
    EXPECT_EQ(t, (Trace{"a0", "a1"}));
    Frame(s, GetParam());
    EXPECT_EQ(t, (Trace{"a0", "a1", "a2"}));
    EXPECT_TRUE(h.IsRunning());
    Frame(s, GetParam());
    EXPECT_EQ(t, (Trace{"a0", "a1", "a2", "a3"}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(s.Count(), 0u);
}

TEST_P(RoutineLoops, RoutinesStartedBetweenFramesResumeInTheNextPass) {
    RoutineScheduler s;
    Trace t;
    Frame(s, GetParam());
    Frame(s, GetParam());
    s.Start(Steps(t, "a", 1), OwnerA());
    // The two loops differ here. After StepEndOfFrame the old frame is closed, so the start
    // belongs to the next frame, and that frame's Step passes it by. With Step alone the start
    // still belongs to the frame just stepped, and the very next Step resumes it, so no extra pass
    // is needed.
    if (GetParam() == Loop::FullFrame) {
        // Started during the updates of a frame: that frame's routine pass does not resume it.
        s.Step(0.016f);
        EXPECT_EQ(t, (Trace{"a0"}));
        s.StepEndOfFrame();
    }
    Frame(s, GetParam());
    EXPECT_EQ(t, (Trace{"a0", "a1"}));
}

TEST_P(RoutineLoops, ARoutineStartedInsideAPassRunsAtOnceAndWaitsForTheNextPass) {
    RoutineScheduler s;
    Trace t;
    auto parent = [](RoutineScheduler& sch, Trace& tr) -> Routine {
        co_await WaitNextFrame{};
        tr.push_back("p1");
        // Started in the middle of a pass: c0 is written before Start returns, hence between p1
        // and p2. Its wait is set in the running pass, so c1 has to wait for the next one, where
        // the parent, started earlier, goes first.
        sch.Start(Steps(tr, "c", 1), OwnerB());
        tr.push_back("p2");
        co_await WaitNextFrame{};
        tr.push_back("p3");
    };
    s.Start(parent(s, t), OwnerA());
    Frame(s, GetParam());
    Frame(s, GetParam());
    EXPECT_EQ(t, (Trace{"p1", "c0", "p2"}));
    Frame(s, GetParam());
    EXPECT_EQ(t, (Trace{"p1", "c0", "p2", "p3", "c1"}));
    EXPECT_EQ(s.Count(), 0u);
}

struct SecondsCase {
    float seconds;
    float dt;
    int framesAfterStart;  // frames after the one it was started in
};

class WaitSecondsCases : public ::testing::TestWithParam<SecondsCase> {};
INSTANTIATE_TEST_SUITE_P(Table, WaitSecondsCases,
                         ::testing::Values(SecondsCase{0.3f, 0.1f, 3}, SecondsCase{0.2f, 0.1f, 2},
                                           SecondsCase{0.3f, 0.25f, 2}, SecondsCase{1.0f, 1.0f / 60.0f, 60},
                                           SecondsCase{0.0f, 0.1f, 1}, SecondsCase{-1.0f, 0.1f, 1},
                                           SecondsCase{0.5f, 2.0f, 1}));

TEST_P(WaitSecondsCases, ResumesInTheFirstFrameWhoseTimeReachesTheWait) {
    const SecondsCase c = GetParam();
    RoutineScheduler s;
    bool done = false;
    auto r = [](float secs, bool& d) -> Routine {
        co_await WaitSeconds{secs};
        d = true;
    };
    s.Start(r(c.seconds, done), OwnerA());
    Frame(s, Loop::FullFrame, c.dt);  // the frame it was started in does not count
    // Covers all counted frames but the last: with 3 expected it runs twice, with 1 not at all.
    for (int i = 1; i < c.framesAfterStart; ++i) {
        Frame(s, Loop::FullFrame, c.dt);
        ASSERT_FALSE(done) << "resumed early, after " << i << " frames";
    }
    Frame(s, Loop::FullFrame, c.dt);
    EXPECT_TRUE(done);
}

TEST(RoutineScheduler, WaitSecondsCountsTheScaledFrameTimeItIsGiven) {
    RoutineScheduler s;
    bool done = false;
    auto r = [](bool& d) -> Routine {
        co_await WaitSeconds{1.0f};
        d = true;
    };
    s.Start(r(done), OwnerA());
    // The starting frame's 0.5 is not counted, so the wait still needs the two later halves to
    // reach 1.0.
    Frame(s, Loop::FullFrame, 0.5f);
    for (int i = 0; i < 10; ++i) Frame(s, Loop::FullFrame, 0.0f);  // paused time does not count
    EXPECT_FALSE(done);
    Frame(s, Loop::FullFrame, 0.5f);
    EXPECT_FALSE(done);
    Frame(s, Loop::FullFrame, 0.5f);
    EXPECT_TRUE(done);
}

TEST(RoutineScheduler, WaitUntilPollsOncePerPassAndSkipsAPredicateThatAlreadyHolds) {
    RoutineScheduler s;
    Trace t;
    bool flag = false;
    int polls = 0;
    auto r = [](Trace& tr, bool& f, int& p) -> Routine {
        // A predicate that holds when awaited does not suspend, so the routine goes straight on
        // inside Start; a WaitUntil without a predicate behaves the same.
        co_await WaitUntil{[] { return true; }};
        tr.push_back("held at once");
        co_await WaitUntil{};
        tr.push_back("empty holds");
        co_await WaitUntil{[&f, &p] {
            ++p;
            return f;
        }};
        tr.push_back("after flag");
    };
    s.Start(r(t, flag, polls), OwnerA());
    EXPECT_EQ(t, (Trace{"held at once", "empty holds"}));
    EXPECT_EQ(polls, 1);  // checked once when awaited
    Frame(s, Loop::FullFrame);
    Frame(s, Loop::FullFrame);
    Frame(s, Loop::FullFrame);
    EXPECT_EQ(polls, 3);  // not in the frame it was set in, then once per pass
    flag = true;
    s.StepEndOfFrame();   // end-of-frame passes do not poll predicates
    EXPECT_EQ(t.size(), 2u);
    Frame(s, Loop::FullFrame);
    EXPECT_EQ(t.back(), "after flag");
    EXPECT_EQ(s.Count(), 0u);
}

TEST(RoutineScheduler, EndOfFrameWaitsResumeAfterTheFrameNotInTheRoutinePass) {
    RoutineScheduler s;
    Trace t;
    auto r = [](Trace& tr) -> Routine {
        co_await WaitEndOfFrame{};
        tr.push_back("end 1");
        co_await WaitEndOfFrame{};  // set during the end-of-frame pass: the next frame's end
        tr.push_back("end 2");
        co_await WaitNextFrame{};
        tr.push_back("next");
    };
    s.Start(r(t), OwnerA());
    s.Step(0.016f);
    EXPECT_TRUE(t.empty());
    // Unlike the other waits, one for the frame's end is met in the very frame the routine was
    // started in.
    s.StepEndOfFrame();
    EXPECT_EQ(t, (Trace{"end 1"}));
    s.Step(0.016f);
    EXPECT_EQ(t, (Trace{"end 1"}));
    s.StepEndOfFrame();
    EXPECT_EQ(t, (Trace{"end 1", "end 2"}));
    s.Step(0.016f);  // resumed at the end of a frame, so the next frame's pass resumes it
    EXPECT_EQ(t, (Trace{"end 1", "end 2", "next"}));
}

TEST_P(RoutineLoops, AChildRunsToCompletionBeforeItsParentGoesOn) {
    RoutineScheduler s;
    Trace t;
    auto grandchild = [](Trace& tr) -> Routine {
        tr.push_back("g0");
        co_await WaitNextFrame{};
        tr.push_back("g1");
    };
    // The capture lives in the closure, not in the coroutine frame, so this lambda must stay alive
    // until its routine has ended; as a local of the test it does. The trace is passed as a
    // parameter, whose reference the frame keeps.
    auto child = [grandchild](Trace& tr) -> Routine {
        tr.push_back("c0");
        co_await grandchild(tr);
        tr.push_back("c1");
        co_await Steps(tr, "quick", 0);  // finishes at once: no frame lost
        tr.push_back("c2");
    };
    auto parent = [child](Trace& tr) -> Routine {
        tr.push_back("p0");
        co_await child(tr);
        tr.push_back("p1");
        // Creating a routine runs none of its body: n0 appears only when the next line awaits it.
        Routine named = Steps(tr, "n", 1);
        co_await named;
        tr.push_back("p2");
    };
    RoutineHandle h = s.Start(parent(t), OwnerA());
    EXPECT_EQ(t, (Trace{"p0", "c0", "g0"}));
    EXPECT_EQ(s.Count(), 1u);  // a child is part of its parent, not a routine of its own
    Frame(s, GetParam());
    EXPECT_EQ(t.size(), 3u);
    Frame(s, GetParam());
    // One pass carries on through everything that needs no wait: g1 ends the grandchild, the child
    // goes on through quick0 to c2 and ends, and the parent starts its next child, which stops at
    // n0.
    EXPECT_EQ(t, (Trace{"p0", "c0", "g0", "g1", "c1", "quick0", "c2", "p1", "n0"}));
    Frame(s, GetParam());
    EXPECT_EQ(t.back(), "p2");
    EXPECT_FALSE(h.IsRunning());
}

TEST(RoutineScheduler, ChildWaitsOfEveryKindAreHonoured) {
    RoutineScheduler s;
    Trace t;
    bool flag = false;
    auto child = [](Trace& tr, bool& f) -> Routine {
        co_await WaitSeconds{0.2f};
        tr.push_back("seconds");
        co_await WaitUntil{[&f] { return f; }};
        tr.push_back("until");
        co_await WaitEndOfFrame{};
        tr.push_back("end");
    };
    auto parent = [child](Trace& tr, bool& f) -> Routine {
        co_await child(tr, f);
        tr.push_back("parent");
    };
    s.Start(parent(t, flag), OwnerA());
    Frame(s, Loop::FullFrame, 0.1f);
    Frame(s, Loop::FullFrame, 0.1f);
    EXPECT_TRUE(t.empty());
    Frame(s, Loop::FullFrame, 0.1f);
    EXPECT_EQ(t, (Trace{"seconds"}));
    Frame(s, Loop::FullFrame, 0.1f);
    EXPECT_EQ(t, (Trace{"seconds"}));
    flag = true;
    s.Step(0.1f);
    EXPECT_EQ(t, (Trace{"seconds", "until"}));
    // The wait was set in the Step just before, and the end of that same frame meets it; the child
    // ends, and the parent goes on within this call.
    s.StepEndOfFrame();
    EXPECT_EQ(t, (Trace{"seconds", "until", "end", "parent"}));
}

TEST(RoutineScheduler, AnExceptionEndsOnlyTheRoutineThatThrewAndIsLogged) {
    FernTest::LogCapture log;
    RoutineScheduler s;
    Trace t;
    bool freed = false;
    auto thrower = [](bool& f) -> Routine {
        FrameFreed guard{&f};
        co_await WaitNextFrame{};
        throw std::runtime_error("picture went missing");
    };
    RoutineHandle bad = s.Start(thrower(freed), OwnerA());
    // Started second, so its turn comes after the throwing routine's; its complete trace shows
    // that the exception does not break off the pass.
    RoutineHandle good = s.Start(Steps(t, "ok", 3), OwnerA());
    Frame(s, Loop::FullFrame);
    Frame(s, Loop::FullFrame);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(freed);
    EXPECT_TRUE(good.IsRunning());
    EXPECT_EQ(log.CountContaining("picture went missing", LogLevel::Error), 1);
    Frame(s, Loop::FullFrame);
    Frame(s, Loop::FullFrame);
    EXPECT_EQ(t, (Trace{"ok0", "ok1", "ok2", "ok3"}));
}

TEST(RoutineScheduler, ExceptionsBeforeTheFirstWaitInAChildOrInAPredicateAreContained) {
    FernTest::LogCapture log;
    RoutineScheduler s;
    Trace t;
    auto early = []() -> Routine {
        throw std::runtime_error("at start");
        // Never reached, but a co_return makes this lambda a coroutine; without it the exception
        // would leave the call to early() before Start was entered.
        co_return;
    };
    auto failingChild = []() -> Routine {
        co_await WaitNextFrame{};
        throw std::logic_error("in child");
    };
    auto catchingParent = [failingChild](Trace& tr) -> Routine {
        try {
            // An exception in a child comes out of the parent's co_await, where it can be caught
            // like one from a plain call. A parent without a handler ends as well, and the error
            // is logged once.
            co_await failingChild();
        } catch (const std::logic_error& e) {
            tr.push_back(std::string("caught ") + e.what());
        }
        co_await WaitNextFrame{};
        tr.push_back("went on");
    };
    auto plainParent = [failingChild](Trace& tr) -> Routine {
        co_await failingChild();
        tr.push_back("never");
    };
    auto badPredicate = []() -> Routine {
        co_await WaitNextFrame{};
        co_await WaitUntil{[]() -> bool { throw std::runtime_error("predicate"); }};
    };
    auto laterBadPredicate = []() -> Routine {
        int polls = 0;
        // The first check, made when awaited, returns false and lets the routine suspend; the
        // second is the poll of a later pass, so this throw does not come from the await itself.
        co_await WaitUntil{[&polls]() -> bool {
            if (++polls > 1) throw std::runtime_error("polled predicate");
            return false;
        }};
    };

    EXPECT_FALSE(s.Start(early(), OwnerA()).IsRunning());
    s.Start(catchingParent(t), OwnerA());
    RoutineHandle plain = s.Start(plainParent(t), OwnerA());
    RoutineHandle pred = s.Start(badPredicate(), OwnerA());
    RoutineHandle later = s.Start(laterBadPredicate(), OwnerA());
    for (int i = 0; i < 4; ++i) Frame(s, Loop::FullFrame);

    EXPECT_EQ(t, (Trace{"caught in child", "went on"}));
    EXPECT_FALSE(plain.IsRunning());
    EXPECT_FALSE(pred.IsRunning());
    EXPECT_FALSE(later.IsRunning());
    EXPECT_EQ(s.Count(), 0u);
    EXPECT_EQ(log.CountContaining("at start", LogLevel::Error), 1);
    EXPECT_EQ(log.CountContaining("in child", LogLevel::Error), 1);  // only the uncaught one
    // Matches both "predicate" and "polled predicate", one from each routine.
    EXPECT_EQ(log.CountContaining("predicate", LogLevel::Error), 2);
}

TEST(RoutineScheduler, StopAllEndsTheOwnersRoutinesAndFreesTheirFramesAndChildren) {
    RoutineScheduler s;
    Trace t;
    bool parentFreed = false, childFreed = false;
    auto child = [](bool& f) -> Routine {
        FrameFreed guard{&f};
        // This loop has no end of its own, so the guard can only fire when the frame is destroyed.
        for (;;) co_await WaitNextFrame{};
    };
    auto parent = [child](bool& pf, bool& cf) -> Routine {
        FrameFreed guard{&pf};
        co_await child(cf);
    };
    RoutineHandle a1 = s.Start(parent(parentFreed, childFreed), OwnerA());
    RoutineHandle a2 = s.Start(Steps(t, "a", 5), OwnerA());
    RoutineHandle b = s.Start(Steps(t, "b", 2), OwnerB());
    s.StopAll(OwnerA());
    // Checked before any frame has run: suspended routines are freed inside StopAll, and the
    // parent's frame takes the child's with it.
    EXPECT_TRUE(parentFreed);
    EXPECT_TRUE(childFreed);
    EXPECT_FALSE(a1.IsRunning());
    EXPECT_FALSE(a2.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    EXPECT_EQ(s.CountOwnedBy(OwnerA()), 0u);
    for (int i = 0; i < 3; ++i) Frame(s, Loop::FullFrame);
    EXPECT_EQ(t, (Trace{"a0", "b0", "b1", "b2"}));
    s.StopAll(OwnerA());  // nothing left: harmless
}

TEST(RoutineScheduler, ARoutineThatStopsItselfOrItsOwnerRunsOnToItsNextWaitAndEndsThere) {
    RoutineScheduler s;
    Trace t;
    RoutineHandle self;
    auto stopsSelf = [](RoutineScheduler& sch, RoutineHandle& me, Trace& tr) -> Routine {
        co_await WaitNextFrame{};
        // Stopping a running routine does not cut it off in mid-body: it goes on to its next
        // co_await and is not resumed from there.
        sch.Stop(me);
        tr.push_back("after stop");
        co_await WaitNextFrame{};
        tr.push_back("never");
    };
    auto stopsOwner = [](RoutineScheduler& sch, Trace& tr) -> Routine {
        co_await WaitNextFrame{};
        sch.StopAll(OwnerB());  // as when a routine deactivates its own object
        tr.push_back("after owner stop");
        EXPECT_EQ(sch.CountOwnedBy(OwnerB()), 0u);
        co_await WaitNextFrame{};
        tr.push_back("never");
    };
    // The handle is passed by reference because it gets its value only when Start returns; the
    // routine first reads it after its wait, by which time it is set.
    self = s.Start(stopsSelf(s, self, t), OwnerA());
    s.Start(stopsOwner(s, t), OwnerB());
    // Started after stopsOwner, so it is stopped in the second pass before its turn, and b1 is
    // never written.
    s.Start(Steps(t, "b", 3), OwnerB());
    for (int i = 0; i < 4; ++i) Frame(s, Loop::FullFrame);
    EXPECT_EQ(t, (Trace{"b0", "after stop", "after owner stop"}));
    EXPECT_EQ(s.Count(), 0u);
}

TEST(RoutineScheduler, APredicateThatStopsItsOwnRoutineEndsItSafely) {
    RoutineScheduler s;
    bool freed = false;
    int polls = 0;
    auto r = [](RoutineScheduler& sch, bool& f, int& p) -> Routine {
        FrameFreed guard{&f};
        co_await WaitUntil{[&sch, &p] {
            // The count is 1 when awaited and 2 in the second frame's pass, since the starting
            // frame does not poll. Returning false afterwards must not leave the routine waiting,
            // so there is no third poll in the remaining frames.
            if (++p == 2) sch.StopAll(OwnerA());  // from inside the routine's own predicate
            return false;
        }};
    };
    RoutineHandle h = s.Start(r(s, freed, polls), OwnerA());
    for (int i = 0; i < 4; ++i) Frame(s, Loop::FullFrame);
    EXPECT_EQ(polls, 2);
    EXPECT_TRUE(freed);
    EXPECT_FALSE(h.IsRunning());
}

TEST(RoutineScheduler, HandlesReportGoneAndStopThroughTheSchedulerThatRunsThem) {
    // Held by pointer so that the test can destroy the scheduler while h2 still refers to it; the
    // handle must then report not running.
    auto s = std::make_unique<RoutineScheduler>();
    Trace t;
    RoutineHandle h1 = s->Start(Steps(t, "a", 3), OwnerA());
    RoutineHandle h2 = s->Start(Steps(t, "b", 3), OwnerA());
    EXPECT_NE(h1.Id(), h2.Id());
    EXPECT_FALSE(RoutineScheduler::Instance().IsRunning(h1.Id()));
    h1.Stop();
    EXPECT_FALSE(h1.IsRunning());
    EXPECT_TRUE(h2.IsRunning());
    h1.Stop();  // twice: harmless
    RoutineHandle none;
    EXPECT_FALSE(none.IsRunning());
    none.Stop();
    s.reset();  // a scheduler that goes away ends its routines
    EXPECT_FALSE(h2.IsRunning());
}

TEST(RoutineScheduler, StopEverythingAndUnstartedRoutinesFreeTheirFrames) {
    bool freed1 = false, freed2 = false, ran = false;
    auto r = [](bool& f, bool* started) -> Routine {
        FrameFreed guard{&f};
        if (started) *started = true;
        for (;;) co_await WaitSeconds{10.0f};
    };
    {
        // Only creates the routine; the block ends without a Start, so ran stays false.
        Routine never = r(freed1, &ran);
        EXPECT_TRUE(never.Valid());
    }
    EXPECT_FALSE(ran);  // a routine runs only when started
    RoutineScheduler s;
    s.Start(r(freed2, nullptr), OwnerA());
    s.StopEverything();
    // Freed within the call, with no frame run in between.
    EXPECT_TRUE(freed2);
    EXPECT_EQ(s.Count(), 0u);
}
