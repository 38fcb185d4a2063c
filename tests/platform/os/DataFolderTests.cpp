#include "platform/os/DataFolder.h"

#include "platform/os/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

using FernTest::TempDir;

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = m_dir / "data/fernlark-coloring";
        DataFolder::SetPath(m_root + "/");
    }
    TempDir m_dir;
    std::string m_root;
};

TEST_F(DataFolderTest, SetPathCreatesTheFolderAndDropsTheTrailingSlash) {
    EXPECT_EQ(DataFolder::Path(), m_root);
    EXPECT_TRUE(Files::FolderExists(m_root));
}

TEST_F(DataFolderTest, JoinStaysInsideTheFolder) {
    struct Case {
        std::string relative;
        std::string expected;   // relative to the root; "!" = refused
    };
    const std::vector<Case> cases = {
        {"coloring.txt", "/coloring.txt"},
        {"screenshot//12-24-2026_18-05-09.png", "/screenshot/12-24-2026_18-05-09.png"},
        {"screenshot/", "/screenshot/"},
        {"./level/My Book/page 1.png", "/level/My Book/page 1.png"},
        {"progress///book//", "/progress/book/"},
        {"a..b/..c/d..", "/a..b/..c/d.."},   // dots inside names are just names
        {"", ""},
        {"/etc/passwd", "!"},
        {"//etc/passwd", "!"},
        {"..", "!"},
        {"../outside.txt", "!"},
        {"level/../../outside.txt", "!"},
        {"level/..", "!"},
        {"level/../coloring.txt", "!"},   // never resolved, even when it would land inside
        {std::string("a\0b", 3), "!"},
    };
    for (const auto& c : cases) {
        const auto joined = DataFolder::Join(c.relative);
        if (c.expected == "!") {
            EXPECT_FALSE(joined.has_value()) << "\"" << c.relative << "\" gave " << joined.value_or("");
        } else {
            ASSERT_TRUE(joined.has_value()) << c.relative;
            EXPECT_EQ(*joined, m_root + c.expected) << c.relative;
        }
    }
}

}  // namespace
}  // namespace Platform
