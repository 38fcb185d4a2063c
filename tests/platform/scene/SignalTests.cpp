// The one listener list: tokens, owned entries, changes made while it is being called, per-call
// boundaries, and a signal or a token that goes away first.
#include "platform/scene/Signal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Platform::Signal;
using Platform::Subscription;
using ::testing::ElementsAre;

TEST(Signal, TokensKeepTheirListenersAndOwnedEntriesStayUntilRemoved) {
    Signal<int> signal;
    std::vector<std::string> calls;
    Subscription a = signal.Connect([&](int v) { calls.push_back("a" + std::to_string(v)); });
    const auto owned = signal.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    EXPECT_FALSE(signal.Connect(nullptr).Active());   // an empty callback is not a listener
    EXPECT_EQ(signal.Count(), 2);
    signal.Emit(1);
    a.Reset();
    signal.Emit(2);
    EXPECT_TRUE(signal.Has(owned));
    {
        Subscription later = signal.Token(owned);   // an owned entry turned into a token
    }
    EXPECT_FALSE(signal.Has(owned));
    signal.Emit(3);
    EXPECT_THAT(calls, ElementsAre("a1", "b1", "b2"));
    EXPECT_TRUE(signal.Empty());
}

TEST(Signal, ListenersThatChangeTheListDuringAnEmit) {
    Signal<> signal;
    std::vector<std::string> calls;
    Subscription second, added;
    Subscription first = signal.Connect([&] {
        calls.push_back("first");
        second.Reset();                                                   // not called in this round
        added = signal.Connect([&] { calls.push_back("added"); });        // from the next round on
    });
    second = signal.Connect([&] { calls.push_back("second"); });
    Subscription self;
    self = signal.Connect([&] {
        calls.push_back("self");
        self.Reset();   // removes itself while it runs
    });
    signal.Emit();
    EXPECT_THAT(calls, ElementsAre("first", "self"));
    calls.clear();
    first.Reset();
    signal.Emit();
    EXPECT_THAT(calls, ElementsAre("added"));
}

TEST(Signal, BoundariesCatchPerListenerAndAThrowWithoutOneLeavesTheSignalUsable) {
    Signal<> signal;
    int after = 0;
    Subscription bad = signal.Connect([] { throw std::runtime_error("listener failed"); });
    Subscription good = signal.Connect([&] { ++after; });
    int caught = 0;
    signal.EmitThrough(
        [&](const auto& call) {
            try {
                call();
            } catch (const std::exception&) {
                ++caught;
            }
        });
    EXPECT_EQ(caught, 1);
    EXPECT_EQ(after, 1);
    EXPECT_THROW(signal.Emit(), std::runtime_error);
    EXPECT_EQ(after, 1);
    bad.Reset();
    signal.Emit();
    EXPECT_EQ(after, 2);
}

TEST(Signal, ASignalDestroyedByItsListenerOrBeforeItsTokensIsHarmless) {
    auto signal = std::make_unique<Signal<>>();
    int calls = 0;
    Subscription token = signal->Connect([&] {
        ++calls;
        signal.reset();   // the owner goes away in the middle of the emit
    });
    Subscription other = signal->Connect([&] { ++calls; });
    signal->Emit();
    EXPECT_EQ(calls, 1);   // a destroyed signal calls nobody more, also in that emit
    EXPECT_EQ(signal, nullptr);
    token.Reset();         // nothing left to remove from
    other.Reset();
}

}  // namespace
