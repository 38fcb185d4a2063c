/*
 * Tests where the data folder lies and which relative paths may be joined to it. Before each test
 * the fixture makes a new temporary directory and points DataFolder at a root two levels below it.
 * The setting is reached through static calls, so the tests share it and rely on the fixture
 * having set it first. Join is then judged by the exact text it returns or, for symbolic links on
 * disk, by whether it returns a path.
 */
#include "platform/os/DataFolder.h"

#include "platform/os/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Platform {
namespace {

using FernTest::TempDir;

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = m_dir / "data/fernlark-coloring";
        // Neither "data" nor the folder below it exists yet, so both must be created here. The
        // slash is added only for this call, and m_root stays without it for comparison.
        DataFolder::SetPath(m_root + "/");
    }
    TempDir m_dir;
    std::string m_root;
};

TEST_F(DataFolderTest, SetPathCreatesTheFolderAndDropsTheTrailingSlash) {
    EXPECT_EQ(DataFolder::Path(), m_root);
    EXPECT_TRUE(Files::FolderExists(m_root));
}

TEST_F(DataFolderTest, SettingTheFolderSweepsTemporaryFilesOfKilledWrites) {
    ASSERT_TRUE(Files::WriteAllText(m_root + "/ratedata.txt.tmp-4194999-0", "{\"m_coun"));
    ASSERT_TRUE(Files::WriteAllText(m_root + "/ratedata.txt", "{}"));
    // Naming the same folder again is enough to start a sweep. The process number in the temporary
    // name is above the kernel's limit, so its writer counts as dead.
    DataFolder::SetPath(m_root);
    EXPECT_FALSE(Files::Exists(m_root + "/ratedata.txt.tmp-4194999-0"));
    EXPECT_TRUE(Files::Exists(m_root + "/ratedata.txt"));
}

TEST_F(DataFolderTest, JoinStaysInsideTheFolder) {
    struct Case {
        std::string relative;
        std::string expected;   // relative to the root; "!" = refused
    };
    // Accepted paths are tidied as text: "./" and repeated slashes vanish, while one trailing
    // slash survives, so "progress///book//" gives "/progress/book/".
    const std::vector<Case> cases = {
        {"coloring.txt", "/coloring.txt"},
        {"screenshot//12-24-2026_18-05-09.png", "/screenshot/12-24-2026_18-05-09.png"},
        {"screenshot/", "/screenshot/"},
        {"./level/My Book/page 1.png", "/level/My Book/page 1.png"},
        {"progress///book//", "/progress/book/"},
        {"a..b/..c/d..", "/a..b/..c/d.."},   // dots inside names are just names
        {"", "!"},    // the folder itself is no file to write
        {".", "!"},
        {"./", "!"},
        {"././/.", "!"},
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
            // Ends the test on a refusal, because the next check dereferences the optional.
            ASSERT_TRUE(joined.has_value()) << c.relative;
            EXPECT_EQ(*joined, m_root + c.expected) << c.relative;
        }
    }
}

TEST_F(DataFolderTest, SymbolicLinksMayStayInsideButNeverLeadOut) {
    namespace fs = std::filesystem;
    const std::string outside = m_dir / "outside";
    ASSERT_TRUE(Files::CreateFolder(outside));
    ASSERT_TRUE(Files::CreateFolder(m_root + "/level/real"));
    fs::create_directory_symlink(outside, m_root + "/escape");
    fs::create_symlink(outside + "/passwd", m_root + "/passwd.txt");
    fs::create_directory_symlink(m_root + "/level/real", m_root + "/shortcut");
    fs::create_directory_symlink(m_root, m_root + "/self");
    // The target is resolved from the link's own folder, level: three steps up pass the root and
    // "data" and reach m_dir, where "outside" lies.
    fs::create_directory_symlink("../../../outside", m_root + "/level/up");   // relative link
    fs::create_directory_symlink(m_dir / "not-yet", m_root + "/later");        // dangling, to outside
    struct Case {
        std::string relative;
        bool allowed;
    };
    const Case cases[] = {
        {"escape/coloring.txt", false},
        {"escape/", false},
        {"escape", false},
        {"passwd.txt", false},     // a dangling link to a file outside
        {"level/up/x.png", false},
        {"later/x.png", false},
        {"self", false},           // the folder itself again
        {"shortcut/page.png", true},
        {"self/coloring.txt", true},
        {"level/real/page.png", true},
        {"level/new-book/page.png", true},   // missing folders are fine
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        EXPECT_EQ(DataFolder::Join(c.relative).has_value(), c.allowed);
    }
    // What a refused join would have written stays unwritten.
    EXPECT_TRUE(fs::is_empty(outside));
}

}  // namespace
}  // namespace Platform
