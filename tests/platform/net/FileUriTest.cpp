/*
 * Checks the conversion between file paths and file: addresses in both directions. FromPath
 * escapes a path, ToPath gives the path back or nullopt when the address names no local absolute
 * path, and IsFileUri looks at the scheme without regard to case.
 */
#include "platform/net/FileUri.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using Platform::FileUri;

TEST(FileUri, PathsSurviveTheRoundTripWhateverTheyHold) {
    // The path with a literal "%20" must come back with those three characters and not a space,
    // which works only if FromPath escapes '%' itself.
    const char* paths[] = {
        "/data/level/Animals/page1.png",
        "/data/level/My Book/page 1.png",
        "/data/level/B\xC3\xBC" "cher \xE2\x9C\x93/seite.png",  // non-ASCII, UTF-8
        "/data/level/100%/a#b?c=d.png",
        "/data/level/%20 literal/x.png",
        "/",
    };
    for (const char* path : paths) {
        const std::string uri = FileUri::FromPath(path);
        EXPECT_EQ(uri.rfind("file:///", 0), 0u) << uri;
        EXPECT_EQ(uri.find(' '), std::string::npos) << uri;
        EXPECT_EQ(FileUri::ToPath(uri), std::optional<std::string>(path)) << uri;
    }
}

TEST(FileUri, EscapesAsUtf8BytesAndReadsEscapedAndUnescapedFormsAlike) {
    EXPECT_EQ(FileUri::FromPath("/a b/\xC3\xBC#?.png"), "file:///a%20b/%C3%BC%23%3F.png");
    // "%2f" becomes a real slash. A '%' without two hex digits after it, as in "%zz" or a final
    // "%4", is kept as it stands.
    struct {
        const char* uri;
        const char* path;
    } cases[] = {
        {"file:///a%20b/%C3%BC.png", "/a b/\xC3\xBC.png"},
        {"file:///a b/\xC3\xBC.png", "/a b/\xC3\xBC.png"},
        {"file:///a%2fb", "/a/b"},
        {"FILE:///x", "/x"},
        {"file://localhost/x/y", "/x/y"},
        {"file:/x/y", "/x/y"},
        {"file:///100%.png", "/100%.png"},
        {"file:///bad%zzescape", "/bad%zzescape"},
        {"file:///end%4", "/end%4"},
    };
    for (const auto& c : cases) EXPECT_EQ(FileUri::ToPath(c.uri), std::optional<std::string>(c.path)) << c.uri;
}

TEST(FileUri, RejectsWhatIsNoLocalAbsolutePath) {
    // "%00" is refused because a zero byte would end the path early in C file calls.
    for (const char* uri : {"http://host/x", "file://otherhost/x", "file:relative/x", "file://", "file:",
                            "file:///a%00b", "", "/plain/path"})
        EXPECT_EQ(FileUri::ToPath(uri), std::nullopt) << uri;
    EXPECT_TRUE(FileUri::IsFileUri("File:///x"));
    EXPECT_FALSE(FileUri::IsFileUri("https://x"));
}

TEST(FileUri, ARelativePathIsMadeAbsoluteFirst) {
    const std::string uri = FileUri::FromPath("some file.txt");
    const auto back = FileUri::ToPath(uri);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->front(), '/');
    EXPECT_NE(back->find("/some file.txt"), std::string::npos);
}
