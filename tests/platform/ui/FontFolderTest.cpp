// The folder of system fonts is a setting ("text.fontFolder"), by default Debian's DejaVu folder,
// so another system or a phone build can bring its own.
#include "platform/os/Settings.h"
#include "platform/ui/TextRasterizer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Platform::Settings;
using Platform::TextRasterizer;

// Checks that font names resolve to files in the folder the setting names, and that rendering uses
// the same setting. The fixture copies DejaVuSans.ttf into a temporary folder as Story.ttf, a name
// the default folder is expected to lack, so a hit tells which folder was searched. The DejaVu
// font must be installed, or copy_file throws in SetUp.
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu";

class FontFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::Clear();
        std::filesystem::copy_file(kDejaVu + "/DejaVuSans.ttf", m_dir / "Story.ttf");
    }
    // Settings and rasterizer state are static and would outlast the fixture; m_dir is destroyed
    // only after this has run.
    void TearDown() override {
        Settings::Clear();
        TextRasterizer::Shutdown();
    }
    FernTest::TempDir m_dir{"fern-fonts"};
};

TEST_F(FontFolderTest, FontsAreLookedUpInTheConfiguredFolder) {
    struct Case {
        const char* what;
        std::string folder;   // empty: the setting is not given
        std::string font;
        std::string expected;   // empty: not found
    };
    const std::string own = m_dir.Path();
    const Case cases[] = {
        {"default folder", "", "DejaVuSans", kDejaVu + "/DejaVuSans.ttf"},
        {"default folder lacks it", "", "Story", ""},
        {"own folder", own, "Story", own + "/Story.ttf"},
        {"own folder with a trailing slash", own + "/", "Story", own + "/Story.ttf"},
        {"own folder replaces the default", own, "DejaVuSans", ""},
        {"a folder that does not exist", own + "/none", "Story", ""},
        {"names stay plain in any folder", own, "../Story", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An override from the previous case would otherwise still apply to cases that leave the
        // folder empty to get the default.
        Settings::Clear();
        if (!c.folder.empty()) Settings::Override("text.fontFolder", c.folder);
        EXPECT_EQ(TextRasterizer::ResolveFontPath(c.font), c.expected);
    }
}

TEST_F(FontFolderTest, TextIsDrawnWithAFontOfTheConfiguredFolder) {
    Settings::Override("text.fontFolder", m_dir.Path());
    auto texture = TextRasterizer::Render("Hello", "Story", 24, 0, Platform::HorizontalAlign::Left);
    // Story exists just in the temporary folder, so a texture here means that Render() followed
    // the setting.
    ASSERT_NE(texture, nullptr);
    EXPECT_GT(texture->Width(), 0);
}

}  // namespace
