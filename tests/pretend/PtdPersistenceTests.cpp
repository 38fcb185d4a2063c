// Saving and restoring pretend-play scenes through PtdPersister ("ptddata.txt").
#include "PretendSceneFixture.h"

#include "core/GamePersisters.h"
#include "core/TamselEngine.h"
#include "platform/os/DataFolder.h"
#include "platform/scene/SceneObject.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/PtdPersister.h"
#include "pretend/PtdSystem.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

using namespace PretendTests;
using namespace Tamsel::Pretend;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// pos and children are raw JSON. extra lands inside the EventProbe component, after its label, so
// it must start with a comma. The probe's label is "p", so its receipts read like
// "Late/p:leave:Global".
std::string Saveable(const std::string& name, const std::string& pos, const std::string& extra = "",
                     const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "rect": {"pos": )" + pos +
           R"(}, "components": [{"type": "PtdObject", "m_isSaveable": true}, {"type": "EventProbe", "m_label": "p")" +
           extra + R"(}], "children": [)" + children + "]}";
}

// Walks from the engine to its persisters to the pretend-play one and gives null as soon as a step
// is missing, so callers can assert on the result.
PtdPersister* Persister() {
    auto* engine = Tamsel::Core::TamselEngine::Instance();
    auto* persisters = engine ? engine->GetSystem<Tamsel::Serialization::GamePersisters>() : nullptr;
    return persisters ? persisters->GetPersister<PtdPersister>() : nullptr;
}


void MoveTo(const std::string& path, float x, float y) { PretendSceneTest::Find(path)->Rect().SetAnchoredPosition({x, y}); }

Platform::Vec2 PosOf(const std::string& path) { return PretendSceneTest::Find(path)->Rect().AnchoredPosition(); }

}  // namespace

// Gives the tests a saveable "Play" scene and a bare "Other" to leave for. A test that needs
// different objects writes "Play" again before it calls Start().
class PtdPersistence : public PretendSceneTest {
protected:
    void SetUp() override {
        PretendSceneTest::SetUp();
        // "Cat" and "cat" are two objects: ids are case-sensitive.
        WriteScene("Play", "play",
                   Saveable("Cat", "[10, 20]") + "," + Saveable("cat", "[30, 40]") + "," +
                       Saveable("Leaver", "[0, 0]", R"(, "m_toScene": "Other", "m_receiveEvs": [{"m_eventId": "leave"}])"));
        // "Other" has no "Main", so a failed lookup of "Main" shows that "Play" has been left.
        WriteAsset("scenes/Other", R"({"format": 1, "objects": [{"name": "Nothing"}]})");
        Platform::SceneManager::Instance().SetBuildList({"Play", "Other"});
    }
    // The frame after the load lets the scene start, so saved positions are in place when this
    // returns. It is called again after EndApp() to act as a restart.
    void Start() {
        LoadNow("Play");
        Frame();
    }
};

TEST_F(PtdPersistence, LeavingSavesAndComingBackRestoresEveryObjectByItsExactId) {
    Start();
    // Fractions show how positions are stored: they are cut towards zero, so 12.9 becomes 12 and
    // -3.7 becomes -3, where rounding would give 13 and -4.
    MoveTo("Main/Cat", 12.9f, -3.7f);
    MoveTo("Main/cat", 100, 200);
    Probe("Main/Leaver")->Send("leave");
    Frame();   // the load happens at the end of the frame
    ASSERT_EQ(Find("Main"), nullptr);
    const std::string file = ReadDataFile("ptddata.txt");
    EXPECT_THAT(file, HasSubstr(R"({"id":"Cat","kv":[{"k":"x","v":"12"},{"k":"y","v":"-3"},{"k":"parent","v":""}]})"));
    LoadNow("Play");
    Frame();
    EXPECT_EQ(PosOf("Main/Cat"), (Platform::Vec2{12, -3}));
    EXPECT_EQ(PosOf("Main/cat"), (Platform::Vec2{100, 200}));
    // Restarting the app restores from the file.
    EndApp();
    // The app has ended, so these positions can only come from the file.
    Start();
    EXPECT_EQ(PosOf("Main/Cat"), (Platform::Vec2{12, -3}));
    EXPECT_EQ(PosOf("Main/cat"), (Platform::Vec2{100, 200}));
}

TEST_F(PtdPersistence, PauseAndQuittingSaveToo) {
    Start();
    MoveTo("Main/Cat", 5, 6);
    // The file is read while the app is still paused, so the pause itself must have written it.
    Platform::SceneManager::Instance().ApplicationPause(true);
    EXPECT_THAT(ReadDataFile("ptddata.txt"), HasSubstr(R"({"k":"x","v":"5"},{"k":"y","v":"6"})"));
    Platform::SceneManager::Instance().ApplicationPause(false);
    MoveTo("Main/Cat", 7, 8);
    EndApp();   // the app ends without leaving the scene
    // The values differ from those of the pause, so this proves a second save made on quitting.
    EXPECT_THAT(ReadDataFile("ptddata.txt"), HasSubstr(R"({"k":"x","v":"7"},{"k":"y","v":"8"})"));
    Start();
    EXPECT_EQ(PosOf("Main/Cat"), (Platform::Vec2{7, 8}));
}

TEST_F(PtdPersistence, SceneChangeAskedDuringDeliveryWaitsForTheDeliveryToEnd) {
    // "Leaver" leaves on "leave"; "Late" (registered after it) must still get the event, and a
    // second request while leaving is ignored.
    WriteScene("Play", "play",
               Saveable("Leaver", "[0, 0]", R"(, "m_toScene": "Other", "m_receiveEvs": [{"m_type": 1, "m_eventId": "leave", "m_compareSenderType": 1}])") +
                   "," + Saveable("Late", "[0, 0]", R"(, "m_toScene": "Play", "m_receiveEvs": [{"m_type": 1, "m_eventId": "leave", "m_compareSenderType": 1}])") +
                   "," + Saveable("Sender", "[0, 0]"));
    Start();
    Probe("Main/Sender")->Send("leave");
    // Leaver hears the event first and asks for the change, yet Late still gets it: the request is
    // only noted, which IsLeaving() shows, and carried out in the next frame.
    EXPECT_THAT(Received(), ElementsAre("Leaver/p:leave:Global", "Late/p:leave:Global"));
    EXPECT_TRUE(Game()->IsLeaving());
    Frame();
    EXPECT_NE(Find("Nothing"), nullptr);   // "Other", not "Play"
}

TEST_F(PtdPersistence, RefusedSceneChangeChangesNothing) {
    Start();
    Persister();   // engine up
    auto* system = Tamsel::Core::TamselEngine::Instance()->GetSystem<PtdSystem>();
    ASSERT_NE(system, nullptr);
    // The condition is asked with the scene id, and returning false refuses the change.
    system->SetOpenSceneConditions([](const std::string& id) { return id != "Other"; });
    MoveTo("Main/Cat", 1, 1);
    Probe("Main/Leaver")->Send("leave");
    Frame();
    EXPECT_NE(Find("Main"), nullptr);
    EXPECT_FALSE(Game()->IsLeaving());
    // Cat was moved first so that a save would have left a record. None is there, so the refusal
    // comes before any saving.
    EXPECT_THAT(ReadDataFile("ptddata.txt"), Not(HasSubstr(R"("id":"Cat")")));
}

TEST_F(PtdPersistence, CorruptFileIsSetAsideAndTheSceneStartsFresh) {
    // The file must exist before Start(), which reads it. The stream is a temporary, so it is
    // flushed and closed at the end of this statement.
    std::ofstream(Platform::DataFolder::Join("ptddata.txt").value()) << "{\"m_sceneData\": [ garbage";
    FernTest::LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains("ptd data doesnt exist, create new"));
    EXPECT_EQ(PosOf("Main/Cat"), (Platform::Vec2{10, 20}));
    int asideCount = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Platform::DataFolder::Path()))
        asideCount += entry.path().filename().string().rfind("ptddata.txt.corrupt-", 0) == 0 ? 1 : 0;
    EXPECT_EQ(asideCount, 1);
}

TEST_F(PtdPersistence, RecordsNamingMissingParentsAreSkippedWithALogLine) {
    // The scene ids differ only in case, "play" and "PLAY", and count as the same scene, unlike
    // object ids. Both records name a parent that is not in the scene.
    std::ofstream(Platform::DataFolder::Join("ptddata.txt").value())
        << R"({"m_sceneData":[{"m_sceneId":"play","m_saveables":[{"id":"Cat","kv":[{"k":"x","v":"1"},{"k":"y","v":"2"},{"k":"parent","v":"Gone"}]}]},)"
           R"({"m_sceneId":"PLAY","m_saveables":[{"id":"Cat","kv":[{"k":"x","v":"3"},{"k":"y","v":"4"},{"k":"parent","v":"Gone"}]}]}]})";
    FernTest::LogCapture log;
    Start();
    // Two records of the scene id: the last one is current.
    EXPECT_EQ(PosOf("Main/Cat"), (Platform::Vec2{3, 4}));
    // Only the parent is skipped: the position from the same record, (3, 4), is still applied.
    EXPECT_EQ(Find("Main/Cat")->GetComponent<PtdObject>()->Parent(), nullptr);
    EXPECT_TRUE(log.Contains("saved parent Gone does not exist"));
}

TEST_F(PtdPersistence, RecordStoresAreWrittenTheTemporaryOneNever) {
    Start();
    PtdPersister* persister = Persister();
    ASSERT_NE(persister, nullptr);
    // The number 3 is kept as text, so the file shows "3" in quotes.
    persister->GetRecord().InsertPair(KVData("stars", 3));
    persister->GetProcessedRecord().InsertPair(KVData("done", "1"));
    persister->GetTemp().InsertPair(KVData("selectedbg", "blue"));
    ASSERT_TRUE(persister->SaveNow());
    const std::string file = ReadDataFile("ptddata.txt");
    EXPECT_THAT(file, HasSubstr(R"("m_records":{"id":"rec","kv":[{"k":"stars","v":"3"}]})"));
    EXPECT_THAT(file, HasSubstr(R"("m_processedRecords":{"id":"processed_rec","kv":[{"k":"done","v":"1"}]})"));
    // The temporary store was filled before the save, so its absence here means it is left out on
    // purpose of the format and not because it was empty.
    EXPECT_THAT(file, Not(HasSubstr("selectedbg")));
    EXPECT_THAT(file, HasSubstr(R"({"m_stopRateGame":false,"m_soundVolume":1.0,"m_bgmVolume":1.0,)"));
}

TEST_F(PtdPersistence, ComponentStateOfALoadedRecordIsWrittenByAnySaveAll) {
    WriteScene("Play", "play",
               Saveable("Cat", "[10, 20]", R"(, "m_activateEvs": [{"m_eventId": "off", "m_flag": false}])"));
    Start();
    Probe("Main/Cat")->Send("leave");   // nothing listens: only makes sure the scene runs
    Game()->Save();                     // the object's record is now in the file
    // The state changes after the object's record was saved, so the file is now behind.
    Probe("Main/Cat")->Send("off");
    auto* persisters = Tamsel::Core::TamselEngine::Instance()->GetSystem<Tamsel::Serialization::GamePersisters>();
    // Game()->Save() is not called again. The new state reaches the file only because the probe
    // has put it into the record that the persister holds.
    ASSERT_TRUE(persisters->SaveAll());   // as the colouring screens do
    // Read before EndApp(), since quitting saves as well and would hide a missing write here.
    EXPECT_THAT(ReadDataFile("ptddata.txt"), HasSubstr(R"({"k":"active0","v":"0"})"));
    EndApp();
    Start();
    EXPECT_FALSE(Probe("Main/Cat")->IsActive());
}

TEST_F(PtdPersistence, InactiveSaveableObjectIsStillLoadedAndSaved) {
    // The object starts inactive at (1, 1), so finding (50, 60) after the restart needs both the
    // save and the load to include inactive objects.
    WriteScene("Play", "play",
               R"({"name": "Hidden", "active": false, "rect": {"pos": [1, 1]}, "components": [{"type": "PtdObject", "m_isSaveable": true}]})");
    Start();
    MoveTo("Main/Hidden", 50, 60);
    Game()->Save();
    EndApp();
    Start();
    EXPECT_EQ(PosOf("Main/Hidden"), (Platform::Vec2{50, 60}));
}

TEST_F(PtdPersistence, QuittingWhenTheObjectsWentFirstKeepsTheirLastRecords) {
    // The objects' root is listed (and torn down) before the game controller's.
    WriteAsset("scenes/Play", R"({"format": 1, "objects": [
        {"name": "Main", "children": [)" + Saveable("Cat", "[10, 20]") + R"(]},
        {"name": "Engine", "components": [{"type": "TamselEngine", "m_systemTemplates": ["Persisters", "PtdSystem"]}]},
        {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": ["Game"]}]},
        {"name": "Game", "components": [{"type": "PtdGameController", "m_screenId": "play", "m_mainScreen": "Main"}]}]})");
    Start();
    MoveTo("Main/Cat", 1, 2);
    Game()->Save();
    // This move is never saved. Cat is gone by the time of the last save, so the record must keep
    // (1, 2) and neither take (3, 4) nor vanish.
    MoveTo("Main/Cat", 3, 4);
    EndApp();   // the cat is gone when the controller saves: its saved record stays
    EXPECT_THAT(ReadDataFile("ptddata.txt"), HasSubstr(R"({"id":"Cat","kv":[{"k":"x","v":"1"},{"k":"y","v":"2"})"));
}
