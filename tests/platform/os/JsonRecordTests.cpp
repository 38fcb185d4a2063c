/*
 * Tests turning records into JSON text and back. Each record type lists its stored members in a
 * static JsonFields function, and both Write and Read work from that list, going into nested
 * records and vectors through the lists of their own types. The tests cover exact output, a full
 * round trip, and the difference between missing keys, wrongly typed values and malformed text.
 * The first two leave a field empty and the read succeeds, while the last fails the read and
 * leaves the record unchanged.
 */
#include "platform/os/JsonRecord.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

enum class FillStyle { Solid = 0, Pencil = 1, Glitter = 2 };

// The smallest record: each Add pairs a JSON key with a member pointer and returns the list, so
// calls can be chained.
struct KV {
    std::string k;
    std::string v;
    static void JsonFields(JsonFieldList<KV>& f) { f.Add("k", &KV::k).Add("v", &KV::v); }
};

// The "unnamed" default exists to be noticed: if it shows up after a read without an id, the
// nested record was built by its constructor instead of being emptied.
struct SaveObject {
    std::string id = "unnamed";
    std::vector<KV> kv;
    static void JsonFields(JsonFieldList<SaveObject>& f) { f.Add("id", &SaveObject::id).Add("kv", &SaveObject::kv); }
};

// Declared order differs from alphabetical order on purpose.
struct Record {
    int Ver = 1;   // constructor defaults that reading must not bring back
    bool Bgm = true;
    float m_soundVolume = 1.0f;
    double ratio = 0.25;
    std::string name = "default";
    FillStyle style = FillStyle::Pencil;
    std::vector<std::string> SelectedLevels{"x"};
    std::vector<int> counts;
    Vec2 position{3, 4};
    SaveObject m_records;
    std::vector<SaveObject> datas;
    std::int64_t big = 0;
    std::uint8_t small = 0;
    int notStored = 99;   // not declared: never read or written

    // The order of these calls sets the order of keys in the output and of notes after a read. The
    // key is given as text, so renaming a member leaves the stored format unchanged as long as the
    // string stays.
    static void JsonFields(JsonFieldList<Record>& f) {
        f.Add("Ver", &Record::Ver)
            .Add("Bgm", &Record::Bgm)
            .Add("m_soundVolume", &Record::m_soundVolume)
            .Add("ratio", &Record::ratio)
            .Add("name", &Record::name)
            .Add("style", &Record::style)
            .Add("SelectedLevels", &Record::SelectedLevels)
            .Add("counts", &Record::counts)
            .Add("position", &Record::position)
            .Add("m_records", &Record::m_records)
            .Add("datas", &Record::datas)
            .Add("big", &Record::big)
            .Add("small", &Record::small);
    }
};

TEST(JsonRecord, WritesCompactlyInDeclaredOrder) {
    Record r;
    r.m_soundVolume = 1.0f;
    // Widening 0.1f to double gives 0.10000000149011612, and those digits are what is written. A
    // float member holding 0.1f is written as 0.1, as the second record below shows.
    r.ratio = 0.1f;   // a float stored in a double keeps its float digits
    r.style = FillStyle::Glitter;
    r.m_records = SaveObject{"rec", {{"x", "1.5"}}};
    r.datas = {SaveObject{"a", {}}, SaveObject{"b", {{"k\"", "ü"}}}};
    // 2^40 is 1099511627776, too large for 32 bits, so a narrowing step would show.
    r.big = 1LL << 40;
    // An 8-bit member must be written as the number 200, not as a character.
    r.small = 200;
    EXPECT_EQ(JsonRecord::Write(r),
              R"({"Ver":1,"Bgm":true,"m_soundVolume":1.0,"ratio":0.10000000149011612,"name":"default","style":2,)"
              R"("SelectedLevels":["x"],"counts":[],"position":{"x":3.0,"y":4.0},"m_records":{"id":"rec","kv":[{"k":"x","v":"1.5"}]},)"
              R"("datas":[{"id":"a","kv":[]},{"id":"b","kv":[{"k":"k\"","v":"ü"}]}],"big":1099511627776,"small":200})");

    Record floats;
    floats.m_soundVolume = 0.1f;
    floats.position = {0.3f, -2.5f};
    const std::string text = JsonRecord::Write(floats);
    EXPECT_NE(text.find("\"m_soundVolume\":0.1,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"position\":{\"x\":0.3,\"y\":-2.5}"), std::string::npos) << text;
}

TEST(JsonRecord, RoundTripsEveryFieldType) {
    Record r;
    r.Ver = -7;
    r.Bgm = false;
    r.m_soundVolume = 0.35f;
    r.ratio = 1e-9;
    r.name = "Fernlark \xF0\x9F\x8C\xBF";
    r.style = FillStyle::Solid;
    r.SelectedLevels = {"Animals", "Sea life", ""};
    r.counts = {1, -2, 3};
    r.position = {12.5f, -0.125f};
    r.m_records = SaveObject{"rec", {{"a", "b"}}};
    r.datas = {SaveObject{"one", {{"k", "v"}}}};
    r.big = -(1LL << 50);
    r.small = 255;
    // Starts with constructor defaults, and r differs from them in every declared field, so a
    // default that survived the read would change the text compared below.
    Record back;
    const auto result = JsonRecord::Read(JsonRecord::Write(r), back);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.notes.empty());
    // Comparing the written text covers all stored fields at once, without needing an equality
    // operator on the records.
    EXPECT_EQ(JsonRecord::Write(back), JsonRecord::Write(r));
    EXPECT_EQ(back.m_soundVolume, 0.35f);
    EXPECT_EQ(back.name, r.name);
    EXPECT_EQ(back.datas.at(0).kv.at(0).v, "v");
}

TEST(JsonRecord, MissingKeysGiveEmptyValuesNotConstructorDefaults) {
    Record r;
    // Only "name" matches a declared field, so every other stored field must be emptied: Ver, for
    // example, goes from 1 to 0.
    const auto result = JsonRecord::Read(R"({"name":"only","unknown":{"deep":[1,2]},"Extra":5})", r);
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.notes.empty());   // unknown keys are ignored silently
    EXPECT_EQ(r.name, "only");
    EXPECT_EQ(r.Ver, 0);
    EXPECT_FALSE(r.Bgm);
    EXPECT_EQ(r.m_soundVolume, 0.0f);
    EXPECT_EQ(r.ratio, 0.0);
    EXPECT_EQ(r.style, FillStyle::Solid);
    EXPECT_TRUE(r.SelectedLevels.empty());
    EXPECT_EQ(r.position, (Vec2{0, 0}));
    EXPECT_EQ(r.m_records.id, "");   // a nested record is empty too, not "unnamed"
    EXPECT_TRUE(r.datas.empty());
    // Emptying reaches declared fields only, so this one keeps its constructor value.
    EXPECT_EQ(r.notStored, 99);
    // Unknown keys are gone at the next write.
    EXPECT_EQ(JsonRecord::Write(r).find("unknown"), std::string::npos);
    // Empty gives the same starting state directly, nested records included.
    EXPECT_EQ(JsonRecord::Empty<Record>().m_records.id, "");
}

TEST(JsonRecord, WronglyTypedValuesBecomeEmptyWithANote) {
    Record r;
    // A wrong type doesn't stop the read: the field is emptied, a note is added and reading goes
    // on. Here 1.5 is no whole number for the enum and 256 is above the 8-bit maximum of 255. An
    // explicit null also earns a note, unlike a missing key.
    const auto result = JsonRecord::Read(
        R"({"Ver":"1","Bgm":1,"m_soundVolume":"loud","name":5,"style":1.5,"SelectedLevels":["a",2,"c"],)"
        R"("counts":{"0":1},"position":[1,2],"m_records":{"id":"rec","kv":[{"k":"x","v":3}]},"datas":"none",)"
        R"("big":3.0,"small":256,"ratio":null})",
        r);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(r.Ver, 0);
    EXPECT_FALSE(r.Bgm);
    EXPECT_EQ(r.m_soundVolume, 0.0f);
    EXPECT_EQ(r.name, "");
    EXPECT_EQ(r.style, FillStyle::Solid);
    // The bad element becomes an empty string instead of being dropped, so "c" keeps index 2.
    EXPECT_EQ(r.SelectedLevels, (std::vector<std::string>{"a", "", "c"}));   // positions kept
    EXPECT_TRUE(r.counts.empty());
    EXPECT_EQ(r.position, (Vec2{0, 0}));
    EXPECT_EQ(r.m_records.id, "rec");
    ASSERT_EQ(r.m_records.kv.size(), 1u);
    EXPECT_EQ(r.m_records.kv[0].k, "x");
    EXPECT_EQ(r.m_records.kv[0].v, "");
    EXPECT_TRUE(r.datas.empty());
    EXPECT_EQ(r.big, 3);   // a whole number written as 3.0 is accepted
    EXPECT_EQ(r.small, 0);   // out of range for the field
    EXPECT_EQ(r.ratio, 0.0);

    // Notes follow the declared order, not the order of the text: "ratio" is last in the input but
    // fourth here. Paths name the exact element, as in "m_records.kv[0].v", and "big" is absent
    // because 3.0 was accepted.
    const std::vector<std::string> expectedPaths = {
        "Ver", "Bgm", "m_soundVolume", "ratio", "name", "style", "SelectedLevels[1]", "counts", "position",
        "m_records.kv[0].v", "datas", "small"};
    ASSERT_EQ(result.notes.size(), expectedPaths.size()) << ::testing::PrintToString(result.notes);
    for (std::size_t i = 0; i < expectedPaths.size(); ++i)
        EXPECT_TRUE(result.notes[i].starts_with(expectedPaths[i] + ": expected ")) << result.notes[i];
}

TEST(JsonRecord, MalformedTextIsAnErrorAndLeavesTheRecordAlone) {
    // Some of these are valid JSON, such as 42 or [1,2], but are refused because the top level
    // must be an object.
    const std::vector<std::string> bad = {"", "{", "{\"Ver\":1", "{\"Ver\":1,}", "[1,2]", "42", "null", "\"text\"",
                                          "{\"Ver\":1} trailing", "\xEF\xBB"};
    for (const auto& text : bad) {
        Record r;
        r.name = "kept";
        const auto result = JsonRecord::Read(text, r);
        EXPECT_FALSE(result.ok) << text;
        EXPECT_FALSE(result.error.empty()) << text;
        // The text must be accepted as a whole before any field is touched, since emptying the
        // record first would lose "kept".
        EXPECT_EQ(r.name, "kept") << text;
        EXPECT_EQ(r.Ver, 1) << text;
    }
    Record r;
    EXPECT_NE(JsonRecord::Read("{\"Ver\":", r).error.find("malformed JSON"), std::string::npos);
    // "[]" parses correctly, so its error speaks of the expected object and not of malformed JSON.
    EXPECT_NE(JsonRecord::Read("[]", r).error.find("object"), std::string::npos);
}

TEST(JsonRecord, InvalidUtf8IsReplacedNotFatal) {
    Record r;
    // 0xC3 opens a two-byte UTF-8 sequence, but a space follows, so the byte is invalid. Write
    // puts U+FFFD, the bytes EF BF BD, in its place and keeps the text around it.
    r.name = std::string("bad \xC3 byte");
    const std::string text = JsonRecord::Write(r);
    EXPECT_NE(text.find("bad \xEF\xBF\xBD byte"), std::string::npos) << text;
}

}  // namespace
}  // namespace Platform
