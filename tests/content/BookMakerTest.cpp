// The book-making tool: names, page normalising, the colouring report, and the demo pack it built.
#include "PackBuilder.h"
#include "PageNormaliser.h"
#include "RegionReport.h"

#include "ContentTestSupport.h"
#include "content/ColoringLevelPersister.h"
#include "content/ResourceNames.h"
#include "core/JsonDataSerializer.h"
#include "platform/media/ImageCodec.h"
#include "platform/os/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

using Fernlark::BookMaker::PackBuilder;
using Fernlark::BookMaker::PageNormaliser;
using Fernlark::BookMaker::Picture;
using Fernlark::BookMaker::RegionReport;
namespace fs = std::filesystem;

// Neither colour is pure black or pure white, as in a scan, so the normaliser has to map them to
// its own line and paper colours.
constexpr Platform::Color32 kInk{20, 20, 20, 255};
constexpr Platform::Color32 kWhite{250, 250, 250, 255};

Picture Blank(int size, Platform::Color32 c) {
    return Picture{size, size, std::vector<Platform::Color32>(static_cast<std::size_t>(size * size), c)};
}
// Draws an outline whose corners are inclusive and whose thickness grows inwards. From 10 to 189
// with width 4 it inks columns 10 to 13 and 186 to 189. The corners must lie inside the picture,
// as nothing is clipped.
void Square(Picture& p, int x0, int y0, int x1, int y1, int width) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (x < x0 + width || x > x1 - width || y < y0 + width || y > y1 - width) p.At(x, y) = kInk;
}

TEST(BookMaker, NamesAreSafeAndTitlesLoseTheirOrderNumber) {
    EXPECT_EQ(PackBuilder::SafeName("Big Trucks!"), "big-trucks");
    EXPECT_EQ(PackBuilder::SafeName("../../etc/passwd"), "etc-passwd");
    // Thumbnails are recognised by "thumb" in their address, so a name containing that word is
    // split to keep a page from being taken for one.
    EXPECT_EQ(PackBuilder::SafeName("Thumbs up"), "th-umbs-up");
    // Bytes outside ASCII are dropped like punctuation, which leaves the plain letter. A name with
    // nothing left falls back to "page", as the next check shows.
    EXPECT_EQ(PackBuilder::SafeName("\xC3\xA9t\xC3\xA9"), "t");
    EXPECT_EQ(PackBuilder::SafeName("***"), "page");
    EXPECT_EQ(PackBuilder::TitleOf("01 Animals"), "Animals");
    EXPECT_EQ(PackBuilder::TitleOf("2-Garden"), "Garden");
    // A title made of digits alone is kept, since removing the number would leave it empty.
    EXPECT_EQ(PackBuilder::TitleOf("1984"), "1984");
}

TEST(BookMaker, PagesAreFittedWithBlackLinesAndTransparentSurroundings) {
    // A grey square outline on a 300 x 150 scan.
    Picture scan{300, 150, std::vector<Platform::Color32>(300 * 150, kWhite)};
    // The outline spans 110 by 110 pixels, 6 thick, centred on the scan. The middle of the fitted
    // page, 128 by 128, therefore falls inside it and the corner at 2, 2 outside.
    for (int y = 20; y < 130; ++y)
        for (int x = 95; x < 205; ++x)
            if (x < 101 || x > 198 || y < 26 || y > 123) scan.At(x, y) = Platform::Color32{90, 90, 90, 255};
    const Picture page = PageNormaliser::Normalise(scan, 256, 160);
    ASSERT_EQ(page.width, 256);
    EXPECT_EQ(page.At(2, 2).a, 0);                        // outside the drawing
    EXPECT_EQ(page.At(128, 128), PageNormaliser::kPaper);  // inside the outline
    int lines = 0;
    for (const auto& c : page.pixels) lines += PageNormaliser::IsLine(c) ? 1 : 0;
    EXPECT_GT(lines, 0);
    const RegionReport report = RegionReport::Analyse(page);
    // The transparent surroundings are not a region, so a closed outline counts as one.
    EXPECT_EQ(report.regions, 1);
    EXPECT_TRUE(report.problems.empty());
}

TEST(BookMaker, PagesThatWillNotColourWellAreReported) {
    Picture open = Blank(200, kWhite);
    Square(open, 10, 10, 189, 189, 4);
    // The gap is 20 rows high and cuts through all four columns of the left side, so the inside
    // joins the outside.
    for (int y = 90; y < 110; ++y) open.At(10, y) = open.At(11, y) = open.At(12, y) = open.At(13, y) = kWhite;  // a gap
    Picture closedBig = Blank(200, kWhite);
    Square(closedBig, 5, 5, 194, 194, 4);
    Picture specks = Blank(200, kWhite);
    Square(specks, 5, 5, 194, 194, 4);
    // 20 by 20 small outlines, each 6 pixels wide with lines of 2, enclose holes of 2 by 2 pixels.
    // The step of 8 leaves 2 pixels between neighbours.
    for (int y = 20; y < 180; y += 8)
        for (int x = 20; x < 180; x += 8) Square(specks, x, y, x + 5, y + 5, 2);
    Picture thin = Blank(200, kWhite);
    Square(thin, 40, 40, 160, 160, 1);
    const struct {
        const char* name;
        Picture picture;
        const char* problem;
    } cases[] = {
        {"open outline", open, "is the outline open"},
        {"one big region", closedBig, "one region covers"},
        {"specks", specks, "specks too small"},
        {"thin lines", thin, "thinner than 3 pixels"},
    };
    for (const auto& c : cases) {
        const RegionReport report = RegionReport::Analyse(PageNormaliser::Normalise(c.picture, 200, 160));
        bool found = false;
        // Looks for the expected wording among all the problems, since a picture may have others
        // as well.
        for (const std::string& p : report.problems) found = found || p.find(c.problem) != std::string::npos;
        EXPECT_TRUE(found) << c.name;
        EXPECT_EQ(report.preview.width, 200) << c.name;
    }
}

TEST(BookMaker, FolderOfDrawingsBecomesAPackWithUniqueNames) {
    FernTest::TempDataFolder folder;
    const std::string in = folder.Root() + "/drawings";
    Picture drawing = Blank(64, kWhite);
    Square(drawing, 8, 8, 55, 55, 4);
    Square(drawing, 20, 20, 43, 43, 4);
    const auto png = Platform::ImageCodec::EncodePng(64, 64, drawing.pixels);
    // Two names that both reduce to "square", an icon and a second book. The icon serves its book
    // and is not counted as a page, so four files give three pages.
    for (const char* name : {"/2 Shapes/Square!.png", "/2 Shapes/square.png", "/2 Shapes/icon.png", "/1 First/a.png"}) {
        fs::create_directories(fs::path(in + name).parent_path());
        ASSERT_TRUE(Platform::Files::WriteAllBytes(in + name, png));
    }
    // A folder without drawings is neither a book nor an error.
    fs::create_directories(in + "/Empty");
    const auto result = PackBuilder::Build({in, folder.Root() + "/pack", "https://example.org/books/", "", 160, false});
    EXPECT_EQ(result.errors, 0);
    EXPECT_EQ(result.books, 2);
    EXPECT_EQ(result.pages, 3);
    const std::string catalogue = FernTest::TempDataFolder::Read(folder.Root() + "/pack/catalogue.json");
    // The key keeps the title's capital without the order number, while the addresses below use
    // the lower-case name.
    EXPECT_NE(catalogue.find(R"("key": "Shapes")"), std::string::npos) << catalogue;
    for (const char* address : {"https://example.org/books/shapes/square_thumb.png", "https://example.org/books/shapes/square.png",
                                "https://example.org/books/shapes/square-2.png", "https://example.org/books/shapes/icon.png"})
        EXPECT_NE(catalogue.find(address), std::string::npos) << address;
    // A run without a page removes that page's files and nothing else.
    fs::remove(in + "/2 Shapes/square.png");
    PackBuilder::Build({in, folder.Root() + "/pack", "", "", 160, false});
    EXPECT_FALSE(fs::exists(folder.Root() + "/pack/shapes/square-2.png"));
    EXPECT_TRUE(fs::exists(folder.Root() + "/pack/shapes/square.png"));
}

// The demo pack the build made with the tool: three books or more of eight pages or more, every
// page 1024 x 1024 with a transparent surrounding, thumbnails marked "thumb", and a catalogue the
// app takes whole.
TEST(DemoPack, BundledBooksAreCompleteAndColourable) {
    const std::string root = std::string(FERN_BUILT_ASSET_DIR) + "/books";
    FernTest::TempDataFolder data;
    Tamsel::Serialization::JsonDataSerializer serializer;
    Fernlark::Coloring::ColoringLevelPersister persister;
    persister.Init(serializer);
    const auto text = Platform::Files::ReadAllText(root + "/catalogue.json");
    // Stops here when the catalogue cannot be read, because the next line dereferences it.
    ASSERT_TRUE(text);
    ASSERT_TRUE(persister.SetDownloadedJson(*text));
    // Has to run after the catalogue is accepted and before the thumbnail list is read. The page
    // list is then looked up by the book's key, and at() throws if the two lists disagree.
    persister.FilterThumbData();
    const auto& books = persister.GetLevelThumbData().datas;
    ASSERT_GE(books.size(), 3u);
    for (const auto& book : books) {
        const auto& pages = persister.GetLevelData().at(book.key);
        EXPECT_GE(pages.size(), 8u) << book.key;
        // Equal counts mean one thumbnail for each page.
        EXPECT_EQ(book.urls.size(), pages.size()) << book.key;
        EXPECT_TRUE(fs::exists(root + "/" + book.icon)) << book.icon;
        for (const std::string& thumb : book.urls) EXPECT_NE(thumb.find("thumb"), std::string::npos);
        for (const std::string& page : pages) {
            Platform::DecodedImage image;
            const auto bytes = Platform::Files::ReadAllBytes(root + "/" + page);
            ASSERT_TRUE(bytes) << page;
            ASSERT_TRUE(Platform::ImageCodec::Decode(*bytes, image)) << page;
            EXPECT_EQ(image.width, 1024) << page;
            EXPECT_EQ(image.height, 1024) << page;
            // The first pixel is a corner of the image, which lies outside the drawing and must be
            // transparent.
            EXPECT_EQ(image.pixels.front().a, 0) << page;
            // Analysed as decoded, without normalising again, so the report judges the page
            // exactly as it is shipped.
            EXPECT_TRUE(RegionReport::Analyse(Picture{image.width, image.height, image.pixels}).problems.empty()) << page;
        }
    }
}

}  // namespace
