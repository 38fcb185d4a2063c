// Chunks, the player and the chainer over code-built tweens, advanced with a fixed dt.
#include "TweenTestSupport.h"

#include "tween/CTweenChainer.h"
#include "tween/CTweenMove.h"

#include <memory>

namespace TweenTests {
namespace {

using namespace Tamsel::Tween;
using Platform::Vec2;

class Chainer : public TweenSceneTest {
protected:
    // A move of `go` by (dx, 0) over `duration`, with the given id.
    std::unique_ptr<CTweenMove> MoveBy(const std::string& id, Platform::SceneObject& go, float dx, float duration) {
        // Even with a delay of 0, the first update only leaves the delay and moves nothing. A 0.2
        // s move of 100 stepped by 0.1 s therefore stands at 0, 50 and 100 on its first three
        // updates, and the fourth one ends it.
        return std::make_unique<CTweenMove>(id, TargetType::ElementRect, go,
                                            std::vector<MoveData>{MoveData({dx, 0}, duration, TweenType::By, Easing::Linear, 0)});
    }
    static float X(Platform::SceneObject& go) { return go.Rect().AnchoredPosition().x; }
};

TEST_F(Chainer, PlayingAnIdThatIsStillPlayingIsRefusedAndItsCallbackNeverRuns) {
    auto* go = MakeObject("Prompt");
    auto show = MoveBy("tw_show", *go, 100, 0.2f);
    CTweenChainer chainer;
    chainer.Add(*show);
    int first = 0, second = 0, third = 0;
    ASSERT_TRUE(chainer.PlayExistingTween({"tw_show"}, [&] { ++first; }));
    chainer.Update(0.1f);
    // The refused call must drop its callback instead of joining the running chunk, which is why
    // `second` is still 0 after the chunk has ended.
    EXPECT_FALSE(chainer.PlayExistingTween({"tw_show"}, [&] { ++second; }));
    while (chainer.Update(0.1f)) {
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FLOAT_EQ(X(*go), 100);
    EXPECT_FALSE(chainer.IsPlaying());
    // Ids match ignoring case; once it has ended it plays again, from where it is now.
    ASSERT_TRUE(chainer.PlayExistingTween({"TW_Show"}, [&] { ++third; }));
    while (chainer.Update(0.1f)) {
    }
    // The By move takes its start anew on each play, so the second run goes from 100 to 100 + 100
    // = 200.
    EXPECT_EQ(third, 1);
    EXPECT_FLOAT_EQ(X(*go), 200);
}

TEST_F(Chainer, UnknownAndEmptyIdListsCreateNothing) {
    auto* go = MakeObject("Lonely");
    auto show = MoveBy("tw_show", *go, 10, 0.1f);
    CTweenChainer chainer;
    chainer.Add(*show);
    int calls = 0;
    // An empty list and an unknown id both return false and queue no chunk, so neither callback
    // can run on the update that follows.
    EXPECT_FALSE(chainer.PlayExistingTween({}, [&] { ++calls; }));
    EXPECT_FALSE(chainer.PlayExistingTween({"tw_hide"}, [&] { ++calls; }));
    EXPECT_FALSE(chainer.PlayExistingTween({"TW_HIDE"}, [&] { ++calls; }));
    EXPECT_FALSE(chainer.IsPlaying());
    chainer.Update(0.1f);
    EXPECT_EQ(calls, 0);
    // Two calls asked for this id, in different case, and one line was logged: the report is made
    // once per id, ignoring case.
    EXPECT_EQ(m_log.Count("no registered tween has the id \"tw_hide\""), 1);   // said once
    EXPECT_FALSE(chainer.PlayExistingTween({"tw_show_longer"}, nullptr));         // same letters are not enough
}

// The chunks of a StepByStep chainer run one after the other, although both moves are started when
// they are queued. B therefore keeps the start of 0 it took before A moved the object, and pulls
// it back from 100 when its turn comes.
TEST_F(Chainer, StepByStepLaterChunksCaptureStartsWhenAddedAndWaitTheirTurn) {
    auto* go = MakeObject("Stepper");
    auto a = MoveBy("a", *go, 100, 0.5f);
    auto b = MoveBy("b", *go, 50, 0.5f);   // starts at 0, captured when added
    CTweenChainer chainer(TweenerType::StepByStep);
    chainer.Add(*a).Add(*b);
    std::vector<std::string> order;
    chainer.PlayExistingTween({"a"}, [&] { order.push_back("A done"); });
    chainer.PlayExistingTween({"b"}, [&] { order.push_back("B done"); });
    ASSERT_EQ(chainer.Player().Count(), 2u);
    std::vector<float> xs;
    bool bStarted = false;
    // The update that ends B returns false and skips the loop body, so eleven updates leave ten
    // positions in `xs`.
    while (chainer.Update(0.125f)) {
        xs.push_back(X(*go));
        if (!order.empty() && !bStarted) {
            bStarted = true;
            // B's first update ran in the same call in which A finished: back at B's start.
            EXPECT_EQ(X(*go), 0.0f);
            EXPECT_EQ(chainer.Player().Count(), 1u);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"A done", "B done"}));
    // A: delay leave, 25, 50, 75, 100 (then done); B from 0: 12.5 ... 50.
    const std::vector<float> expected = {0, 25, 50, 75, 100, 0, 12.5f, 25, 37.5f, 50};
    // Exact comparison works because steps of 0.125 s in 0.5 s are quarters, which floats hold
    // without rounding: 100 * 0.25 = 25 and 50 * 0.25 = 12.5.
    EXPECT_EQ(xs, expected);
    EXPECT_FLOAT_EQ(X(*go), 50);
}

TEST_F(Chainer, SimultaneousChunksAdvanceTogether) {
    auto* left = MakeObject("Left");
    auto* right = MakeObject("Right");
    auto a = MoveBy("a", *left, 10, 0.25f);
    auto b = MoveBy("b", *right, 10, 0.5f);
    CTweenChainer chainer;
    chainer.Add(*a).Add(*b);
    int aDone = 0, bDone = 0;
    chainer.PlayExistingTween({"a"}, [&] { ++aDone; });
    chainer.PlayExistingTween({"b"}, [&] { ++bDone; });
    chainer.Update(0.125f);
    chainer.Update(0.125f);
    // The first update left both delays and the second counted 0.125 s: half of Left's 0.25 s
    // gives 5, a quarter of Right's 0.5 s gives 2.5.
    EXPECT_FLOAT_EQ(X(*left), 5);
    EXPECT_FLOAT_EQ(X(*right), 2.5f);
    while (chainer.Update(0.125f)) {
    }
    EXPECT_EQ(aDone, 1);
    EXPECT_EQ(bDone, 1);
}

// B waits behind A and has had no update when FastForward comes, yet it must land on its end value
// too. Both kinds of callback stay silent: the one set on the tween and the ones given with the
// plays.
TEST_F(Chainer, FastForwardPutsEveryQueuedTweenAtItsEndWithoutCallbacks) {
    auto* go = MakeObject("Fast");
    auto* other = MakeObject("Other");
    auto a = MoveBy("a", *go, 100, 1.0f);
    auto b = MoveBy("b", *other, -40, 1.0f);
    int callbacks = 0;
    a->SetCompleteCallback([&] { ++callbacks; });
    CTweenChainer chainer(TweenerType::StepByStep);
    chainer.Add(*a).Add(*b);
    chainer.PlayExistingTween({"a"}, [&] { ++callbacks; });
    chainer.PlayExistingTween({"b"}, [&] { ++callbacks; });
    chainer.Update(0.1f);
    chainer.Update(0.1f);
    chainer.FastForward();
    EXPECT_FALSE(chainer.IsPlaying());
    EXPECT_FLOAT_EQ(X(*go), 100);
    EXPECT_FLOAT_EQ(X(*other), -40);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(a->IsPlaying());
}

// Stopping a tween and ending its chunk are separate steps. StopTween takes the tween out at once,
// but the chunk stays queued, so the chainer still counts as playing. The next update finds the
// chunk empty, runs its callback and returns false.
TEST_F(Chainer, StopTweenEmptiesTheChunkWhichFinishesOnTheNextUpdate) {
    auto* go = MakeObject("Stopper");
    auto show = MoveBy("tw_show", *go, 100, 1.0f);
    CTweenChainer chainer;
    chainer.Add(*show);
    int calls = 0;
    chainer.PlayExistingTween({"tw_show"}, [&] { ++calls; });
    chainer.Update(0.1f);
    chainer.Update(0.1f);
    chainer.StopTween("TW_SHOW");
    EXPECT_FALSE(show->IsPlaying());
    EXPECT_TRUE(chainer.IsPlaying());
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(chainer.Update(0.1f));
    EXPECT_EQ(calls, 1);
    // Of the two updates before the stop, one left the delay and one counted 0.1 s of 1 s: 100 *
    // 0.1 = 10.
    EXPECT_FLOAT_EQ(X(*go), 10);   // stopped where it was
}

TEST_F(Chainer, ATweenInTwoChunksIsAdvancedOncePerChunk) {
    auto* go = MakeObject("Twice");
    auto move = MoveBy("m", *go, 100, 1.0f);
    CTweenChainer chainer;
    chainer.PlayOnly({move.get()}, nullptr);
    chainer.PlayOnly({move.get()}, nullptr);   // restarts it: both chunks share it
    int updates = 0;
    while (chainer.Update(0.125f)) ++updates;
    // Two steps of 0.125 s per update: leaving the delay and 1 s take nine steps (five
    // updates) instead of nine updates.
    EXPECT_EQ(updates, 5);
    EXPECT_FLOAT_EQ(X(*go), 100);
}

TEST_F(Chainer, AFinishedMemberKeepsBeingUpdatedUntilTheChunkEnds) {
    auto* go = MakeObject("Early");
    auto quick = MoveBy("quick", *go, 1, 0.1f);
    auto slow = MoveBy("slow", *MakeObject("Late"), 1, 0.5f);
    int quickCalls = 0, chunkCalls = 0;
    quick->SetCompleteCallback([&] { ++quickCalls; });
    CTweenChainer chainer;
    chainer.PlayOnly({quick.get(), slow.get(), quick.get()}, [&] { ++chunkCalls; });   // duplicate dropped
    int updates = 0;
    while (chainer.Update(0.1f)) ++updates;
    EXPECT_EQ(chunkCalls, 1);
    // quick ends on the 3rd update and is updated (finished) on every later one.
    EXPECT_EQ(quickCalls, updates + 1 - 2);
}

TEST_F(Chainer, QueriesAndPlayAll) {
    auto* go = MakeObject("Many");
    auto a1 = MoveBy("tw_a", *go, 1, 0.5f);
    auto a2 = MoveBy("TW_A", *MakeObject("Second"), 1, 0.5f);
    auto b = MoveBy("tw_b", *MakeObject("Third"), 1, 0.5f);
    CTweenChainer chainer;
    chainer.Add(std::vector<ITween*>{a1.get(), a2.get(), b.get(), a1.get()});
    // The same tween given twice is registered once, while two different tweens may share an id. A
    // lookup of one tween by such an id gives the one added first.
    EXPECT_EQ(chainer.RegisteredCount(), 3u);
    EXPECT_EQ(chainer.GetExistingTween("tw_a"), a1.get());
    EXPECT_EQ(chainer.GetExistingTweens("tw_a").size(), 2u);
    EXPECT_EQ(chainer.GetExistingTween("tw_c"), nullptr);
    EXPECT_FALSE(chainer.IsTweenPlaying("tw_b"));
    chainer.PlayExistingTween({"tw_b"}, nullptr);
    EXPECT_TRUE(chainer.IsTweenPlaying("TW_B"));
    // One playing id in the list is enough for true: tw_b plays and tw_a does not. The list with
    // tw_a alone gives false.
    EXPECT_TRUE(chainer.IsTweensPlaying({"tw_a", "tw_b"}));
    EXPECT_FALSE(chainer.IsTweensPlaying({"tw_a"}));
    chainer.PlayExistingAll(nullptr);   // b again, although it plays
    // PlayExistingAll does not refuse a tween that is playing, as PlayExistingTween does, so its
    // chunk is queued beside the one tw_b is already in.
    EXPECT_EQ(chainer.Player().Count(), 2u);
    EXPECT_TRUE(a1->IsPlaying() && a2->IsPlaying());
    chainer.Clear();                    // the queue only: the tweens go on
    EXPECT_FALSE(chainer.IsPlaying());
    EXPECT_TRUE(b->IsPlaying());
    EXPECT_EQ(chainer.RegisteredCount(), 3u);
}

TEST_F(Chainer, CallbacksMayQueueMoreOrDropTheChainer) {
    auto* go = MakeObject("Owner");
    auto first = MoveBy("first", *go, 10, 0.1f);
    auto second = MoveBy("second", *go, 10, 0.1f);
    auto chainer = std::make_unique<CTweenChainer>();
    chainer->Add(*first).Add(*second);
    int secondDone = 0;
    // The follow-up is reached in the same update that finished the first chunk.
    chainer->PlayExistingTween({"first"}, [&] {
        chainer->PlayExistingTween({"second"}, [&] {
            ++secondDone;
            // This destroys the chainer while its Update is still on the stack, so Update must not
            // touch its members once the callback returns. The loop tests the pointer before each
            // call for the same reason.
            chainer.reset();   // the owner drops its chainer from inside its update
        });
    });
    int updates = 0;
    while (chainer && chainer->Update(0.1f)) ++updates;
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(chainer, nullptr);
    // `second` is started only when `first` has ended, so it moves from 10 to 20.
    EXPECT_FLOAT_EQ(X(*go), 20);

    // A tween's own callback may destroy the tween and its chainer too.
    auto lone = MoveBy("lone", *go, 5, 0.1f);
    auto other = std::make_unique<CTweenChainer>();
    // The tween is freed by the callback it is running, and the chainer with it, so the calls
    // still on the stack have to return without using either object.
    lone->SetCompleteCallback([&] {
        lone.reset();
        other.reset();
    });
    other->PlayOnly({lone.get()}, nullptr);
    while (other && other->Update(0.1f)) {
    }
    EXPECT_EQ(lone, nullptr);
    EXPECT_EQ(other, nullptr);
}

// The chainer refers to its tweens without owning them, so one may vanish while its chunk plays.
// The chunk has to go on with the tween that is left and still call back once, and the destroyed
// one also drops out of the registered list.
TEST_F(Chainer, ADestroyedCodeTweenIsSkipped) {
    auto* go = MakeObject("Gone");
    auto keep = MoveBy("tw", *go, 10, 0.2f);
    auto drop = MoveBy("tw", *MakeObject("Gone2"), 10, 0.2f);
    CTweenChainer chainer;
    chainer.Add(*keep).Add(*drop);
    int done = 0;
    ASSERT_TRUE(chainer.PlayExistingTween({"tw"}, [&] { ++done; }));
    chainer.Update(0.1f);
    drop.reset();
    while (chainer.Update(0.1f)) {
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(chainer.GetExistingTweens("tw").size(), 1u);
    EXPECT_FLOAT_EQ(X(*go), 10);
}

}  // namespace
}  // namespace TweenTests
