// The script player in-process: what it feeds into Input frame by frame, how it measures time,
// and how steps fail.
#include "ScriptRunner.h"

#include "platform/scene/ElementRect.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Input.h"

#include <gtest/gtest.h>

namespace Fernlark::Runner {
namespace {

using Platform::Input;
using Platform::SceneObject;
using Platform::Vec2;

// A component with bindable methods for the call step.
class Tally : public Platform::Component {
    FERN_COMPONENT(Tally)
public:
    int total = 0;
    int pings = 0;
    void Add(int n) { total += n; }
    void Ping() { ++pings; }
};
// The call step looks methods up by these strings, so a method that is not registered here cannot
// be reached from a script. The failure table relies on that with Tally.Jump.
void Tally::Describe(Platform::TypeBuilder<Tally>& t) {
    t.Method("Add", &Tally::Add);
    t.Method("Ping", &Tally::Ping);
}

// Stands in for the app around the script: it sets the length of a frame and records screenshots
// and quits instead of carrying them out. With screenshotOk false the path is still recorded, but
// the step is told that saving failed.
class FakeHost : public ScriptHost {
public:
    float dt = 0.1f;
    bool screenshotOk = true;
    std::vector<std::string> screenshots;
    int quits = 0;
    float FrameDt() const override { return dt; }
    bool SaveScreenshot(const std::string& path) override {
        screenshots.push_back(path);
        return screenshotOk;
    }
    void Quit() override { ++quits; }
};

// Input, the scene manager and the screen size are shared by the whole process, so SetUp starts
// from a reset state and TearDown leaves no pointers or objects to the next test. Each test builds
// a runner with Make and advances it one Frame at a time.
class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::SceneManager::Instance().Reset();
        Input::Reset();
        Platform::ElementRect::SetScreenSize({400, 800});
        // A root standing in for the canvas: half a pixel per layout unit, covering the screen.
        canvas = SceneObject::Create("Canvas");
        // 800x1600 units at scale 0.5 cover the 400x800 pixel screen. With a centred pivot at
        // (200, 400) the lower left corner lands on pixel (0, 0), so layout units convert to
        // pixels by halving.
        auto& r = canvas->Rect();
        r.SetAnchors({0, 0}, {0, 0});
        r.SetPivot({0.5f, 0.5f});
        r.SetSizeDelta({800, 1600});
        r.SetLocalScale(Vec2{0.5f, 0.5f});
        r.SetAnchoredPosition({200, 400});
        button = SceneObject::Create("Button", canvas);
        button->Rect().SetSizeDelta({200, 100});
        button->Rect().SetAnchoredPosition({100, -200});   // centre at layout (500, 600)
    }
    void TearDown() override {
        Input::Reset();
        Platform::SceneManager::Instance().Reset();
    }
    // The runner uses the fixture's own host, which is how a test reads back its screenshots and
    // quits. The name t.txt appears at the front of the messages in the failure table.
    ScriptRunner Make(const char* text) {
        std::string error;
        auto script = Script::Parse(text, "t.txt", &error);
        EXPECT_TRUE(script) << error;
        return ScriptRunner(std::move(*script), host);
    }
    // One frame as the frame loop drives it: new input frame, then the script.
    ScriptState Frame(ScriptRunner& r) {
        // BeginFrame has to come before Tick, so that what the script feeds in belongs to the new
        // frame. Tests read flags such as pressedThisFrame after Frame returns and before the next
        // call.
        Input::BeginFrame();
        return r.Tick();
    }
    // The mouse is the pointer with id 0. The result is empty when there is no such pointer in the
    // current frame.
    static std::optional<Input::PointerState> Mouse() {
        for (const auto& p : Input::Pointers())
            if (p.id == 0) return p;
        return std::nullopt;
    }

    FakeHost host;
    SceneObject* canvas = nullptr;
    SceneObject* button = nullptr;
};

// The tap takes two frames, a press and a release, and the screenshot comes in the third. Code
// that reacts to the release thus gets a frame to do so before the next step looks at the result.
TEST_F(ScriptRunnerTest, TapPressesAtTheObjectsCentreThenReleasesAndTheNextStepWaitsAFrame) {
    auto r = Make("tap Canvas/Button\nscreenshot a.png\n");
    ASSERT_EQ(Frame(r), ScriptState::Running);
    auto m = Mouse();
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->pressedThisFrame);
    // Layout (500, 600) at half a pixel per unit.
    EXPECT_NEAR(m->position.x, 250, 0.01);
    EXPECT_NEAR(m->position.y, 300, 0.01);
    EXPECT_NEAR(Input::MousePosition().x, 250, 0.01);

    ASSERT_EQ(Frame(r), ScriptState::Running);
    m = Mouse();
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->releasedThisFrame);
    EXPECT_TRUE(host.screenshots.empty()) << "the step after a release must not run in the release frame";

    EXPECT_EQ(Frame(r), ScriptState::Finished);
    EXPECT_EQ(host.screenshots, std::vector<std::string>{"a.png"});
}

TEST_F(ScriptRunnerTest, TapAtUsesLayoutUnitsFromTheCanvasCorner) {
    auto r = Make("tap-at 0 0\ntap-at 800 1600\n");
    Frame(r);
    EXPECT_NEAR(Mouse()->position.x, 0, 0.01);
    EXPECT_NEAR(Mouse()->position.y, 0, 0.01);
    // The first of these two frames releases the tap at the corner, and only the second presses at
    // (800, 1600), which is pixel (400, 800).
    Frame(r);
    Frame(r);
    EXPECT_NEAR(Mouse()->position.x, 400, 0.01);
    EXPECT_NEAR(Mouse()->position.y, 800, 0.01);
}

TEST_F(ScriptRunnerTest, DragMovesAlongTheLineByFrameTimeAndReleasesAtTheEnd) {
    // 0.125 and 0.5 are exact in binary, so the positions can be compared below without a
    // tolerance.
    host.dt = 0.125f;
    auto r = Make("drag 0 0 400 0 0.5\n");
    Frame(r);
    EXPECT_TRUE(Mouse()->pressedThisFrame);
    EXPECT_NEAR(Mouse()->position.x, 0, 0.01);
    std::vector<float> xs;
    ScriptState state = ScriptState::Running;
    while (state == ScriptState::Running) {
        ASSERT_LT(xs.size(), 20u);
        state = Frame(r);
        xs.push_back(Mouse()->position.x);
        // The release must fall in the very frame that ends the script. The pointer has already
        // reached 200 one frame earlier, which is why that value is expected twice.
        EXPECT_EQ(Mouse()->releasedThisFrame, state != ScriptState::Running);
    }
    // 0.125 s frames over 0.5 s: a quarter of the 200 px per frame, then the release at the end.
    EXPECT_EQ(xs, (std::vector<float>{50, 100, 150, 200, 200}));
    EXPECT_EQ(state, ScriptState::Finished);
    EXPECT_FALSE(Input::MouseButton());
}

TEST_F(ScriptRunnerTest, PinchMovesTwoFingersApartInLayoutUnits) {
    host.dt = 0.25f;
    // The numbers are the centre (400, 800), the starting and final distance between the fingers,
    // and the duration in seconds. At 0.25 s a frame the distance goes 50, 100, 150 pixels, and a
    // fourth frame lifts both fingers.
    auto r = Make("pinch 400 800 100 300 0.5\n");
    Frame(r);
    ASSERT_EQ(Input::TouchCount(), 2);
    auto spread = [] { return Vec2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position); };
    EXPECT_EQ(Input::GetTouch(0).phase, Platform::TouchPhase::Began);
    EXPECT_NEAR(spread(), 50, 0.01);   // 100 units at half a pixel each
    const Vec2 mid = (Input::GetTouch(0).position + Input::GetTouch(1).position) * 0.5f;
    EXPECT_NEAR(mid.x, 200, 0.01);
    EXPECT_NEAR(mid.y, 400, 0.01);
    Frame(r);
    EXPECT_NEAR(spread(), 100, 0.01);
    Frame(r);
    EXPECT_NEAR(spread(), 150, 0.01);
    EXPECT_EQ(Frame(r), ScriptState::Finished);
    EXPECT_EQ(Input::GetTouch(0).phase, Platform::TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, Platform::TouchPhase::Ended);
}

// One key step spans two frames: down in the first, up in the second, where GetKey is already
// false.
TEST_F(ScriptRunnerTest, KeyIsDownForOneFrame) {
    auto r = Make("key escape\n");
    Frame(r);
    EXPECT_TRUE(Input::GetKeyDown(Platform::Key::Escape));
    Frame(r);
    EXPECT_TRUE(Input::GetKeyUp(Platform::Key::Escape));
    EXPECT_FALSE(Input::GetKey(Platform::Key::Escape));
}

TEST_F(ScriptRunnerTest, WaitsCountFrameTimeAndFrames) {
    host.dt = 0.25f;
    auto r = Make("wait 1\nwait-frames 2\nscreenshot s.png\n");
    // Only ticks that return Running are counted. The tick that saves the screenshot also finishes
    // the script, so it is a seventh one and not part of the 6.
    int frames = 0;
    while (Frame(r) == ScriptState::Running) ASSERT_LT(++frames, 20);
    // Four frames of 0.25 s, then two more frames, then the screenshot in the same frame.
    EXPECT_EQ(frames, 6);
    EXPECT_EQ(host.screenshots.size(), 1u);
}

// A script that runs out of steps ends as Finished too, so the quit itself is checked through
// QuitRequested and the host's count. The screenshot step after it must not run.
TEST_F(ScriptRunnerTest, QuitStopsTheScriptAndTheHost) {
    auto r = Make("quit\nscreenshot never.png\n");
    EXPECT_EQ(Frame(r), ScriptState::Finished);
    EXPECT_TRUE(r.QuitRequested());
    EXPECT_EQ(host.quits, 1);
    EXPECT_TRUE(host.screenshots.empty());
}

TEST_F(ScriptRunnerTest, CallInvokesABindableMethodWithItsArgument) {
    auto* tally = button->AddComponent<Tally>();
    auto r = Make("call Canvas/Button Tally.Add 3\ncall Canvas/Button Tally.Add -1\ncall Canvas/Button Tally.Ping\n");
    int frames = 0;
    while (Frame(r) == ScriptState::Running) ASSERT_LT(++frames, 20);
    // The loop above also ends when a step fails, so the state is checked first, with the error as
    // its message. The total is then 3 - 1 = 2.
    EXPECT_EQ(r.State(), ScriptState::Finished) << r.Error();
    EXPECT_EQ(tally->total, 2);
    EXPECT_EQ(tally->pings, 1);
}

struct FailCase {
    const char* script;
    const char* error;   // full expected message prefix
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FailCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.error; }

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from the fixture.
class ScriptRunnerFailures : public ScriptRunnerTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(ScriptRunnerFailures, FailWithLineAndStep) {
    host.dt = 0.1f;
    host.screenshotOk = false;
    button->SetActive(std::string(GetParam().script).find("Hidden") == std::string::npos);
    button->AddComponent<Tally>();
    auto r = Make(GetParam().script);
    int frames = 0;
    while (Frame(r) == ScriptState::Running) ASSERT_LT(++frames, 100);
    EXPECT_EQ(r.State(), ScriptState::Failed);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and a row may leave out the end of its message.
    EXPECT_EQ(r.Error().rfind(GetParam().error, 0), 0u) << r.Error();
}

// In the last row the literal is split after \x07 because a hex escape takes in every hex digit
// that follows, and the B and e of Bell are such digits. The expected text has the control
// characters spelled out as visible escapes.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptRunnerFailures,
    ::testing::Values(FailCase{"wait-scene Elsewhere 0.5\n", "t.txt:1: wait-scene: timed out after 0.5 s"},
                      FailCase{"tap Canvas/Missing\n", "t.txt:1: tap: no active object \"Canvas/Missing\""},
                      FailCase{"# Hidden button\ntap Canvas/Button\n", "t.txt:2: tap: no active object"},
                      FailCase{"wait 0\nscreenshot x.png\n", "t.txt:2: screenshot: could not save \"x.png\""},
                      FailCase{"call Canvas/Button Image.Add 1\n", "t.txt:1: call: \"Canvas/Button\" has no Image"},
                      FailCase{"call Canvas/Button Tally.Jump\n", "t.txt:1: call: Tally has no bindable method Jump"},
                      FailCase{"call Canvas/Button Tally.Add\n", "t.txt:1: call: Add needs an argument"},
                      FailCase{"call Canvas/Button Tally.Add two\n", "t.txt:1: call: \"two\" is not a whole number"},
                      FailCase{"call Canvas/Button Tally.Ping now\n", "t.txt:1: call: Ping takes no argument"},
                      FailCase{"tap Canvas/\x07" "Bell\x1b[0m\n", "t.txt:1: tap: no active object \"Canvas/\\x07Bell\\x1b[0m\""}));

}  // namespace
}  // namespace Fernlark::Runner
