// The multicast lists behind the gesture listeners: order, replacement, and changes made by a
// listener while the list is being called.
#include "ui/ListenerList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Tamsel::UI::ListenerList;
using ::testing::ElementsAre;

TEST(ListenerList, CallsInOrderAndSetReplacesEverything) {
    ListenerList<int> list;
    std::vector<std::string> calls;
    list.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    list += [&](int v) { calls.push_back("b" + std::to_string(v)); };
    EXPECT_EQ(list.Add(nullptr), 0u);   // an empty callback is not a listener
    EXPECT_EQ(list.Count(), 2);
    list.Invoke(1);
    list.Set([&](int v) { calls.push_back("c" + std::to_string(v)); });
    list.Invoke(2);
    EXPECT_THAT(calls, ElementsAre("a1", "b1", "c2"));
    list.Set(nullptr);
    EXPECT_TRUE(list.Empty());
}

TEST(ListenerList, ChangesDuringACallTakeEffectAfterIt) {
    ListenerList<> list;
    std::vector<std::string> calls;
    ListenerList<>::Id second = 0;
    list.Add([&] {
        calls.push_back("first");
        list.Remove(second);                                  // not called in this round
        list.Add([&] { calls.push_back("added"); });          // called from the next round on
    });
    second = list.Add([&] { calls.push_back("second"); });
    list.Invoke();
    EXPECT_THAT(calls, ElementsAre("first"));
    calls.clear();
    list.Invoke();
    EXPECT_THAT(calls, ElementsAre("first", "added"));
}

TEST(ListenerList, ClearInsideACallStopsTheRestAndAThrowLeavesTheListUsable) {
    ListenerList<> list;
    int later = 0;
    list.Add([&] { list.Clear(); });
    list.Add([&] { ++later; });
    list.Invoke();
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(list.Empty());

    list.Add([] { throw std::runtime_error("listener failed"); });
    EXPECT_THROW(list.Invoke(), std::runtime_error);
    // Outside of any call again: an addition is immediate.
    list.Set([&] { ++later; });
    list.Invoke();
    EXPECT_EQ(later, 1);
}

}  // namespace
