// The saved key/value record and the matching rules of receiver records, as pure values.
#include "pretend/BaseReceiverEv.h"
#include "pretend/SaveObjectData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Tamsel::Pretend;
using Tamsel::ComparisonType;
using ::testing::ElementsAre;

// The steps share one record, so each expectation depends on the calls before it. InsertPair looks
// for the first pair whose key matches and replaces its value, and appends only when there is
// none.
TEST(SaveObjectData, InsertOverwritesTheFirstPairOfTheKeyIgnoringCase) {
    SaveObjectData d("Cat");
    d.InsertPair(KVData("x", 5));
    d.InsertPair(KVData("X", "7"));
    ASSERT_EQ(d.Count(), 1u);
    // The stored key keeps the spelling of the first insert. Only the value changes, from the
    // number 5 to the text "7".
    EXPECT_EQ(d.kv[0].k, "x");
    EXPECT_EQ(d.kv[0].v, "7");
    d.AddPair(KVData("x", "9"));   // AddPair appends even when present
    EXPECT_EQ(d.Count(), 2u);
    // The record now holds "x"="7" and "x"="9". Removing "X" ignores case and takes the first of
    // them only, so "9" is the one left.
    d.RemovePair("X");
    ASSERT_EQ(d.Count(), 1u);
    EXPECT_EQ(d.kv[0].v, "9");
}

TEST(SaveObjectData, TryGetIntReadsOnlyWholeDecimalIntegers) {
    struct Case {
        const char* value;
        bool ok;
        std::int32_t result;
    };
    // Blanks around the number and a leading sign are accepted, but text left over after the
    // digits is not, as in "1.5" and "7x". 2147483647 is the largest 32-bit value, and one more
    // must fail instead of wrapping round.
    const Case cases[] = {{"12", true, 12},        {" -3 ", true, -3},    {"+4", true, 4},
                          {"abc", false, 0},       {"", false, 0},        {"1.5", false, 0},
                          {"2147483647", true, 2147483647}, {"2147483648", false, 0}, {"7x", false, 0}};
    for (const Case& c : cases) {
        SaveObjectData d("o");
        d.InsertPair(KVData("n", std::string(c.value)));
        // 99 is no row's result, so reading 0 after a failed row proves that TryGetInt wrote to
        // the output and did not leave it alone.
        std::int32_t v = 99;
        EXPECT_EQ(d.TryGetInt("n", v), c.ok) << c.value;
        EXPECT_EQ(v, c.result) << c.value;
    }
    SaveObjectData empty("o");
    // Both failures return false, but the output tells them apart: a missing key gives -1, a value
    // that is no integer gives 0.
    std::int32_t v = 99;
    EXPECT_FALSE(empty.TryGetInt("missing", v));
    EXPECT_EQ(v, -1);
    // A failed text lookup also overwrites the caller's old value.
    std::string s = "old";
    EXPECT_FALSE(empty.TryGetString("missing", s));
    EXPECT_EQ(s, "");
}

TEST(SaveObjectData, PairsWithValueFormASet) {
    SaveObjectData d("pool");
    d.AddPairWithValue("pool_release0", "a");
    d.AddPairWithValue("pool_release0", "b");
    d.AddPairWithValue("POOL_RELEASE0", "A");   // equal pair under the Match rule: not added
    // Three adds leave two pairs, in the order they were added. The third equals the first once
    // case is ignored in both key and value.
    EXPECT_THAT(d.GetStrings("pool_release0"), ElementsAre("a", "b"));
    // The lookup needs key and value to agree, so it gets past the first pair of the same key and
    // reaches "b".
    ASSERT_NE(d.TryGetPairWithValue("pool_release0", "b"), nullptr);
    EXPECT_TRUE(d.RemovePairWithValue("pool_release0", "a"));
    // The pair went with the call before, so a second removal reports false and leaves "b" under
    // the same key.
    EXPECT_FALSE(d.RemovePairWithValue("pool_release0", "a"));
    EXPECT_THAT(d.GetStrings("pool_release0"), ElementsAre("b"));
}

TEST(BaseReceiverEv, EventIdPatternsUnderEveryComparison) {
    struct Case {
        ComparisonType type;
        const char* pattern;
        const char* id;
        bool matches;
    };
    // Match ignores case, while StartsWith and Contain respect it: "tap" fails on "Tap2". NotEqual
    // is the reverse of Match, so "tap" against "TAP" is false. The cast value 9 must match
    // nothing, even for equal text.
    const Case cases[] = {
        {ComparisonType::Match, "tap", "tap", true},        {ComparisonType::Match, "tap", "TAP", true},
        {ComparisonType::Match, "tap", "tap2", false},      {ComparisonType::Match, "", "", true},
        {ComparisonType::Match, "", "x", false},            {ComparisonType::StartsWith, "tap", "tap2", true},
        {ComparisonType::StartsWith, "tap", "Tap2", false}, {ComparisonType::Contain, "ap", "tap2", true},
        {ComparisonType::Contain, "AP", "tap2", false},     {ComparisonType::EndsWith, "p2", "tap2", true},
        {ComparisonType::EndsWith, "tap", "tap2", false},   {ComparisonType::NotEqual, "tap", "TAP", false},
        {ComparisonType::NotEqual, "tap", "tip", true},     {ComparisonType::Contain, "", "any", true},
        {ComparisonType::StartsWith, "", "any", true},      {ComparisonType::EndsWith, "", "any", true},
        {static_cast<ComparisonType>(9), "tap", "tap", false},
    };
    for (const Case& c : cases) {
        // Each row gets a new receiver in the same scope as the event, so the event ID comparison
        // alone decides the result.
        BaseReceiverEv r;
        r.m_type = EventScope::Internal;
        r.m_eventId = c.pattern;
        r.m_compareEvType = c.type;
        EXPECT_EQ(r.Matches(BaseSenderEv("whoever", c.id), EventScope::Internal, false), c.matches)
            << static_cast<int>(c.type) << " '" << c.pattern << "' vs '" << c.id << "'";
    }
}

TEST(BaseReceiverEv, ScopeAndSenderId) {
    BaseReceiverEv global;
    global.m_type = EventScope::Global;
    global.m_eventId = "go";
    global.m_senderId = "btn";
    global.m_compareSenderType = ComparisonType::StartsWith;
    EXPECT_TRUE(global.Matches(BaseSenderEv("btn_red", "go"), EventScope::Global, false));
    // "red_btn" contains "btn" but does not start with it.
    EXPECT_FALSE(global.Matches(BaseSenderEv("red_btn", "go"), EventScope::Global, false));
    EXPECT_FALSE(global.Matches(BaseSenderEv("btn_red", "go"), EventScope::Sibling, false));
    EXPECT_FALSE(global.Matches(BaseSenderEv("btn_red", "go"), EventScope::Internal, false));
    // This passes although the scope differs and the sender "other" does not start with "btn", so
    // with ignoreScope an internal event is not held to the sender pattern.
    EXPECT_TRUE(global.Matches(BaseSenderEv("other", "go"), EventScope::Internal, true));   // ignoreScope

    // The scope is left at its default here. The sender ID "never" differs from "anything" and the
    // event still matches, because the sender is not compared for internal events.
    BaseReceiverEv internal;
    internal.m_eventId = "go";
    internal.m_senderId = "never";
    EXPECT_TRUE(internal.Matches(BaseSenderEv("anything", "go"), EventScope::Internal, false));
}

TEST(BaseSenderEv, SendableAndTextForm) {
    EXPECT_FALSE(BaseSenderEv().IsSendable());
    EXPECT_TRUE(BaseSenderEv("e").IsSendable());
    EXPECT_TRUE(BaseSenderEv("s", "").IsSendable());
    // The two-argument constructor takes the sender first and the event second, while the text
    // form names the event first.
    EXPECT_EQ(BaseSenderEv("s", "e").ToString(), "Event ID = e, Sender ID = s");
}
