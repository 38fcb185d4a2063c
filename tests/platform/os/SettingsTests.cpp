#include "platform/os/Settings.h"

#include "platform/os/Files.h"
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
    for (const std::string text : {"{\"kept\": 2", "[1,2]", "not json"}) {
        ASSERT_TRUE(Files::WriteAllText(m_dir / "bad.json", text));
        EXPECT_FALSE(Settings::LoadFile(m_dir / "bad.json")) << text;
        EXPECT_EQ(Settings::GetInt("kept"), 1) << text;
    }
    EXPECT_FALSE(Settings::LoadFile(m_dir / "missing.json"));
    EXPECT_EQ(Settings::GetInt("kept"), 1);
}

TEST_F(SettingsTest, OverridesParseJsonOrKeepText) {
    ASSERT_TRUE(Files::WriteAllText(m_dir / "settings.json", R"({"catalogue.url":"https://a.example/c.json","n":1})"));
    ASSERT_TRUE(Settings::LoadFile(m_dir / "settings.json"));
    Settings::Override("catalogue.url", "http://127.0.0.1:8080/catalogue.json");
    Settings::Override("n", "42");
    Settings::Override("flag", "false");
    Settings::Override("list", R"(["a","b"])");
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

}  // namespace
}  // namespace Platform
