// The gallery list and its file: the first start, the round trip, hostile or stale entries, a
// damaged file, and the picture file names.
#include "GalleryTestSupport.h"

#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <fstream>
#include <regex>

namespace GalleryTests {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

TEST_F(GalleryTest, FirstStartWritesAnEmptyList) {
    FernTest::LogCapture log;
    Launch();
    EXPECT_EQ(ListFile(), R"({"m_galleryImageData":[],"m_saveToPictures":true})");
    EXPECT_EQ(log.CountContaining("in game gallery data doesnt exist, create new", Platform::LogLevel::Info), 1);
    EXPECT_TRUE(fs::is_directory(GalleryFolder()));
    // The path ends in a slash, so a file name can be appended to it directly.
    EXPECT_EQ(m_gallery->ImagePath(), (m_dir / "data" / "screenshot").string() + "/");
}

TEST_F(GalleryTest, TheListSurvivesARestart) {
    WritePicture("a.png");
    WritePicture("b.png");
    Launch();
    ASSERT_TRUE(m_persister->AddFile("a.png", {12, -30}));
    ASSERT_TRUE(m_persister->AddFile("b.png", {0, 0}));
    EXPECT_THAT(ListFile(), HasSubstr(R"({"m_fileName":"a.png","m_thumbPos":{"x":12.0,"y":-30.0}})"));
    // The second launch drops what is in memory, so the names and positions checked below can only
    // have come from the file.
    Launch();
    EXPECT_THAT(ListedNames(), ElementsAre("a.png", "b.png"));
    EXPECT_FLOAT_EQ(m_persister->AllImages()[0].m_thumbPos.y, -30.0f);
}

// Ten entries go in and two stay. Six are refused: four paths that lead elsewhere, one name that
// is not a PNG and one empty name. Two more are repeats of "twice.png", one of them in capitals,
// so names are compared without regard to case.
TEST_F(GalleryTest, EntriesOutsideTheFolderNonPngOrRepeatedAreDroppedAndNeverTouched) {
    WritePicture("good.png");
    WritePicture("twice.png");
    // Files a hostile list points at: they must survive everything the gallery does.
    std::ofstream(m_dir / "data" / "outside.png") << "keep";
    // A second bait one level higher catches a "../" name resolved against the data folder instead
    // of the picture folder.
    std::ofstream(m_dir / "outside.png") << "keep";
    WritePicture("notes.txt");
    // WriteList pastes names into the JSON as they are, so the four backslashes here become two in
    // the file and one once parsed.
    WriteList({"../outside.png", "/etc/passwd.png", "sub/../../outside.png", "..\\\\outside.png", "notes.txt", "",
               "good.png", "twice.png", "TWICE.png", "twice.png"});
    FernTest::LogCapture log;
    Launch();
    EXPECT_THAT(ListedNames(), ElementsAre("good.png", "twice.png"));
    EXPECT_EQ(log.CountContaining("is not a picture file of the gallery folder", Platform::LogLevel::Warning), 6);
    EXPECT_EQ(log.CountContaining("twice; the repeat is dropped", Platform::LogLevel::Warning), 2);

    OpenAndLoad();
    EXPECT_THAT(ShownNames(), ElementsAre("good.png", "twice.png"));
    m_gallery->DeleteFile("../outside.png");   // refused outright
    m_gallery->Show(false);
    EXPECT_TRUE(fs::exists(m_dir / "data" / "outside.png"));
    EXPECT_TRUE(fs::exists(m_dir / "outside.png"));
    EXPECT_TRUE(fs::exists(GalleryFolder() / "notes.txt"));
    EXPECT_THAT(ListFile(), Not(HasSubstr("outside")));
}

TEST_F(GalleryTest, AnEntryWhoseFileIsMissingIsSkipped) {
    WritePicture("here.png");
    // The missing picture comes first, so the test also shows that skipping it does not stop the
    // entries after it.
    WriteList({"gone.png", "here.png"});
    FernTest::LogCapture log;
    Launch();
    EXPECT_THAT(ListedNames(), ElementsAre("here.png"));
    EXPECT_EQ(log.CountContaining("gone.png is missing from the gallery folder", Platform::LogLevel::Warning), 1);
    OpenAndLoad();
    EXPECT_THAT(ShownNames(), ElementsAre("here.png"));
    EXPECT_EQ(m_view->TotalPage(), 1);
}

TEST_F(GalleryTest, ADamagedListIsSetAsideAndTheGalleryStartsEmpty) {
    WritePicture("a.png");
    // The JSON breaks off in the middle of a record, as a half-written file would.
    std::ofstream(m_dir / "data" / "ingamegallery.txt") << R"({"m_galleryImageData":[{"m_fileName": )";
    Launch();
    EXPECT_THAT(ListedNames(), IsEmpty());
    EXPECT_EQ(ListFile(), R"({"m_galleryImageData":[],"m_saveToPictures":true})");
    int asideFiles = 0;
    // Counts files whose name begins with the list's name but is longer, so the test does not
    // depend on the exact suffix given to the damaged file.
    for (const auto& e : fs::directory_iterator(m_dir / "data"))
        if (e.path().filename().string().rfind("ingamegallery.txt", 0) == 0 && e.path().filename() != "ingamegallery.txt")
            ++asideFiles;
    EXPECT_EQ(asideFiles, 1);
    EXPECT_TRUE(fs::exists(GalleryFolder() / "a.png"));   // the picture itself is left alone
}

TEST_F(GalleryTest, OpeningAndClosingWithoutDeletingRewritesTheListUnchanged) {
    WriteGallery(3);
    Launch();
    // Taken after the launch, so anything loading itself may have rewritten is already part of the
    // baseline.
    const std::string before = ListFile();
    OpenAndLoad();
    m_view->Close();
    EXPECT_EQ(ListFile(), before);
    EXPECT_FALSE(m_gallery->IsActive());
    EXPECT_FALSE(m_view->IsShown());
}

TEST_F(GalleryTest, FileNamesAreTheLocalTimeAndGetASuffixWhenTaken) {
    Launch();
    const std::string name = m_gallery->NewFileName();
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(\d\d-\d\d-\d{4}_\d\d-\d\d-\d\d\.png)"))) << name;
    // Taken on disk, then in the list too: the next free suffix (unless the second turned).
    const std::string stem = name.substr(0, name.size() - 4);
    // The plain name is taken only on disk and "_1" only in the list, as no picture is written for
    // it. Getting "_2" therefore proves that both places are checked.
    WritePicture(name);
    ASSERT_TRUE(m_persister->AddFile(stem + "_1.png", {0, 0}));
    const std::string next = m_gallery->NewFileName();
    // If the clock moved to the next second between the two calls, the new name has another stem
    // and needs no suffix, so nothing is compared.
    if (next.substr(0, stem.size()) == stem) {
        EXPECT_EQ(next, stem + "_2.png");
    }
}

TEST(GalleryPageCount, IsAtLeastOneAndRoundsUp) {
    using Tamsel::InGameGallery::InGameGalleryView;
    struct Case {
        std::size_t records, slots;
        int pages;
    };
    // Six records fill one page of six slots and a seventh opens page 2. No records still give one
    // page, and zero slots give one page rather than a division by zero.
    for (const Case& c : std::vector<Case>{{0, 6, 1}, {1, 6, 1}, {6, 6, 1}, {7, 6, 2}, {12, 6, 2}, {13, 6, 3}, {5, 0, 1}})
        EXPECT_EQ(InGameGalleryView::PageCount(c.records, c.slots), c.pages) << c.records << "/" << c.slots;
}

}  // namespace
}  // namespace GalleryTests
