// The rate prompt from the app's own "RateGameSys" template, under a real engine with the
// persisters and the audio system, stepped frame by frame with a fixed dt.
#include "support/EngineBoot.h"
#include "support/SceneFrame.h"
#include "audio/AudioComponents.h"
#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "core/GamePersisters.h"
#include "core/IStoreFlavour.h"
#include "core/TamselEngine.h"
#include "platform/os/Log.h"
#include "platform/os/OpenUrl.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TemplateCache.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/SoundComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "prompts/ParentalGate.h"
#include "prompts/PromptsComponents.h"
#include "prompts/RateGameManager.h"
#include "prompts/RatePersister.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using RateGameSystem::RateGameManager;
using RateGameSystem::RatePersister;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Checks when the rate prompt appears, how its animations overlap, what its buttons do and what it
// leaves in its saved record. The fixture lays small templates of its own over the built assets,
// Launch boots an engine from them and fetches the systems again, and the tests then call the
// manager or press its buttons and step time by hand. Templates must be written before Launch,
// because the systems are built from them there. The data folder and the list of opened links
// outlive a Launch inside one test, so a second Launch acts as a restart of the app over the same
// saved file.
constexpr float kDt = 0.02f;
// Both links must equal the text in the built RateGameSys template: the tests compare Url() and
// the opened pages with them, and the empty-link test searches the template's text for them.
constexpr const char* kAndroidLink = "https://play.google.com/store/apps/details?id=com.fernlark.colouring";
constexpr const char* kAmazonLink = "https://www.amazon.com/gp/mas/dl/android?p=com.fernlark.colouring";

// The store-flavour answer the colouring system will give; here set by scene data.
class TestStoreSystem : public Platform::Component, public Tamsel::Core::ISystem, public Tamsel::Core::IStoreFlavour {
    FERN_COMPONENT(TestStoreSystem)
public:
    // Stays false unless the template sets it, so a system without the field answers as the main
    // store.
    bool m_amazon = false;
    void InitSystem() override {}
    void StartSystem(Tamsel::Core::TamselEngine&) override {}
    void UpdateSystem(float) override {}
    void OnChangeScene(int) override {}
    bool IsAmazon() const override { return m_amazon; }
};
// The name given here is the key that WriteStoreTemplate puts in its JSON, so the two must change
// together.
void TestStoreSystem::Describe(Platform::TypeBuilder<TestStoreSystem>& t) { t.Field("m_amazon", &TestStoreSystem::m_amazon); }

// A file that can't be opened gives an empty string, so a missing record shows up as a failed
// comparison and not as an error here.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class RateGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetConsoleLevel(Platform::LogLevel::Error);
        // Also points the app's data folder at m_dir/data, which has to happen before Launch, when
        // the rate record is read or first written.
        m_dir = FernTest::EngineBoot::UseTempFolders(m_temp, "fern_prompts");

        // The test's own scenes and templates first, then the app's assets (RateGameSys).
        ASSERT_TRUE(FernTest::EngineBoot::UseAssets(m_dir / "assets", FernTest::EngineBoot::Audio::On));

        auto& registry = FernTest::EngineBoot::RegisterBaseLibraries();
        Platform::RegisterSoundComponents(registry);
        registry.Add<Tamsel::Serialization::GamePersisters>();
        Tamsel::Audio::RegisterAudioComponents(registry);
        Fernlark::Prompts::RegisterPromptsComponents(registry);
        registry.Add<TestStoreSystem>();
        Platform::ElementRect::SetScreenSize({1080, 1920});

        // Records the link in place of opening a browser and reports success. The lambda holds
        // this fixture's pointer, so TearDown has to take it out again.
        Platform::OpenUrl::SetLauncherForTest([this](const std::string& url) {
            m_opened.push_back(url);
            return true;
        });
        FernTest::EngineBoot::ResetScenes();

        WriteAsset("templates/Persisters", R"({"format": 1, "object": {"name": "Persisters",
            "components": [{"type": "GamePersisters"}],
            "children": [{"name": "Rate", "components": [{"type": "RatePersister"}]}]}})");
        // Two audio sources let two effects overlap; the paths in m_sources must match the child
        // names P0 and P1 below.
        WriteAsset("templates/AudioSys", R"({"format": 1, "object": {"name": "AudioSys",
            "components": [{"type": "AudioSystem"}],
            "children": [{"name": "Sfx", "components": [{"type": "SfxManager", "m_path": "sounds",
                              "m_sources": ["./Sfx/P0", "./Sfx/P1"]}],
                          "children": [{"name": "P0", "components": [{"type": "AudioSource"}, {"type": "CSound"}]},
                                       {"name": "P1", "components": [{"type": "AudioSource"}, {"type": "CSound"}]}]}]}})");
        // The default flavour is the main store. A test that wants the other one writes this
        // template again before it calls Launch.
        WriteStoreTemplate(false);
    }

    void TearDown() override {
        // The scenes go first, while the engine, the launcher and the asset lookup are still in
        // place; the temporary folder goes last, after the locator that points into it has been
        // dropped.
        Platform::SceneManager::Instance().Reset();
        Platform::RoutineScheduler::Instance().StopEverything();
        Tamsel::Core::TamselEngine::ResetInstanceForTest();
        // An empty function removes the recorder, which would otherwise keep a pointer to a
        // destroyed fixture.
        Platform::OpenUrl::SetLauncherForTest({});
        FernTest::EngineBoot::ForgetAssets();
        Platform::AudioClip::ClearCache();
        m_temp.reset();
    }

    void WriteAsset(const std::string& resource, const std::string& text) {
        // The resource name carries its subfolder, so "templates/StoreSys" becomes
        // assets/templates/StoreSys.json under the test's folder.
        const fs::path file = m_dir / "assets" / (resource + ".json");
        fs::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the cache is cleared.
        std::ofstream(file, std::ios::binary) << text;
        // Without this a template loaded earlier in the same test would be served again in place
        // of the new text.
        Platform::TemplateCache::Clear();
    }
    void WriteStoreTemplate(bool amazon) {
        WriteAsset("templates/StoreSys", std::string(R"({"format": 1, "object": {"name": "StoreSys",
            "components": [{"type": "TestStoreSystem", "m_amazon": )") + (amazon ? "true" : "false") + "}]}}");
    }

    // Starts the app's systems as the first scene would: the engine with `systems` (template names).
    void Launch(const std::string& systems = R"("Persisters", "AudioSys", "StoreSys", "RateGameSys", "ParentalGate")") {
        // Drops the previous scenes and engine, so a second call starts over. Pointers taken from
        // an earlier launch must not be used after this.
        FernTest::EngineBoot::ResetScenes();
        // The list is pasted into the JSON array as it stands, so each name needs its own quotes
        // and commas between them.
        WriteAsset("scenes/Boot", R"({"format": 1, "objects": [
            {"name": "Engine", "components": [{"type": "TamselEngine", "m_systemTemplates": [)" + systems + "]}]}]}");
        // A failed ASSERT leaves only this helper, so callers wrap Launch in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(FernTest::EngineBoot::LoadBootScene({"Boot"}));
        auto* engine = Tamsel::Core::TamselEngine::Instance();
        ASSERT_NE(engine, nullptr);
        m_rate = engine->GetSystem<RateGameManager>();
        ASSERT_NE(m_rate, nullptr);
        m_persisters = engine->GetSystem<Tamsel::Serialization::GamePersisters>();
        // Stays null when the launch has no Persisters template, a case that one test sets up on
        // purpose.
        m_persister = m_persisters ? m_persisters->GetPersister<RatePersister>() : nullptr;
        if (auto* audio = engine->GetSystem<Tamsel::Audio::AudioSystem>())
            m_sfx = audio->GetManager<Tamsel::Audio::SfxManager>();
        Frame();
    }

    // The store page waits for the parental gate: nothing is open until a grown-up passes it.
    void PassGate() {
        auto* gate = Tamsel::Core::TamselEngine::Instance()->GetSystem<Fernlark::Prompts::ParentalGate>();
        ASSERT_NE(gate, nullptr);
        ASSERT_TRUE(gate->IsOpen());
        // Proves that the button press alone opened nothing, so a link found afterwards came from
        // passing the gate.
        EXPECT_THAT(m_opened, IsEmpty()) << "opened before the gate was passed";
        gate->HoldDown();
        // The extra 0.1 s is five frames beyond the required hold, so rounding in the summed frame
        // times can't leave it short.
        Run(gate->m_holdSeconds + 0.1f);
        gate->HoldUp();
        // The answer is read from the question itself, so the helper works whatever the gate asks.
        gate->Answer(gate->Question().rightChoice);
        EXPECT_FALSE(gate->IsOpen());
    }

    void Frame(float dt = kDt) {
        FernTest::StepSceneFrame(dt);
    }
    void Run(float seconds) {
        // Stopping half a step early absorbs float error in the sum of steps, which could
        // otherwise add a frame. Run(0.1f) compares t with 0.09 and steps at 0, 0.02, 0.04, 0.06
        // and 0.08: five frames.
        for (float t = 0; t < seconds - kDt / 2; t += kDt) Frame();
    }

    // Looks the panel up on each call, so it stays right after a new Launch. It needs a live view,
    // and gives null when no image object is named "Panel".
    Platform::SceneObject* Panel() const {
        for (Platform::Image* image : m_rate->ViewObj()->GetComponentsInChildren<Platform::Image>(true))
            if (image->GetSceneObject().Name() == "Panel") return &image->GetSceneObject();
        return nullptr;
    }
    // The group that the show and hide animations fade (the panel's parent).
    Platform::CanvasGroup* Group() const { return Panel()->Parent()->GetComponent<Platform::CanvasGroup>(); }
    // Calls Click directly and so bypasses pointer dispatch and whatever covers the button. The
    // test of the dimmed layer sends real pointer events for that reason.
    void Press(const char* button) {
        Platform::SceneObject* b = Panel()->FindChild(button);
        ASSERT_NE(b, nullptr) << button;
        b->GetComponent<Platform::Button>()->Click();
    }
    // Counts `uses` uses and asks with the counter test.
    void CountAndAsk(int uses) {
        // Uses add up across calls until the prompt shows: after CountAndAsk(4), CountAndAsk(1)
        // reaches the limit of five.
        for (int i = 0; i < uses; ++i) m_rate->AddCount();
        m_rate->Show(true);
    }
    // Shows the prompt without the counter test and lets the show animation finish.
    void ShowAndSettle() {
        m_rate->Show(false);
        ASSERT_TRUE(m_rate->IsShowing());
        // Thirty frames, longer than the show animation. Only after it are the buttons ready and a
        // hide no interruption.
        Run(0.6f);
        ASSERT_FALSE(m_rate->IsTransitioning());
    }
    std::string RateFile() const { return ReadFile(m_dir / "data" / "ratedata.txt"); }

    fs::path m_dir;
    std::optional<FernTest::TempDir> m_temp;   // owns m_dir
    // Launch does not clear this, so it holds the links opened during the whole test, in order.
    std::vector<std::string> m_opened;
    // This pointer and the ones below are borrowed from the running engine and are fetched again
    // by each Launch.
    RateGameManager* m_rate = nullptr;
    Tamsel::Serialization::GamePersisters* m_persisters = nullptr;
    RatePersister* m_persister = nullptr;
    Tamsel::Audio::SfxManager* m_sfx = nullptr;
};

}  // namespace

TEST_F(RateGameTest, FirstStartWritesAFreshRecordAndThePromptStartsHidden) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    // No test code has saved yet, so the launch itself must have written the record.
    EXPECT_EQ(RateFile(), R"({"m_stopRateGame":false,"m_counter":0})");
    ASSERT_NE(m_persister, nullptr);
    EXPECT_EQ(m_rate->GetSceneObject().Name(), "RateGameSys(Clone)");
    EXPECT_FALSE(m_rate->IsShowing());
    EXPECT_FALSE(m_rate->IsTransitioning());
    EXPECT_EQ(m_rate->ShowCounter(), 5);
    // Follows from the store template that SetUp writes with m_amazon false.
    EXPECT_EQ(m_rate->Url(), kAndroidLink);

    int pictures = 0;
    for (const Platform::Image* image : m_rate->GetSceneObject().GetComponentsInChildren<Platform::Image>(true)) {
        EXPECT_FALSE(image->IsMissingPicture()) << image->GetSceneObject().Path();
        pictures += image->GetSprite() ? 1 : 0;
    }
    EXPECT_EQ(pictures, 5) << "panel, stars and the three buttons";
}

TEST_F(RateGameTest, AStoredRecordIsUsedAndADamagedOneStartsFreshKeepingTheBadCopy) {
    // Written before Launch so that the persister finds it. The record lacks one known key and has
    // one unknown key, which tests both kinds of mismatch.
    std::ofstream(m_dir / "data" / "ratedata.txt") << R"({"m_counter":4,"extra":1})";
    ASSERT_NO_FATAL_FAILURE(Launch());
    EXPECT_EQ(m_persister->RateGameCount(), 4);
    EXPECT_FALSE(m_persister->StopRateGame()) << "a missing key reads as false";
    // The stored 4 plus this use makes the 5 expected in the saved file, which shows that loading
    // and counting work on the same record.
    m_rate->AddCount();
    EXPECT_TRUE(m_persisters->SaveAll());
    EXPECT_EQ(RateFile(), R"({"m_stopRateGame":false,"m_counter":5})") << "the unknown key is gone";

    // JSON cut off in the middle of a value, so it can't be parsed. The second Launch reads the
    // same data folder as a restart would.
    std::ofstream(m_dir / "data" / "ratedata.txt", std::ios::trunc) << R"({"m_stopRateGame":tr)";
    ASSERT_NO_FATAL_FAILURE(Launch());
    EXPECT_EQ(m_persister->RateGameCount(), 0);
    EXPECT_EQ(RateFile(), R"({"m_stopRateGame":false,"m_counter":0})");
    // The copy's name has an ending that the test doesn't know, so it matches on the prefix.
    // Exactly one copy, with the damaged text unchanged, must remain.
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(m_dir / "data"))
        if (entry.path().filename().string().rfind("ratedata.txt.corrupt-", 0) == 0) {
            ++kept;
            EXPECT_EQ(ReadFile(entry.path()), R"({"m_stopRateGame":tr)");
        }
    EXPECT_EQ(kept, 1);
}

TEST_F(RateGameTest, ShowWithTheCounterTestWaitsForEnoughUsesThenResetsTheCounter) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    // Four uses are one short of the limit of five. The refused request must leave the count
    // alone, or the next single use would not be enough.
    CountAndAsk(4);
    EXPECT_FALSE(m_rate->IsShowing());
    EXPECT_FALSE(m_rate->IsExceedCounter());
    EXPECT_EQ(m_persister->RateGameCount(), 4);

    CountAndAsk(1);
    EXPECT_TRUE(m_rate->IsShowing());
    EXPECT_TRUE(m_rate->IsTransitioning());
    // The count is spent when the prompt shows, before any button is pressed, so the next request
    // has to wait for five new uses.
    EXPECT_EQ(m_persister->RateGameCount(), 0);
}

TEST_F(RateGameTest, TheShowAnimationFadesAndGrowsThePromptThenEndsTheTransition) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    auto* group = Group();
    ASSERT_NE(group, nullptr);
    m_rate->Show(false);
    // One step is enough to apply the first animated values, while alpha and scale are still below
    // their end values.
    Frame();
    EXPECT_LT(group->Alpha(), 1.0f);
    EXPECT_LT(Panel()->Rect().LocalScale().x, 1.0f);
    EXPECT_TRUE(m_rate->IsTransitioning());
    // Now 0.12 s into the animation; the next run brings it to 0.62 s. The show must therefore
    // last longer than the first and no longer than the second.
    Run(0.1f);
    EXPECT_TRUE(m_rate->IsTransitioning()) << "still animating";
    Run(0.5f);
    EXPECT_FALSE(m_rate->IsTransitioning());
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(group->Interactable());
    EXPECT_NEAR(Panel()->Rect().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(m_rate->IsShowing());
}

TEST_F(RateGameTest, NoHidesWhenItsPressAnimationEndsStopsThePromptAndOpensNothing) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(ShowAndSettle());
    ASSERT_NE(m_sfx, nullptr);

    Press("No");
    // The sound starts with the press, but the answer acts only when the button's own animation
    // ends, so the prompt must still be visible after this frame.
    Frame();
    EXPECT_TRUE(m_sfx->IsSoundPlaying("pop"));
    EXPECT_TRUE(m_rate->IsShowing()) << "the effect waits for the press animation";
    Run(0.4f);
    EXPECT_FALSE(m_rate->IsShowing());
    EXPECT_TRUE(m_persister->StopRateGame());
    EXPECT_THAT(m_opened, IsEmpty());

    // Even the call without the counter test has to respect the stop flag.
    m_rate->Show(false);
    EXPECT_FALSE(m_rate->IsShowing()) << "never again after no";
    // Ten uses are twice the limit, so only the stop flag can be holding the prompt back.
    CountAndAsk(10);
    EXPECT_FALSE(m_rate->IsShowing());
}

TEST_F(RateGameTest, OkOpensTheStorePageOnceAndStopsThePromptAcrossLaunches) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(ShowAndSettle());
    Press("Yes");
    // Two frames, short enough that the first press is still animating when the second arrives.
    Run(0.04f);
    Press("Yes");   // pressed again while its animation plays: only the sound
    Run(0.5f);
    ASSERT_NO_FATAL_FAILURE(PassGate());
    // A single entry shows that the second press did not open the page again.
    EXPECT_THAT(m_opened, ElementsAre(kAndroidLink));
    EXPECT_FALSE(m_rate->IsShowing());
    EXPECT_TRUE(m_persister->StopRateGame());
    // The stop flag has changed in memory only; the file still holds the record written at launch
    // until SaveAll runs.
    EXPECT_EQ(RateFile(), R"({"m_stopRateGame":false,"m_counter":0})") << "nothing here writes the file";

    EXPECT_TRUE(m_persisters->SaveAll());
    EXPECT_EQ(RateFile(), R"({"m_stopRateGame":true,"m_counter":0})");
    ASSERT_NO_FATAL_FAILURE(Launch());
    // Launch has fetched a new persister, so this value was read back from the file.
    EXPECT_TRUE(m_persister->StopRateGame());
    m_rate->Show(false);
    EXPECT_FALSE(m_rate->IsShowing());
}

TEST_F(RateGameTest, AnAmazonBuildOpensTheAmazonStorePage) {
    // Replaces the template from SetUp, and must come before Launch, which builds the store system
    // from it.
    WriteStoreTemplate(true);
    ASSERT_NO_FATAL_FAILURE(Launch());
    EXPECT_EQ(m_rate->Url(), kAmazonLink);
    ASSERT_NO_FATAL_FAILURE(ShowAndSettle());
    Press("Yes");
    Run(0.5f);
    ASSERT_NO_FATAL_FAILURE(PassGate());
    EXPECT_THAT(m_opened, ElementsAre(kAmazonLink));
}

TEST_F(RateGameTest, WithoutAStoreFlavourTheMainStoreLinkIsUsed) {
    // With StoreSys left out no system answers the flavour question, and the prompt has to fall
    // back by itself.
    ASSERT_NO_FATAL_FAILURE(Launch(R"("Persisters", "AudioSys", "RateGameSys")"));
    EXPECT_EQ(m_rate->Url(), kAndroidLink);
}

TEST_F(RateGameTest, CloseHidesAndLeavesThePromptFreeToShowAfterMoreUses) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    // Showing at the fifth use sets the count back to 0, which is why the four uses after the
    // close are too few and the fifth shows the prompt again.
    CountAndAsk(5);
    Run(0.6f);
    Press("Close");
    Run(0.4f);
    EXPECT_FALSE(m_rate->IsShowing());
    EXPECT_FALSE(m_persister->StopRateGame());
    EXPECT_THAT(m_opened, IsEmpty());

    CountAndAsk(4);
    EXPECT_FALSE(m_rate->IsShowing());
    CountAndAsk(1);
    EXPECT_TRUE(m_rate->IsShowing());
}

TEST_F(RateGameTest, HideIsAnImmediateDisappearanceFollowedByAShortTransition) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    m_rate->Show(false);
    Run(0.1f);
    // The back key's rule: hide only when showing and not in a transition.
    const auto backKey = [this] {
        if (m_rate->IsShowing() && !m_rate->IsTransitioning()) m_rate->Hide();
    };
    // At 0.1 s the show is still running, so the rule makes this call do nothing; the same call
    // after 0.5 s more does hide.
    backKey();
    EXPECT_TRUE(m_rate->IsShowing()) << "ignored during the show animation";
    Run(0.5f);
    backKey();
    // Checked with no frame in between: IsShowing turns false inside Hide, while the transition
    // flag stays set until the hide animation ends.
    EXPECT_FALSE(m_rate->IsShowing()) << "gone at once";
    EXPECT_TRUE(m_rate->IsTransitioning());
    Run(0.4f);
    EXPECT_FALSE(m_rate->IsTransitioning());

    // Shown again, the prompt animates from the start once more.
    m_rate->Show(false);
    Frame();
    // Values below 1 show that the second show starts again from small and faint, and does not
    // keep the end state of the first.
    EXPECT_LT(Panel()->Rect().LocalScale().x, 1.0f);
    EXPECT_LT(Group()->Alpha(), 1.0f);
}

TEST_F(RateGameTest, AnInterruptedAnimationDoesNotEndTheTransitionThatInterruptedIt) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    m_rate->Show(false);
    Run(0.1f);
    // Called directly, without the back key's rule, because the rule would refuse a hide at this
    // point.
    m_rate->Hide();   // stops the show animation halfway
    Run(0.1f);
    // If the stopped show still reported its end, the flag would be cleared while the hide is
    // running, and the back key's rule would misread the state.
    EXPECT_TRUE(m_rate->IsTransitioning()) << "the stopped show animation does not end the hide";
    Run(0.3f);
    EXPECT_FALSE(m_rate->IsTransitioning());

    ASSERT_NO_FATAL_FAILURE(ShowAndSettle());
    m_rate->Hide();
    Run(0.1f);
    // The opposite overlap: the show starts 0.1 s into the hide, so the end of the older animation
    // must not be taken for the end of the newer one.
    m_rate->Show(false);
    Run(0.2f);
    EXPECT_TRUE(m_rate->IsTransitioning()) << "the hide animation still running does not end the show";
    Run(0.4f);
    EXPECT_FALSE(m_rate->IsTransitioning());
    // The older hide must not leave its own values behind either: the prompt has to end fully
    // opaque and at full size.
    EXPECT_FLOAT_EQ(Group()->Alpha(), 1.0f);
    EXPECT_NEAR(Panel()->Rect().LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(RateGameTest, AnEmptyStoreLinkKeepsThePromptFromEverShowing) {
    // The app's template with its store links taken out.
    std::string text = ReadFile(fs::path(FERN_BUILT_ASSET_DIR) / "templates" / "RateGameSys.json");
    for (const char* link : {kAndroidLink, kAmazonLink}) {
        const auto at = text.find(link);
        // Guards the test itself: if the template's links changed, nothing would be erased and the
        // checks below would run on a template that still has a link.
        ASSERT_NE(at, std::string::npos);
        text.erase(at, std::string(link).size());
    }
    // Goes into the test's own folder, where the locator finds it before the built template.
    WriteAsset("templates/RateGameSys", text);
    ASSERT_NO_FATAL_FAILURE(Launch());
    EXPECT_EQ(m_rate->Url(), "");
    m_rate->Show(false);
    // Twenty uses are four times the limit, so the counter can't be the reason why the prompt
    // stays hidden.
    CountAndAsk(20);
    EXPECT_FALSE(m_rate->IsShowing());
}

TEST_F(RateGameTest, WithoutItsPersisterThePromptStaysOffAndSaysSo) {
    std::vector<std::string> warnings;
    {
        // The capture covers just the launch, and its lines are copied out before it ends, so the
        // later calls add nothing to the list.
        FernTest::LogCapture log;
        ASSERT_NO_FATAL_FAILURE(Launch(R"("AudioSys", "RateGameSys")"));
        warnings = log.Lines(Platform::LogLevel::Warning);
    }
    // ElementsAre with one matcher also demands that this is the only warning, so another warning
    // during the launch would fail the test.
    EXPECT_THAT(warnings, ElementsAre(HasSubstr("no RatePersister")));
    // With no record to count in, ten uses must neither crash nor pass the counter test.
    CountAndAsk(10);
    m_rate->Show(false);
    EXPECT_FALSE(m_rate->IsShowing());
    EXPECT_FALSE(m_rate->IsExceedCounter());
}

// A second Show or Hide while an animation plays never ends the transition half-way, so the back
// key (hide only when showing and not in a transition) cannot cut the show short.
TEST_F(RateGameTest, ASecondShowOrHideDuringAnAnimationKeepsTheTransitionUntilTheLastTweenEnds) {
    struct Case {
        const char* what;
        // True for the cases that begin with a hide, since there must be a settled prompt to hide.
        bool shownFirst;
        bool firstIsShow;
        bool secondIsShow;
    };
    const Case cases[] = {{"show, show", false, true, true},
                          {"hide, hide", true, false, false},
                          {"show, hide", false, true, false},
                          {"hide, show", true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new engine, so a prompt left showing or hidden by one case can't affect
        // the next.
        ASSERT_NO_FATAL_FAILURE(Launch());
        if (c.shownFirst) {
            ASSERT_NO_FATAL_FAILURE(ShowAndSettle());
        }
        const auto call = [this](bool show) { show ? m_rate->Show(false) : m_rate->Hide(); };
        call(c.firstIsShow);
        Run(0.1f);
        call(c.secondIsShow);
        // Two frames after the second call, 0.14 s after the first. Whichever animation is in
        // progress, the transition must not have ended yet.
        Run(0.04f);
        EXPECT_TRUE(m_rate->IsTransitioning());
        Run(0.6f);
        EXPECT_FALSE(m_rate->IsTransitioning());
        // The last call decides: "show, hide" ends hidden and "hide, show" ends visible.
        EXPECT_EQ(m_rate->IsShowing(), c.secondIsShow);
    }
}

// Taps through the real dispatch onto the prompt over a menu whose button fills the screen: from
// the moment the show starts the dimmed layer takes every tap (the menu gets none), and the
// prompt's buttons answer only once it is fully shown.
TEST_F(RateGameTest, TheDimmedLayerBlocksTapsFromTheStartAndTheButtonsWaitForTheFullShow) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    Platform::SceneObject* menu = Platform::SceneObject::Create("Menu");
    menu->AddComponent<Platform::Canvas>();
    Platform::SceneObject* play = Platform::SceneObject::Create("Play", menu);
    // Anchors at opposite corners with no extra size stretch the button over the whole canvas, so
    // a tap at any point reaches it unless something lies above.
    play->Rect().SetAnchors({0, 0}, {1, 1});
    play->Rect().SetSizeDelta({0, 0});
    play->AddComponent<Platform::Image>();
    int plays = 0;
    auto sub = play->AddComponent<Platform::Button>()->AddOnClick([&] { ++plays; });
    const Platform::Vec2 screen{1080, 1920};
    const auto tap = [&](Platform::Vec2 at) {
        // Lays out first, so the hit test uses current positions even when no frame has run since
        // the last change.
        Platform::Canvas::LayoutAll(screen);
        // A click takes two events, a press and then a release at the same point, each handed to
        // the event system on its own.
        for (bool down : {true, false}) {
            Platform::Input::PointerState p;
            p.position = at;
            p.down = down;
            p.pressedThisFrame = down;
            p.releasedThisFrame = !down;
            Platform::EventSystem::Instance().Process({p});
        }
    };
    // Read again for each tap, because the panel is still growing during the show and the button
    // moves with it.
    const auto yes = [this] { return Panel()->FindChild("Yes")->Rect().WorldPosition(); };
    // A control tap: it proves that the menu can be reached at this point, so the unchanged count
    // later is due to the dimmed layer.
    tap({540, 200});
    EXPECT_EQ(plays, 1) << "the menu takes taps while the prompt is hidden";

    m_rate->Show(false);
    // No frame has run since Show, so the layer must block from the call itself and not from the
    // first animated frame.
    tap({540, 200});
    tap(yes());
    Frame();
    // Taps land 0.02, 0.06 and 0.10 s into the show, all while the prompt is still animating.
    for (int i = 0; i < 3; ++i) {
        tap(yes());
        Run(0.04f);
    }
    EXPECT_EQ(plays, 1);
    Run(0.6f);
    EXPECT_THAT(m_opened, IsEmpty()) << "no press of Yes was taken during the show";
    // The layer goes on blocking once the prompt is fully shown, so a tap beside the panel still
    // doesn't reach the menu.
    tap({540, 200});
    EXPECT_EQ(plays, 1);
    // The same tap that was ignored during the show now works, so it was the unfinished show that
    // held it back.
    tap(yes());
    Run(0.5f);
    ASSERT_NO_FATAL_FAILURE(PassGate());
    EXPECT_THAT(m_opened, ElementsAre(kAndroidLink));
    // The event system is a shared instance that TearDown doesn't reset, so the pointer state of
    // these taps is cleared here.
    Platform::EventSystem::Instance().Reset();
}

// The view and the buttons are weak references: after the view is destroyed the prompt reads as
// having none, and showing, hiding and pressing do nothing harmful.
TEST_F(RateGameTest, ADestroyedViewReadsAsNoneAndThePromptStaysOff) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(ShowAndSettle());
    // Destroyed while fully shown, so the manager still counts the prompt as visible unless it
    // checks the view itself.
    m_rate->ViewObj()->Destroy();
    Frame();
    EXPECT_EQ(m_rate->ViewObj(), nullptr);
    EXPECT_FALSE(m_rate->IsShowing());
    m_rate->Hide();
    m_rate->Show(false);
    // Goes straight to the manager because Press looks the button up through the view, which no
    // longer exists.
    m_rate->OnButtonPress("no");
    Run(0.5f);
    EXPECT_FALSE(m_rate->IsShowing());
    // With no view to animate, Hide and Show must not leave a transition open that nothing would
    // end.
    EXPECT_FALSE(m_rate->IsTransitioning());
}
