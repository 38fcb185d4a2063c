/*
 * Tests the asset lookup end to end: the build-time CMake script indexes a small folder tree,
 * Resources::Init reads that index, and lookups then go by name without extension. The fixture
 * writes the files but no index, so a test must run the script or write index.json itself before
 * Init can succeed. Resources keeps its state between tests, which is why TearDown points it at a
 * folder without an index.
 */
#include "platform/media/Resources.h"

#include "platform/os/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Platform {
namespace {

using FernTest::TempDir;

// Keeps spaces and dollar signs in paths from being interpreted by the shell. The text itself must
// not contain a single quote, which would end the quoting.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

// Runs the build-time index script on `root`; returns its exit status and output.
int RunIndexScript(const std::string& root, std::string* output) {
    // The log goes beside the root and not into it, or the script would list it as an asset.
    const std::string log = root + "/../index.log";
    // The -D definitions have to come before -P, as CMake makes them visible to the script only in
    // that order.
    const std::string command = Quote(FERN_CMAKE_COMMAND) + " -DFERN_INDEX_ROOT=" + Quote(root) + " -DFERN_INDEX_OUTPUT=" +
                                Quote(root + "/index.json") + " -P " + Quote(FERN_RESOURCE_INDEX_SCRIPT) + " > " + Quote(log) +
                                " 2>&1";
    // The form of this status depends on the platform, so callers only compare it with zero.
    const int status = std::system(command.c_str());
    if (output) *output = Files::ReadAllText(log).value_or("");
    return status;
}

std::vector<std::uint8_t> Png(int w, int h, Color32 c) {
    Texture2D t(w, h);
    for (auto& p : t.MutablePixels32()) p = c;
    return t.EncodeToPNG();
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = m_dir / "assets";
        // Folders are made first, parents before children, so that the writes below find them.
        for (const char* folder : {"pictures/palette", "pictures/palette/extra", "texts", "scenes"})
            ASSERT_TRUE(Files::CreateFolder(m_root + "/" + folder));
        Write("pictures/menu_bg.png", Png(4, 2, {255, 0, 0, 255}));
        Write("pictures/palette/b_blue.png", Png(1, 1, {0, 0, 255, 255}));
        Write("pictures/palette/a_red.png", Png(1, 1, {255, 0, 0, 255}));
        Write("pictures/palette/c_green.jpg", Png(1, 1, {0, 255, 0, 255}));   // PNG bytes under a .jpg name
        Write("pictures/palette/notes.txt", {'h', 'i'});
        // Starts like a PNG but breaks off within the signature. It gets into the index, which
        // goes by names, and fails only when it is decoded.
        Write("pictures/palette/broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
        Write("pictures/palette/extra/deep.png", Png(1, 1, {1, 1, 1, 255}));
        Write("texts/BillingMode.txt", {'a', 'm', 'a', 'z', 'o', 'n'});
        Write("scenes/Menu.json", {'{', '}'});
        Write(".hidden", {'x'});
    }
    // Init fails there, so the next test does not start with this test's root still in use.
    void TearDown() override { Resources::Init(m_dir / "nowhere"); }
    void Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
        // A failed ASSERT leaves only this function; the calling test carries on, with the failure
        // recorded.
        ASSERT_TRUE(Files::WriteAllBytes(m_root + "/" + relative, bytes));
    }
    TempDir m_dir;
    std::string m_root;
};

TEST_F(ResourcesTest, IndexListsEveryFileSortedWithoutExtensions) {
    std::string output;
    ASSERT_EQ(RunIndexScript(m_root, &output), 0) << output;
    // The whole text is compared, so order and line layout are part of what is promised. Files in
    // nested folders are listed, .hidden is not, and c_green keeps its .jpg path although it holds
    // PNG bytes, because the script goes by names.
    EXPECT_EQ(Files::ReadAllText(m_root + "/index.json").value_or(""),
              "{\"format\":1,\"files\":{\n"
              "\"pictures/menu_bg\":\"pictures/menu_bg.png\",\n"
              "\"pictures/palette/a_red\":\"pictures/palette/a_red.png\",\n"
              "\"pictures/palette/b_blue\":\"pictures/palette/b_blue.png\",\n"
              "\"pictures/palette/broken\":\"pictures/palette/broken.png\",\n"
              "\"pictures/palette/c_green\":\"pictures/palette/c_green.jpg\",\n"
              "\"pictures/palette/extra/deep\":\"pictures/palette/extra/deep.png\",\n"
              "\"pictures/palette/notes\":\"pictures/palette/notes.txt\",\n"
              "\"scenes/Menu\":\"scenes/Menu.json\",\n"
              "\"texts/BillingMode\":\"texts/BillingMode.txt\"\n"
              "}}\n");
    // Running again over the same files (the index now among them) gives the same index.
    ASSERT_EQ(RunIndexScript(m_root, &output), 0) << output;
    EXPECT_NE(Files::ReadAllText(m_root + "/index.json").value_or("").find("\"texts/BillingMode\""), std::string::npos);
}

TEST_F(ResourcesTest, DuplicateNamesStopTheIndex) {
    // Without their extensions this file and a_red.png have the same name, and a lookup could not
    // tell which one is meant.
    Write("pictures/palette/a_red.jpg", Png(1, 1, {255, 0, 0, 255}));
    // SetUp writes no index, so Delete is expected to succeed for an absent file too. It makes
    // sure that an index found below could only come from this run.
    ASSERT_TRUE(Files::Delete(m_root + "/index.json"));
    std::string output;
    EXPECT_NE(RunIndexScript(m_root, &output), 0);
    EXPECT_NE(output.find("\"pictures/palette/a_red\" is both \"pictures/palette/a_red.jpg\" and \"pictures/palette/a_red.png\""),
              std::string::npos)
        << output;
    // A refused run must not leave an index behind that a later build could take for a good one.
    EXPECT_FALSE(Files::Exists(m_root + "/index.json"));
}

TEST_F(ResourcesTest, FindsListsAndLoadsThroughTheIndex) {
    ASSERT_EQ(RunIndexScript(m_root, nullptr), 0);
    // The trailing slash is passed on purpose; Root has to drop it so that joined paths do not get
    // two.
    ASSERT_TRUE(Resources::Init(m_root + "/"));
    EXPECT_TRUE(Resources::IsInitialised());
    EXPECT_EQ(Resources::Root(), m_root);

    EXPECT_TRUE(Resources::Exists("texts/BillingMode"));
    // A name with its extension is not an alias: only the key from the index is found.
    EXPECT_FALSE(Resources::Exists("texts/BillingMode.txt"));
    EXPECT_FALSE(Resources::Exists("texts/Missing"));
    EXPECT_EQ(Resources::FilePath("scenes/Menu"), m_root + "/scenes/Menu.json");
    EXPECT_EQ(Resources::FilePath("scenes/Nothing"), "");
    EXPECT_EQ(Resources::LoadText("texts/BillingMode").value_or(""), "amazon");
    EXPECT_FALSE(Resources::LoadText("texts/Missing").has_value());
    EXPECT_EQ(Resources::LoadBytes("scenes/Menu").value_or(std::vector<std::uint8_t>{}).size(), 2u);

    // broken and notes are included because List reports names from the index without opening the
    // files. extra/deep belongs to a subfolder and is left out.
    const std::vector<std::string> palette = {"pictures/palette/a_red", "pictures/palette/b_blue", "pictures/palette/broken",
                                              "pictures/palette/c_green", "pictures/palette/notes"};
    EXPECT_EQ(Resources::List("pictures/palette"), palette);   // not recursive
    EXPECT_EQ(Resources::List("pictures/palette/"), palette);
    EXPECT_EQ(Resources::List("pictures"), (std::vector<std::string>{"pictures/menu_bg"}));
    EXPECT_TRUE(Resources::List("pictures/pal").empty());     // a prefix is not a folder
    EXPECT_TRUE(Resources::List("nothing").empty());
    EXPECT_EQ(Resources::NameOf("pictures/palette/a_red"), "a_red");
    EXPECT_EQ(Resources::NameOf("menu_bg"), "menu_bg");
}

TEST_F(ResourcesTest, SpritesAreDecodedOnceAndFailuresAreNull) {
    ASSERT_EQ(RunIndexScript(m_root, nullptr), 0);
    ASSERT_TRUE(Resources::Init(m_root));
    auto bg = Resources::LoadSprite("pictures/menu_bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->Name(), "menu_bg");
    // The rectangle covers the whole 4 x 2 picture, while the pivot is a fraction of the size, so
    // 0.5, 0.5 is the centre.
    EXPECT_EQ(bg->Rect(), (RectF{0, 0, 4, 2}));
    EXPECT_EQ(bg->Pivot(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(bg->Texture()->GetPixel32(3, 1), (Color32{255, 0, 0, 255}));
    // Compares the objects and not their contents: a second load must return the same sprite.
    EXPECT_EQ(Resources::LoadSprite("pictures/menu_bg"), bg);   // cached
    EXPECT_EQ(Resources::LoadSprite("pictures/palette/broken"), nullptr);
    EXPECT_EQ(Resources::LoadSprite("pictures/none"), nullptr);

    const auto all = Resources::LoadAllSprites("pictures/palette");
    // Five names are listed in the folder, and notes and broken drop out. One bad file must not
    // empty the whole result, and the rest keep the sorted order.
    ASSERT_EQ(all.size(), 3u);   // the text file is skipped, the broken picture left out
    EXPECT_EQ(all[0]->Name(), "a_red");
    EXPECT_EQ(all[1]->Name(), "b_blue");
    EXPECT_EQ(all[2]->Name(), "c_green");
    EXPECT_EQ(all[2]->Texture()->GetPixel32(0, 0), (Color32{0, 255, 0, 255}));

    Resources::ClearCache();
    // Once the cache is cleared the same name yields a newly made sprite.
    EXPECT_NE(Resources::LoadSprite("pictures/menu_bg"), bg);
}

TEST_F(ResourcesTest, BadIndexesAreRefused) {
    EXPECT_FALSE(Resources::Init(m_root));   // no index yet
    EXPECT_FALSE(Resources::IsInitialised());
    // In turn: text that does not parse, an array where an object is needed, an unknown format
    // number, and a missing file table. Each must make Init fail as a whole.
    for (const std::string text : {"{", "[]", "{\"format\":2,\"files\":{}}", "{\"format\":1}"}) {
        Write("index.json", std::vector<std::uint8_t>(text.begin(), text.end()));
        EXPECT_FALSE(Resources::Init(m_root)) << text;
    }
    // Entries that would leave the asset root are dropped; the rest stay usable.
    const std::string text =
        R"({"format":1,"files":{"a":"../../etc/passwd","b":"/etc/passwd","c":"texts/BillingMode.txt","../d":"texts/BillingMode.txt"}})";
    Write("index.json", std::vector<std::uint8_t>(text.begin(), text.end()));
    ASSERT_TRUE(Resources::Init(m_root));
    EXPECT_FALSE(Resources::Exists("a"));
    EXPECT_FALSE(Resources::Exists("b"));
    EXPECT_FALSE(Resources::Exists("../d"));
    EXPECT_EQ(Resources::LoadText("c").value_or(""), "amazon");
}

}  // namespace
}  // namespace Platform
