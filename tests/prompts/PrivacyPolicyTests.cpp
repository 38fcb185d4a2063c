// The privacy-policy prompt from the app's own "PrivacyPolicyManager" template (and a bare one
// without animations), under a real engine with the persisters and the parental gate.
#include "core/CoreComponents.h"
#include "core/GamePersisters.h"
#include "core/IPrivacyPromptSwitch.h"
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
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiComponents.h"
#include "prompts/ParentalGate.h"
#include "prompts/PrivacyPolicyManager.h"
#include "prompts/PrivacyPolicyPersister.h"
#include "prompts/PromptsComponents.h"
#include "support/EngineBoot.h"
#include "support/SceneFrame.h"
#include "support/TempDir.h"
#include "tween/TweenComponents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using PrivacyPolicy::PrivacyPolicyManager;
using Tamsel::Core::TamselEngine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kPromptDt = 0.02f;
// The exact text of the saved record. The tests compare the whole file with it, so a change in
// spacing or an added field would fail them too.
constexpr const char* kFresh = R"({"m_firstStart":true})";
constexpr const char* kAccepted = R"({"m_firstStart":false})";

// The colouring system's switch, here set by scene data.
class TestPromptSwitch : public Platform::Component, public Tamsel::Core::ISystem, public Tamsel::Core::IPrivacyPromptSwitch {
    FERN_COMPONENT(TestPromptSwitch)
public:
    // On unless the template says otherwise.
    bool m_on = true;
    // The system interface requires these calls, but the switch has no work to do in them: only
    // PPTosActive matters.
    void InitSystem() override {}
    void StartSystem(TamselEngine&) override {}
    void UpdateSystem(float) override {}
    void OnChangeScene(int) override {}
    bool PPTosActive() const override { return m_on; }
};
// Registering the field lets the value that WriteSwitch puts into the template reach m_on.
void TestPromptSwitch::Describe(Platform::TypeBuilder<TestPromptSwitch>& t) { t.Field("m_on", &TestPromptSwitch::m_on); }

// A missing file reads as empty text, so a record that was never written shows up as a failed
// comparison.
std::string ReadPromptFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Prepares folders, component types and templates, but leaves starting the engine to Launch. That
// lets a test change a template or the saved file first, and start the app more than once over the
// same data folder.
class PrivacyPolicyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetConsoleLevel(Platform::LogLevel::Error);
        m_dir = FernTest::EngineBoot::UseTempFolders(m_temp, "fern_privacy");
        ASSERT_TRUE(FernTest::EngineBoot::UseAssets(m_dir / "assets"));
        auto& registry = FernTest::EngineBoot::RegisterBaseLibraries();
        registry.Add<Tamsel::Serialization::GamePersisters>();
        Fernlark::Prompts::RegisterPromptsComponents(registry);
        registry.Add<TestPromptSwitch>();
        Platform::ElementRect::SetScreenSize({1080, 1920});
        // Records addresses instead of opening them. It captures the fixture, so TearDown replaces
        // it.
        Platform::OpenUrl::SetLauncherForTest([this](const std::string& url) {
            m_opened.push_back(url);
            return true;
        });
        // The privacy record's persister is a child of the object that holds GamePersisters.
        WriteAsset("templates/Persisters", R"({"format": 1, "object": {"name": "Persisters",
            "components": [{"type": "GamePersisters"}],
            "children": [{"name": "Privacy", "components": [{"type": "PrivacyPolicyPersister"}]}]}})");
        // The switch is on by default. A test that wants it off writes the template again before
        // Launch.
        WriteSwitch(true);
    }
    void TearDown() override {
        Platform::SceneManager::Instance().Reset();
        Platform::RoutineScheduler::Instance().StopEverything();
        TamselEngine::ResetInstanceForTest();
        Platform::OpenUrl::SetLauncherForTest({});
        FernTest::EngineBoot::ForgetAssets();
        m_temp.reset();
    }

    void WriteAsset(const std::string& resource, const std::string& text) {
        const fs::path file = m_dir / "assets" / (resource + ".json");
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        // Without this, a template written a second time could still be served from the cache in
        // its old form.
        Platform::TemplateCache::Clear();
    }
    void WriteSwitch(bool on) {
        // The value goes in without quotes, because the field is a JSON boolean and not text.
        WriteAsset("templates/Switch", std::string(R"({"format": 1, "object": {"name": "Switch",
            "components": [{"type": "TestPromptSwitch", "m_on": )") + (on ? "true" : "false") + "}]}}");
    }
    // Starts the app's systems as the first scene would.
    void Launch(const std::string& prompt = "PrivacyPolicyManager") {
        // Dropping the scenes and the engine first makes a second Launch act as a restart of the
        // app: only what was written to disk carries over.
        Platform::SceneManager::Instance().Reset();
        TamselEngine::ResetInstanceForTest();
        // The prompt's template name is put into the list, so the same start can run the bare
        // prompt. Persisters and Switch stand ahead of the prompt that depends on them.
        WriteAsset("scenes/Boot", R"({"format": 1, "objects": [{"name": "Engine", "components": [{"type": "TamselEngine",
            "m_systemTemplates": ["Persisters", "Switch", ")" + prompt + R"(", "ParentalGate"]}]}]})");
        Platform::SceneManager::Instance().SetBuildList({"Boot"});
        std::string error;
        // A failed ASSERT leaves only this helper and not the test that called it. That is why
        // callers wrap Launch in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(Platform::SceneManager::Instance().LoadSceneNow("Boot", &error)) << error;
        // Looked up by type, so it works for either prompt template. Each Launch replaces this
        // pointer and the gate's, and older copies must not be used after it.
        m_prompt = TamselEngine::Instance()->GetSystem<PrivacyPolicyManager>();
        ASSERT_NE(m_prompt, nullptr);
        m_gate = TamselEngine::Instance()->GetSystem<Fernlark::Prompts::ParentalGate>();
        ASSERT_NE(m_gate, nullptr);
        Frame();
    }
    void Frame() { FernTest::StepSceneFrame(kPromptDt); }
    void Run(float seconds) {
        // Half a frame of slack absorbs float rounding: Run(0.5f) makes 25 frames.
        for (float t = 0; t < seconds - kPromptDt / 2; t += kPromptDt) Frame();
    }
    Platform::CanvasGroup* Content() const { return m_prompt->Prompt()->FindChild("Content")->GetComponent<Platform::CanvasGroup>(); }
    Platform::SceneObject* Button(const char* name) const {
        // Follows the layout of the app's own template, with a Panel under Content. The bare
        // prompt has no Panel, so its test finds the buttons itself.
        return m_prompt->Prompt()->FindChild("Content")->FindChild("Panel")->FindChild(name);
    }
    void PassGate() {
        // Fails at once when the click before it did not open the gate. Like Launch, it needs the
        // caller's ASSERT_NO_FATAL_FAILURE to stop the test.
        ASSERT_TRUE(m_gate->IsOpen());
        m_gate->HoldDown();
        Run(m_gate->m_holdSeconds + 0.1f);
        m_gate->HoldUp();
        m_gate->Answer(m_gate->Question().rightChoice);
    }
    // Reads the disk on each call, so the tests see what was really saved and not a value in
    // memory.
    std::string File() const { return ReadPromptFile(m_dir / "data" / "privacypolicy.txt"); }

    fs::path m_dir;
    std::optional<FernTest::TempDir> m_temp;
    std::vector<std::string> m_opened;
    PrivacyPolicyManager* m_prompt = nullptr;
    Fernlark::Prompts::ParentalGate* m_gate = nullptr;
};

}  // namespace

TEST_F(PrivacyPolicyTest, FirstStartWaitsInvisiblyThenAppearsAndIgnoresTapsUntilItHasAppeared) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    EXPECT_EQ(File(), kFresh) << "the fresh record is written at once";
    EXPECT_TRUE(m_prompt->IsShowing());
    EXPECT_TRUE(m_prompt->IsWaitingToAppear());
    // The prompt already counts as showing during the delay, but it is transparent and takes no
    // input.
    EXPECT_TRUE(m_prompt->IsLocked());
    EXPECT_EQ(Content()->Alpha(), 0.0f);
    for (const char* name : {"PrivacyLink", "TermsLink", "Accept"}) ASSERT_NE(Button(name), nullptr) << name;

    // Tries every handler the buttons can call. It runs twice, since both the delay and the appear
    // animation have to ignore input.
    const auto tapAll = [this] {
        m_prompt->OnButtonPressed(Button("Accept"));
        EXPECT_EQ(Button("Accept")->Rect().LocalScale().x, 1.0f) << "no press feedback while locked";
        m_prompt->PPClick(Button("PrivacyLink"));
        m_prompt->TOSClick(Button("TermsLink"));
        m_prompt->AcceptClick(Button("Accept"));
    };
    tapAll();   // during the delay
    Run(0.5f);  // the template's m_appearDelay
    // The delay has just ended and the animation has just begun, so the prompt is no longer
    // waiting but is still locked.
    EXPECT_FALSE(m_prompt->IsWaitingToAppear());
    EXPECT_TRUE(m_prompt->IsLocked()) << "appearing";
    tapAll();   // during the animation
    // Neither round of taps had any effect: no link reached the gate and the acceptance was not
    // saved.
    EXPECT_FALSE(m_gate->IsOpen());
    EXPECT_EQ(File(), kFresh);
    // Enough for the appear animation to finish, after which the prompt is opaque and unlocked.
    Run(0.5f);
    EXPECT_FALSE(m_prompt->IsLocked());
    EXPECT_EQ(Content()->Alpha(), 1.0f);
    EXPECT_TRUE(m_prompt->IsShowing());
}

TEST_F(PrivacyPolicyTest, ItShowsOnEveryStartUntilAcceptedAndNeverAfter) {
    // The second start finds the record that the first one wrote. Having been shown once must not
    // count as accepted.
    for (int start = 0; start < 2; ++start) {
        ASSERT_NO_FATAL_FAILURE(Launch());
        EXPECT_TRUE(m_prompt->IsShowing()) << "start " << start;
    }
    // Longer than the delay and the animation together, so the buttons respond from here on.
    Run(1.2f);
    m_prompt->OnButtonPressed(Button("Accept"));
    EXPECT_EQ(Button("Accept")->Rect().LocalScale().x, PrivacyPolicyManager::kPressedScale);
    m_prompt->OnButtonUnpressed(Button("Accept"));
    EXPECT_EQ(Button("Accept")->Rect().LocalScale().x, 1.0f);
    // Pressed again and then clicked without a release in between, so the click itself has to
    // restore the scale.
    m_prompt->OnButtonPressed(Button("Accept"));
    m_prompt->AcceptClick(Button("Accept"));
    EXPECT_EQ(Button("Accept")->Rect().LocalScale().x, 1.0f);
    // Checked before another frame runs. If the app is closed during the animation, the acceptance
    // is already on disk.
    EXPECT_EQ(File(), kAccepted) << "written at the click, before the disappear animation";
    EXPECT_TRUE(m_prompt->IsLocked());
    EXPECT_TRUE(m_prompt->IsShowing()) << "disappearing";
    Run(0.5f);
    EXPECT_FALSE(m_prompt->IsShowing());
    EXPECT_FALSE(m_prompt->IsLocked());
    EXPECT_THAT(m_opened, IsEmpty());

    ASSERT_NO_FATAL_FAILURE(Launch());
    EXPECT_FALSE(m_prompt->IsShowing());
    // Runs past the appear delay, so a prompt that came up late would be noticed.
    Run(1.2f);
    EXPECT_FALSE(m_prompt->IsShowing());
    EXPECT_EQ(File(), kAccepted);
}

TEST_F(PrivacyPolicyTest, TheLinksOpenTheBundledPagesOnlyThroughTheGateAndDoNotAccept) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    Run(1.2f);
    const struct {
        const char* button;
        const char* page;
    } links[] = {{"PrivacyLink", "texts/privacy-policy"}, {"TermsLink", "texts/terms-of-service"}};
    for (const auto& link : links) {
        SCOPED_TRACE(link.button);
        m_opened.clear();
        // Pressed first so that the check after the click proves the scale was set back to 1.
        m_prompt->OnButtonPressed(Button(link.button));
        if (std::string(link.button) == "PrivacyLink") m_prompt->PPClick(Button(link.button));
        else m_prompt->TOSClick(Button(link.button));
        EXPECT_EQ(Button(link.button)->Rect().LocalScale().x, 1.0f);
        EXPECT_THAT(m_opened, IsEmpty()) << "the gate comes first";
        ASSERT_NO_FATAL_FAILURE(PassGate());
        // The launcher gets an absolute path with forward slashes, so the expected address is
        // built the same way.
        const std::string page = fs::absolute(Platform::Resources::FilePath(link.page)).generic_string();
        EXPECT_THAT(m_opened, ElementsAre("file://" + page));
        EXPECT_EQ(fs::path(page).extension(), ".html");
        // Reading a page is not consent: the prompt stays up and the record does not change.
        EXPECT_TRUE(m_prompt->IsShowing());
        EXPECT_EQ(File(), kFresh);
    }
    // A wrong answer at the gate opens nothing and leaves the prompt as it was.
    m_opened.clear();
    m_prompt->PPClick(Button("PrivacyLink"));
    m_gate->HoldDown();
    Run(m_gate->m_holdSeconds + 0.1f);
    // HoldUp is not called here. The question appears once the hold time has passed, whether or
    // not the button has been let go.
    m_gate->Answer((m_gate->Question().rightChoice + 1) % 3);
    EXPECT_THAT(m_opened, IsEmpty());
    EXPECT_TRUE(m_prompt->IsShowing());
    // The prompt is still usable, so the link can be tried again.
    EXPECT_FALSE(m_prompt->IsLocked());
}

TEST_F(PrivacyPolicyTest, SwitchedOffByTheBuildNothingShowsAndTheFileStaysUnaccepted) {
    // Must come before Launch, which is when the template is loaded.
    WriteSwitch(false);
    ASSERT_NO_FATAL_FAILURE(Launch());
    Run(1.2f);
    EXPECT_FALSE(m_prompt->IsShowing());
    // The record is still created, but as not accepted. Being switched off is not taken as
    // consent, so a later start with the switch on would ask.
    EXPECT_EQ(File(), kFresh);
}

TEST_F(PrivacyPolicyTest, ADamagedFileCountsAsAFirstStart) {
    // The text breaks off inside the value, as after an interrupted write. It has to be there
    // before Launch, when the record is loaded.
    std::ofstream(m_dir / "data" / "privacypolicy.txt") << R"({"m_firstStart":fal)";
    ASSERT_NO_FATAL_FAILURE(Launch());
    EXPECT_TRUE(m_prompt->IsShowing());
    // The damaged text has been replaced by a complete fresh record.
    EXPECT_EQ(File(), kFresh);
}

// A prompt without animations still appears, can be accepted and goes; an empty link is hidden.
TEST_F(PrivacyPolicyTest, WithoutTweensThePromptShowsAndHidesAtOnceAndAnEmptyLinkIsHidden) {
    // Sets a privacy address but none for the terms, and a delay of 0.1 seconds. The "./" paths
    // start at the prompt's own object, and View begins inactive, so the manager has to switch it
    // on.
    WriteAsset("templates/BarePrompt", R"({"format": 1, "object": {"name": "BarePrompt",
        "components": [{"type": "PrivacyPolicyManager", "m_privacyPolicyURL": "https://example.org/privacy",
                        "m_appearDelay": 0.1, "m_content": "./View/Content", "m_prompt": "./View",
                        "m_privacyLink": "./View/Content/PrivacyLink", "m_termsLink": "./View/Content/TermsLink"}],
        "children": [{"name": "View", "active": false, "children": [{"name": "Content",
            "components": [{"type": "CanvasGroup"}],
            "children": [{"name": "PrivacyLink"}, {"name": "TermsLink"}, {"name": "Accept"}]}]}]}})");
    ASSERT_NO_FATAL_FAILURE(Launch("BarePrompt"));
    Platform::SceneObject* content = m_prompt->Prompt()->FindChild("Content");
    EXPECT_TRUE(content->FindChild("PrivacyLink")->ActiveSelf());
    EXPECT_FALSE(content->FindChild("TermsLink")->ActiveSelf()) << "its address is empty";
    // The delay locks the prompt even when no animation follows it.
    EXPECT_TRUE(m_prompt->IsLocked());
    // Twice the delay. With nothing to animate, the prompt must be opaque and unlocked as soon as
    // the delay ends.
    Run(0.2f);
    EXPECT_FALSE(m_prompt->IsLocked());
    EXPECT_EQ(content->GetComponent<Platform::CanvasGroup>()->Alpha(), 1.0f);
    m_prompt->PPClick(content->FindChild("PrivacyLink"));
    ASSERT_NO_FATAL_FAILURE(PassGate());
    EXPECT_THAT(m_opened, ElementsAre("https://example.org/privacy"));
    m_prompt->AcceptClick(content->FindChild("Accept"));
    // No frame runs between the click and these checks, so hiding and unlocking must happen inside
    // AcceptClick.
    EXPECT_FALSE(m_prompt->IsShowing());
    EXPECT_FALSE(m_prompt->IsLocked());
    EXPECT_EQ(File(), kAccepted);
}

TEST_F(PrivacyPolicyTest, LinksResolveToWebAddressesOrBundledPages) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    EXPECT_EQ(PrivacyPolicyManager::ResolveLink("https://example.org/p"), "https://example.org/p");
    // A page that does not exist resolves to nothing, not to a path that would fail later.
    EXPECT_EQ(PrivacyPolicyManager::ResolveLink("texts/no-such-page"), "");
    // rfind with position 0 only tests the start of the text. The rest depends on where the assets
    // lie, so it is left unchecked.
    EXPECT_EQ(PrivacyPolicyManager::ResolveLink("texts/privacy-policy").rfind("file:///", 0), 0u);
}
