// Tween components read from scene and template files, played by id through TweenChainer and
// CTweenChainer, advanced frame by frame with a fixed dt.
#include "TweenTestSupport.h"

#include "platform/scene/TemplateRef.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tween/CTweenChainer.h"
#include "tween/TweenChainer.h"
#include "tween/TweenFade.h"
#include "tween/TweenMove.h"
#include "tween/TweenScale.h"
#include "tween/TweenSpriteAnim.h"

#include <string>

namespace TweenTests {
namespace {

using namespace Tamsel::Tween;
using Platform::SceneObject;
using Platform::Vec2;

// One timing record: a fixed duration, no delay.
std::string Time(float duration) {
    // Equal bounds leave the duration range a single value, so the frame counts in the tests can
    // be worked out exactly.
    return R"({"m_duration": {"m_min": )" + std::to_string(duration) + R"(, "m_max": )" + std::to_string(duration) + "}}";
}

std::string MoveTween(const std::string& id, int type, Vec2 to, int easing, float duration) {
    // Builds a component with a single move record. Its m_tweenType of 0 makes m_pos the place to
    // arrive at, not an offset: the panel's hide tween ends at -500 itself. The id is pasted in
    // without escaping, so it must not contain quotes or backslashes.
    return R"({"type": "TweenMove", "m_tweenData": {"m_id": ")" + id + R"("}, "m_type": )" + std::to_string(type) +
           R"(, "m_moveData": [{"m_pos": [)" + std::to_string(to.x) + ", " + std::to_string(to.y) +
           R"(], "m_tween": {"m_tweenType": 0, "m_easeType": )" + std::to_string(easing) + R"(, "m_timeData": )" +
           Time(duration) + "}}]}";
}

// A prompt: a panel that slides in ("tw_show") and out ("tw_hide"), a backdrop whose fade
// drives another object (the shade), and an inactive badge with a show tween of its own.
std::string PromptScene(const std::string& playOnAwake) {
    // playOnAwake is pasted in as JSON text, so callers pass a whole array such as ["tw_show"] or
    // []. The scene holds four tweens, three with the show id and one with the hide id; the badge
    // spells its id in capitals so that matching without regard to case is covered too.
    return R"({"format": 1, "objects": [
      {"name": "Prompt", "components": [{"type": "TweenChainer", "m_tweenerType": 0, "m_playOnAwake": )" +
           playOnAwake + R"(}],
       "children": [
         {"name": "Panel", "rect": {"pos": [0, -500]}, "components": [{"type": "Image"},
            )" + MoveTween("tw_show", 2, {0, 0}, 0, 0.5f) + ", " + MoveTween("tw_hide", 2, {0, -500}, 0, 0.5f) + R"(]},
         {"name": "Backdrop", "components": [{"type": "Image"},
            {"type": "TweenFade", "m_tweenData": {"m_id": "tw_show", "m_otherTarget": "Prompt/Shade"}, "m_type": "ElementGroup",
             "m_fadeData": [{"m_alpha": 1, "m_tween": {"m_timeData": )" + Time(0.5f) + R"(}}], "m_shouldFlipOnStart": true}]},
         {"name": "Shade", "components": [{"type": "Image"}]},
         {"name": "Badge", "active": false, "components": [
            {"type": "TweenScale", "m_tweenData": {"m_id": "TW_SHOW"}, "m_type": 2,
             "m_scaleData": [{"m_scale": [2, 2], "m_tween": {"m_timeData": )" + Time(0.25f) + R"(}}]}]}
       ]}]})";
}

class SceneTween : public TweenSceneTest {
protected:
    SceneObject* Obj(const std::string& path) { return Scenes().Roots().empty() ? nullptr : Find(path); }
    static SceneObject* Find(const std::string& path) {
        // Only the part before the first slash is looked up among the scene objects; the rest is
        // resolved below that object. "Prompt/Panel" finds "Prompt" and then its "Panel", and a
        // path without a slash returns the first object itself. A missing root gives null instead
        // of a crash.
        const auto slash = path.find('/');
        SceneObject* root = SceneObject::Find(path.substr(0, slash));
        return slash == std::string::npos || !root ? root : root->FindByPath(path.substr(slash + 1));
    }
    // Dereferences its argument unchecked, so a test must know that the object exists before
    // asking for its position.
    static Vec2 Pos(SceneObject* o) { return o->Rect().AnchoredPosition(); }
};

TEST_F(SceneTween, ChainerPlaysItsPlayOnAwakeIdsOverItsWholeSubtree) {
    WriteAsset("scenes/Prompt", PromptScene(R"(["tw_show"])"));
    LoadNow("Prompt");
    SceneObject* panel = Find("Prompt/Panel");
    SceneObject* badge = Find("Prompt/Badge");
    SceneObject* shade = Find("Prompt/Shade");
    ASSERT_TRUE(panel && badge && shade);
    EXPECT_EQ(Pos(panel), Vec2(0, -500));

    Frame(0.125f);   // Start plays "tw_show"; the first update leaves the delay
    auto* chainer = SceneObject::Find("Prompt")->GetComponent<TweenChainer>();
    // Three tweens with the show id and one with the hide id; registering a tween does not depend
    // on whether it is going to be played.
    EXPECT_EQ(chainer->Chainer().RegisteredCount(), 4u);   // the inactive badge included
    EXPECT_TRUE(chainer->Chainer().IsTweenPlaying("tw_show"));
    EXPECT_FALSE(chainer->Chainer().IsTweenPlaying("tw_hide"));
    auto* group = shade->GetComponent<Platform::CanvasGroup>();
    ASSERT_NE(group, nullptr);   // the fade drives the other target ...
    EXPECT_EQ(Find("Prompt/Backdrop")->GetComponent<Platform::CanvasGroup>(), nullptr);   // ... not its own object
    EXPECT_EQ(group->Alpha(), 0.0f);   // flipped to invisible first
    EXPECT_FALSE(group->BlocksRaycasts());

    Frame(0.125f);
    // The first frame only left the delay, so 0.125 s of 0.5 s has been played: a quarter of the
    // way from -500 to 0 is -375, and the fade stands at 0.25 for the same reason.
    EXPECT_EQ(Pos(panel), Vec2(0, -375));
    EXPECT_FLOAT_EQ(group->Alpha(), 0.25f);
    // Three of these frames bring the time to exactly 0.5 s, where a segment still counts as
    // running. The fourth goes past it and ends the tweens, which the IsPlaying check below
    // depends on.
    Frames(4, 0.125f);
    EXPECT_EQ(Pos(panel), Vec2(0, 0));
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(group->BlocksRaycasts());
    EXPECT_EQ(badge->Rect().LocalScale().XY(), Vec2(2, 2));   // "TW_SHOW" matched ignoring case
    EXPECT_FALSE(chainer->Chainer().IsPlaying());

    // Code plays another id by name.
    chainer->Play("tw_hide");
    // Six frames make one whole run: one to leave the delay, four to cover 0.5 s and one to go
    // past the end.
    Frames(6, 0.125f);
    EXPECT_EQ(Pos(panel), Vec2(0, -500));
    // Only the panel has a tween with the hide id, so the shade keeps the alpha that the show
    // tween left.
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

TEST_F(SceneTween, EmptyPlayOnAwakePlaysNothingUntilAsked) {
    WriteAsset("scenes/Prompt", PromptScene("[]"));
    LoadNow("Prompt");
    Frames(3, 0.125f);
    SceneObject* panel = Find("Prompt/Panel");
    EXPECT_EQ(Pos(panel), Vec2(0, -500));
    auto* chainer = SceneObject::Find("Prompt")->GetComponent<TweenChainer>();
    EXPECT_FALSE(chainer->Chainer().IsPlaying());
    chainer->Play("tw_show");
    Frame(0.125f);
    // The three show tweens started by one Play call count as a single entry in the player, so a
    // count of 2 after the second call would mean they had been started twice.
    EXPECT_EQ(chainer->Chainer().Player().Count(), 1u);
    chainer->Play("tw_show");   // every "tw_show" plays already: nothing new
    EXPECT_EQ(chainer->Chainer().Player().Count(), 1u);
    // Together with the frame before the repeated Play call this makes the six updates a 0.5 s
    // tween needs, so the second call must not have restarted it.
    Frames(5, 0.125f);
    EXPECT_EQ(Pos(panel), Vec2(0, 0));
}

TEST_F(SceneTween, ReplayWhileHalfwaySnapsToTheEndThenPlaysAgainFromThere) {
    // The "By" record is what makes the replay visible: it adds 100 to wherever the object stands,
    // whereas a fixed destination would end at the same place both times.
    WriteAsset("scenes/Slide", R"({"format": 1, "objects": [{"name": "Root", "components": [
        {"type": "TweenChainer", "m_playOnAwake": ["tw_slide"]},
        {"type": "TweenMove", "m_tweenData": {"m_id": "tw_slide"}, "m_type": 2,
         "m_moveData": [{"m_pos": [100, 0], "m_tween": {"m_tweenType": "By", "m_timeData": )" + Time(1.0f) + R"(}}]}]}]})");
    LoadNow("Slide");
    Frames(3, 0.25f);   // leave the delay, then 0.5 s
    SceneObject* root = SceneObject::Find("Root");
    EXPECT_EQ(Pos(root), Vec2(50, 0));
    // Replay finishes the running move at once, before another frame is played, so the position
    // jumps from 50 to 100. The new run takes 100 as its start and ends at 200.
    root->GetComponent<TweenChainer>()->Replay();
    EXPECT_EQ(Pos(root), Vec2(100, 0));
    Frames(6, 0.25f);
    EXPECT_EQ(Pos(root), Vec2(200, 0));
}

TEST_F(SceneTween, TemplateCopiesArePlayedByIdFromCode) {
    // Two fades on the root and a scale on the child window. The scale's m_tweenType of 1 adds to
    // the current scale, so 1 becomes 1.5 instead of shrinking to 0.5.
    WriteAsset("templates/RatePrompt", R"({"format": 1, "object": {"name": "RatePrompt", "components": [
        {"type": "TweenFade", "m_tweenData": {"m_id": "tw_show"}, "m_type": 1,
         "m_fadeData": [{"m_alpha": 1, "m_tween": {"m_timeData": )" + Time(0.5f) + R"(}}], "m_shouldFlipOnStart": true},
        {"type": "TweenFade", "m_tweenData": {"m_id": "tw_hide"}, "m_type": 1,
         "m_fadeData": [{"m_alpha": 0, "m_tween": {"m_easeType": "InQuad", "m_timeData": )" + Time(0.5f) + R"(}}]}],
      "children": [{"name": "Window", "components": [{"type": "Image"},
         {"type": "TweenScale", "m_tweenData": {"m_id": "tw_show", "m_otherTarget": "."}, "m_type": 2,
          "m_scaleData": [{"m_scale": [0.5, 0.5], "m_tween": {"m_tweenType": 1, "m_timeData": )" + Time(0.5f) + R"(}}]}]}]}})");
    SceneObject* host = MakeObject("Host");
    std::string error;
    SceneObject* copy = Platform::TemplateRef{"RatePrompt"}.Instantiate(host, &error);
    ASSERT_NE(copy, nullptr) << error;
    EXPECT_EQ(copy->Name(), "RatePrompt(Clone)");

    CTweenChainer chainer;
    // The chainer belongs to the test and is no component, so no scene frame advances it; the
    // tweens move only through the Update calls below.
    chainer.Add(*copy, true);
    int shown = 0;
    ASSERT_TRUE(chainer.PlayExistingTween({"tw_show"}, [&] { ++shown; }));
    // Update returns false once nothing is left to play, which ends the loop. The callback must by
    // then have run once for the whole group, not once for the fade and once for the scale.
    while (chainer.Update(0.125f)) {
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(copy->GetComponent<Platform::CanvasGroup>()->Alpha(), 1.0f);
    // "." is the copy's own root: the window's scale tween drives the copy, not the window.
    EXPECT_EQ(copy->Rect().LocalScale().XY(), Vec2(1.5f, 1.5f));
    EXPECT_EQ(copy->FindChild("Window")->Rect().LocalScale().XY(), Vec2(1, 1));
    int hidden = 0;
    ASSERT_TRUE(chainer.PlayExistingTween({"tw_hide"}, [&] { ++hidden; }));
    // This update only leaves the delay and its 0.125 s is not counted. The next one puts the fade
    // at 0.25 s of 0.5 s, where InQuad gives 0.25, so the alpha has gone from 1 to 0.75.
    chainer.Update(0.125f);
    chainer.Update(0.25f);
    EXPECT_FLOAT_EQ(copy->GetComponent<Platform::CanvasGroup>()->Alpha(), 0.75f);   // InQuad halfway
    while (chainer.Update(0.125f)) {
    }
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(copy->GetComponent<Platform::CanvasGroup>()->Alpha(), 0.0f);
}

TEST_F(SceneTween, UnknownEasingNumberLoadsWithAWarningAndRunsLinearly) {
    WriteAsset("scenes/Odd", R"({"format": 1, "objects": [{"name": "Root", "components": [
        {"type": "TweenChainer", "m_playOnAwake": ["tw_odd"]},
        )" + MoveTween("tw_odd", 2, {80, 0}, 31, 1.0f) + "]}]}");
    LoadNow("Odd");
    // An unknown easing number is only reported and the load goes on, unlike an unknown easing
    // name, which makes it fail in the test below.
    EXPECT_EQ(m_log.Count("easing 31 has no curve"), 1);
    EXPECT_EQ(m_log.Count("Odd"), 1);   // the file is named
    // One frame leaves the delay and two play 0.5 s of 1 s. Exactly half of 80 shows that the
    // curve fell back to linear.
    Frames(3, 0.25f);
    EXPECT_EQ(Pos(SceneObject::Find("Root")), Vec2(40, 0));
}

TEST_F(SceneTween, BadTweenDataFailsTheLoadNamingFileAndPath) {
    struct Case {
        std::string component;
        std::string message;
    };
    // Covers a number out of range, an unknown type name, an unknown key, an unknown easing name
    // and a target path that leads nowhere. Each message is the word that the error text must
    // contain.
    const Case cases[] = {
        {R"({"type": "TweenMove", "m_type": 7})", "m_type"},
        {R"({"type": "TweenMove", "m_type": "Sprite"})", "m_type"},
        {R"({"type": "TweenMove", "m_moveData": [{"m_pos": [1, 2], "m_speed": 3}]})", "m_speed"},
        {R"({"type": "TweenFade", "m_fadeData": [{"m_tween": {"m_easeType": "Wobbly"}}]})", "Wobbly"},
        {R"({"type": "TweenChainer", "m_tweenerType": 2})", "m_tweenerType"},
        {R"({"type": "TweenScale", "m_tweenData": {"m_otherTarget": "Nowhere/Else"}})", "Nowhere"},
    };
    for (const Case& c : cases) {
        // The component sits on a child, so the error has to give the full path "Root/Holder" and
        // not just the object's own name. The same scene file is overwritten for every case.
        WriteAsset("scenes/Bad", R"({"format": 1, "objects": [{"name": "Root", "children": [{"name": "Holder", "components": [)" +
                                     c.component + "]}]}]}");
        std::string error;
        EXPECT_FALSE(Scenes().LoadSceneNow("Bad", &error)) << c.component;
        EXPECT_NE(error.find("Bad"), std::string::npos) << error;
        EXPECT_NE(error.find("Root/Holder"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(SceneTween, DestroyingATweensObjectWhileItPlaysIsSafe) {
    WriteAsset("scenes/Prompt", PromptScene(R"(["tw_show"])"));
    LoadNow("Prompt");
    Frame(0.125f);
    auto* chainer = SceneObject::Find("Prompt")->GetComponent<TweenChainer>();
    int done = 0;
    ASSERT_TRUE(chainer->Chainer().PlayExistingTween({"tw_hide"}, [&] { ++done; }));
    // Both groups lose a member here: the show tweens are halfway through, and the hide group,
    // started just above, has no other tween than the panel's.
    Find("Prompt/Panel")->Destroy();   // carries tw_show (playing) and tw_hide
    Find("Prompt/Shade")->Destroy();   // the backdrop fade's other target
    Frames(8, 0.125f);
    // The callback still has to run once although the only tween in its group lost its object;
    // code waiting for a hide to finish would otherwise wait for ever.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(chainer->Chainer().IsPlaying());
    // The backdrop's fade stays registered although its target is gone, because the tween
    // component itself sits on the backdrop. Only the panel's tweens have dropped out.
    EXPECT_EQ(chainer->Chainer().GetExistingTweens("tw_show").size(), 2u);   // backdrop and badge
    chainer->Replay();   // set-up and plays again without the destroyed ones
    Frames(8, 0.125f);
    EXPECT_FALSE(chainer->Chainer().IsPlaying());
}

TEST_F(SceneTween, CopiedObjectsKeepTheirTweensAndRemapTheOtherTarget) {
    WriteAsset("scenes/Prompt", PromptScene("[]"));
    LoadNow("Prompt");
    SceneObject* copy = SceneObject::Instantiate(*SceneObject::Find("Prompt"), nullptr);
    ASSERT_NE(copy, nullptr);
    auto* fade = copy->FindChild("Backdrop")->GetComponent<TweenFade>();
    ASSERT_NE(fade, nullptr);
    // The reference must point to the shade inside the copy. If it still led to the original,
    // playing the copy's fade would change the first prompt.
    EXPECT_EQ(fade->CommonData().m_otherTarget.Get(), copy->FindChild("Shade"));
    EXPECT_TRUE(fade->ShouldFlipOnStart());
    ASSERT_EQ(fade->Records().size(), 1u);
    EXPECT_EQ(fade->Records()[0].m_alpha, 1.0f);
    // Two components of the same type on one object must both survive the copy, not just the
    // first.
    EXPECT_EQ(copy->FindChild("Panel")->GetComponents<TweenMove>().size(), 2u);
}

class SpriteAnim : public SceneTween {
protected:
    void SetUp() override {
        SceneTween::SetUp();
        // The sizes are chosen for a limit of 100: frame_a is too wide and must shrink, while the
        // other two already fit. The base set-up runs first.
        WritePictures({{"frame_a", {300, 150}}, {"frame_b", {40, 80}}, {"frame_c", {20, 20}}});
    }
    // A frame animation on "Root" with three clips of 0.1 s, started by a chainer.
    void Load(const std::string& loop, float maxSize, const std::string& positions = "[]") {
        // The same limit goes into all three clips. The texts for loop and positions are inserted
        // as raw JSON.
        const std::string m = std::to_string(maxSize);
        WriteAsset("scenes/Anim", R"({"format": 1, "objects": [{"name": "Root", "rect": {"size": [64, 64]}, "components": [
            {"type": "Image"},
            {"type": "TweenChainer", "m_playOnAwake": ["tw_anim"]},
            {"type": "TweenSpriteAnim", "m_tweenData": {"m_id": "tw_anim"}, "m_loopData": )" + loop + R"(,
             "m_clipPositions": )" + positions + R"(,
             "m_clips": [{"m_sprite": "frame_a", "m_duration": 0.1, "m_maxSize": )" + m + R"(},
                         {"m_sprite": "frame_b", "m_duration": 0.1, "m_maxSize": )" + m + R"(},
                         {"m_sprite": "frame_c", "m_duration": 0.1, "m_maxSize": )" + m + "}]}]}]}");
        LoadNow("Anim");
    }
    // The frames shown, one entry per change, over `frames` updates of 0.05 s.
    std::vector<std::string> Shown(int frames) {
        auto* image = SceneObject::Find("Root")->GetComponent<Platform::Image>();
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            Frame(0.05f);
            const std::string name = image->SpriteName();
            // Equal neighbours are merged and empty names skipped, so a clip shown twice in a row
            // counts once. That suits Restart, but it would hide the doubled clips at the turns of
            // Yoyo.
            if (!name.empty() && (shown.empty() || shown.back() != name)) shown.push_back(name);
        }
        return shown;
    }
};

TEST_F(SpriteAnim, RestartCyclesTheClipsForEver) {
    Load(R"({"m_loopCount": -1, "m_loopType": 0})", 0);
    // A clip takes four updates, so 40 updates cover about ten clips, enough for the three full
    // rounds compared below.
    const auto shown = Shown(40);
    const std::vector<std::string> expected = {"frame_a", "frame_b", "frame_c", "frame_a", "frame_b", "frame_c",
                                               "frame_a", "frame_b", "frame_c"};
    // Must stop the test when too few clips were seen, because the range built next would run past
    // the end of the vector.
    ASSERT_GE(shown.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 9), expected);
    EXPECT_TRUE(SceneObject::Find("Root")->GetComponent<TweenSpriteAnim>()->IsPlaying());
}

TEST_F(SpriteAnim, YoyoShowsTheClipsBackwardsOnTheWayBack) {
    Load(R"({"m_loopCount": -1, "m_loopType": 1})", 0);
    auto* image = SceneObject::Find("Root")->GetComponent<Platform::Image>();
    std::vector<std::string> perSegment;   // the frame shown at each segment's first update
    for (int i = 0; i < 60; ++i) {
        Frame(0.05f);
        perSegment.push_back(image->SpriteName());
    }
    // A segment shows its frame for 4 updates (leaving the delay, then 0.05 and 0.1, and the
    // update that ends it already shows the next segment): every 4th entry is a new segment.
    std::vector<std::string> segments;
    for (std::size_t i = 0; i < perSegment.size(); i += 4) segments.push_back(perSegment[i]);
    // The clip at each turn appears twice, because the way back begins with the segment that has
    // just finished: frame_c closes the first leg and opens the second, and frame_a does the same
    // at the other end.
    const std::vector<std::string> expected = {"frame_a", "frame_b", "frame_c", "frame_c", "frame_b",
                                               "frame_a", "frame_a", "frame_b", "frame_c"};
    ASSERT_GE(segments.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(segments.begin(), segments.begin() + 9), expected);
}

TEST_F(SpriteAnim, MaxSizeFitsTheFrameAndPositionsPlaceIt) {
    Load(R"({"m_loopCount": 0})", 100, "[[10, 20], [30, 40]]");
    auto* image = SceneObject::Find("Root")->GetComponent<Platform::Image>();
    Frame(0.05f);
    EXPECT_EQ(image->SpriteName(), "frame_a");
    EXPECT_EQ(image->Rect().Size(), Vec2(100, 50));   // 300 x 150 fitted into 100
    EXPECT_EQ(image->Rect().AnchoredPosition(), Vec2(10, 20));
    // The third of these updates passes the 0.1 s of the first clip and already shows the second.
    Frames(3, 0.05f);
    EXPECT_EQ(image->SpriteName(), "frame_b");
    EXPECT_EQ(image->Rect().Size(), Vec2(40, 80));   // not larger than 100: natural size
    EXPECT_EQ(image->Rect().AnchoredPosition(), Vec2(30, 40));
    Frames(4, 0.05f);
    EXPECT_EQ(image->SpriteName(), "frame_c");
    EXPECT_EQ(image->Rect().Size(), Vec2(20, 20));
    EXPECT_EQ(image->Rect().AnchoredPosition(), Vec2(30, 40));   // no third position: kept
    // Four updates would finish the last clip; with no loops left, its frame stays on the image
    // after the animation has stopped.
    Frames(8, 0.05f);
    EXPECT_FALSE(SceneObject::Find("Root")->GetComponent<TweenSpriteAnim>()->IsPlaying());
    EXPECT_EQ(image->SpriteName(), "frame_c");
}

TEST_F(SpriteAnim, ZeroMaxSizeKeepsTheImageSize) {
    Load(R"({"m_loopCount": 0})", 0);
    auto* image = SceneObject::Find("Root")->GetComponent<Platform::Image>();
    // Six updates reach the second clip, so two pictures of different natural size have been
    // shown, yet the 64 x 64 from the scene remains.
    Frames(6, 0.05f);
    EXPECT_EQ(image->Rect().Size(), Vec2(64, 64));
}

TEST_F(SceneTween, AFrameAnimationWithoutClipsStaysIdle) {
    WriteAsset("scenes/NoClips", R"({"format": 1, "objects": [{"name": "Root", "components": [{"type": "Image"},
        {"type": "TweenChainer", "m_playOnAwake": ["tw_anim"]},
        {"type": "TweenSpriteAnim", "m_tweenData": {"m_id": "tw_anim"}}]}]})");
    LoadNow("NoClips");
    Frames(3, 0.05f);
    // The message must appear once, not again on each of the three frames.
    EXPECT_EQ(m_log.Count("needs at least one clip"), 1);
    EXPECT_FALSE(SceneObject::Find("Root")->GetComponent<TweenChainer>()->Chainer().IsPlaying());
}

}  // namespace
}  // namespace TweenTests
