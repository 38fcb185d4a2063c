// Screens and views: the view manager's stackable and non-stackable navigation, transition
// tweens and the order listeners hear about them; screens and navigators on scene objects.
#include "UiFrameworkTestSupport.h"

#include "core/ISceneStarter.h"
#include "platform/scene/SceneObject.h"
#include "support/LogCapture.h"
#include "ui/CScreen.h"
#include "ui/CViewManager.h"
#include "ui/ScreenNavigator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Tamsel::UI;
using Tamsel::Tween::TweenerType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A tween that only counts time.
class FakeTween : public Tamsel::Tween::ITween {
public:
    FakeTween(std::string id, float duration) : m_id(std::move(id)), m_duration(duration) {}
    const std::string& TweenId() const override { return m_id; }
    bool IsPlaying() const override { return m_playing; }
    void Setup() override { ++setups; }
    // Restarting resets the clock, so a view shown a second time plays its full duration again.
    void Play() override {
        m_playing = true;
        elapsed = 0;
    }
    void Stop() override { m_playing = false; }
    void FastForward() override {
        elapsed = m_duration;
        m_playing = false;
    }
    // Returns whether the tween is still playing. An idle tween ignores the time, so elapsed also
    // tells a test whether the manager has let a transition advance. The small tolerance keeps
    // float rounding from costing an extra step: four updates of 0.05 must end a 0.2 second tween.
    bool UpdateTween(float dt) override {
        if (!m_playing) return false;
        elapsed += dt;
        if (elapsed >= m_duration - 1e-6f) m_playing = false;
        return m_playing;
    }
    float elapsed = 0;
    int setups = 0;

private:
    std::string m_id;
    float m_duration;
    bool m_playing = false;
};

class FakeView : public IView {
public:
    // A duration of zero means the view has no tween of that kind, which is how tests get screens
    // that switch without a transition. The "tw_other" tween is always present and has an id that
    // belongs to neither transition, so tests can check that it is set up but left alone.
    FakeView(std::string id, bool isDefault, float showSeconds, float hideSeconds) {
        m_data.m_viewId = std::move(id);
        m_data.m_isDefault = isDefault;
        if (showSeconds > 0) show = std::make_unique<FakeTween>("OnShowScreen", showSeconds);   // ids ignore case
        if (hideSeconds > 0) hide = std::make_unique<FakeTween>("onhidescreen", hideSeconds);
        other = std::make_unique<FakeTween>("tw_other", 1.0f);
        // The list holds plain pointers to tweens owned by the members, and absent ones are
        // skipped so the manager never meets a null.
        for (FakeTween* t : {show.get(), hide.get(), other.get()})
            if (t) m_tweens.push_back(t);
    }
    const ViewData& GetViewData() const override { return m_data; }
    const std::vector<Tamsel::Tween::ITween*>& Tweens() const override { return m_tweens; }
    bool Visible() const override { return visible; }
    void SetVisible(bool v) override { visible = v; }

    bool visible = true;
    std::unique_ptr<FakeTween> show, hide, other;

private:
    ViewData m_data;
    std::vector<Tamsel::Tween::ITween*> m_tweens;
};

class RecordingListener : public IViewListener {
public:
    void OnChangeVisibility(const std::string& viewId, ViewState state) override {
        // Indexed by the numeric value of ViewState, so the names must stay in the order in which
        // the enum declares its states.
        static const char* names[] = {"WillAppear", "DidAppear", "WillDisappear", "DidDisappear"};
        heard.push_back(viewId + ":" + names[static_cast<int>(state)]);
    }
    std::vector<std::string> heard;
};

// Three views with 0.2 second transitions, A being the default, under a started manager. The
// manager is declared last and is therefore destroyed first, while the views and the listener it
// refers to still exist.
struct Views {
    FakeView a{"A", true, 0.2f, 0.2f};
    FakeView b{"B", false, 0.2f, 0.2f};
    FakeView c{"C", false, 0.2f, 0.2f};
    RecordingListener listener;
    std::unique_ptr<CViewManager> manager;

    Views(TweenerType type, bool stackable) {
        manager = std::make_unique<CViewManager>(type, stackable);
        for (FakeView* v : {&a, &b, &c}) manager->AddView(*v, v->GetViewData().m_isDefault);
        // The listener joins before StartView so that it hears the default view appear.
        manager->AddViewListener(listener);
        manager->AddViewListener(listener);   // joins once
        manager->StartView();
    }
    // Advances in steps of 0.05. Run(0.2f) makes four updates, at t = 0, 0.05, 0.1 and 0.15; the
    // 1e-4 margin stops rounding from adding a fifth.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) manager->UpdateViewManager(0.05f);
    }
};

TEST(CViewManagerTest, StartShowsTheDefaultWithItsTransitionAndHidesTheOthersSilently) {
    Views v(TweenerType::Simultaneous, false);
    EXPECT_EQ(v.a.show->setups, 1);   // every tween of a view is set up when it registers
    EXPECT_EQ(v.a.other->setups, 1);
    EXPECT_TRUE(v.a.visible);
    EXPECT_FALSE(v.b.visible);
    EXPECT_FALSE(v.c.visible);
    EXPECT_TRUE(v.a.show->IsPlaying());
    EXPECT_FALSE(v.a.other->IsPlaying());
    EXPECT_TRUE(v.manager->IsTransitioning());
    v.Run(0.2f);
    EXPECT_FALSE(v.manager->IsTransitioning());
    // B and C also have hide tweens, yet being hidden at start produces no events for them.
    EXPECT_THAT(v.listener.heard, ElementsAre("A:WillAppear", "A:DidAppear"));
    EXPECT_THAT(v.manager->Showings(), ElementsAre(&v.a));
}

TEST(CViewManagerTest, NonStackableSwitchHidesTheOldScreenAndRefusesASwitchDuringTheTransition) {
    Views v(TweenerType::Simultaneous, false);
    v.Run(0.2f);
    // Drops the events of the start, so the checks below see only those of the switch.
    v.listener.heard.clear();

    EXPECT_TRUE(v.manager->SwitchView("B", true));
    EXPECT_TRUE(v.a.hide->IsPlaying());
    EXPECT_TRUE(v.b.show->IsPlaying());
    EXPECT_TRUE(v.a.visible);   // until its hide tweens end
    EXPECT_TRUE(v.b.visible);   // at once
    // Both Will events are sent inside SwitchView, before any update, with the leaving view first.
    EXPECT_THAT(v.listener.heard, ElementsAre("A:WillDisappear", "B:WillAppear"));
    // A second switch while the transition plays is refused.
    EXPECT_FALSE(v.manager->SwitchView("C", true));
    // A is refused too, although it is on its way out: a running hide cannot be turned back
    // halfway.
    EXPECT_FALSE(v.manager->SwitchView("A", true));
    EXPECT_FALSE(v.c.visible);

    v.Run(0.2f);
    EXPECT_FALSE(v.a.visible);
    // Both tweens last 0.2 seconds and end in the same update, and the old view still reports
    // before the new one.
    EXPECT_THAT(v.listener.heard,
                ElementsAre("A:WillDisappear", "B:WillAppear", "A:DidDisappear", "B:DidAppear"));
    EXPECT_THAT(v.manager->Showings(), ElementsAre(&v.b));
    EXPECT_TRUE(v.manager->SwitchView("C", true));   // allowed again once it is over
}

// Each transition lasts 0.2 seconds and the updates are 0.1 each. The second update both ends A's
// hide and gives B its first 0.1, so the whole switch takes three updates and not four.
TEST(CViewManagerTest, StepByStepHoldsTheNewScreensTransitionUntilTheOldOneHasEnded) {
    Views v(TweenerType::StepByStep, false);
    v.Run(0.2f);
    ASSERT_TRUE(v.manager->SwitchView("B", true));
    v.manager->UpdateViewManager(0.1f);
    EXPECT_FLOAT_EQ(v.a.hide->elapsed, 0.1f);
    EXPECT_FLOAT_EQ(v.b.show->elapsed, 0.0f);   // waits
    EXPECT_TRUE(v.a.visible);
    v.manager->UpdateViewManager(0.1f);          // A's hide ends now
    EXPECT_FALSE(v.a.visible);
    EXPECT_FLOAT_EQ(v.b.show->elapsed, 0.1f);   // and B's show runs on in the same update
    v.manager->UpdateViewManager(0.1f);
    EXPECT_FALSE(v.manager->IsTransitioning());
    // B:WillAppear comes before A:DidDisappear: the announcement is made at the switch, and only
    // the tween itself is held back.
    EXPECT_THAT(v.listener.heard, ElementsAre("A:WillAppear", "A:DidAppear", "A:WillDisappear", "B:WillAppear",
                                              "A:DidDisappear", "B:DidAppear"));
}

TEST(CViewManagerTest, StackableOpensOverTheOthersAndAHideRemovesThatScreensEntry) {
    Views v(TweenerType::Simultaneous, true);
    EXPECT_TRUE(v.manager->SwitchView("B", true));   // during A's show: stackable accepts
    EXPECT_TRUE(v.a.visible);
    EXPECT_TRUE(v.manager->SwitchView("C", true));
    // Showings lists the views in the order they were opened, with the newest last.
    EXPECT_THAT(v.manager->Showings(), ElementsAre(&v.a, &v.b, &v.c));
    v.Run(0.2f);
    // Hiding B from below the top removes B's entry, not C's.
    EXPECT_TRUE(v.manager->SwitchView("B", false));
    v.Run(0.2f);
    EXPECT_FALSE(v.b.visible);
    EXPECT_THAT(v.manager->Showings(), ElementsAre(&v.a, &v.c));
    EXPECT_TRUE(v.manager->SwitchView("C", false));
    // C was on top this time, and closing it leaves A as it was, without a new show.
    v.Run(0.2f);
    EXPECT_THAT(v.manager->Showings(), ElementsAre(&v.a));
    EXPECT_TRUE(v.a.visible);
}

// Starts from a settled state, with A shown and no transition running, so each refusal comes from
// the request itself and not from a switch in progress.
TEST(CViewManagerTest, RefusedSwitchesChangeNothing) {
    Views v(TweenerType::Simultaneous, false);
    v.Run(0.2f);
    v.listener.heard.clear();
    EXPECT_FALSE(v.manager->SwitchView("A", true));        // already shown
    EXPECT_FALSE(v.manager->SwitchView("B", false));       // already hidden
    EXPECT_FALSE(v.manager->SwitchView("Missing", true));  // not registered
    EXPECT_FALSE(v.manager->SwitchView("a", true));        // ids are exact
    EXPECT_THAT(v.listener.heard, IsEmpty());
    EXPECT_FALSE(v.manager->IsTransitioning());

    // Capturing starts here so that only the duplicate registration below can account for the
    // warning.
    FernTest::LogCapture log;
    FakeView twin("A", false, 0, 0);
    v.manager->AddView(twin, false);
    EXPECT_EQ(log.CountContaining("registered twice", Platform::LogLevel::Warning), 1);
    // The first view registered under an id keeps it; the duplicate does not replace it.
    EXPECT_EQ(v.manager->FindView("A"), &v.a);
}

// With both durations at zero, each view has only "tw_other", which does not count as a
// transition. Will and Did events are tied to transitions, so the listener hears nothing, not even
// about A at the start.
TEST(CViewManagerTest, ScreensWithoutTransitionTweensSwitchAtOnceAndSilently) {
    FakeView a("A", true, 0, 0), b("B", false, 0, 0);
    RecordingListener listener;
    CViewManager manager(TweenerType::Simultaneous, false);
    manager.AddView(a, true);
    manager.AddView(b, false);
    manager.AddViewListener(listener);
    manager.StartView();
    // Accepted straight after StartView with no update in between, because showing A left no
    // transition to wait for.
    EXPECT_TRUE(manager.SwitchView("B", true));
    EXPECT_FALSE(a.visible);
    EXPECT_TRUE(b.visible);
    EXPECT_FALSE(manager.IsTransitioning());
    EXPECT_THAT(listener.heard, IsEmpty());
    EXPECT_THAT(manager.Showings(), ElementsAre(&b));
}

// A can only animate its hide and B only its show. If the manager tried to hide a view that was
// not showing, A's hide tween would start and give it away.
TEST(CViewManagerTest, NonStackableWithNothingShownSkipsTheHideStep) {
    FakeView a("A", false, 0, 0.2f), b("B", false, 0.2f, 0);
    CViewManager manager(TweenerType::Simultaneous, false);
    manager.AddView(a, false);
    manager.AddView(b, false);
    manager.StartView();   // no default: nothing shown
    EXPECT_THAT(manager.Showings(), IsEmpty());
    EXPECT_TRUE(manager.SwitchView("B", true));
    EXPECT_FALSE(a.hide->IsPlaying());
    EXPECT_THAT(manager.Showings(), ElementsAre(&b));
    // Five steps make 0.25 seconds, enough to finish B's 0.2 second show; a non-stackable manager
    // would refuse the next switch before that.
    for (int i = 0; i < 5; ++i) manager.UpdateViewManager(0.05f);
    // Hiding the only screen empties the stack; the next show still works.
    EXPECT_TRUE(manager.SwitchView("B", false));
    // B has no hide tween, so it leaves the stack within the call itself.
    EXPECT_THAT(manager.Showings(), IsEmpty());
    EXPECT_TRUE(manager.SwitchView("A", true));
    EXPECT_THAT(manager.Showings(), ElementsAre(&a));
    EXPECT_TRUE(a.visible);
    EXPECT_FALSE(b.visible);
}

// A scene starter without an engine, for setting up screens and navigators made in code.
class BareStarter : public Tamsel::Core::ISceneStarter {
public:
    Tamsel::Core::TamselEngine* Engine() const override { return nullptr; }
    // The interface returns a reference, so the empty list has to be a member that lives as long
    // as the starter.
    const std::vector<Tamsel::Core::ISceneController*>& Controllers() const override { return m_none; }

private:
    std::vector<Tamsel::Core::ISceneController*> m_none;
};

class ScreenObjectsTest : public UiFrameworkTest::SceneFixture {};

// Runs the real components from end to end: a tap on the navigator goes through the manager, which
// switches the scene objects of the screens on and off.
TEST_F(ScreenObjectsTest, ScreensAreTheirObjectsAndNavigatorsSwitchThemAndMoveTheirListeners) {
    Platform::SceneObject* canvas = MakeCanvas(200, 200, 1.0f);
    Platform::SceneObject* home = MakeElement("Home", canvas, {0, 0}, {200, 200}, false);
    Platform::SceneObject* corner = MakeElement("Corner", canvas, {0, 0}, {200, 200}, false);
    auto* homeScreen = home->AddComponent<CScreen>();
    homeScreen->SetViewData({"home", true});
    auto* cornerScreen = corner->AddComponent<CScreen>();
    cornerScreen->SetViewData({"corner", false});
    // The button sits under the home screen, so the tap that opens the corner screen also switches
    // off the button's own parent.
    Platform::SceneObject* button = MakeElement("Open", home, {0, 0}, {40, 40});
    auto* open = button->AddComponent<ScreenNavigator>();
    ViewNavigatorData data;
    data.m_viewId = "corner";
    data.m_flag = true;
    open->SetData(data);

    BareStarter starter;
    CViewManager manager(TweenerType::Simultaneous, false);
    // This one call registers the screens, connects the navigator and shows the default, which is
    // why home is active and corner is not right afterwards.
    manager.SetupViewComponents(starter, {homeScreen, cornerScreen, open});
    EXPECT_TRUE(home->ActiveSelf());
    EXPECT_FALSE(corner->ActiveSelf());
    open->ForceTap();
    // No tweens were added to these screens, so the swap is complete when ForceTap returns and no
    // frame has to run.
    EXPECT_FALSE(home->ActiveSelf());
    EXPECT_TRUE(corner->ActiveSelf());
    EXPECT_THAT(manager.Showings(), ElementsAre(cornerScreen));
    // The navigator still takes the tap under its inactive parent. The request is then refused,
    // and corner stays open instead of being toggled off.
    open->ForceTap();   // already shown: nothing happens
    EXPECT_TRUE(corner->ActiveSelf());
}

TEST_F(ScreenObjectsTest, ANavigatorOutlivingItsManagerDoesNothing) {
    Platform::SceneObject* canvas = MakeCanvas(200, 200, 1.0f);
    Platform::SceneObject* a = MakeElement("A", canvas, {0, 0}, {200, 200}, false);
    auto* screen = a->AddComponent<CScreen>();
    // Not the default, so setup leaves this screen hidden, and it would become active only if the
    // later tap still reached a manager.
    screen->SetViewData({"a", false});
    Platform::SceneObject* mark = MakeElement("Mark", canvas, {0, 0}, {10, 10}, false);
    auto* nav = MakeElement("Nav", canvas, {0, 0}, {20, 20})->AddComponent<ScreenNavigator>();
    ViewNavigatorData data;
    data.m_viewId = "a";
    nav->SetData(data);
    nav->SetListeners({mark});
    BareStarter starter;
    {
        // The inner scope destroys the manager while the screen, the navigator and the starter
        // live on.
        CViewManager manager(TweenerType::Simultaneous, true);
        manager.SetupViewComponents(starter, {screen, nav});
    }
    // The manager went first (scene objects are torn down in any order): taps and the
    // navigator's own destruction must not reach it.
    nav->ForceTap();
    EXPECT_FALSE(a->ActiveSelf());
    nav->GetSceneObject().Destroy();
    // A frame after Destroy lets the teardown of the navigator happen inside the test, with the
    // manager already gone.
    Frame(0.016f);
}

// No manager takes part: the navigator's listener callback is called directly, so each state can
// be checked on its own. Both Appear states switch the mark on and both Disappear states switch it
// off, whether they are the Will or the Did form.
TEST_F(ScreenObjectsTest, NavigatorListenersFollowTheirScreenAndIgnoreOthers) {
    Platform::SceneObject* canvas = MakeCanvas(200, 200, 1.0f);
    Platform::SceneObject* mark = MakeElement("Mark", canvas, {0, 0}, {10, 10}, false);
    Platform::SceneObject* nav = MakeElement("Nav", canvas, {0, 0}, {10, 10}, false);
    auto* navigator = nav->AddComponent<ScreenNavigator>();
    ViewNavigatorData data;
    data.m_viewId = "Tab";
    navigator->SetData(data);
    navigator->SetListeners({mark});
    navigator->OnChangeVisibility("Tab", ViewState::WillDisappear);
    EXPECT_FALSE(mark->ActiveSelf());
    // Sent while the mark is off, since a wrongly matched DidAppear would then switch it on and be
    // noticed.
    navigator->OnChangeVisibility("tab", ViewState::DidAppear);   // another screen: letter case counts
    EXPECT_FALSE(mark->ActiveSelf());
    navigator->OnChangeVisibility("Tab", ViewState::WillAppear);
    EXPECT_TRUE(mark->ActiveSelf());
    navigator->OnChangeVisibility("Tab", ViewState::DidDisappear);
    EXPECT_FALSE(mark->ActiveSelf());
    // The mark was switched off just before, so this shows that DidAppear turns it on without a
    // WillAppear ahead of it.
    navigator->OnChangeVisibility("Tab", ViewState::DidAppear);
    EXPECT_TRUE(mark->ActiveSelf());
}

}  // namespace
