/*
 * Exercises the store behind the catalogue of colouring books: loading it from the data folder,
 * accepting or refusing downloaded text, limiting how often a download is attempted, and splitting
 * a book's addresses into thumbnails and pages. The base fixture redirects the data folder to a
 * temporary one, and a test runs Init with the JSON serializer before it uses the persister. The
 * split fixture puts one book straight into the in-memory catalogue and filters it there. Warnings
 * are counted by their text, so rewording a log message breaks tests here.
 */
#include "content/ColoringLevelPersister.h"

#include "ContentTestSupport.h"
#include "core/JsonDataSerializer.h"
#include "platform/os/Files.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using Fernlark::Coloring::ColoringLevelData;
using Fernlark::Coloring::ColoringLevelPersister;
using Platform::LogLevel;
using Strings = std::vector<std::string>;

namespace {

// Both books pass the key check, so tests that start from this text expect the keys Animals and
// Trucks, in this order, before and after a refused download.
const char* kGoodCatalogue = R"({"datas":[
    {"key":"Animals","icon":"http://h/animals/icon.png","urls":["http://h/animals/thumb_cat.png","http://h/animals/cat.png"]},
    {"key":"Trucks","icon":"http://h/trucks/icon.png","urls":["http://h/trucks/thumb_bus.png","http://h/trucks/bus.png"]}]})";

class LevelPersisterTest : public ::testing::Test {
protected:
    // Init is not part of a SetUp because a test that needs a stored catalogue has to write the
    // file first.
    void InitPersister() { m_persister.Init(m_serializer); }
    // Keys come back in catalogue order, so comparing the result checks the order as well as the
    // content.
    Strings Keys() {
        Strings keys;
        for (const auto& book : m_persister.GetLevelThumbData().datas) keys.push_back(book.key);
        return keys;
    }
    std::string StoredPath() const { return m_data.In(ColoringLevelPersister::kFileName); }

    // Declared before the persister, so the data folder is already redirected when the persister
    // is built, and stays in place until after it is destroyed.
    FernTest::TempDataFolder m_data;
    Tamsel::Serialization::JsonDataSerializer m_serializer;
    ColoringLevelPersister m_persister;
};

TEST_F(LevelPersisterTest, FirstStartHasAnEmptyCatalogueAndLogsIt) {
    // The capture has to exist before Init, which is where the message is logged.
    FernTest::LogCapture log;
    InitPersister();
    EXPECT_TRUE(m_persister.GetLevelThumbData().datas.empty());
    EXPECT_EQ(m_persister.LastTimeLoad(), 0);
    EXPECT_EQ(log.CountContaining("level data doesnt exist, create new", LogLevel::Info), 1);
    // Nothing is written until a download is accepted.
    EXPECT_TRUE(m_persister.Save(m_serializer));
    EXPECT_FALSE(std::filesystem::exists(StoredPath()));
}

TEST_F(LevelPersisterTest, StoredCatalogueLosesUnsafeAndRepeatedKeysWhenLoaded) {
    FernTest::TempDataFolder::Write(StoredPath(), R"({"datas":[
        {"key":"Animals","icon":"","urls":[]}, {"key":"..","icon":"","urls":[]}, {"key":"a/b","icon":"","urls":[]},
        {"key":"","icon":"","urls":[]}, {"key":"Animals","icon":"second","urls":[]}, {"key":"Garden","icon":"","urls":[]}]})");
    FernTest::LogCapture log;
    InitPersister();
    EXPECT_EQ(Keys(), (Strings{"Animals", "Garden"}));
    // The first entry of a repeated key wins: the later one carried the icon "second".
    EXPECT_EQ(m_persister.GetLevelThumbData().datas[0].icon, "");
    // Four of the six entries go: "..", "a/b", the empty key and the second Animals. The repeat is
    // one of the four and also the only one reported as listed again.
    EXPECT_EQ(log.CountContaining("left out", LogLevel::Warning), 4);
    EXPECT_EQ(log.CountContaining("listed again", LogLevel::Warning), 1);
}

TEST_F(LevelPersisterTest, ThrottleAllowsOneAttemptPerIntervalUntilReset) {
    InitPersister();
    const std::int64_t t0 = 1'800'000'000;
    EXPECT_TRUE(m_persister.IsIntervalValid(600, t0));
    EXPECT_FALSE(m_persister.IsIntervalValid(600, t0 + 1));
    EXPECT_FALSE(m_persister.IsIntervalValid(600, t0 + 599));
    // A refused attempt does not restart the interval. If the call at t0 + 599 had, this one would
    // come a second later and be refused too.
    EXPECT_TRUE(m_persister.IsIntervalValid(600, t0 + 600));
    m_persister.OnResetJsonInterval();
    // Only 601 seconds after t0 and one second after the last accepted attempt, so it passes
    // because of the reset alone.
    EXPECT_TRUE(m_persister.IsIntervalValid(600, t0 + 601));
    // A failed request clears the throttle as well.
    m_persister.ClearLastTimeLoad();
    EXPECT_TRUE(m_persister.IsIntervalValid(600, t0 + 602));
    // No interval allows every attempt; seconds past 2038 do not wrap.
    EXPECT_TRUE(m_persister.IsIntervalValid(0, t0 + 602));
    // 5'000'000'000 is above the 32-bit limit of 2'147'483'647; cut to 32 bits it would become
    // 705'032'704, which lies before t0.
    EXPECT_TRUE(m_persister.IsIntervalValid(600, 5'000'000'000));
    EXPECT_EQ(m_persister.LastTimeLoad(), 5'000'000'000);
    EXPECT_FALSE(m_persister.IsIntervalValid(600, 5'000'000'100));
    // The clock form: the first call of a run passes, the next one at once does not.
    ColoringLevelPersister fresh;
    // The throttle belongs to the instance: this one passes its first call although m_persister
    // has already recorded a time far ahead of the clock.
    fresh.Init(m_serializer);
    EXPECT_TRUE(fresh.IsIntervalValid(600));
    EXPECT_FALSE(fresh.IsIntervalValid(600));
}

TEST_F(LevelPersisterTest, AcceptedDownloadIsStoredAndReadBack) {
    InitPersister();
    FernTest::LogCapture log;
    // The unknown fields "extra" and "version" do not cause a rejection. In the raw string, x\\y
    // is JSON for a key with a single backslash, which is refused.
    ASSERT_TRUE(m_persister.SetDownloadedJson(R"({"datas":[
        {"key":"Animals","icon":"i","urls":["a"],"extra":1}, {"key":"x\\y","icon":"","urls":[]},
        {"key":"Animals","icon":"again","urls":[]}], "version": 3})"));
    // A bad entry costs only itself; the download is accepted as long as a usable book remains.
    EXPECT_EQ(Keys(), Strings{"Animals"});
    EXPECT_EQ(m_persister.GetLevelThumbData().datas[0].icon, "i");
    EXPECT_EQ(log.CountContaining("left out", LogLevel::Warning), 2);
    // The stored file holds the catalogue as read, and a new run reads the same.
    ColoringLevelPersister next;
    // Reads from the same data folder, and no Save was called in between, so accepting the
    // download must itself have written the file.
    next.Init(m_serializer);
    ASSERT_EQ(next.GetLevelThumbData().datas.size(), 1u);
    EXPECT_EQ(next.GetLevelThumbData().datas[0].urls, Strings{"a"});
}

TEST_F(LevelPersisterTest, RejectedDownloadsKeepTheStoredCatalogue) {
    InitPersister();
    ASSERT_TRUE(m_persister.SetDownloadedJson(kGoodCatalogue));
    // Kept byte for byte, so that even a rewrite with equal meaning but different text would be
    // noticed.
    const std::string stored = FernTest::TempDataFolder::Read(StoredPath());
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // One address alone is as long as the size limit, so with the JSON around it the text is over
    // the limit whatever value the constant has.
    const std::string huge = R"({"datas":[{"key":"A","icon":"","urls":[")" +
                             std::string(ColoringLevelPersister::kMaxCatalogueBytes, 'u') + R"("]}]})";
    // Each text fails in its own way: empty, not JSON, cut off, an array as the root, no "datas",
    // "datas" not a list, no books, no book with a usable key, 100 nested arrays among the
    // addresses, and too large.
    const std::string rejected[] = {
        "",
        "<html><body>Sign in to the hotel wifi</body></html>",
        R"({"datas":[{"key":"A")",
        R"([{"key":"A","icon":"","urls":[]}])",
        R"({"books":[{"key":"A","icon":"","urls":[]}]})",
        R"({"datas":{"key":"A"}})",
        R"({"datas":[]})",
        R"({"datas":[{"key":"..","icon":"","urls":[]},{"key":"","icon":"","urls":[]}]})",
        R"({"datas":[{"key":"A","icon":"","urls":[)" + deep + "]}]}",
        huge,
    };
    for (const std::string& text : rejected) {
        // A new capture for each text, so the count of one below is per download and not a running
        // total.
        FernTest::LogCapture log;
        EXPECT_FALSE(m_persister.SetDownloadedJson(text)) << text.substr(0, 60);
        EXPECT_EQ(log.CountContaining("downloaded catalogue rejected", LogLevel::Warning), 1) << text.substr(0, 60);
        EXPECT_EQ(Keys(), (Strings{"Animals", "Trucks"}));
        EXPECT_EQ(FernTest::TempDataFolder::Read(StoredPath()), stored);
    }
}

TEST_F(LevelPersisterTest, DownloadThatCannotBeStoredIsAFailureAndChangesNothing) {
    InitPersister();
    ASSERT_TRUE(m_persister.SetDownloadedJson(kGoodCatalogue));
    const std::string stored = FernTest::TempDataFolder::Read(StoredPath());
    Platform::Files::SimulateCrashBeforeRenameForTest(true);
    // The result is kept and the switch turned off before anything is checked, so no later write
    // runs with the simulated crash still on.
    const bool accepted = m_persister.SetDownloadedJson(R"({"datas":[{"key":"Other","icon":"","urls":[]}]})");
    Platform::Files::SimulateCrashBeforeRenameForTest(false);
    EXPECT_FALSE(accepted);
    // The catalogue in memory must not run ahead of the file: when storing fails, both still hold
    // the previous books.
    EXPECT_EQ(Keys(), (Strings{"Animals", "Trucks"}));
    EXPECT_EQ(FernTest::TempDataFolder::Read(StoredPath()), stored);
}

// The catalogue with one book whose addresses are `urls`, split.
class SplitTest : public LevelPersisterTest {
protected:
    // Places the book in memory directly, past the key check and the file. Thumbs() reads entry 0
    // while the new book is appended, so repeated calls in one test rely on Init emptying the
    // catalogue when no file is stored.
    void Split(const Strings& urls, const std::string& icon = "http://h/b/icon.png") {
        InitPersister();
        ColoringLevelData::LevelData& book = m_persister.GetLevelThumbData().datas.emplace_back();
        book.key = "Book";
        book.icon = icon;
        book.urls = urls;
        m_persister.FilterThumbData();
    }
    const Strings& Thumbs() { return m_persister.GetLevelThumbData().datas.at(0).urls; }
    // at() throws for a missing key, so a book without a single page still needs an entry with an
    // empty list.
    const Strings& Pages() { return m_persister.GetLevelData().at("Book"); }
};

TEST_F(SplitTest, ThumbnailsStayAndPagesMoveInOrder) {
    const struct {
        Strings urls;
        Strings thumbs;
        Strings pages;
    } cases[] = {
        {{"http://h/thumb_a.png", "http://h/a.png", "http://h/thumb_b.png", "http://h/b.png"},
         {"http://h/thumb_a.png", "http://h/thumb_b.png"}, {"http://h/a.png", "http://h/b.png"}},
        {{"http://h/a.png", "http://h/b.png", "http://h/thumb_a.png", "http://h/thumb_b.png"},
         {"http://h/thumb_a.png", "http://h/thumb_b.png"}, {"http://h/a.png", "http://h/b.png"}},
        // The mark is searched in the whole address, folder names included...
        {{"http://h/thumbs/a.png", "http://h/thumbs/b.png"}, {"http://h/thumbs/a.png", "http://h/thumbs/b.png"}, {}},
        // ...and case-sensitively.
        {{"http://h/Thumb_a.png", "http://h/thumb_a.png"}, {"http://h/thumb_a.png"}, {"http://h/Thumb_a.png"}},
        {{}, {}, {}},
    };
    for (const auto& c : cases) {
        Split(c.urls);
        EXPECT_EQ(Thumbs(), c.thumbs);
        EXPECT_EQ(Pages(), c.pages);
        // A second split of the same catalogue changes nothing.
        m_persister.FilterThumbData();
        // After the first split the catalogue lists only thumbnails. A second run that rebuilt the
        // pages from it would leave them empty.
        EXPECT_EQ(Thumbs(), c.thumbs);
        EXPECT_EQ(Pages(), c.pages);
    }
}

TEST_F(SplitTest, ANewCatalogueReplacesThePageLists) {
    Split({"http://h/thumb_a.png", "http://h/a.png"});
    ASSERT_TRUE(m_persister.SetDownloadedJson(
        R"({"datas":[{"key":"Book","icon":"","urls":["http://h/thumb_z.png","http://h/z.png"]}]})"));
    m_persister.FilterThumbData();
    // The page a.png of the earlier split must not survive, although the new catalogue uses the
    // same book key.
    EXPECT_EQ(Pages(), Strings{"http://h/z.png"});
    EXPECT_EQ(Thumbs(), Strings{"http://h/thumb_z.png"});
}

TEST_F(SplitTest, PairsWhoseFilesWouldCollideOrEscapeAreLeftOut) {
    FernTest::LogCapture log;
    // Pair 0 is fine; pair 1's thumbnail would be cached as pair 1's page ("b.png"); pair 2's page
    // ends in "/"; pair 3 is fine again and keeps its pairing.
    Split({"http://h/thumb_a.png", "http://h/a.png", "http://h/thumbs/b.png", "http://h/pages/b.png",
           "http://h/thumb_c.png", "http://h/pages/", "http://h/thumb_d.png?raw=1", "http://h/d.png?raw=1"});
    // Thumbnails and pages are matched by position, so a bad pair has to lose both halves.
    // Dropping only one would shift pair 3 and put d's thumbnail beside another page.
    EXPECT_EQ(Thumbs(), (Strings{"http://h/thumb_a.png", "http://h/thumb_d.png?raw=1"}));
    EXPECT_EQ(Pages(), (Strings{"http://h/a.png", "http://h/d.png?raw=1"}));
    EXPECT_EQ(log.CountContaining("shared with another image", LogLevel::Warning), 2);
    // The address of pair 2's page has nothing after its last slash, which leaves no file name to
    // cache it under.
    EXPECT_EQ(log.CountContaining("empty name", LogLevel::Warning), 1);
}

TEST_F(SplitTest, AnIconThatWouldOverwriteAPageIsDropped) {
    FernTest::LogCapture log;
    // The folders differ, but only the last part of an address names the cached file, so icon and
    // page would both be a.png.
    Split({"http://h/thumb_a.png", "http://h/a.png"}, "http://h/icons/a.png");
    EXPECT_EQ(m_persister.GetLevelThumbData().datas[0].icon, "");
    EXPECT_EQ(Pages(), Strings{"http://h/a.png"});
    EXPECT_EQ(log.CountContaining("icon", LogLevel::Warning), 1);
}

TEST_F(SplitTest, MoreThumbnailsThanPagesKeepsTheExtraThumbnails) {
    Split({"http://h/thumb_a.png", "http://h/a.png", "http://h/thumb_b.png"});
    // The second thumbnail has no page at its position. It is kept, so the thumbnail list can be
    // longer than the page list.
    EXPECT_EQ(Thumbs(), (Strings{"http://h/thumb_a.png", "http://h/thumb_b.png"}));
    EXPECT_EQ(Pages(), Strings{"http://h/a.png"});
}

}  // namespace
