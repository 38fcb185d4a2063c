/*
 * Checks how CMessenger hands typed messages to registered observers: a message reaches those that
 * implement IObserver for its type, in order of registration. The observers record what they
 * receive, so each test compares the recorded values with the messages sent. Most sends carry
 * different numbers, which shows exactly which broadcast was heard and which was missed.
 */
#include "core/CMessenger.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Tamsel::Generic;

namespace {
struct Score {
    int points = 0;
};
struct Named {
    std::string name;
};
struct Unheard {};

class ScoreAndNameObserver : public IObserver<Score>, public IObserver<Named> {
public:
    void ReceiveMessage(Score s) override {
        scores.push_back(s.points);
        s.points = -1;   // a value record: the sender's copy is unaffected
    }
    void ReceiveMessage(Named n) override { names.push_back(n.name); }
    std::vector<int> scores;
    std::vector<std::string> names;
};

class ScoreObserver : public IObserver<Score> {
public:
    // Records before running the hook, so a message counts as received even when the hook throws.
    void ReceiveMessage(Score s) override {
        scores.push_back(s.points);
        if (onReceive) onReceive();
    }
    std::vector<int> scores;
    // Lets a test act in the middle of a broadcast, for example change the registrations or throw.
    std::function<void()> onReceive;
};
TEST(CMessenger, ASubscriptionTokenKeepsTheObserverWhileItLives) {
    CMessenger messenger;
    ScoreObserver o;
    {
        // Declared inside the block, so the registration ends with the block while messenger and
        // observer live on.
        Platform::Subscription token = messenger.Subscribe(&o);
        EXPECT_TRUE(token.Active());
        EXPECT_TRUE(messenger.Contains(&o));
        messenger.BroadcastMessage(Score{3});
        // A null observer yields a token that holds nothing.
        EXPECT_FALSE(messenger.Subscribe(nullptr).Active());
    }
    EXPECT_FALSE(messenger.Contains(&o));
    EXPECT_EQ(messenger.Count(), 0);
    messenger.BroadcastMessage(Score{4});
    messenger.AddObserver(&o);   // a new registration after the token is gone
    messenger.BroadcastMessage(Score{5});
    // 4 was sent while nobody was registered, and it is not delivered later.
    EXPECT_EQ(o.scores, (std::vector<int>{3, 5}));
}

}  // namespace

TEST(CMessenger, OneRegistrationCoversEveryMessageType) {
    CMessenger messenger;
    ScoreAndNameObserver both;
    ScoreObserver scoreOnly;
    messenger.AddObserver(&both);
    messenger.AddObserver(&scoreOnly);
    messenger.BroadcastMessage(Score{3});
    messenger.BroadcastMessage(Named{"moon"});
    messenger.BroadcastMessage(Unheard{});   // no observer implements it: no call, no error
    EXPECT_EQ(both.scores, (std::vector<int>{3}));
    EXPECT_EQ(both.names, (std::vector<std::string>{"moon"}));
    // The Named message passed this observer by, as it implements the Score interface alone.
    EXPECT_EQ(scoreOnly.scores, (std::vector<int>{3}));
}

TEST(CMessenger, DuplicateRegistrationIsHeldOnceAndOneRemoveRemovesIt) {
    CMessenger messenger;
    ScoreObserver o;
    messenger.AddObserver(&o);
    messenger.AddObserver(&o);
    EXPECT_EQ(messenger.Count(), 1);
    messenger.BroadcastMessage(Score{1});
    EXPECT_EQ(o.scores.size(), 1u);
    EXPECT_TRUE(messenger.RemoveObserver(&o));
    // The return value tells whether something was removed, and the second call finds nothing.
    EXPECT_FALSE(messenger.RemoveObserver(&o));
    messenger.BroadcastMessage(Score{2});
    EXPECT_EQ(o.scores.size(), 1u);

    messenger.AddObserver(&o);
    messenger.AddObserver(nullptr);
    // The null was ignored; the one entry is the observer added just before.
    EXPECT_EQ(messenger.Count(), 1);
    messenger.Clear();
    EXPECT_EQ(messenger.Count(), 0);
    messenger.BroadcastMessage(Score{3});
    EXPECT_EQ(o.scores.size(), 1u);
}

TEST(CMessenger, ChangesDuringABroadcastAreSafe) {
    CMessenger messenger;
    ScoreObserver first, second, late;
    messenger.AddObserver(&first);
    messenger.AddObserver(&second);
    // The first observer removes the second and adds a new one while the broadcast runs.
    first.onReceive = [&] {
        // Both changes hit the list that the running broadcast is working through.
        messenger.RemoveObserver(&second);
        messenger.AddObserver(&late);
    };
    messenger.BroadcastMessage(Score{1});
    EXPECT_EQ(first.scores.size(), 1u);
    EXPECT_TRUE(second.scores.empty());   // removed before its turn: not called
    EXPECT_TRUE(late.scores.empty());     // added meanwhile: waits for the next broadcast
    first.onReceive = nullptr;
    messenger.BroadcastMessage(Score{2});
    EXPECT_EQ(late.scores, (std::vector<int>{2}));
    EXPECT_TRUE(second.scores.empty());
    // The first and the late observer remain.
    EXPECT_EQ(messenger.Count(), 2);
}

TEST(CMessenger, AnErrorInAnObserverEndsTheBroadcastAndReachesTheCaller) {
    CMessenger messenger;
    ScoreObserver thrower, after;
    thrower.onReceive = [] { throw std::runtime_error("observer failed"); };
    messenger.AddObserver(&thrower);
    // Registered after the thrower, so its turn would come second.
    messenger.AddObserver(&after);
    // The exception arrives with its own type, not wrapped or swallowed.
    EXPECT_THROW(messenger.BroadcastMessage(Score{1}), std::runtime_error);
    EXPECT_TRUE(after.scores.empty());
    // The messenger is usable afterwards.
    thrower.onReceive = nullptr;
    EXPECT_TRUE(messenger.RemoveObserver(&thrower));
    messenger.BroadcastMessage(Score{2});
    // The second message alone: the broken-off broadcast is not made up for.
    EXPECT_EQ(after.scores, (std::vector<int>{2}));
    EXPECT_EQ(messenger.Count(), 1);
}
