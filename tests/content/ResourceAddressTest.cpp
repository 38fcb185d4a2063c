/*
 * Checks how the addresses written in a catalogue become full ones, and which full ones may be
 * fetched. Resolving is done on the text alone and answers a refusal with an empty string; an
 * absolute address passes through it unchanged, so the fetch check has to judge it afterwards.
 * That check and the lookup of the catalogue's own address depend on the asset folder, which the
 * second test sets up first.
 */
#include "content/ResourceAddress.h"

#include "ContentTestSupport.h"
#include "platform/media/Resources.h"
#include "platform/net/FileUri.h"

#include <gtest/gtest.h>

using Fernlark::Coloring::ResourceAddress;

TEST(ResourceAddress, RelativeAddressesResolveInsideTheCatalogueFolder) {
    // The catalogue's query is not part of its folder, so addresses resolve below packs/v2/ and do
    // not inherit the query.
    const char* catalogue = "https://cdn.example/packs/v2/catalogue.json?raw=1";
    const struct {
        const char* url;
        const char* resolved;
    } cases[] = {
        {"animals/cat.png", "https://cdn.example/packs/v2/animals/cat.png"},
        {"cat.png?raw=1", "https://cdn.example/packs/v2/cat.png?raw=1"},
        {"http://other.example/cat.png", "http://other.example/cat.png"},
        {"file:///etc/passwd", "file:///etc/passwd"},   // absolute: IsFetchable decides
        {"../secret.png", ""},
        {"animals/../../x.png", ""},
        {"animals\\..\\x.png", ""},
        {"/root.png", ""},
        {"", ""},
    };
    // Parent steps are refused with backslashes as well as with slashes, even where the path first
    // goes down a folder.
    for (const auto& c : cases) EXPECT_EQ(ResourceAddress::Resolve(catalogue, c.url), c.resolved) << c.url;
    EXPECT_EQ(ResourceAddress::Resolve("no-folder", "a.png"), "");
}

TEST(ResourceAddress, OnlyWebAddressesAndTheAppsOwnAssetsAreFetched) {
    FernTest::TempDataFolder folder;
    const std::string assets = folder.Root() + "/assets";
    FernTest::TempDataFolder::Write(assets + "/index.json", R"({"format":1,"files":{"books/catalogue":"books/catalogue.json"}})");
    FernTest::TempDataFolder::Write(assets + "/books/catalogue.json", "{}");
    // Comes before the checks because the app's own files are those below this folder.
    ASSERT_TRUE(Platform::Resources::Init(assets));
    // This picture is never written: the check is about where a path lies, not whether the file
    // exists. The books/../../data case starts with the same folder but climbs out of it, so
    // comparing the beginnings would not be enough.
    const std::string inside = Platform::FileUri::FromPath(assets + "/books/a.png");
    const struct {
        std::string url;
        bool fetchable;
    } cases[] = {
        {"http://h/a.png", true},
        {"HTTPS://h/a.png", true},
        {inside, true},
        {Platform::FileUri::FromPath(assets + "/books/../../data/coloringlevels.txt"), false},
        {Platform::FileUri::FromPath(folder.Data() + "/level/a.png"), false},
        {"file:///etc/passwd", false},
        {"ftp://h/a.png", false},
        {"javascript:alert(1)", false},
        {"h/a.png", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ResourceAddress::IsFetchable(c.url), c.fetchable) << c.url;
    // A relative catalogue setting names one of the app's assets.
    EXPECT_EQ(ResourceAddress::CatalogueAddress("books/catalogue.json"),
              Platform::FileUri::FromPath(assets + "/books/catalogue.json"));
    // A name that the asset index does not list gives an empty address.
    EXPECT_EQ(ResourceAddress::CatalogueAddress("books/none.json"), "");
    EXPECT_EQ(ResourceAddress::CatalogueAddress("https://h/c.json"), "https://h/c.json");
    EXPECT_TRUE(ResourceAddress::HasScheme("file:/x"));
    // A colon after a slash belongs to the path and does not end a scheme.
    EXPECT_FALSE(ResourceAddress::HasScheme("animals/cat.png:1"));
}
