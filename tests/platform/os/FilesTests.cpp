/*
 * Runs the file helpers against real temporary directories, covering whole-file writes and reads,
 * deletion, folders, moves and the sweep of leftover temporary files. A write first puts its
 * content in a temporary file beside the target and then renames it, so most tests check both the
 * target's content and the folder's list of names. That list shows whether a temporary file was
 * left behind or a failed call changed something. Failed calls are also checked for a useful error
 * text.
 */
#include "platform/os/Files.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include <unistd.h>

namespace Platform {
namespace {

using FernTest::TempDir;

// Directory iteration has no defined order, so the names are sorted to let tests compare them with
// a fixed list or use an index. Only direct children are listed, folders included.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Files, TextAndBytesRoundTripAndReplaceWholeFiles) {
    TempDir dir;
    const std::string path = dir / "coloring.txt";
    ASSERT_TRUE(Files::WriteAllText(path, "{\"Ver\":1,\"Bgm\":true,\"long\":\"" + std::string(10000, 'x') + "\"}"));
    ASSERT_TRUE(Files::WriteAllText(path, "{\"Ver\":2}"));   // shorter: no tail of the old content
    EXPECT_EQ(Files::ReadAllText(path).value_or("?"), "{\"Ver\":2}");

    // Zero bytes and the 13, 10 pair would come back changed if the data were treated as a C
    // string or had its line endings translated.
    const std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', 0, 255, 0, 13, 10};
    ASSERT_TRUE(Files::WriteAllBytes(dir / "page.png", bytes));
    EXPECT_EQ(Files::ReadAllBytes(dir / "page.png").value_or(std::vector<std::uint8_t>{}), bytes);

    ASSERT_TRUE(Files::WriteAllText(dir / "empty.txt", ""));
    // The "?" fallback tells a failed read from an empty file, which must succeed with empty text.
    EXPECT_EQ(Files::ReadAllText(dir / "empty.txt").value_or("?"), "");
    // Only the target files remain: no temporary files are left behind by successful writes.
    EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"coloring.txt", "empty.txt", "page.png"}));
}

TEST(Files, FailuresAreReportedAndChangeNothing) {
    TempDir dir;
    std::string error;
    // Writing doesn't create parent folders: with "progress" absent it must fail and leave
    // "progress" absent.
    EXPECT_FALSE(Files::WriteAllText(dir / "progress/book/page.png", "x", &error));
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
    EXPECT_FALSE(Files::FolderExists(dir / "progress"));

    // Cleared so that the text found next can only come from the failed read.
    error.clear();
    EXPECT_FALSE(Files::ReadAllText(dir / "missing.txt", &error).has_value());
    EXPECT_NE(error.find("missing.txt"), std::string::npos) << error;
    EXPECT_FALSE(Files::ReadAllBytes(dir.Path()).has_value());   // a folder is not a file

    // A folder standing where the file should go cannot be replaced by a write.
    ASSERT_TRUE(Files::CreateFolder(dir / "taken"));
    EXPECT_FALSE(Files::WriteAllText(dir / "taken", "x", &error));
    EXPECT_TRUE(Files::FolderExists(dir / "taken"));
    // The refused write must also remove its own temporary file, so the folder is the sole entry.
    EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"taken"}));
}

TEST(Files, ExistsDeleteAndRecursiveFolders) {
    TempDir dir;
    EXPECT_TRUE(Files::Delete(dir / "never-there.txt"));   // silent for a missing file
    ASSERT_TRUE(Files::CreateFolder(dir / "progress/My Book/deeper"));
    EXPECT_TRUE(Files::CreateFolder(dir / "progress/My Book"));   // existing: fine
    EXPECT_TRUE(Files::FolderExists(dir / "progress/My Book/deeper"));
    EXPECT_FALSE(Files::Exists(dir / "progress"));                // folders are not files

    const std::string file = dir / "progress/My Book/page 1.png";
    ASSERT_TRUE(Files::WriteAllText(file, "p"));
    EXPECT_TRUE(Files::Exists(file));
    EXPECT_FALSE(Files::CreateFolder(file));                      // a file is in the way
    EXPECT_TRUE(Files::Delete(file));
    EXPECT_FALSE(Files::Exists(file));
}

TEST(Files, CrashBetweenWriteAndRenameLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string path = dir / "ptddata.txt";
    const std::string old = "{\"m_stopRateGame\":false,\"m_soundVolume\":1.0}";
    ASSERT_TRUE(Files::WriteAllText(path, old));

    Files::SimulateCrashBeforeRenameForTest(true);
    std::string error;
    const bool wrote = Files::WriteAllText(path, "{\"m_stopRateGame\":true,\"m_soundVolume\":0.5,\"more\":[1,2,3]}", &error);
    // The switch outlives the call, so it is turned off before any check can end the test.
    // Otherwise the ordinary write below, and writes in later tests, would fail as well.
    Files::SimulateCrashBeforeRenameForTest(false);

    EXPECT_FALSE(wrote);
    EXPECT_NE(error.find("simulated crash"), std::string::npos) << error;
    EXPECT_EQ(Files::ReadAllText(path).value_or("?"), old);
    // The complete new content sits in a temporary file beside it, as after a real crash.
    const auto entries = FolderEntries(dir.Path());
    // Both entries are indexed below. The target comes first because its name is a prefix of the
    // temporary one.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], "ptddata.txt");
    EXPECT_TRUE(entries[1].starts_with("ptddata.txt.tmp-")) << entries[1];
    // The first 23 characters reach just past "true,", which is enough to tell the new content
    // from the old, where the same field is false.
    EXPECT_EQ(Files::ReadAllText(dir / entries[1]).value_or("?").substr(0, 23), "{\"m_stopRateGame\":true,");

    // The next ordinary write goes through.
    ASSERT_TRUE(Files::WriteAllText(path, "{}"));
    EXPECT_EQ(Files::ReadAllText(path).value_or("?"), "{}");
}

TEST(Files, MoveKeepsABadFileAside) {
    TempDir dir;
    ASSERT_TRUE(Files::WriteAllText(dir / "a.txt", "{broken"));
    ASSERT_TRUE(Files::Move(dir / "a.txt", dir / "a.txt.corrupt-1"));
    EXPECT_FALSE(Files::Exists(dir / "a.txt"));
    EXPECT_EQ(Files::ReadAllText(dir / "a.txt.corrupt-1").value_or("?"), "{broken");
    // The source is already gone after the first move, so moving it again must report failure.
    EXPECT_FALSE(Files::Move(dir / "a.txt", dir / "b.txt"));
}

TEST(Files, EveryLegalFileNameCanBeWrittenAndReadWithinALimit) {
    TempDir dir;
    // 255 is the usual longest file name on Linux. Adding a suffix such as ".tmp-123-0" to a name
    // of 254 or 255 characters would pass that limit unless the name is shortened first.
    for (const std::size_t length : {std::size_t{1}, std::size_t{200}, std::size_t{254}, std::size_t{255}}) {
        SCOPED_TRACE(length);
        const std::string name(length, 'n');
        ASSERT_TRUE(Files::WriteAllText(dir / name, "x")) << "the temporary name is cut to fit";
        EXPECT_EQ(Files::ReadAllText(dir / name).value_or("?"), "x");
    }
    EXPECT_EQ(FolderEntries(dir.Path()).size(), 4u) << "no temporary file is left";

    ASSERT_TRUE(Files::WriteAllText(dir / "ten.txt", "0123456789"));
    std::string error;
    // The limit is inclusive: ten bytes pass with a limit of 10 and fail with 9. A limit of 0 is a
    // real limit too, not a way of asking for none.
    EXPECT_EQ(Files::ReadAllText(dir / "ten.txt", &error, 10).value_or("?"), "0123456789");
    EXPECT_FALSE(Files::ReadAllText(dir / "ten.txt", &error, 9).has_value());
    EXPECT_NE(error.find("larger than 9 bytes"), std::string::npos) << error;
    EXPECT_FALSE(Files::ReadAllBytes(dir / "ten.txt", &error, 0).has_value());
}

TEST(Files, StaleTemporaryFilesAreSweptAndLiveOnesKept) {
    namespace fs = std::filesystem;
    TempDir dir;
    ASSERT_TRUE(Files::CreateFolder(dir / "progress/My Book"));
    TempDir outside;
    fs::create_directory_symlink(outside.Path(), dir / "link");
    // No process has an id this high (the kernel's largest is 4194304).
    const std::string dead = "4194999";
    // The test's own process is certainly running, so its number stands for a live writer.
    const std::string mine = std::to_string(::getpid());
    struct Case {
        std::string file;
        bool old;      // last written an hour ago
        bool swept;
    };
    // Only a name with text before ".tmp-", then a process number, a dash and a counter is
    // considered. A dead writer's file goes even when new, while a live writer's file goes only
    // when old. Age alone is not enough: the old "coloring.txt" stays.
    const Case cases[] = {
        {"ratedata.txt.tmp-" + dead + "-0", false, true},
        {"progress/My Book/page 1.png.tmp-" + dead + "-12", false, true},
        {"ptddata.txt.tmp-" + mine + "-3", false, false},   // a write that may still be under way
        {"coloring.txt.tmp-" + mine + "-4", true, true},    // too old to be under way
        {"notes.tmp-draft", false, false},                  // not a name of ours
        {"a.tmp-" + dead, false, false},
        {"a.tmp-" + dead + "-", false, false},
        {".tmp-" + dead + "-1", false, false},
        {"coloring.txt", true, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Files::WriteAllText(dir / c.file, "x")) << c.file;
        // Sets the modification time back by an hour, since a file just written would otherwise
        // count as recent.
        if (c.old) fs::last_write_time(dir / c.file, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    ASSERT_TRUE(Files::WriteAllText(outside / ("far.txt.tmp-" + dead + "-1"), "x"));

    int expected = 0;
    for (const Case& c : cases) expected += c.swept ? 1 : 0;
    // Three cases are marked as swept, one of them in a nested folder, so the sweep must descend
    // into subfolders. Following the link as well would give 4.
    EXPECT_EQ(Files::SweepStaleTemporaries(dir.Path()), expected);
    for (const Case& c : cases) EXPECT_EQ(Files::Exists(dir / c.file), !c.swept) << c.file;
    EXPECT_TRUE(Files::Exists(outside / ("far.txt.tmp-" + dead + "-1"))) << "links are not followed";
}

}  // namespace
}  // namespace Platform
