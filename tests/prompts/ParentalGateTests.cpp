// The parental gate from the app's own "ParentalGate" template under a real engine, driven by its
// bound methods and by real pointer events; and the list of every place that opens an address.
#include "core/CoreComponents.h"
#include "core/TamselEngine.h"
#include "platform/media/Resources.h"
#include "platform/os/DataFolder.h"
#include "platform/os/Log.h"
#include "platform/os/OpenUrl.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneComponents.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TemplateCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiComponents.h"
#include "prompts/ParentalGate.h"
#include "prompts/ParentalGateButton.h"
#include "prompts/PromptsComponents.h"
#include "support/LogCapture.h"
#include "support/ParentalGateOff.h"
#include "support/EngineBoot.h"
#include "support/SceneFrame.h"
#include "support/TempDir.h"
#include "tween/TweenComponents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Fernlark::Prompts::GateQuestion;
using Fernlark::Prompts::NumberWord;
using Fernlark::Prompts::ParentalGate;
using Tamsel::Core::TamselEngine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Length of one simulated frame in seconds. Run also uses half of it as slack when it counts
// frames.
constexpr float kGateDt = 0.02f;
constexpr const char* kStore = "https://play.google.com/store/apps/details?id=com.fernlark.colouring";

// Stands for a door a child should not open alone (the grown-ups' corner).
class TestDoor : public Platform::Component {
    FERN_COMPONENT(TestDoor)
public:
    // A count and not a flag, so that a binding that runs twice would show.
    int opened = 0;
    void Open() { ++opened; }
};
// Registers the method under the name "Open", which is how the onPassed entry in the Boot scene
// reaches it.
void TestDoor::Describe(Platform::TypeBuilder<TestDoor>& t) { t.Method("Open", &TestDoor::Open); }

// Stands for the screen under the gate: it answers the back key as scene components do.
class TestBackListener : public Platform::Component {
    FERN_COMPONENT(TestBackListener)
public:
    int backs = 0;
    void Update(float) override {
        // The count goes up only when this component itself sees the key press. If the gate has
        // taken the key, it stays as it was.
        if (Platform::Input::GetKeyDown(Platform::Key::Escape)) ++backs;
    }
};
// Nothing to register: the Boot scene names this component by type alone and sets no fields.
void TestBackListener::Describe(Platform::TypeBuilder<TestBackListener>&) {}

// Boots an engine with the gate as its only system, in temporary folders, and records addresses
// instead of opening them. A test asks the gate for something through Ask, OpenURL or a gated
// button, moves time on with Frame, Run or Hold, answers, and then looks at what ran or at
// m_opened.
class ParentalGateTest : public ::testing::Test {
protected:
    // The order matters: the asset folder and the component types must be in place before the Boot
    // scene loads, because the scene refers to its components by type name.
    void SetUp() override {
        Platform::Log::SetConsoleLevel(Platform::LogLevel::Error);
        m_dir = FernTest::EngineBoot::UseTempFolders(m_temp, "fern_gate");
        fs::create_directories(m_dir / "assets" / "scenes");
        ASSERT_TRUE(FernTest::EngineBoot::UseAssets(m_dir / "assets"));
        auto& registry = FernTest::EngineBoot::RegisterBaseLibraries();
        Fernlark::Prompts::RegisterPromptsComponents(registry);
        registry.Add<TestDoor>();
        registry.Add<TestBackListener>();
        Platform::ElementRect::SetScreenSize({1080, 1920});
        // Stands in for the platform's launcher, so no browser starts during the tests. Returning
        // true reports each launch as successful. The lambda captures the fixture, which is why
        // TearDown has to take it out again.
        Platform::OpenUrl::SetLauncherForTest([this](const std::string& url) {
            m_opened.push_back(url);
            return true;
        });
        FernTest::EngineBoot::ResetScenes();

        // Door carries both the gated button and the component its binding calls, so one object
        // covers the whole path from click to action. Screen holds the listener that competes with
        // the gate for the back key.
        std::ofstream(m_dir / "assets" / "scenes" / "Boot.json") << R"({"format": 1, "objects": [
            {"name": "Engine", "components": [{"type": "TamselEngine", "m_systemTemplates": ["ParentalGate"]}]},
            {"name": "Door", "components": [{"type": "TestDoor"},
                {"type": "ParentalGateButton", "onPassed": [{"target": "Door", "component": "TestDoor", "method": "Open"}]}]},
            {"name": "Screen", "components": [{"type": "TestBackListener"}]}]})";
        // An empty scene, there only so that a test can change scenes while the gate is open.
        std::ofstream(m_dir / "assets" / "scenes" / "Next.json") << R"({"format": 1, "objects": []})";
        ASSERT_TRUE(FernTest::EngineBoot::LoadBootScene({"Boot", "Next"}));
        // The engine builds the gate from its template, so the tests work on that instance and do
        // not create their own.
        m_gate = TamselEngine::Instance()->GetSystem<ParentalGate>();
        ASSERT_NE(m_gate, nullptr);
        // A fixed seed gives the same questions on every run. The tests still read the right
        // choice from the gate and do not rely on a known place for it.
        m_gate->SeedForTest(7);
        Frame();
    }
    // The scenes, routines and engine go first, then the launcher that captures this fixture, and
    // the temporary folder last, once nothing loaded from it is in use.
    void TearDown() override {
        Platform::EventSystem::Instance().Reset();
        Platform::SceneManager::Instance().Reset();
        Platform::RoutineScheduler::Instance().StopEverything();
        TamselEngine::ResetInstanceForTest();
        Platform::OpenUrl::SetLauncherForTest({});
        FernTest::EngineBoot::ForgetAssets();
        m_temp.reset();
    }

    void Frame() { FernTest::StepSceneFrame(kGateDt); }
    void Run(float seconds) {
        // Half a frame of slack keeps rounding in the summed float from adding or losing a frame.
        // Run(0.1f) steps at 0, 0.02, 0.04, 0.06 and 0.08 and stops before 0.1, which makes five
        // frames.
        for (float t = 0; t < seconds - kGateDt / 2; t += kGateDt) Frame();
    }
    // Holds for `seconds` through the bound methods.
    void Hold(float seconds) {
        m_gate->HoldDown();
        // When `seconds` is longer than the gate's hold time, the question is already showing by
        // the time HoldUp is called, and letting go must not take it back to the hold step.
        Run(seconds);
        m_gate->HoldUp();
    }
    Platform::SceneObject* Find(const std::string& path) const {
        // Walks down from the gate's own object one name at a time. A name that is not found ends
        // the walk with null, so callers that dereference the result need a path that exists.
        Platform::SceneObject* at = &m_gate->GetSceneObject();
        std::stringstream parts(path);
        for (std::string part; at && std::getline(parts, part, '/');) at = at->FindChild(part);
        return at;
    }
    // A pointer pressed (and, unless `hold`, released) at `at`, through the event system.
    void Pointer(Platform::Vec2 at, bool down) {
        // Positions are brought up to date first, so the pointer is tested against the current
        // layout and not that of an earlier frame.
        Platform::Canvas::LayoutAll({1080, 1920});
        Platform::Input::PointerState p;
        p.position = at;
        // One call is half a tap: `down` true presses and false releases. A full tap takes two
        // calls at the same place, and a hold runs frames between them.
        p.down = down;
        p.pressedThisFrame = down;
        p.releasedThisFrame = !down;
        Platform::EventSystem::Instance().Process({p});
    }
    Platform::Vec2 Centre(const std::string& path) const { return Find(path)->Rect().WorldPosition(); }

    fs::path m_dir;
    std::optional<FernTest::TempDir> m_temp;
    // Addresses handed to the launcher, in order. While it is empty, nothing has got past the
    // gate.
    std::vector<std::string> m_opened;
    // Owned by the engine and usable until TearDown resets it. It stays valid through a scene
    // change, which the tests rely on.
    ParentalGate* m_gate = nullptr;
};

// Returns the whole file as text. A file that cannot be opened gives an empty string and no error.
std::string ReadSourceFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(ParentalGateQuestion, SumsAreWrittenInWordsWithOneRightChoiceAmongThreeNearOnes) {
    EXPECT_EQ(NumberWord(0), "zero");
    EXPECT_EQ(NumberWord(7), "seven");
    EXPECT_EQ(NumberWord(20), "twenty");
    // Words stop at twenty. Larger and negative numbers fall back to digits.
    EXPECT_EQ(NumberWord(21), "21");
    EXPECT_EQ(NumberWord(-1), "-1");
    std::set<int> rightPlaces;
    // The question is random, so its rules are checked over many seeds. Each seed starts its own
    // generator, so a failing one can be repeated alone.
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        Platform::Random random(seed);
        const GateQuestion q = GateQuestion::Make(random);
        ASSERT_GE(q.a, 2);
        ASSERT_LE(q.a, 9);
        ASSERT_GE(q.b, 2);
        ASSERT_LE(q.b, 9);
        ASSERT_NE(q.a, q.b);
        ASSERT_EQ(q.choices[static_cast<std::size_t>(q.rightChoice)], q.Sum());
        // The set drops duplicates, so a size of three proves that no two buttons show the same
        // number.
        const std::set<int> distinct(q.choices.begin(), q.choices.end());
        ASSERT_EQ(distinct.size(), 3u) << "seed " << seed;
        for (const int c : q.choices) {
            // The terms differ and run from 2 to 9, so the sum lies between 2 + 3 = 5 and 9 + 8 =
            // 17. The bounds 4 and 18 can therefore be reached only by wrong choices.
            ASSERT_GE(c, 4);
            ASSERT_LE(c, 18);
            // Wrong choices stay within 3 of the sum, so none stands out as absurd.
            ASSERT_LE(std::abs(c - q.Sum()), 3);
        }
        ASSERT_EQ(q.Text(), "What is " + NumberWord(q.a) + " plus " + NumberWord(q.b) + "?");
        rightPlaces.insert(q.rightChoice);
    }
    // Over all the seeds the right answer must have appeared at each of the three places.
    EXPECT_EQ(rightPlaces.size(), 3u) << "the right answer is not always in the same place";
}

TEST_F(ParentalGateTest, StartsClosedAndShowsTheHoldStepWhenAsked) {
    EXPECT_FALSE(m_gate->IsOpen());
    EXPECT_FALSE(Find("Canvas/View")->ActiveSelf());
    // The action is empty because only the state of the gate and its view matters here.
    m_gate->Ask([] {});
    EXPECT_EQ(m_gate->CurrentStep(), ParentalGate::Step::Hold);
    EXPECT_TRUE(Find("Canvas/View")->ActiveSelf());
    EXPECT_TRUE(Find("Canvas/View/Panel/HoldStep")->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/View/Panel/QuestionStep")->ActiveSelf());
}

TEST_F(ParentalGateTest, OnlyTheRightAnswerAfterAFullHoldRunsTheActionAndOnlyOnce) {
    struct Case {
        const char* name;
        // -2 stands for a wrong choice. None of the codes is a valid choice index, which runs from
        // 0 to 2.
        int answer;   // -1: the right one, 3: close instead, 4: a scene change
        bool passes;
    };
    // The same gate serves all four cases in turn, so each way out must leave it closed and ready
    // for the next Ask. The scene change comes last because it replaces the Boot scene.
    for (const Case c : {Case{"right", -1, true}, Case{"wrong", -2, false}, Case{"close", 3, false},
                         Case{"scene change", 4, false}}) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        m_gate->Ask([&] { ++runs; });
        // The extra 0.1 seconds is a margin of five frames over the required hold.
        Hold(m_gate->m_holdSeconds + 0.1f);
        ASSERT_EQ(m_gate->CurrentStep(), ParentalGate::Step::Question);
        // Kept in a local because it is needed again after the gate has closed, for the late tap
        // below.
        const int right = m_gate->Question().rightChoice;
        // The labels are read from the scene as well, so the test covers what the user sees and
        // not only the gate's own state.
        EXPECT_EQ(Find("Canvas/View/Panel/QuestionStep/Question")->GetComponent<Platform::Label>()->Text(),
                  m_gate->Question().Text());
        EXPECT_EQ(Find("Canvas/View/Panel/QuestionStep/Answer" + std::to_string(right) + "/Text")
                      ->GetComponent<Platform::Label>()->Text(),
                  std::to_string(m_gate->Question().Sum()));
        // Adding 1 modulo 3 always gives another valid index: a right choice of 2 turns into 0.
        if (c.answer == -1) m_gate->Answer(right);
        else if (c.answer == -2) m_gate->Answer((right + 1) % 3);
        else if (c.answer == 3) m_gate->Close();
        else {
            // The gate is checked only after the next frame, which gives the requested scene
            // change time to happen.
            Platform::SceneManager::Instance().LoadScene("Next");
            Frame();
        }
        EXPECT_FALSE(m_gate->IsOpen());
        EXPECT_FALSE(Find("Canvas/View")->ActiveSelf());
        m_gate->Answer(right);   // a late tap on a closed gate
        // Counted after the late tap, so a 1 also shows that the tap did not run the action a
        // second time.
        EXPECT_EQ(runs, c.passes ? 1 : 0);
    }
}

// Escape (Android's back) closes the gate at either step like its close button, drops the waiting
// action, and the screen under the gate does not also answer that key press.
TEST_F(ParentalGateTest, TheBackKeyClosesTheGateQuietlyAndOnlyTheGateAnswersIt) {
    TestBackListener* screen =
        Platform::SceneObject::Find("Screen")->GetComponent<TestBackListener>();
    ASSERT_NE(screen, nullptr);
    // Presses Escape for one frame and releases it for the next. Without the release, the key
    // would still be down when the next call tries to press it.
    const auto back = [this] {
        Platform::Input::BeginFrame();
        Platform::Input::FeedKey(Platform::Key::Escape, true);
        Frame();
        Platform::Input::BeginFrame();
        Platform::Input::FeedKey(Platform::Key::Escape, false);
        Frame();
    };
    for (const bool atQuestion : {false, true}) {
        SCOPED_TRACE(atQuestion ? "question step" : "hold step");
        int runs = 0;
        m_gate->Ask([&] { ++runs; });
        if (atQuestion) Hold(m_gate->m_holdSeconds + 0.1f);
        ASSERT_EQ(m_gate->CurrentStep(), atQuestion ? ParentalGate::Step::Question : ParentalGate::Step::Hold);
        // Read before the key press so that the right answer can still be tried on the closed
        // gate. It must not bring the dropped action back.
        const int right = m_gate->Question().rightChoice;
        back();
        EXPECT_FALSE(m_gate->IsOpen());
        EXPECT_FALSE(Find("Canvas/View")->ActiveSelf());
        EXPECT_EQ(screen->backs, 0) << "the key that closed the gate reached the screen below";
        m_gate->Answer(right);
        EXPECT_EQ(runs, 0);
    }
    back();   // with the gate closed the key is the screen's
    // Exactly one, although the helper runs two frames: the release is not counted as a press.
    EXPECT_EQ(screen->backs, 1);
    // Input state is shared between tests and TearDown does not reset it, so it is cleared here.
    Platform::Input::Reset();
}

TEST_F(ParentalGateTest, LettingGoEarlyStartsTheHoldAgainAndAnswersBeforeTheQuestionDoNothing) {
    int runs = 0;
    m_gate->Ask([&] { ++runs; });
    // Several attempts in a row, because a hold that carried its progress over could pass one
    // short try and only show up on a later one.
    for (int i = 0; i < 3; ++i) {
        // Even the right index must be ignored while the hold step is showing.
        m_gate->Answer(m_gate->Question().rightChoice);
        Hold(m_gate->m_holdSeconds - 0.5f);
        EXPECT_EQ(m_gate->CurrentStep(), ParentalGate::Step::Hold);
        // The progress is read one frame after letting go, when the gate has had an update to drop
        // it.
        Frame();
        EXPECT_EQ(m_gate->HoldProgress(), 0.0f) << "let go: the hold starts again";
    }
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(m_gate->IsOpen());
}

TEST_F(ParentalGateTest, ANewRequestReplacesTheWaitingOne) {
    std::vector<int> ran;
    m_gate->Ask([&] { ran.push_back(1); });
    // The second request comes while the first is still waiting. The first action is dropped, not
    // queued, so one answer runs only the second.
    m_gate->Ask([&] { ran.push_back(2); });
    Hold(m_gate->m_holdSeconds + 0.1f);
    m_gate->Answer(m_gate->Question().rightChoice);
    EXPECT_THAT(ran, ElementsAre(2));
}

// A grown-up with a mouse: press and hold the big button, let go, tap the right number.
TEST_F(ParentalGateTest, RealPointerEventsHoldTheButtonAndTapTheAnswerAndTheOverlayCatchesTaps) {
    // Builds a button that fills the screen on a canvas of its own. Anchors from 0 to 1 with no
    // size delta stretch it over its parent, so a tap that gets past the gate's overlay would land
    // on it.
    Platform::SceneObject* below = Platform::SceneObject::Create("Below");
    below->AddComponent<Platform::Canvas>();
    Platform::SceneObject* area = Platform::SceneObject::Create("Area", below);
    area->Rect().SetAnchors({0, 0}, {1, 1});
    area->Rect().SetSizeDelta({0, 0});
    area->AddComponent<Platform::Image>();
    int belowTaps = 0;
    auto sub = area->AddComponent<Platform::Button>()->AddOnClick([&] { ++belowTaps; });

    // True means that the request was accepted, not that the address was opened. The launcher is
    // called only after the right answer.
    EXPECT_TRUE(TamselEngine::OpenURL(kStore));
    ASSERT_TRUE(m_gate->IsOpen());
    Frame();
    // Halfway across the 1080-wide screen and away from the gate's controls, so only the overlay
    // can stop this tap.
    Pointer({540, 100}, true);
    Pointer({540, 100}, false);
    EXPECT_EQ(belowTaps, 0) << "the dimmed layer takes every tap while the gate is open";

    // The press has no release yet. The hold time builds up in the frames that Run steps between
    // the two pointer events.
    Pointer(Centre("Canvas/View/Panel/HoldStep/Hold"), true);
    Run(m_gate->m_holdSeconds + 0.1f);
    ASSERT_EQ(m_gate->CurrentStep(), ParentalGate::Step::Question);
    // The question appeared while the finger was still down. Releasing at the old place must not
    // count as an answer, so nothing may have opened yet.
    Pointer(Centre("Canvas/View/Panel/HoldStep/Hold"), false);
    EXPECT_THAT(m_opened, IsEmpty());
    Frame();
    const std::string right = "Canvas/View/Panel/QuestionStep/Answer" + std::to_string(m_gate->Question().rightChoice);
    Pointer(Centre(right), true);
    Pointer(Centre(right), false);
    EXPECT_THAT(m_opened, ElementsAre(kStore));
    EXPECT_FALSE(m_gate->IsOpen());
}

TEST_F(ParentalGateTest, RefusedAddressesNeverOpenTheGateAndBundledPagesPassThroughIt) {
    FernTest::LogCapture log;
    // A script, an app intent and a system file are turned down before the gate gets involved, so
    // a grown-up is never asked to approve them.
    for (const char* url : {"javascript:alert(1)", "intent://x#Intent;end", "file:///etc/passwd", ""}) {
        EXPECT_FALSE(TamselEngine::OpenURL(url)) << url;
        EXPECT_FALSE(m_gate->IsOpen()) << url;
    }
    // Resources are named without an extension. FilePath gives the real file, and an empty result
    // would mean the page is not there.
    const std::string page = Platform::Resources::FilePath("texts/privacy-policy");
    ASSERT_FALSE(page.empty());
    EXPECT_TRUE(TamselEngine::OpenURL("file://" + page));
    ASSERT_TRUE(m_gate->IsOpen());
    EXPECT_THAT(m_opened, IsEmpty());
    Hold(m_gate->m_holdSeconds + 0.1f);
    m_gate->Answer(m_gate->Question().rightChoice);
    // The address reaches the launcher exactly as it was passed to OpenURL.
    EXPECT_THAT(m_opened, ElementsAre("file://" + page));
}

TEST_F(ParentalGateTest, AGatedButtonRunsItsBindingsOnlyAfterTheGateAndNotAtAllOnceDestroyed) {
    Platform::SceneObject* door = nullptr;
    for (Platform::SceneObject* root : Platform::SceneManager::Instance().Roots())
        if (root->Name() == "Door") door = root;
    // The search leaves null when no root has that name, so this check must come before the
    // lookups below.
    ASSERT_NE(door, nullptr);
    auto* gated = door->GetComponent<Fernlark::Prompts::ParentalGateButton>();
    auto* target = door->GetComponent<TestDoor>();
    // The click only opens the gate. The binding to Open waits for the right answer.
    gated->Click();
    EXPECT_TRUE(m_gate->IsOpen());
    EXPECT_EQ(target->opened, 0);
    Hold(m_gate->m_holdSeconds + 0.1f);
    m_gate->Answer(m_gate->Question().rightChoice);
    EXPECT_EQ(target->opened, 1);

    gated->Click();
    Hold(m_gate->m_holdSeconds + 0.1f);
    // Adding 2 modulo 3 picks the other wrong choice from the one that adding 1 gives.
    m_gate->Answer((m_gate->Question().rightChoice + 2) % 3);
    EXPECT_EQ(target->opened, 1) << "a wrong answer opens nothing";

    gated->Click();
    Hold(m_gate->m_holdSeconds + 0.1f);
    // The door goes away while its request is still waiting, and the frame lets the removal take
    // effect. `gated` and `target` point into the destroyed object from here on and must not be
    // used.
    door->Destroy();
    Frame();
    m_gate->Answer(m_gate->Question().rightChoice);   // the door is gone: nothing runs, nothing crashes
    // The right answer still closes the gate, even though there is nothing left to run.
    EXPECT_FALSE(m_gate->IsOpen());
}

TEST_F(ParentalGateTest, SwitchedOffByTheSettingAddressesOpenAtOnce) {
    // The setting is held by a local object, so it has to stay in scope until the last check.
    FernTest::ParentalGateOff off;
    EXPECT_TRUE(TamselEngine::OpenURL(kStore));
    EXPECT_FALSE(m_gate->IsOpen());
    EXPECT_THAT(m_opened, ElementsAre(kStore));
}

TEST(OpenUrlLocalPages, OnlyExistingPagesInsideTheFolderAreAllowed) {
    FernTest::TempDir temp("fern_pages");
    const fs::path root = fs::path(temp.Path()) / "assets";
    fs::create_directories(root / "texts");
    std::ofstream(root / "texts" / "terms.html") << "<p>terms</p>";
    std::ofstream(root / "texts" / "script.sh") << "echo";
    // This page really exists next to the allowed folder, so the rows that lead to it are refused
    // for where it is and not because it is missing.
    std::ofstream(fs::path(temp.Path()) / "outside.html") << "<p>outside</p>";
    // The link's own path lies inside the folder and ends in .html, but its target is outside. A
    // check on the text of the path alone would let it through.
    fs::create_symlink(fs::path(temp.Path()) / "outside.html", root / "texts" / "link.html");
    const std::string r = root.string();
    // Most refused rows differ from the allowed address in one respect, such as the extension, a
    // query or an escaped letter (%6d is "m"). The ".." row climbs from texts through assets to
    // the page outside. The scheme may be written in capitals.
    const struct {
        std::string url;
        bool allowed;
    } cases[] = {
        {"file://" + r + "/texts/terms.html", true},
        {"FILE://" + r + "/texts/terms.html", true},
        {"file://" + r + "/texts/missing.html", false},
        {"file://" + r + "/texts/script.sh", false},
        {"file://" + r + "/texts/../../outside.html", false},
        {"file://" + r + "/texts/link.html", false},
        {"file://" + r + "/texts", false},
        {"file://" + r + "/texts/terms.html?x=1", false},
        {"file://" + r + "/texts/ter%6ds.html", false},
        {"file://texts/terms.html", false},
        {"https://" + r + "/texts/terms.html", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Platform::OpenUrl::IsAllowedLocalPage(c.url, r), c.allowed) << c.url;
    EXPECT_FALSE(Platform::OpenUrl::IsAllowedLocalPage("file://" + r + "/texts/terms.html", ""));
    // The page passed the check above, yet the general opener refuses it: permission for a local
    // page does not carry over to Open.
    EXPECT_FALSE(Platform::OpenUrl::Open("file://" + r + "/texts/terms.html")) << "Open stays web-only";
}

// Every place in the app that opens an address. Only TamselEngine hands addresses to the
// platform, and TamselEngine::OpenURL always asks the gate (the tests above); so each caller
// listed here is gated. A new caller must be added here - and is then gated the same way.
TEST(ParentalGateCoverage, EveryPlaceThatOpensAnAddressGoesThroughTheEngine) {
    // The build supplies the source folder, and the test reads the sources as text, so they must
    // be present where it runs.
    const fs::path root = FERN_PROJECT_SOURCE_DIR;
    // Matches a call to Open or OpenLocalPage, with or without blanks before the bracket. The
    // search does not parse code, so the same text in a comment counts too.
    const std::regex platformOpen(R"(OpenUrl::Open(LocalPage)?\s*\()");
    // Declarations and definitions match as well, which is why both TamselEngine files are in the
    // expected list. The capital letters keep it from matching the platform's OpenUrl.
    const std::regex engineOpen(R"(OpenURL\s*\()");
    // Any other way to start a browser or a program.
    const std::regex launch(R"(xdg-open|posix_spawn|\bsystem\(|\bpopen\(|\bexec[lv]p?e?\(|\bfork\()");
    // Sets keep one sorted entry per file, so neither repeated calls nor the order of the folder
    // walk changes the result.
    std::set<std::string> platformCallers, engineCallers, launchers;
    for (const char* folder : {"src", "app"})
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            // Only these two extensions are searched, so code kept in a file of another type would
            // go unnoticed.
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string text = ReadSourceFile(entry.path());
            // Paths are relative to the project and use forward slashes, to match the expected
            // lists on any platform.
            const std::string name = fs::relative(entry.path(), root).generic_string();
            if (std::regex_search(text, platformOpen)) platformCallers.insert(name);
            if (std::regex_search(text, engineOpen)) engineCallers.insert(name);
            if (std::regex_search(text, launch)) launchers.insert(name);
        }
    EXPECT_EQ(launchers, (std::set<std::string>{"src/platform/os/OpenUrl.cpp", "src/platform/os/OpenUrl.h"}));
    // The sets must be equal, so the test fails for a new caller and also for a listed file that
    // no longer calls.
    EXPECT_EQ(platformCallers, (std::set<std::string>{"src/core/TamselEngine.cpp", "src/platform/os/OpenUrl.cpp"}));
    EXPECT_EQ(engineCallers, (std::set<std::string>{
                                 "src/coloring/ColoringMenu.cpp",        // more games
                                 "src/core/TamselEngine.cpp",            // the gated opener itself
                                 "src/core/TamselEngine.h",
                                 "src/prompts/PrivacyPolicyManager.cpp",  // the policy and terms
                                 "src/prompts/RateGameManager.cpp",      // the store page
                             }));
}
