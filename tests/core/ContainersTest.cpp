/*
 * Exercises the small core helpers one class at a time: a component list, a two-queue store, an
 * input sequence, a value swap and drag-to-reorder arranging. Each test is one running story, so
 * an expectation depends on the calls above it and lines can't be reordered freely. The arranging
 * tests also need real scene objects. Their fixture lays three units of different widths in a row
 * and resets the shared scene manager before and after.
 */
#include "core/CArrangeable.h"
#include "core/CComponentable.h"
#include "core/CDoubleQueue.h"
#include "core/CSequence.h"
#include "core/CSwapper.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tamsel;
using namespace Tamsel::Generic;

namespace {
// The virtual destructor makes Part polymorphic, so a Part pointer can be told apart as a Wheel or
// a Door at run time.
struct Part {
    virtual ~Part() = default;
};
struct Wheel : Part {};
struct Door : Part {};
}  // namespace

TEST(CComponentable, DuplicatesRefusedUnlessAllowed) {
    Wheel w1, w2;
    Door d;
    CComponentable<Part> parts;
    EXPECT_TRUE(parts.AddComponent(&w1));
    EXPECT_FALSE(parts.AddComponent(&w1));
    parts.AddComponents({&d, &w2, &d});
    // The list keeps the order of adding. In the batch the second &d is refused, and the entries
    // around it still go in.
    EXPECT_EQ(parts.Components(), (std::vector<Part*>{&w1, &d, &w2}));
    EXPECT_EQ(parts.GetComponent<Door>(), &d);
    // Both wheels match here and the first added wins; once w1 is removed, the same look-up gives
    // w2.
    EXPECT_EQ(parts.GetComponent<Wheel>(), &w1);
    EXPECT_EQ(parts.GetComponents<Wheel>(), (std::vector<Wheel*>{&w1, &w2}));
    EXPECT_TRUE(parts.RemoveComponent(&w1));
    EXPECT_FALSE(parts.RemoveComponent(&w1));
    EXPECT_EQ(parts.GetComponent<Wheel>(), &w2);

    // The constructor flag lifts the duplicate check, so the same pointer takes two places in the
    // list.
    CComponentable<Part> loose(true);
    EXPECT_TRUE(loose.AddComponent(&w1));
    EXPECT_TRUE(loose.AddComponent(&w1));
    EXPECT_EQ(loose.Components().size(), 2u);
    EXPECT_EQ(loose.GetComponents<Wheel>().size(), 1u);   // a set: each once
    EXPECT_TRUE(loose.RemoveComponent(&w1));             // first occurrence only
    EXPECT_EQ(loose.Components().size(), 1u);
    EXPECT_EQ(loose.GetComponent<Door>(), nullptr);
}

TEST(CDoubleQueue, ItemsTravelBetweenTheQueues) {
    CDoubleQueue<int> queue{1, 2};
    EXPECT_EQ(queue.Count(), 2);
    EXPECT_EQ(queue.DequeueFirst(), 1);
    EXPECT_EQ(queue.DequeueFirst(), 2);
    EXPECT_EQ(queue.DequeueFirst(), 0);   // empty value
    // Both items were handed out but not lost: taking from the first queue moves an item to the
    // second, and Count covers both.
    EXPECT_EQ(queue.Count(), 2);
    EXPECT_EQ(queue.DequeueSecond(), 1);
    // At this point the first queue holds 1 and the second holds 2. The new item joins the end of
    // the first, giving 1, 3.
    queue.Enqueue(3);
    EXPECT_EQ(queue.DequeueFirst(), 1);   // 1 went back to the first queue, ahead of 3
    EXPECT_EQ(queue.DequeueFirst(), 3);
    EXPECT_EQ(queue.Count(), 3);

    CDoubleQueue<std::string> words;
    EXPECT_EQ(words.DequeueSecond(), "");
}

TEST(CSequence, WrongInputRestartsFromTheBeginning) {
    CSequence<std::string> seq(std::vector<std::string>{"A", "B", "C"});
    EXPECT_TRUE(seq.IsMatchPeek("A"));
    EXPECT_TRUE(seq.IsMatchPeek("B"));
    // Count is what is still to be matched: A and B are consumed, C is left.
    EXPECT_EQ(seq.Count(), 1);
    EXPECT_FALSE(seq.IsMatchPeek("A"));   // expected C: restart; this A does not count
    EXPECT_EQ(seq.Count(), 3);
    EXPECT_FALSE(seq.IsMatchPeek("B"));   // so B is wrong now
    EXPECT_TRUE(seq.IsMatchPeek("A"));
    EXPECT_TRUE(seq.IsMatchPeek("B"));
    EXPECT_TRUE(seq.IsMatchPeek("C"));
    EXPECT_EQ(seq.Count(), 0);
    EXPECT_FALSE(seq.IsMatchPeek("A"));   // nothing remains
    EXPECT_EQ(seq.Count(), 0);
    // A finished sequence does not restart by itself; this call refills it and returns the full
    // list.
    EXPECT_EQ(seq.ResetSequences(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(seq.DequeueSequence(), "A");
    seq.AddSequence("D");
    EXPECT_EQ(seq.GetInitialSequences().size(), 4u);
    // The new entry goes to the initial list and to what remains: A was just taken, so B, C and D
    // are left.
    EXPECT_EQ(seq.Count(), 3);
    seq.ClearAll();
    // ClearAll empties the remaining items as well as the initial list, and taking from nothing
    // gives an empty string.
    EXPECT_EQ(seq.DequeueSequence(), "");
    EXPECT_TRUE(seq.GetInitialSequences().empty());
}

namespace {
// The smallest swappable unit: the swapper reaches the value through the two interface methods,
// the test reads it directly.
struct Slot : ISwappable<int> {
    int value;
    explicit Slot(int v) : value(v) {}
    int SwapData() const override { return value; }
    void SetSwapData(int v) override { value = v; }
};
}  // namespace

TEST(CSwapper, ExchangesValuesUnlessSameUnit) {
    Slot a(1), b(2);
    CSwapper<int>::SetSwap(a, b);
    EXPECT_EQ(a.value, 2);
    EXPECT_EQ(b.value, 1);
    CSwapper<int>::SetSwap(a, a);
    EXPECT_EQ(a.value, 2);
}

namespace {
// Keeps the arranging state itself, while the position lives in the scene object's rect. The
// object is held by reference and must outlive the unit.
class Unit : public IArrangeable {
public:
    Unit(Platform::SceneObject& object, int index) : m_object(object), m_index(index) {}
    int ArrangeIndex() const override { return m_index; }
    void SetArrangeIndex(int index) override { m_index = index; }
    bool IsArranging() const override { return m_arranging; }
    void SetIsArranging(bool arranging) override { m_arranging = arranging; }
    // Can return a mutable rect from a const method because constness does not reach through the
    // reference member.
    Platform::ElementRect& ArrangeTransform() const override { return m_object.Rect(); }
    float DeltaArrange() const override { return m_delta; }
    void SetDeltaArrange(float delta) override { m_delta = delta; }

private:
    Platform::SceneObject& m_object;
    int m_index;
    bool m_arranging = false;
    float m_delta = 0;
};

class CArrangeableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::SceneManager::Instance().Reset();
        row = Platform::SceneObject::Create("Row");
        const float widths[] = {100, 50, 150};
        float x = 0;
        for (int i = 0; i < 3; ++i) {
            auto* o = Platform::SceneObject::Create("u" + std::to_string(i), row);
            o->Rect().SetSizeDelta({widths[i], 40});
            // The position is the unit's centre, so half the width is added to its left edge:
            // 0+50, 100+25 and 150+75 give x 50, 125 and 225.
            o->Rect().SetAnchoredPosition({x + widths[i] / 2, 20});
            x += widths[i];
            units.emplace_back(*o, i);
        }
    }
    void TearDown() override { Platform::SceneManager::Instance().Reset(); }
    // The pointers lead into the units vector, so it must not grow while an arrangement uses them.
    std::vector<IArrangeable*> Pointers() {
        std::vector<IArrangeable*> out;
        for (auto& u : units) out.push_back(&u);
        return out;
    }
    Platform::SceneObject* row = nullptr;
    std::vector<Unit> units;
};
}  // namespace

TEST_F(CArrangeableTest, SlotsFollowTheWidthsFromTheLeftEdge) {
    CArrangeable arrange(Pointers());
    // The left edge is the first unit's centre less half its width: 50 - 50 = 0.
    EXPECT_EQ(arrange.AnchorPos(), (Platform::Vec2{0, 20}));
    EXPECT_EQ(arrange.GetToPos(0), (Platform::Vec2{50, 20}));
    EXPECT_EQ(arrange.GetToPos(1), (Platform::Vec2{125, 20}));
    EXPECT_EQ(arrange.GetToPos(2), (Platform::Vec2{225, 20}));
}

TEST_F(CArrangeableTest, DraggingPastANeighbourExchangesPlaces) {
    CArrangeable arrange(Pointers());
    Unit& first = units[0];
    // Not yet past unit 1 (x 125): nothing changes.
    first.ArrangeTransform().SetAnchoredPosition({120, 20});
    arrange.OnArrangeStart(first);
    EXPECT_EQ(first.ArrangeIndex(), 0);
    // Past it: the two exchange indexes, the neighbour eases to its new slot.
    first.ArrangeTransform().SetAnchoredPosition({130, 20});
    arrange.OnArrangeStart(first);
    EXPECT_EQ(first.ArrangeIndex(), 1);
    EXPECT_EQ(units[1].ArrangeIndex(), 0);
    EXPECT_TRUE(units[1].IsArranging());
    EXPECT_EQ(arrange.Units()[0], &units[1]);   // sorted by arrange index
    EXPECT_EQ(arrange.Units()[1], &units[0]);
    // Slots now follow the new order: unit 1 (50 wide) first.
    EXPECT_EQ(arrange.GetToPos(0), (Platform::Vec2{25, 20}));

    const float before = units[1].ArrangeTransform().AnchoredPosition().x;   // 125
    // Five steps of 0.1 s make a full easing. The first takes x from 125 to 105, and the four
    // below bring delta to 1.
    arrange.UpdateArrangeable(0.1f);   // delta 0.2: 20 % of the way to x 25
    EXPECT_NEAR(units[1].ArrangeTransform().AnchoredPosition().x, before + (25 - before) * 0.2f, 1e-3);
    for (int i = 0; i < 4; ++i) arrange.UpdateArrangeable(0.1f);
    EXPECT_FALSE(units[1].IsArranging());   // delta reached 1
    // Delta goes back to 0 at the end, so the next easing starts from the beginning.
    EXPECT_FLOAT_EQ(units[1].DeltaArrange(), 0);

    // Released: the dragged unit eases into its slot (x 100: after the 50 wide unit, half of 100)
    // within about half a second of 60 Hz frames.
    arrange.OnArrangeEnd(first);
    EXPECT_TRUE(first.IsArranging());
    int frames = 0;
    // The cap turns an easing that does not finish into a failed check instead of an endless loop.
    while (first.IsArranging() && frames < 100) {
        arrange.UpdateArrangeable(1.0f / 60.0f);
        ++frames;
    }
    // Each frame adds 2/60 to delta, so 30 frames reach 1; one frame either way allows for
    // rounding in the float sum.
    EXPECT_NEAR(frames, 30, 1);
    EXPECT_NEAR(first.ArrangeTransform().AnchoredPosition().x, 100, 0.01f);
    EXPECT_EQ(first.ArrangeIndex(), 1);
}
