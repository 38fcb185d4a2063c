// The promotion catalogue: what a downloaded catalogue may hold (hostile entries dropped, broken
// catalogues refused), the stored file, the version comparison and the download throttle.
#include "core/JsonDataSerializer.h"
#include "crosspromo/CrossPromoPersister.h"
#include "crosspromo/CrossPromoUtils.h"
#include "platform/os/DataFolder.h"
#include "platform/os/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using CrossPromo::CrossPromoPersister;
using CrossPromo::CrossPromoPersisterData;
using CrossPromo::CrossPromoUtils;
using Icon = CrossPromoPersisterData::IconData;

// Two accepted links to different stores, so a test can change an entry's link while its picture
// stays the same.
constexpr const char* kPlay = "https://play.google.com/store/apps/details?id=com.fernlark.puzzles";
constexpr const char* kAmazon = "https://www.amazon.com/gp/mas/dl/android?p=com.fernlark.puzzles";

// Reads in binary mode so that comparisons see the exact bytes on disk. A file that cannot be
// opened gives an empty string, the same as an empty file.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Builds one entry in the field order and spacing that the stored file uses, so the result can be
// compared with File() directly. Nothing is escaped: the arguments must not contain quotes or
// backslashes that JSON would need escaped.
std::string Entry(const std::string& img, const std::string& url) {
    return R"({"img":")" + img + R"(","url":")" + url + R"("})";
}

// Gives each test its own data folder and a way to start a persister on it, as often as the test
// needs.
class CrossPromoPersisterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetConsoleLevel(Platform::LogLevel::Error);
        m_temp.emplace("fern_crosspromo");
        m_dir = fs::path(m_temp->Path()) / "data";
        fs::create_directories(m_dir);
        // The folder has to be set before Start, because Init reads or creates the catalogue file
        // there.
        Platform::DataFolder::SetPath(m_dir.string());
    }
    void TearDown() override {
        // The scene goes first, while the serializer and the data folder that the persister was
        // given still exist.
        Platform::SceneManager::Instance().Reset();
        m_temp.reset();
    }
    // Resets the scene and builds a new persister, so a second call acts as another launch: only
    // the file carries data over. A reference from an earlier Start must not be used afterwards.
    CrossPromoPersister& Start() {
        Platform::SceneManager::Instance().Reset();
        auto* object = Platform::SceneObject::Create("Persister");
        m_persister = object->AddComponent<CrossPromoPersister>();
        m_persister->Init(m_serializer);
        return *m_persister;
    }
    std::string File() const { return ReadFile(m_dir / "crosspromo.txt"); }

    // Optional, so that the folder can be made in SetUp and given up in TearDown after the scene
    // has been reset.
    std::optional<FernTest::TempDir> m_temp;
    fs::path m_dir;
    Tamsel::Serialization::JsonDataSerializer m_serializer;
    CrossPromoPersister* m_persister = nullptr;
};

}  // namespace

// A link must begin with a whole store page address or a store scheme, spelled in lower case, and
// have something after it. The '@' row shows why the host name alone is not enough: what stands
// before the '@' is user information, and the real host is evil.example. The last row is refused
// for its length, since its start is a valid page.
TEST(CrossPromoLinks, OnlyAppStorePagesAndStoreSchemesMayBeOpened) {
    const struct {
        std::string url;
        bool allowed;
    } cases[] = {
        {kPlay, true},
        {kAmazon, true},
        {"https://apps.apple.com/app/id123456", true},
        {"market://details?id=com.fernlark.puzzles", true},
        {"amzn://apps/android?p=com.fernlark.puzzles", true},
        {"", false},
        {"http://play.google.com/store/apps/details?id=x", false},     // not https
        {"https://play.google.com.evil.example/store/apps/x", false},  // look-alike host
        {"https://play.google.com@evil.example/store/apps/x", false},
        {"https://evil.example/?https://play.google.com/store/apps/", false},
        {"https://play.google.com/store/apps/", false},                // nothing after the page
        {"https://play.google.com/store/apps/details?id=a b", false},  // a space
        {"https://play.google.com/store/apps/details?id=a\nb", false},
        {"intent://details?id=x#Intent;scheme=market;end", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"MARKET://details?id=x", false},
        {"https://play.google.com/store/apps/" + std::string(3000, 'a'), false},
    };
    for (const auto& c : cases) EXPECT_EQ(CrossPromoUtils::IsStoreLink(c.url), c.allowed) << c.url;
}

TEST(CrossPromoLinks, PictureNamesFollowTheBooksRule) {
    // The name is what follows the last slash, without the query: icon_a.png?raw=1 gives
    // icon_a.png, and an address ending in a slash gives an empty name.
    EXPECT_EQ(CrossPromoUtils::GetFileName("https://cdn.example/promo/icon_a.png?raw=1"), "icon_a.png");
    EXPECT_EQ(CrossPromoUtils::GetFileName("https://cdn.example/promo/"), "");
    // The empty name and the two dot names denote no file, and a backslash or control character is
    // refused anywhere in the name.
    for (const char* bad : {"", ".", "..", "a\\b", "a\x01"}) EXPECT_FALSE(CrossPromoUtils::IsUsableFileName(bad)) << bad;
    EXPECT_FALSE(CrossPromoUtils::IsUsableFileName(std::string(200, 'a')));
    EXPECT_TRUE(CrossPromoUtils::IsUsableFileName("icon_a.png"));
}

// Pictures are told apart by file name, so one name may belong to only one address. The first
// entry to use a name keeps it; a later entry may repeat the same address with another link, but
// not bring a different address with the same name.
TEST(CrossPromoLinks, HostileEntriesAreDroppedOneByOneWithALogLineAndTheRestKept) {
    CrossPromoPersisterData data;
    data.banners = {
        {"https://cdn.example/p/a.png", kPlay},                      // kept
        {"https://cdn.example/p/..", kPlay},                         // name ".."
        {"https://cdn.example/p/", kPlay},                           // empty name
        {"https://cdn.example/p/x%5C..%5Cb.png", kPlay},             // kept: escapes are plain text
        {"ftp://cdn.example/p/c.png", kPlay},                        // not http
        {"file:///etc/passwd", kPlay},
        {"https://cdn.example/p/d.png", "javascript:alert(1)"},
        {"https://cdn.example/p/e.png", "intent://x#Intent;end"},
        {"https://cdn.example/p/f.png", "https://evil.example/"},
        {"https://cdn.example/p/g.png", ""},
        {"https://other.example/q/a.png", kAmazon},                  // name of the first, another picture
        {"https://cdn.example/p/a.png", kAmazon},                    // same picture, other link: kept
    };
    // Names are shared between the two lists: a.png already belongs to a banner, and the added
    // query makes this a different address.
    data.popups = {{"https://cdn.example/p/a.png?raw=1", kPlay},    // another address, same name
                   {"https://cdn.example/p/big.png", kPlay}};
    FernTest::LogCapture log;
    // Nine of the twelve banners and one of the two popups go, which makes ten, with one warning
    // for each.
    EXPECT_EQ(CrossPromoUtils::DropHostileEntries(data, "cross promo"), 10u);
    ASSERT_EQ(data.banners.size(), 3u);
    EXPECT_EQ(data.banners[0], (Icon{"https://cdn.example/p/a.png", kPlay}));
    EXPECT_EQ(data.banners[1].img, "https://cdn.example/p/x%5C..%5Cb.png");
    EXPECT_EQ(data.banners[2], (Icon{"https://cdn.example/p/a.png", kAmazon}));
    ASSERT_EQ(data.popups.size(), 1u);
    EXPECT_EQ(data.popups[0].img, "https://cdn.example/p/big.png");
    EXPECT_EQ(log.CountContaining("cross promo : dropped", Platform::LogLevel::Warning), 10);
    // The index is the position in the list as received: the javascript entry is number 6 there,
    // although four entries before it have been dropped.
    EXPECT_EQ(log.CountContaining("dropped banners[6] (the link is not an app store page)", Platform::LogLevel::Warning), 1);

    // Forty valid popups with distinct names, so the limit on the list's length is the only reason
    // to drop any; eight go and 32 stay.
    CrossPromoPersisterData many;
    for (int i = 0; i < 40; ++i) many.popups.push_back({"https://cdn.example/p/" + std::to_string(i) + ".png", kPlay});
    EXPECT_EQ(CrossPromoUtils::DropHostileEntries(many, "cross promo"), 8u);
    EXPECT_EQ(many.popups.size(), CrossPromoUtils::kMaxEntries);
}

TEST_F(CrossPromoPersisterTest, AFirstStartWritesAnEmptyCatalogueAndASuccessfulDownloadReplacesIt) {
    FernTest::LogCapture log;
    // The temporary folder holds no catalogue yet, so Init logs this and writes an empty one.
    CrossPromoPersister& p = Start();
    EXPECT_EQ(log.Count("cross promo : cross promo doesnt exist, create new"), 1);
    EXPECT_EQ(File(), R"({"banners":[],"popups":[]})");
    EXPECT_TRUE(p.StoredData().banners.empty());

    // A download passes through two steps: SetDownloadedData parses and checks it into a separate
    // copy, and OnLoadSuccess then makes it the stored catalogue and writes the file.
    ASSERT_TRUE(p.SetDownloadedData("{\"banners\":[" + Entry("https://cdn.example/p/a.png", kPlay) + "]}"));
    EXPECT_TRUE(p.DownloadedData().popups.empty()) << "a missing list reads as empty";
    EXPECT_TRUE(p.StoredData().banners.empty()) << "nothing changes before OnLoadSuccess";
    ASSERT_TRUE(p.OnLoadSuccess());
    EXPECT_EQ(p.StoredData().banners, (std::vector<Icon>{{"https://cdn.example/p/a.png", kPlay}}));
    // The file is written from the parsed data, not from the received text, so it has a popups
    // list that the download lacked.
    EXPECT_EQ(File(), "{\"banners\":[" + Entry("https://cdn.example/p/a.png", kPlay) + "],\"popups\":[]}");
    p.CleanDownloadedData();
    EXPECT_TRUE(p.DownloadedData().banners.empty());

    // From here on p belongs to the earlier launch, so only the new reference is used.
    CrossPromoPersister& again = Start();
    EXPECT_EQ(again.StoredData().banners.size(), 1u) << "kept across launches";
}

TEST_F(CrossPromoPersisterTest, TextThatIsNoCatalogueIsRefusedAndTheStoredCatalogueStays) {
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Start reads it.
    std::ofstream(m_dir / "crosspromo.txt") << "{\"banners\":[" << Entry("https://cdn.example/p/a.png", kPlay) << "]}";
    CrossPromoPersister& p = Start();
    ASSERT_EQ(p.StoredData().banners.size(), 1u);
    const std::string stored = File();
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // Besides text that is not JSON, this covers valid JSON with the wrong top level or list type,
    // a list cut off midway, arrays nested 100 deep, and an entry whose link alone is 9 MiB long.
    for (const std::string& text :
         {std::string(), std::string("<html><body>Not found</body></html>"), std::string("null"), std::string("[]"),
          std::string(R"({"banners":null})"), std::string(R"({"popups":{"img":"x"}})"), std::string(R"({"banners":[)"),
          "{\"banners\":" + deep + "}", std::string(R"({"banners":[{"img":"https://cdn.example/p/b.png","url":")") +
                                            std::string(9 * 1024 * 1024, 'a') + "\"}]}"}) {
        // A good download comes first in each round, so the emptiness check below shows that a
        // refusal also clears what was downloaded before.
        ASSERT_TRUE(p.SetDownloadedData("{\"popups\":[" + Entry("https://cdn.example/p/c.png", kPlay) + "]}"));
        FernTest::LogCapture log;
        // The message shows only the first 60 characters, because one of the texts is megabytes
        // long.
        EXPECT_FALSE(p.SetDownloadedData(text)) << text.substr(0, 60);
        EXPECT_TRUE(p.DownloadedData().banners.empty() && p.DownloadedData().popups.empty()) << "no half catalogue";
        EXPECT_EQ(log.CountContaining("the downloaded catalogue is refused", Platform::LogLevel::Warning), 1);
    }
    EXPECT_EQ(p.StoredData().banners.size(), 1u);
    EXPECT_EQ(File(), stored);

    // Entries of the wrong shape are dropped; the catalogue itself is taken.
    ASSERT_TRUE(p.SetDownloadedData(R"({"banners":[1, {"img":5,"url":true}, {}],"popups":[]})"));
    EXPECT_TRUE(p.DownloadedData().banners.empty());
}

TEST_F(CrossPromoPersisterTest, AHandEditedStoredFileIsCheckedLikeADownload) {
    std::ofstream(m_dir / "crosspromo.txt") << "{\"banners\":[" << Entry("https://cdn.example/p/..", kPlay) << ","
                                            << Entry("https://cdn.example/p/a.png", "javascript:x") << ","
                                            << Entry("https://cdn.example/p/b.png", kPlay) << "]}";
    // The checks run during Init: the first entry falls for its name, the second for its link, and
    // only b.png remains.
    CrossPromoPersister& p = Start();
    EXPECT_EQ(p.StoredData().banners, (std::vector<Icon>{{"https://cdn.example/p/b.png", kPlay}}));
}

TEST(CrossPromoVersions, AnyDifferenceInLengthOrAtAnIndexIsANewVersion) {
    const Icon a{"https://cdn.example/p/a.png", kPlay};
    const Icon b{"https://cdn.example/p/b.png", kPlay};
    const Icon a2{"https://cdn.example/p/a.png", kAmazon};   // the same picture, another link
    const std::vector<Icon> stored{a, b};
    // Swapping the entries still counts as similar here, while a shorter list does not. The swap
    // is noticed only by IsInStoredData, which finds b at index 0 where a is stored.
    EXPECT_TRUE(CrossPromoPersister::IsTotalDataSimilar(stored, {b, a}));
    EXPECT_FALSE(CrossPromoPersister::IsTotalDataSimilar(stored, {a}));
    // Within the stored list the entry must match picture and link at its own index; beyond the
    // end a match at any position is enough. So b at index 5 is found, but a2 is not, because no
    // stored entry has its link.
    const struct {
        Icon icon;
        std::size_t index;
        bool in;
    } cases[] = {
        {a, 0, true}, {b, 1, true}, {b, 0, false},   // swapped: a new version
        {a2, 0, false},                               // one link changed
        {b, 5, true}, {a2, 5, false},                 // past the stored list: anywhere
    };
    for (const auto& c : cases)
        EXPECT_EQ(CrossPromoPersister::IsInStoredData(stored, c.icon, c.index), c.in) << c.icon.img << " @" << c.index;
    // With nothing stored, index 0 is already past the end and the search finds nothing.
    EXPECT_FALSE(CrossPromoPersister::IsInStoredData({}, a, 0));
}

TEST_F(CrossPromoPersisterTest, TheThrottleCountsSixtyFourBitSecondsAndAFailureLiftsIt) {
    CrossPromoPersister& p = Start();
    // 2147483647 + 1000 = 2147484647 does not fit a signed 32-bit integer, so a narrowed time
    // would fail the second round.
    const std::int64_t after2038 = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1000;
    for (const std::int64_t t0 : {std::int64_t{1'700'000'000}, after2038}) {
        SCOPED_TRACE(t0);
        // Also clears the mark left by the previous round, so each start time begins as a first
        // attempt.
        p.OnLoadFailed();
        // This call is more than a question: when it answers true it records the given time as the
        // last attempt, so it should be made once per attempt.
        EXPECT_TRUE(p.IsIntervalValid(3600, t0)) << "the first attempt";
        EXPECT_EQ(p.LastTimeLoad(), t0);
        EXPECT_FALSE(p.IsIntervalValid(3600, t0 + 3599));
        EXPECT_EQ(p.LastTimeLoad(), t0) << "a refused attempt does not move the mark";
        EXPECT_TRUE(p.IsIntervalValid(3600, t0 + 3600));
        // The attempt at t0 + 3600 moved the mark, so only one second has passed here.
        EXPECT_FALSE(p.IsIntervalValid(3600, t0 + 3601));
        p.OnLoadFailed();
        EXPECT_TRUE(p.IsIntervalValid(3600, t0 + 3602)) << "after a failure the next attempt goes";
    }
    // Reads the real clock, so the machine's time must be later than this value for the test to
    // pass.
    EXPECT_GT(CrossPromoUtils::GetCurrentSecond(), std::int64_t{1'700'000'000});
}
