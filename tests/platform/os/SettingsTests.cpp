/*
 * Checks the Settings store: typed reads with fallbacks, loading from a JSON file, overrides given
 * as text, and range limits on numbers. The values are reached through static calls and outlast a
 * test, so the fixture empties the store before and after each one. LoadFile swaps in the whole
 * content of a good file and leaves the store as it was on a bad one; Override changes one name;
 * the getters convert on reading and return the caller's fallback when the value does not fit.
 */
#include "platform/os/Settings.h"

#include "platform/os/Files.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

using FernTest::TempDir;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::Clear(); }
    void TearDown() override { Settings::Clear(); }
    TempDir m_dir;
};

TEST_F(SettingsTest, ReadsTypedValuesWithFallbacks) {
    const std::string path = m_dir / "settings.json";
    ASSERT_TRUE(Files::WriteAllText(path, R"({"scenes":["Menu","Play",3],"net.connectTimeout":7.5,
        "image.maxDimension":2048,"title":"Fernlark","debug":true,"big":12345678901})"));
    ASSERT_TRUE(Settings::LoadFile(path));

    // The 3 in the file's list is no string and is left out, while the strings before it are kept.
    EXPECT_EQ(Settings::GetStringList("scenes"), (std::vector<std::string>{"Menu", "Play"}));
    EXPECT_FLOAT_EQ(Settings::GetFloat("net.connectTimeout", 1.0f), 7.5f);
    EXPECT_EQ(Settings::GetInt("net.connectTimeout", 1), 7);   // truncated
    EXPECT_EQ(Settings::GetInt("image.maxDimension", 4096), 2048);
    EXPECT_FLOAT_EQ(Settings::GetFloat("image.maxDimension"), 2048.0f);
    EXPECT_EQ(Settings::GetString("title"), "Fernlark");
    EXPECT_TRUE(Settings::GetBool("debug"));
    // Wrong types and missing names give the fallback.
    EXPECT_EQ(Settings::GetInt("title", -1), -1);
    EXPECT_EQ(Settings::GetInt("big", -1), -1);   // does not fit an int
    EXPECT_EQ(Settings::GetString("debug", "fb"), "fb");
    EXPECT_FALSE(Settings::GetBool("missing", false));
    EXPECT_TRUE(Settings::GetBool("missing", true));
    EXPECT_FALSE(Settings::Has("Title"));   // case-sensitive
    EXPECT_TRUE(Settings::GetStringList("missing").empty());
}

TEST_F(SettingsTest, BadFilesKeepTheCurrentValues) {
    Settings::Override("kept", "1");
    const std::string deep = "{\"kept\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // One mebibyte of letters plus 11 bytes of JSON around them, so the text is just over 1 MiB.
    const std::string large = "{\"kept\":\"" + std::string(1024 * 1024, 'x') + "\"}";
    // The first text breaks off after a readable 2, and [1,2] is valid JSON without names. The
    // earlier 1 has to survive both, so nothing may be stored before the whole file is accepted.
    for (const std::string& text : {std::string("{\"kept\": 2"), std::string("[1,2]"), std::string("not json"), deep,
                                    std::string("{\"kept\":1e400}"), large}) {
        ASSERT_TRUE(Files::WriteAllText(m_dir / "bad.json", text));
        EXPECT_FALSE(Settings::LoadFile(m_dir / "bad.json")) << text.substr(0, 40);
        EXPECT_EQ(Settings::GetInt("kept"), 1) << text.substr(0, 40);
    }
    EXPECT_FALSE(Settings::LoadFile(m_dir / "missing.json"));
    EXPECT_EQ(Settings::GetInt("kept"), 1);
}

TEST_F(SettingsTest, OverridesParseJsonOrKeepText) {
    ASSERT_TRUE(Files::WriteAllText(m_dir / "settings.json", R"({"catalogue.url":"https://a.example/c.json","n":1})"));
    ASSERT_TRUE(Settings::LoadFile(m_dir / "settings.json"));
    // An address is not valid JSON, so the raw text becomes the string value; 42, false and the
    // list below parse and take their JSON types.
    Settings::Override("catalogue.url", "http://127.0.0.1:8080/catalogue.json");
    Settings::Override("n", "42");
    Settings::Override("flag", "false");
    Settings::Override("list", R"(["a","b"])");
    // The inner quotes make this a JSON string, which is how an override can give digits as text.
    Settings::Override("quoted", R"("42")");
    EXPECT_EQ(Settings::GetString("catalogue.url"), "http://127.0.0.1:8080/catalogue.json");
    EXPECT_EQ(Settings::GetInt("n"), 42);
    EXPECT_TRUE(Settings::Has("flag"));
    EXPECT_FALSE(Settings::GetBool("flag", true));
    EXPECT_EQ(Settings::GetStringList("list"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Settings::GetString("quoted"), "42");
    // Loading a file replaces everything, overrides included.
    ASSERT_TRUE(Settings::LoadFile(m_dir / "settings.json"));
    EXPECT_EQ(Settings::GetInt("n"), 1);
    EXPECT_FALSE(Settings::Has("flag"));
}

TEST_F(SettingsTest, NumbersOutsideTheirRangeFallBackToTheDefaultWithAWarning) {
    struct Case {
        const char* value;   // as given with --set; nullptr: not set
        float seconds;       // GetFloat(name, 60, 0.001, 86400)
        int bytes;           // GetInt(name, 64, 1, 1000)
        // True when at least one of the two reads rejects the value: 86400 is the inclusive top of
        // the seconds range but far above 1000 bytes, so only the second read warns.
        bool warned;
    };
    const Case cases[] = {
        {nullptr, 60.0f, 64, false},
        {"15", 15.0f, 15, false},
        {"0.5", 0.5f, 64, true},         // a whole number of bytes is 1 or more: 0.5 truncates to 0
        {"1000", 1000.0f, 1000, false},
        {"86400", 86400.0f, 64, true},
        {"86401", 60.0f, 64, true},
        {"3e30", 60.0f, 64, true},       // once a 2 ms time-out through an overflowing conversion
        {"1e300", 60.0f, 64, true},      // beyond a float
        {"-5", 60.0f, 64, true},
        {"0", 60.0f, 64, true},
        {"4294967297", 60.0f, 64, true},  // beyond an int, would wrap to 1
        {"\"30\"", 60.0f, 64, true},       // text is no number
        {"true", 60.0f, 64, true},
        {"[5]", 60.0f, 64, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(not set)");
        Settings::Clear();
        if (c.value) Settings::Override("n", c.value);
        // Made anew in each round, after the override, so that the counts cover this row's two
        // reads only.
        FernTest::LogCapture log;
        EXPECT_FLOAT_EQ(Settings::GetFloat("n", 60.0f, 0.001f, 86400.0f), c.seconds);
        EXPECT_EQ(Settings::GetInt("n", 64, 1, 1000), c.bytes);
        const int warnings = log.CountContaining("setting n = ", LogLevel::Warning);
        if (c.warned) {
            EXPECT_GE(warnings, 1);
            // A warning about the value is expected to say also that the default is used, hence
            // equal counts.
            EXPECT_EQ(log.CountContaining("using the default", LogLevel::Warning), warnings);
        } else {
            EXPECT_EQ(warnings, 0);
        }
    }
}

}  // namespace
}  // namespace Platform
