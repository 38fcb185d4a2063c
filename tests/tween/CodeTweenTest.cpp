// Code-built tweens on real scene objects, advanced with a fixed dt frame by frame.
#include "TweenTestSupport.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "tween/CTweenColor.h"
#include "tween/CTweenFade.h"
#include "tween/CTweenMove.h"
#include "tween/CTweenNumber.h"
#include "tween/CTweenRotation.h"
#include "tween/CTweenScale.h"

#include <memory>
#include <set>

namespace TweenTests {
namespace {

using namespace Tamsel::Tween;
using Platform::Vec2;

// Updates until the tween reports its end; the number of updates that kept it running.
int RunToEnd(ITween& tween, float dt, int limit = 10000) {
    // The update that reports the end is not counted, so a tween that has already ended gives 0.
    // The limit stops tweens that loop without end; a result equal to `limit` means the end was
    // not seen.
    int n = 0;
    while (n < limit && tween.UpdateTween(dt)) ++n;
    return n;
}

using CodeTween = TweenSceneTest;

TEST_F(CodeTween, MoveChainOfBySegmentsEndsAtTheSum) {
    auto* go = MakeObject("Mover");
    CTweenMove move("tw_move", TargetType::ElementRect, *go,
                    {MoveData({0, 300}, 0.5f, TweenType::By, Easing::Linear, 0),
                     MoveData({500, 0}, 0.5f, TweenType::By, Easing::Linear, 0),
                     MoveData({0, -100}, 0.5f, TweenType::By, Easing::Linear, 0)});
    move.Start();
    EXPECT_EQ(go->Rect().AnchoredPosition(), Vec2(0, 0));   // nothing applied before the first update
    std::set<std::pair<float, float>> seen;
    while (move.UpdateTween(0.125f)) seen.insert({go->Rect().AnchoredPosition().x, go->Rect().AnchoredPosition().y});
    // The three By offsets add up: (0, 300) + (500, 0) + (0, -100) = (500, 200).
    EXPECT_EQ(go->Rect().AnchoredPosition(), Vec2(500, 200));
    // Each segment started where the previous one ended.
    EXPECT_TRUE(seen.count({0, 300}));
    EXPECT_TRUE(seen.count({500, 300}));
    // This point is halfway through the second segment, x at 250 with y held at 300. It shows that
    // the segments run one after the other, not together.
    EXPECT_TRUE(seen.count({250, 300}));
    EXPECT_FALSE(move.IsPlaying());
}

TEST_F(CodeTween, ToSegmentsEndAtTheirValuesFromTheCurrentPosition) {
    auto* go = MakeObject("Mover");
    go->Rect().SetAnchoredPosition({40, -20});
    CTweenMove move(*go, Vec2{100, 100}, 1.0f, Easing::Linear, TargetType::ElementRect);
    // No id was passed to this constructor, so the tween takes the object's name.
    EXPECT_EQ(move.TweenId(), "Mover");
    move.Start();
    move.UpdateTween(0.5f);   // leaves the delay
    move.UpdateTween(0.5f);
    // The time spent leaving the delay is not carried over, so only the second 0.5 s counts.
    // Halfway from (40, -20) to (100, 100) is (70, 40).
    EXPECT_EQ(go->Rect().AnchoredPosition(), Vec2(70, 40));
    RunToEnd(move, 0.5f);
    EXPECT_EQ(go->Rect().AnchoredPosition(), Vec2(100, 100));
}

TEST_F(CodeTween, DelayShowsTheStartFromTheFirstUpdateAndHolds) {
    auto* go = MakeObject("Delayed");
    go->AddComponent<Platform::Image>();
    go->Rect().SetLocalScale(Vec2{2, 2});
    CTweenScale scale(*go, Vec2{1, 1}, 1.0f, 0.5f, Easing::Linear, TargetType::Image);
    scale.Start();
    go->Rect().SetLocalScale(Vec2{5, 5});   // start values were taken at Start
    // The first of these updates already puts the scale back from 5 to the captured 2, so the
    // start value is written during the delay and not just once it is over.
    for (int i = 0; i < 5; ++i) {              // 0.1 .. 0.5 s: within the delay
        ASSERT_TRUE(scale.UpdateTween(0.1f));
        EXPECT_EQ(go->Rect().LocalScale().XY(), Vec2(2, 2)) << i;
    }
    ASSERT_TRUE(scale.UpdateTween(0.1f));      // delay over; no movement in this update
    EXPECT_EQ(go->Rect().LocalScale().XY(), Vec2(2, 2));
    ASSERT_TRUE(scale.UpdateTween(0.5f));
    // Half of the 1 s has passed on the way from 2 to 1, which gives 1.5. The update that left the
    // delay added nothing to it.
    EXPECT_FLOAT_EQ(go->Rect().LocalScale().x, 1.5f);
    EXPECT_EQ(go->Rect().LocalScale().z, 0.0f);   // written with a depth scale of 0
    RunToEnd(scale, 0.1f);
    EXPECT_EQ(go->Rect().LocalScale().XY(), Vec2(1, 1));
}

// Back curves normally swing past a value: OutBack beyond the end, InBack below the start. Here
// the result has to stay between the two ends, so the growth from 0.5 to 1 may not exceed 1, and
// the one from 1 to 2 may not dip under 1.
TEST_F(CodeTween, BackSegmentsStayWithinTheirEnds) {
    auto* go = MakeObject("Pop");
    go->Rect().SetLocalScale(Vec2{0.5f, 0.5f});
    CTweenScale out(*go, Vec2{1, 1}, 0.3f, 0, Easing::OutBack, TargetType::ElementRect);
    out.Start();
    while (out.UpdateTween(0.01f)) {
        EXPECT_LE(go->Rect().LocalScale().x, 1.0f);
        EXPECT_GE(go->Rect().LocalScale().x, 0.5f);
    }
    CTweenScale in(*go, Vec2{2, 2}, 0.3f, 0, Easing::InBack, TargetType::ElementRect);
    in.Start();
    while (in.UpdateTween(0.01f)) EXPECT_GE(go->Rect().LocalScale().x, 1.0f);
    EXPECT_EQ(go->Rect().LocalScale().XY(), Vec2(2, 2));
}

TEST_F(CodeTween, YoyoRotationPlaysFourLegsAndEndsAtTheStart) {
    auto* go = MakeObject("Spinner");
    go->Rect().SetRotation(10);
    CTweenRotation spin("tw_spin", TargetType::ElementRect, *go, RotationData(90, 0.2f, Easing::Linear, 0));
    // The loop count is the number of repeats after the first pass: 3 means four legs, out, back,
    // out and back. An even number of legs is what brings the rotation back to 10.
    spin.SetLoop(3, Loop::Yoyo).Start();
    int turns = 0;
    float last = 10, direction = 0;
    while (spin.UpdateTween(0.05f)) {
        const float now = go->Rect().LocalEulerAngles().z;
        // Updates that leave the angle unchanged, such as the one that leaves the delay, are
        // passed over and cannot count as a turn. `direction` starts at 0, so the first movement
        // counts as well and the number of turns equals the number of legs.
        if (now != last) {
            const float d = now > last ? 1.0f : -1.0f;
            if (d != direction) ++turns;
            direction = d;
            last = now;
        }
    }
    EXPECT_EQ(turns, 4);
    EXPECT_FLOAT_EQ(go->Rect().RotationZ(), 10.0f);

    CTweenRotation forever(*go, 45, 0.2f, Easing::Linear, TargetType::ElementRect);
    forever.SetLoop(-1, Loop::Restart).Start();
    // A loop count of -1 never ends, so RunToEnd has to stop at its limit.
    EXPECT_EQ(RunToEnd(forever, 0.05f, 2000), 2000);
}

// A start angle above 180 has 360 taken off before the tween uses it: 270 becomes -90 and 350
// becomes -10, while 90 stays. A To of 0 from 270 therefore turns a quarter forward instead of
// three quarters back, and By adds to the lowered start: -10 - 20 = -30.
TEST_F(CodeTween, RotationStartsAboveHalfATurnAreTakenBelowZero) {
    auto* go = MakeObject("Dial");
    struct Case {
        float from;
        RotationData record;
        float firstStart, end;
    };
    const Case cases[] = {
        {270, RotationData(0, TweenData(TweenType::To, Easing::Linear, Tamsel::TimeData(1.0f))), -90, 0},
        {270, RotationData(90, TweenData(TweenType::By, Easing::Linear, Tamsel::TimeData(1.0f))), -90, 0},
        {350, RotationData(-20, TweenData(TweenType::By, Easing::Linear, Tamsel::TimeData(1.0f))), -10, -30},
        {90, RotationData(45, TweenData(TweenType::By, Easing::Linear, Tamsel::TimeData(1.0f))), 90, 135},
    };
    for (const Case& c : cases) {
        // All cases share one object, so each has to set its own start before the tween is
        // started.
        go->Rect().SetRotation(c.from);
        CTweenRotation rot(TargetType::ElementRect, *go, c.record);
        rot.Start();
        rot.UpdateTween(0.5f);
        EXPECT_FLOAT_EQ(go->Rect().LocalEulerAngles().z, c.firstStart) << c.from;
        rot.UpdateTween(0.5f);
        // The second update counts 0.5 s of 1 s. For the four cases the middle is -45, -45, -20
        // and 112.5.
        EXPECT_FLOAT_EQ(go->Rect().LocalEulerAngles().z, (c.firstStart + c.end) / 2) << c.from;   // halfway
        RunToEnd(rot, 0.5f);
        EXPECT_FLOAT_EQ(go->Rect().LocalEulerAngles().z, c.end) << c.from;
        EXPECT_EQ(go->Rect().LocalEulerAngles().x, 0.0f);
    }
}

TEST_F(CodeTween, CompletionCallbackRunsOnEveryUpdateAfterTheEnd) {
    auto* go = MakeObject("Done");
    int calls = 0;
    CTweenMove move(*go, Vec2{10, 0}, 0.2f, Easing::Linear, TargetType::ElementRect);
    move.SetCompleteCallback([&] { ++calls; }).Start();
    const int updates = RunToEnd(move, 0.1f);
    EXPECT_EQ(updates, 3);   // leave delay, 0.1, 0.2; the fourth passes the duration
    EXPECT_EQ(calls, 1);
    // Updating a tween that has ended is allowed, but it runs the callback again each time. Code
    // that wants a single call has to stop updating after the first false.
    EXPECT_FALSE(move.UpdateTween(0.1f));
    EXPECT_EQ(calls, 2);
}

TEST_F(CodeTween, StopKeepsTheElementWhereItIs) {
    auto* go = MakeObject("Stopped");
    CTweenMove move(*go, Vec2{100, 0}, 1.0f, Easing::Linear, TargetType::ElementRect);
    move.Start();
    move.UpdateTween(0.25f);
    move.UpdateTween(0.25f);
    move.Stop();
    EXPECT_FALSE(move.IsPlaying());
    // One update left the delay and one counted 0.25 s of 1 s, hence 25. After Stop a further
    // update must write nothing, which the last check shows.
    EXPECT_EQ(go->Rect().AnchoredPosition(), Vec2(25, 0));
    move.UpdateTween(0.25f);
    EXPECT_EQ(go->Rect().AnchoredPosition(), Vec2(25, 0));
}

// An endless Yoyo has no last pass to jump to, so FastForward uses the end of the last segment
// played forwards: (10, 0) + (0, 10) = (10, 10). It also stops the tween, although its loop would
// go on.
TEST_F(CodeTween, FastForwardOfALoopingTweenSetsTheLastEndWithoutCallback) {
    auto* go = MakeObject("Fast");
    int calls = 0;
    CTweenMove move("tw", TargetType::ElementRect, *go,
                    {MoveData({10, 0}, 1.0f, TweenType::By, Easing::Linear, 0),
                     MoveData({0, 10}, 1.0f, TweenType::By, Easing::Linear, 0)},
                    LoopData(-1, Loop::Yoyo));
    move.SetCompleteCallback([&] { ++calls; }).Start();
    move.UpdateTween(0.1f);
    move.UpdateTween(0.3f);
    move.FastForward();
    EXPECT_EQ(go->Rect().AnchoredPosition(), Vec2(10, 10));
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_EQ(calls, 0);
}

TEST_F(CodeTween, PauseHoldsTheElementAndResumeContinues) {
    auto* go = MakeObject("Paused");
    CTweenMove move(*go, Vec2{100, 0}, 1.0f, Easing::Linear, TargetType::ElementRect);
    move.Start();
    move.UpdateTween(0.1f);
    move.UpdateTween(0.25f);
    move.Pause();
    // A paused tween still reports true, so whoever updates it keeps it. The 2.5 s passed in here
    // are not counted: after Resume, one step of 0.25 s leads from 25 to 50.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(move.UpdateTween(0.25f));
    EXPECT_TRUE(move.IsPlaying());
    EXPECT_EQ(go->Rect().AnchoredPosition(), Vec2(25, 0));
    move.Resume();
    move.UpdateTween(0.25f);
    EXPECT_EQ(go->Rect().AnchoredPosition(), Vec2(50, 0));
}

TEST_F(CodeTween, FadeInOnAGroupStartsInvisibleAndBlocksTouchesUntilOpaque) {
    auto* go = MakeObject("Dialog");
    // With the last argument true, Start writes the opposite end first: 0 for a fade to 1, and 1
    // for a fade to 0. The group's touch flags then follow its alpha.
    CTweenFade fade(*go, 1.0f, 0.5f, TargetType::ElementGroup, true);
    auto* group = go->GetComponent<Platform::CanvasGroup>();
    ASSERT_NE(group, nullptr) << "the adapter adds a group when there is none";
    fade.Start();
    // This is checked before the first update, so the dialog is already hidden when Start returns
    // and cannot flash up for a frame.
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());
    while (fade.UpdateTween(0.1f)) {
        const bool opaque = group->Alpha() >= 1.0f;
        EXPECT_EQ(group->Interactable(), opaque);
        EXPECT_EQ(group->BlocksRaycasts(), opaque);
    }
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(group->Interactable());
    EXPECT_TRUE(group->BlocksRaycasts());

    // A fade-out flips to opaque first.
    CTweenFade out(*go, 0.0f, 0.5f, TargetType::ElementGroup, true);
    // The 0.3 shows that Start does not fade from the current alpha: it is replaced by 1 before
    // the fade-out begins.
    group->SetAlpha(0.3f);
    out.Start();
    EXPECT_EQ(group->Alpha(), 1.0f);
    RunToEnd(out, 0.1f);
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(group->BlocksRaycasts());
}

TEST_F(CodeTween, NumberTweenShowsWholeNumbersOnly) {
    auto* go = MakeObject("Counter");
    auto* label = go->AddComponent<Platform::Label>();
    label->SetText("ready");
    CTweenNumber count("tw_count", TargetType::Text, *go, NumberData(0, 10, Easing::OutQuad, Tamsel::TimeData(1.0f)));
    count.Start();
    // Start alone leaves the text as it is; the first update is what replaces it with the start
    // value, 0.
    EXPECT_EQ(label->Text(), "ready");
    std::vector<std::string> shown;
    while (count.UpdateTween(0.05f))
        if (shown.empty() || shown.back() != label->Text()) shown.push_back(label->Text());
    // Digits alone are accepted, so a decimal point or a minus sign in a value on the way would
    // fail here.
    for (const std::string& s : shown) EXPECT_EQ(s.find_first_not_of("0123456789"), std::string::npos) << s;
    EXPECT_EQ(shown.front(), "0");
    EXPECT_EQ(label->Text(), "10");
    // Halves round away from zero on both sides, and a small negative value gives "0" without a
    // minus sign.
    EXPECT_EQ(TargetText::FormatWhole(2.5f), "3");
    EXPECT_EQ(TargetText::FormatWhole(-2.5f), "-3");
    EXPECT_EQ(TargetText::FormatWhole(-0.2f), "0");
}

TEST_F(CodeTween, ColorAndFadeOnImagesAndLabels) {
    auto* go = MakeObject("Tinted");
    auto* image = go->AddComponent<Platform::Image>();
    image->SetColor({0.2f, 0.2f, 0.2f, 1.0f});
    CTweenColor color("tw_color", TargetType::Image, *go,
                      {ColorData({0.5f, 0.0f, 0.1f, -0.5f}, TweenData(TweenType::By, Easing::Linear, Tamsel::TimeData(0.2f)))});
    color.Start();
    RunToEnd(color, 0.1f);
    // By adds to each channel separately, alpha included: 0.2 + 0.5 = 0.7, 0.2 + 0 = 0.2, 0.2 +
    // 0.1 = 0.3 and 1 - 0.5 = 0.5.
    EXPECT_FLOAT_EQ(image->GetColor().r, 0.7f);
    EXPECT_FLOAT_EQ(image->GetColor().g, 0.2f);
    EXPECT_FLOAT_EQ(image->GetColor().b, 0.3f);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.5f);

    CTweenFade fade(*go, 0.0f, 0.2f, 0.0f, Easing::Linear, TargetType::Image);
    fade.Start();
    RunToEnd(fade, 0.1f);
    EXPECT_EQ(image->GetColor().a, 0.0f);
    // A fade writes alpha alone, so the red left by the colour tween has to survive it.
    EXPECT_FLOAT_EQ(image->GetColor().r, 0.7f);

    auto* textObject = MakeObject("Caption");
    auto* label = textObject->AddComponent<Platform::Label>();
    CTweenColor textColor(*textObject, Platform::Color(1, 0, 0, 1), 0.2f, 0, Easing::Linear, TargetType::Text);
    textColor.Start();
    RunToEnd(textColor, 0.1f);
    EXPECT_EQ(label->GetColor(), Platform::Color(1, 0, 0, 1));
    CTweenFade textFade(*textObject, 0.25f, 0.2f, 0, Easing::Linear, TargetType::Text);
    textFade.Start();
    RunToEnd(textFade, 0.1f);
    EXPECT_EQ(label->GetColor(), Platform::Color(1, 0, 0, 0.25f));
}

TEST_F(CodeTween, ValuesReadAndWriteTheElement) {
    auto* go = MakeObject("Valued");
    go->Rect().SetAnchoredPosition({3, 4});
    CTweenMove move(*go, Vec2{0, 0}, 1.0f, Easing::Linear, TargetType::ElementRect);
    // The values come from the element itself, x before y, even though the tween has not been
    // started.
    EXPECT_EQ(move.Tween().Values(), (std::vector<float>{3, 4}));
    move.Tween().SetValues({7, 8});
    EXPECT_EQ(go->Rect().AnchoredPosition(), Vec2(7, 8));
}

TEST_F(CodeTween, TargetDestroyedMidTweenIsSafeAndTheTweenRunsOut) {
    auto* go = MakeObject("Doomed");
    go->AddComponent<Platform::Image>();
    int calls = 0;
    auto move = std::make_unique<CTweenMove>(*go, Vec2{100, 0}, 0.5f, Easing::Linear, TargetType::Image);
    auto fade = std::make_unique<CTweenFade>(*go, 0.0f, 0.5f, TargetType::ElementGroup, false);
    move->SetCompleteCallback([&] { ++calls; }).Start();
    fade->Start();
    move->UpdateTween(0.125f);   // leaves the delay
    fade->UpdateTween(0.125f);
    // Destroy only marks the object; the end of the frame deletes it. The tweens must outlive
    // their target, so they go on counting time and skip the reads and writes.
    go->Destroy();
    Frame(0.0f);   // the end of the frame deletes it
    ASSERT_EQ(Platform::SceneObject::Find("Doomed"), nullptr);
    // Still on schedule: 0.125 .. 0.5 s, then the end.
    EXPECT_EQ(RunToEnd(*move, 0.125f), 4);
    EXPECT_EQ(RunToEnd(*fade, 0.125f), 4);
    // The callback still runs once on the normal schedule, so code waiting for the end of the move
    // is not left hanging.
    EXPECT_EQ(calls, 1);
    // Playing again reads nothing and writes nothing, without harm.
    move->Start();
    RunToEnd(*move, 0.1f);
}

TEST_F(CodeTween, UnsupportedTargetsAreRefusedAndNeverPlay) {
    auto* go = MakeObject("Plain");
    struct Case {
        std::function<std::unique_ptr<ITween>()> make;
        const char* log;
    };
    // The first three cases ask for a target the tween type cannot drive, among them a number
    // outside the enum. The last two ask for a fitting target whose component is not on the
    // object.
    const Case cases[] = {
        {[&] { return std::make_unique<CTweenNumber>("n", TargetType::Image, *go, NumberData(0, 1, Easing::Linear, Tamsel::TimeData(1.0f))); },
         "cannot drive an Image target"},
        {[&] { return std::make_unique<CTweenMove>(*go, Vec2{1, 1}, 1.0f, Easing::Linear, TargetType::ElementGroup); },
         "cannot drive an ElementGroup target"},
        {[&] { return std::make_unique<CTweenMove>(*go, Vec2{1, 1}, 1.0f, Easing::Linear, static_cast<TargetType>(9)); },
         "cannot drive target type 9"},
        {[&] { return std::make_unique<CTweenMove>(*go, Vec2{1, 1}, 1.0f, Easing::Linear, TargetType::Image); },
         "has no Image"},
        {[&] { return std::make_unique<CTweenFade>(*go, 0.0f, 1.0f, TargetType::Text, false); }, "has no Label"},
    };
    for (const Case& c : cases) {
        // The refusal is logged while the tween is built, so the log is cleared before `make`
        // runs; each count then covers one case.
        m_log.Clear();
        auto tween = c.make();
        EXPECT_EQ(m_log.Count(c.log), 1) << c.log;
        tween->Play();
        EXPECT_FALSE(tween->IsPlaying()) << c.log;
        EXPECT_FALSE(tween->UpdateTween(0.1f)) << c.log;
    }
    EXPECT_EQ(go->Rect().AnchoredPosition(), Vec2(0, 0));
}

// An empty list can be passed to the constructor, but Start must then leave the tween idle, since
// there is no segment to take a value from. The fade shows the same rule for a tween that would
// otherwise flip its alpha on Start.
TEST_F(CodeTween, EmptyRecordListsDoNotPlay) {
    auto* go = MakeObject("Empty");
    CTweenMove move("tw_empty", TargetType::ElementRect, *go, std::vector<MoveData>{});
    move.Start();
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_EQ(m_log.Count("no segments"), 1);
    CTweenFade fade("tw_fade", TargetType::ElementGroup, *go, std::vector<FadeData>{}, true);
    fade.Start();
    EXPECT_FALSE(fade.IsPlaying());
}

}  // namespace
}  // namespace TweenTests
