// Settings files: the JSON storage format, atomic replacement, damaged files kept aside, and
// GamePersisters collecting, initialising and saving the persisters below it.
#include "CoreSceneFixture.h"
#include "LogCapture.h"
#include "core/GamePersisters.h"
#include "core/JsonDataSerializer.h"
#include "core/TamselEngine.h"
#include "platform/os/DataFolder.h"
#include "platform/os/Files.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace CoreTests;
using Tamsel::Serialization::GamePersisters;
using Tamsel::Serialization::IDataSerializer;
using Tamsel::Serialization::IPersister;
using Tamsel::Serialization::JsonDataSerializer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace fs = std::filesystem;

namespace {

// A record whose constructor defaults differ from the empty values, so the two can be told apart.
struct TestRecord {
    std::int32_t Ver = 1;
    std::string Name = "fresh";
    std::vector<std::int32_t> Items{7};
    bool Flag = true;

    static void JsonFields(Platform::JsonFieldList<TestRecord>& f) {
        // The order of these calls is the order of the keys in the stored text, and the strings
        // are the keys themselves. Changing either alters the text that the tests compare byte for
        // byte.
        f.Add("Ver", &TestRecord::Ver).Add("Name", &TestRecord::Name).Add("Items", &TestRecord::Items).Add("Flag", &TestRecord::Flag);
    }
};

// A persister configured by scene data the way the app's persisters differ: whether a missing file
// is written at once, and whether Save writes.
class TestPersister : public Platform::Component, public IPersister<TestRecord> {
    FERN_COMPONENT(TestPersister)
public:
    // Put in front of each recorded call, as in "saved.Init", and used by PersisterNamed to find
    // the object.
    std::string m_label;
    std::string m_fileName;
    bool m_writeOnMissing = true;
    bool m_saves = true;

    TestRecord data;
    // Tells a record read from disk from a default one, which the data alone could not do if both
    // were equal.
    bool loadedFromFile = false;
    GamePersisters* startedWith = nullptr;

    // Built anew on each call, so it follows the data folder that the running test has set.
    std::string Path() const { return Platform::DataFolder::Join(m_fileName).value(); }

    bool Save(IDataSerializer& serializer) override {
        Calls().push_back(m_label + ".Save");
        // A persister that does not save answers true without writing. SaveAll would otherwise
        // report a failure for persisters that are meant to look after their own file.
        return !m_saves || serializer.Save(data, Path());
    }
    void Reset(IDataSerializer&) override {
        Calls().push_back(m_label + ".Reset");
        // Changes the record in memory and leaves the stored file as it is.
        data = TestRecord{};
    }
    void Init(IDataSerializer& serializer) override {
        Calls().push_back(m_label + ".Init");
        // Load gives nothing both for a missing and for a damaged file, so the two share the path
        // below: defaults in memory and, if configured, a new file.
        if (auto loaded = serializer.Load<TestRecord>(Path())) {
            // Replaces the whole record. Keys absent from the file therefore end up empty instead
            // of keeping the constructor's defaults.
            data = *loaded;
            loadedFromFile = true;
            return;
        }
        data = TestRecord{};
        // The result is dropped on purpose: if the write fails, the persister still works with the
        // defaults in memory.
        if (m_writeOnMissing) (void)serializer.Save(data, Path());
    }
    void StartPersister(GamePersisters& persisters) override {
        Calls().push_back(m_label + ".Start");
        startedWith = &persisters;
    }
};

// The strings are the field names used in the scene data of StartEngine, and a field left out
// there keeps its initial value. That is why the data states m_writeOnMissing and m_saves just
// where they are false.
void TestPersister::Describe(Platform::TypeBuilder<TestPersister>& t) {
    t.Field("m_label", &TestPersister::m_label);
    t.Field("m_fileName", &TestPersister::m_fileName);
    t.Field("m_writeOnMissing", &TestPersister::m_writeOnMissing);
    t.Field("m_saves", &TestPersister::m_saves);
}

// A persister type that no object carries.
class UnusedPersister : public TestPersister {
    FERN_COMPONENT(UnusedPersister)
};
// Takes over the described fields of its base. As a subtype of TestPersister it makes a stricter
// lookup test: a TestPersister must not be returned for it.
void UnusedPersister::Describe(Platform::TypeBuilder<UnusedPersister>& t) { t.Base<TestPersister>(); }

std::string ReadFile(const fs::path& path) {
    // Binary mode keeps line endings and other bytes as they are, which the byte-for-byte
    // comparison of damaged files depends on.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces earlier content. The stream is a temporary, so it is flushed and closed at the end of
// the statement, before a test loads the file.
void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Files in the folder whose names start with `prefix`.
std::vector<std::string> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Looking backwards from position 0 can match at the very start only, which makes this a
        // prefix test.
        if (name.rfind(prefix, 0) == 0) out.push_back(name);
    }
    // The order of a directory listing is unspecified; sorting makes the result comparable.
    std::sort(out.begin(), out.end());
    return out;
}

class PersistenceTest : public CoreSceneTest {
protected:
    void SetUp() override {
        CoreSceneTest::SetUp();
        // The types have to be registered before an asset that names them is loaded.
        Platform::ComponentRegistry::Instance().Add<GamePersisters>();
        Platform::ComponentRegistry::Instance().Add<TestPersister>();
        Platform::ComponentRegistry::Instance().Add<UnusedPersister>();
        m_data = m_dir / "data";
        fs::create_directories(m_data);
        // Points the data folder below the test's own directory, so settings are read and written
        // there.
        Platform::DataFolder::SetPath(m_data.string());
    }
    void TearDown() override {
        // The switch is global. Turning it off here keeps a test that stops halfway from breaking
        // the saves of the next one.
        Platform::Files::SimulateCrashBeforeRenameForTest(false);
        CoreSceneTest::TearDown();
    }

    std::string PathOf(const std::string& name) const { return (m_data / name).string(); }

    // An engine whose one system is GamePersisters with four persisters below it, shaped like the
    // app's table: "saved.txt" (written on first start, saved by SaveAll), "selfsaved.txt" (written
    // on first start, saves itself), "later.txt" (not written until its owner has data, saves
    // itself) and, on an inactive object further down, "hidden.txt" (like the first).
    void StartEngine() {
        // The group stands between "Saved" and "Later" so that the order of collection shows:
        // depth first gives saved, selfsaved, hidden, later, while going level by level would put
        // later second.
        WriteAsset("templates/Persisters", R"({"format": 1, "object": {"name": "Persisters",
            "components": [{"type": "GamePersisters"}],
            "children": [
                {"name": "Saved", "components": [{"type": "TestPersister", "m_label": "saved", "m_fileName": "saved.txt"}]},
                {"name": "Group", "children": [
                    {"name": "SelfSaved", "components": [{"type": "TestPersister", "m_label": "selfsaved",
                        "m_fileName": "selfsaved.txt", "m_saves": false}]},
                    {"name": "Hidden", "active": false, "components": [{"type": "TestPersister", "m_label": "hidden",
                        "m_fileName": "hidden.txt"}]}]},
                {"name": "Later", "components": [{"type": "TestPersister", "m_label": "later", "m_fileName": "later.txt",
                    "m_writeOnMissing": false, "m_saves": false}]}]}})");
        WriteAsset("scenes/Boot", R"({"format": 1, "objects": [
            {"name": "Engine", "components": [{"type": "TamselEngine", "m_systemTemplates": ["Persisters"]}]}]})");
        Scenes().SetBuildList({"Boot"});
        LoadNow("Boot");
        m_persisters = Tamsel::Core::TamselEngine::Instance()->GetSystem<GamePersisters>();
        // Ends just this helper when it fails. Callers wrap the call in ASSERT_NO_FATAL_FAILURE,
        // so that they do not go on with a null pointer.
        ASSERT_NE(m_persisters, nullptr);
    }

    // Null when no collected persister has the label. The list holds interface pointers, hence the
    // cast to the concrete class.
    TestPersister* PersisterNamed(const std::string& label) const {
        for (IPersister<>* p : m_persisters->Persisters())
            if (auto* t = dynamic_cast<TestPersister*>(p); t && t->m_label == label) return t;
        return nullptr;
    }

    fs::path m_data;
    // Lets the format tests save and load without starting an engine.
    JsonDataSerializer m_serializer;
    GamePersisters* m_persisters = nullptr;
};

}  // namespace

TEST_F(PersistenceTest, SavesOneCompactObjectInDeclaredOrderAndLoadsItBack) {
    TestRecord record;
    record.Ver = 3;
    // The quotes have to be escaped on writing and restored on loading.
    record.Name = "Fern \"lark\"";
    record.Items = {1, -2};
    record.Flag = false;
    ASSERT_TRUE(m_serializer.Save(record, PathOf("r.txt")));

    // The whole text is compared, which fixes key order, escaping and the absence of spaces at
    // once.
    EXPECT_EQ(ReadFile(m_data / "r.txt"), R"({"Ver":3,"Name":"Fern \"lark\"","Items":[1,-2],"Flag":false})");
    EXPECT_TRUE(m_serializer.Exists(PathOf("r.txt")));
    const auto loaded = m_serializer.Load<TestRecord>(PathOf("r.txt"));
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->Ver, 3);
    EXPECT_EQ(loaded->Name, "Fern \"lark\"");
    EXPECT_THAT(loaded->Items, ElementsAre(1, -2));
    EXPECT_FALSE(loaded->Flag);
    EXPECT_THAT(FilesStartingWith(m_data, "r.txt"), ElementsAre("r.txt")) << "no temporary file is left behind";
}

TEST_F(PersistenceTest, MissingFileLoadsAsNothingAndDeletingItIsNoError) {
    LogCapture log;
    EXPECT_FALSE(m_serializer.Exists(PathOf("none.txt")));
    EXPECT_FALSE(m_serializer.Load<TestRecord>(PathOf("none.txt")).has_value());
    // Deleting succeeds when the file is gone afterwards, whether or not it was there before.
    EXPECT_TRUE(m_serializer.Delete(PathOf("none.txt")));
    EXPECT_EQ(log.Count(), 0u) << "a missing file is the normal first-start case";

    ASSERT_TRUE(m_serializer.Save(TestRecord{}, PathOf("here.txt")));
    EXPECT_TRUE(m_serializer.Delete(PathOf("here.txt")));
    EXPECT_FALSE(m_serializer.Exists(PathOf("here.txt")));
}

TEST_F(PersistenceTest, KeysTheRecordLacksAreDroppedAtTheNextWriteAndMissingKeysAreEmpty) {
    // The keys stand in another order than the record declares, and two of them, one with nested
    // content, are unknown to it.
    WriteFile(m_data / "r.txt", R"({"Extra":{"deep":[1,2]},"Name":"kept","Ver":5,"Later":true})");
    auto loaded = m_serializer.Load<TestRecord>(PathOf("r.txt"));
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->Ver, 5);
    EXPECT_EQ(loaded->Name, "kept");
    EXPECT_TRUE(loaded->Items.empty()) << "a missing key gives the empty value, not the constructor's {7}";
    EXPECT_FALSE(loaded->Flag) << "a missing key gives false, not the constructor's true";

    ASSERT_TRUE(m_serializer.Save(*loaded, PathOf("r.txt")));
    // Extra and Later are gone, the known keys are back in declared order, and the empty values
    // are written out.
    EXPECT_EQ(ReadFile(m_data / "r.txt"), R"({"Ver":5,"Name":"kept","Items":[],"Flag":false})");
}

TEST_F(PersistenceTest, AFileWrittenWithAByteOrderMarkStillLoads) {
    // The first three bytes are the UTF-8 byte order mark. The brace ends the last hex escape; a
    // hex digit in its place would be read as part of it.
    WriteFile(m_data / "r.txt", "\xEF\xBB\xBF{\"Ver\":2,\"Name\":\"bom\"}");
    const auto loaded = m_serializer.Load<TestRecord>(PathOf("r.txt"));
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->Name, "bom");
    ASSERT_TRUE(m_serializer.Save(*loaded, PathOf("r.txt")));
    EXPECT_EQ(ReadFile(m_data / "r.txt").rfind("{\"Ver\":2,", 0), 0u) << "written back without the mark";
}

TEST_F(PersistenceTest, AWrongTypeGivesTheEmptyValueWithAWarningAndKeepsTheRest) {
    WriteFile(m_data / "r.txt", R"({"Ver":"two","Name":"ok","Items":[1,"x",3],"Flag":true})");
    LogCapture log;
    auto loaded = m_serializer.Load<TestRecord>(PathOf("r.txt"));
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->Ver, 0);
    EXPECT_EQ(loaded->Name, "ok");
    // The bad element turns into 0 and keeps its place, so 3 stays at index 2.
    EXPECT_THAT(loaded->Items, ElementsAre(1, 0, 3));
    EXPECT_TRUE(loaded->Flag);
    // One for Ver and one for the second item.
    EXPECT_EQ(log.Lines(Platform::LogLevel::Warning).size(), 2u);
    EXPECT_TRUE(fs::exists(m_data / "r.txt")) << "a readable record stays where it is";
}

TEST_F(PersistenceTest, ADamagedFileIsKeptAsideWhole) {
    // Several rows sit right at a limit. 64 arrays inside the object make 65 levels. The last text
    // has 8 MiB of letters, and its key and braces push it over the size limit. 1e400 is
    // well-formed JSON but too large for a double. An empty file counts as damaged too, not as
    // missing.
    const struct {
        const char* what;
        // A std::string and not a C string, because the garbage row ends in two zero bytes: its
        // explicit length of 10 keeps them.
        std::string text;
    } cases[] = {
        {"cut short by a crash", R"({"Ver":1,"Name":"hal)"},
        {"empty", ""},
        {"not an object", "[1,2,3]"},
        {"garbage bytes", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
        // These crashed the app on every start before the readers had limits.
        {"100,000 nested arrays", std::string(100000, '[') + std::string(100000, ']')},
        {"100,000 nested arrays under a key", "{\"Items\":" + std::string(100000, '[') + std::string(100000, ']') + "}"},
        {"a number out of range", R"({"Ver":1e400})"},
        {"65 levels of nesting", "{\"Items\":" + std::string(64, '[') + std::string(64, ']') + "}"},
        {"larger than 8 MiB", "{\"Name\":\"" + std::string(8 * 1024 * 1024, 'x') + "\"}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with an empty folder, so the one kept copy found below belongs to this
        // case.
        fs::remove_all(m_data);
        fs::create_directories(m_data);
        WriteFile(m_data / "r.txt", c.text);
        LogCapture log;

        EXPECT_FALSE(m_serializer.Load<TestRecord>(PathOf("r.txt")).has_value()) << "treated as missing";

        // The bad file is moved and not copied, so the next start finds no file under the original
        // name.
        EXPECT_FALSE(fs::exists(m_data / "r.txt"));
        const auto kept = FilesStartingWith(m_data, "r.txt.corrupt-");
        // Must stop the test on failure, since kept[0] is read next.
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadFile(m_data / kept[0]), c.text) << "nothing of the bad file is lost";
        const auto warnings = log.Lines(Platform::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        // The single warning names both the original path and the new name, so the kept copy can
        // be found from the log.
        EXPECT_THAT(warnings[0], HasSubstr(PathOf("r.txt")));
        EXPECT_THAT(warnings[0], HasSubstr(kept[0]));
    }
}

TEST_F(PersistenceTest, DamagedFilesSetAsideInTheSameSecondGetNamesOfTheirOwn) {
    // The name is built from the path and a time in seconds since the epoch, so fixed times give
    // fixed names. The stamp is in UTC and has no colons.
    EXPECT_EQ(JsonDataSerializer::SetAsideName("/d/ratedata.txt", 0), "/d/ratedata.txt.corrupt-19700101T000000Z");
    EXPECT_EQ(JsonDataSerializer::SetAsideName("/d/a.txt", 1736847012), "/d/a.txt.corrupt-20250114T093012Z");

    // Three quick failures will normally share one second and thus one stamp, so the names need
    // something more to differ.
    for (const char* text : {"{bad", "{worse", "{worst"}) {
        WriteFile(m_data / "r.txt", text);
        EXPECT_FALSE(m_serializer.Load<TestRecord>(PathOf("r.txt")).has_value());
    }
    const auto kept = FilesStartingWith(m_data, "r.txt.corrupt-");
    ASSERT_GE(kept.size(), 3u) << "each damaged copy is kept, none replaces another";
    std::vector<std::string> texts;
    for (const auto& name : kept) texts.push_back(ReadFile(m_data / name));
    // Names need not sort in the order of writing, so the contents are compared as a sorted set.
    std::sort(texts.begin(), texts.end());
    EXPECT_THAT(texts, ElementsAre("{bad", "{worse", "{worst"));
}

TEST_F(PersistenceTest, AFailedWriteIsReportedAndLogged) {
    LogCapture log;
    // Save does not create the missing parent folder; it fails and returns false.
    EXPECT_FALSE(m_serializer.Save(TestRecord{}, (m_data / "no-such-folder" / "r.txt").string()));
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("could not save the settings file"));
    EXPECT_THAT(errors[0], HasSubstr("no-such-folder/r.txt"));
}

TEST_F(PersistenceTest, ACrashBetweenWritingAndRenamingLeavesThePreviousFileLoadable) {
    TestRecord before;
    before.Ver = 1;
    before.Name = "before";
    ASSERT_TRUE(m_serializer.Save(before, PathOf("r.txt")));
    // Kept as raw text, to show later that not one byte changed.
    const std::string previous = ReadFile(m_data / "r.txt");

    TestRecord after = before;
    after.Name = "after";
    // Switched on after the first save, so that it affects the second alone.
    Platform::Files::SimulateCrashBeforeRenameForTest(true);
    EXPECT_FALSE(m_serializer.Save(after, PathOf("r.txt"))) << "an unfinished write never counts as saved";
    Platform::Files::SimulateCrashBeforeRenameForTest(false);

    // The new text goes to another file first and takes over the name by renaming. Without that
    // last step the old file is untouched.
    EXPECT_EQ(ReadFile(m_data / "r.txt"), previous);
    const auto loaded = m_serializer.Load<TestRecord>(PathOf("r.txt"));
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->Name, "before");
}

TEST_F(PersistenceTest, CollectsEveryPersisterBelowDepthFirstInactiveIncludedAndInitsAllBeforeStartingAny) {
    ASSERT_NO_FATAL_FAILURE(StartEngine());
    std::vector<std::string> labels;
    // The cast is used unchecked because each persister in this scene is a TestPersister.
    for (IPersister<>* p : m_persisters->Persisters()) labels.push_back(dynamic_cast<TestPersister*>(p)->m_label);
    EXPECT_THAT(labels, ElementsAre("saved", "selfsaved", "hidden", "later"));
    // With all Init calls done before the first Start, a persister can count on the others' loaded
    // data when it starts.
    EXPECT_THAT(Calls(), ElementsAre("saved.Init", "selfsaved.Init", "hidden.Init", "later.Init", "saved.Start",
                                     "selfsaved.Start", "hidden.Start", "later.Start"));
    ASSERT_NE(PersisterNamed("hidden"), nullptr);
    // The inactive object's persister is started too, with the same GamePersisters.
    EXPECT_EQ(PersisterNamed("hidden")->startedWith, m_persisters);
}

TEST_F(PersistenceTest, FirstStartWritesTheFilesOfPersistersThatWriteOnAMissingFile) {
    ASSERT_NO_FATAL_FAILURE(StartEngine());
    EXPECT_TRUE(fs::exists(m_data / "saved.txt"));
    EXPECT_TRUE(fs::exists(m_data / "selfsaved.txt"));
    EXPECT_TRUE(fs::exists(m_data / "hidden.txt"));
    EXPECT_FALSE(fs::exists(m_data / "later.txt")) << "written only once its owner has data";
    // These are the constructor's defaults, written by Init when it found no file.
    EXPECT_EQ(ReadFile(m_data / "saved.txt"), R"({"Ver":1,"Name":"fresh","Items":[7],"Flag":true})");
}

TEST_F(PersistenceTest, StoredFilesAreLoadedAtStart) {
    // Written before the engine starts, because Init reads it during the start. Items and Flag are
    // left out on purpose.
    WriteFile(m_data / "saved.txt", R"({"Ver":9,"Name":"stored"})");
    ASSERT_NO_FATAL_FAILURE(StartEngine());
    TestPersister* saved = PersisterNamed("saved");
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->loadedFromFile);
    EXPECT_EQ(saved->data.Ver, 9);
    EXPECT_EQ(saved->data.Name, "stored");
    // Empty instead of {7}: a loaded record does not fall back on the constructor's defaults.
    EXPECT_TRUE(saved->data.Items.empty());
    EXPECT_EQ(ReadFile(m_data / "saved.txt"), R"({"Ver":9,"Name":"stored"})") << "loading does not rewrite";
}

TEST_F(PersistenceTest, GetPersisterFindsTheFirstOfItsTypeAndNullForATypeNobodyIs) {
    ASSERT_NO_FATAL_FAILURE(StartEngine());
    // Four persisters have this type, and the first in collection order is returned.
    EXPECT_EQ(m_persisters->GetPersister<TestPersister>(), PersisterNamed("saved"));
    EXPECT_EQ(m_persisters->GetPersister<UnusedPersister>(), nullptr);
    // A lookup by interface works as well as one by concrete class.
    EXPECT_EQ(m_persisters->GetPersister<IPersister<TestRecord>>(), PersisterNamed("saved"));
}

TEST_F(PersistenceTest, SaveAllWritesOnlyThePersistersThatSaveAndResetGoesInOrder) {
    ASSERT_NO_FATAL_FAILURE(StartEngine());
    ASSERT_EQ(m_persisters->Persisters().size(), 4u);
    // The start has just written these three. Removing them means that a file found after SaveAll
    // was written by SaveAll.
    for (const char* name : {"saved.txt", "selfsaved.txt", "hidden.txt"}) fs::remove(m_data / name);
    PersisterNamed("saved")->data.Name = "changed";
    Calls().clear();

    EXPECT_TRUE(m_persisters->SaveAll());
    // Save is called on all four; whether anything is written is each persister's own decision.
    EXPECT_THAT(Calls(), ElementsAre("saved.Save", "selfsaved.Save", "hidden.Save", "later.Save"));
    EXPECT_THAT(ReadFile(m_data / "saved.txt"), HasSubstr(R"("Name":"changed")"));
    EXPECT_TRUE(fs::exists(m_data / "hidden.txt"));
    EXPECT_FALSE(fs::exists(m_data / "selfsaved.txt"));
    EXPECT_FALSE(fs::exists(m_data / "later.txt"));

    Calls().clear();
    m_persisters->ResetPersisters();
    EXPECT_THAT(Calls(), ElementsAre("saved.Reset", "selfsaved.Reset", "hidden.Reset", "later.Reset"));
    // The name set above is gone from memory, replaced by the constructor's default.
    EXPECT_EQ(PersisterNamed("saved")->data.Name, "fresh");
}

TEST_F(PersistenceTest, SaveAllReportsAFailedWriteAndStillSavesTheOthers) {
    ASSERT_NO_FATAL_FAILURE(StartEngine());
    ASSERT_EQ(m_persisters->Persisters().size(), 4u);
    PersisterNamed("saved")->data.Name = "one";
    PersisterNamed("hidden")->data.Name = "two";
    // The first persister's file is replaced by a folder, so its write cannot succeed.
    fs::remove(m_data / "saved.txt");
    // A file cannot be renamed onto a folder, so the last step of the write fails.
    fs::create_directories(m_data / "saved.txt");
    LogCapture log;

    EXPECT_FALSE(m_persisters->SaveAll());
    EXPECT_EQ(log.Errors().size(), 1u);
    // "hidden" comes after the failed persister in the order, so its new name on disk shows that
    // SaveAll went on.
    EXPECT_THAT(ReadFile(m_data / "hidden.txt"), HasSubstr(R"("Name":"two")"));
}

TEST_F(PersistenceTest, ATruncatedSettingsFileStartsWithDefaultsAndKeepsTheBadCopy) {
    const std::string truncated = R"({"Ver":4,"Name":"my pa)";
    // Must be in place before the engine starts, as the damage is discovered during Init.
    WriteFile(m_data / "saved.txt", truncated);
    LogCapture log;
    ASSERT_NO_FATAL_FAILURE(StartEngine());
    ASSERT_EQ(m_persisters->Persisters().size(), 4u);

    TestPersister* saved = PersisterNamed("saved");
    ASSERT_NE(saved, nullptr);
    // Load moved the damaged file away and gave nothing, so Init took the path of a first start.
    EXPECT_FALSE(saved->loadedFromFile);
    EXPECT_EQ(saved->data.Ver, 1);
    EXPECT_EQ(saved->data.Name, "fresh");
    EXPECT_EQ(ReadFile(m_data / "saved.txt"), R"({"Ver":1,"Name":"fresh","Items":[7],"Flag":true})")
        << "a fresh record replaces it, as on a first start";
    const auto kept = FilesStartingWith(m_data, "saved.txt.corrupt-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadFile(m_data / kept[0]), truncated);
    // Setting the file aside is a warning, and the start as a whole logs no error.
    EXPECT_EQ(log.Lines(Platform::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(PersisterNamed("later")->data.Name, "fresh") << "the other persisters start normally";
}

TEST_F(PersistenceTest, APersisterWhoseObjectWasDestroyedIsNoLongerCalled) {
    ASSERT_NO_FATAL_FAILURE(StartEngine());
    Platform::SceneObject* group = m_persisters->GetSceneObject().FindChild("Group");
    ASSERT_NE(group, nullptr);
    // Takes "SelfSaved" and "Hidden" along, as both are children of the group.
    group->Destroy();
    // Lets the destruction take effect, since objects go at the end of a frame.
    Frame();
    Calls().clear();
    EXPECT_TRUE(m_persisters->SaveAll());
    // The destroyed persisters are skipped, and the remaining two keep their order.
    EXPECT_THAT(Calls(), ElementsAre("saved.Save", "later.Save"));
}
