/*
 * Checks the rules for names that come out of catalogue addresses and become files and folders. A
 * name is cut from the address, tested as a single path component, and made printable before it
 * reaches a message. The failure texts here use the printable form too, because several cases hold
 * control characters.
 */
#include "content/ResourceNames.h"

#include <gtest/gtest.h>

#include <string>

using Fernlark::Coloring::ResourceNames;

TEST(ResourceNames, FileNameIsTheLastSegmentWithoutRawSuffix) {
    const struct {
        const char* url;
        const char* name;
    } cases[] = {
        {"https://host/books/cat.png", "cat.png"},
        {"https://host/books/cat.png?raw=1", "cat.png"},
        {"https://host/books/cat.png?raw=1?raw=1", "cat.png"},
        {"https://host/books/cat.png?v=2", "cat.png?v=2"},
        {"https://host/books/cat.png#top", "cat.png#top"},
        {"https://host/books/", ""},
        {"https://host/books/cat.png?x=a/b", "b"},
        {"no-slash.png", "no-slash.png"},
        {"", ""},
    };
    // The cut is made at the last slash, even one inside a query, which is why x=a/b leaves "b".
    // Only the raw=1 suffix is dropped, repeated or not; other queries stay in the name.
    for (const auto& c : cases) EXPECT_EQ(ResourceNames::FileNameFromUrl(c.url), c.name) << c.url;
}

TEST(ResourceNames, UnsafePathComponentsAreRefused) {
    // The limit itself is still accepted and one byte more is refused. It counts bytes, so a
    // letter such as the one in the UTF-8 case uses two.
    const std::string tooLong(ResourceNames::kMaxNameBytes + 1, 'a');
    const std::string longest(ResourceNames::kMaxNameBytes, 'a');
    const struct {
        std::string name;
        bool ok;
    } cases[] = {
        {"Animals", true},
        {"Big Trucks & Cars", true},
        {"cat.png?v=2#x", true},
        {"Fr\xC3\xBChling", true},
        {"...", true},
        {longest, true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"/abs", false},
        {"a\\b", false},
        {std::string("a\0b", 3), false},
        {"tab\there", false},
        {"line\nbreak", false},
        {"del\x7F", false},
        {tooLong, false},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(ResourceNames::CheckName(c.name, &why), c.ok) << ResourceNames::Printable(c.name);
        // The reason is filled in exactly when the name is refused.
        EXPECT_EQ(why.empty(), c.ok) << ResourceNames::Printable(c.name);
    }
}

TEST(ResourceNames, PrintableEscapesControlCharactersAndCuts) {
    // The explicit length of 6 keeps the zero byte and what follows it. The backslash is escaped
    // as well, so a real one cannot be mistaken for the start of an escape.
    EXPECT_EQ(ResourceNames::Printable(std::string("a\nb\0c\\", 6)), "a\\x0Ab\\x00c\\x5C");
    const std::string printable = ResourceNames::Printable(std::string(300, 'x'));
    EXPECT_EQ(printable, std::string(ResourceNames::kMaxNameBytes, 'x') + "...");
}
