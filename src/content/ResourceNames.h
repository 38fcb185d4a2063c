#pragma once
// Names that come from a catalogue (book keys) or from an address (cached file names) and become
// part of a path in the data folder: "level/" + book + "/" + file. Every such name is checked here
// before it is used, so a hostile catalogue can never reach outside its book's folders.
//
//   FileNameFromUrl("https://host/books/cat.png?raw=1") == "cat.png"
//   FileNameFromUrl("https://host/books/cat.png?v=2")   == "cat.png?v=2"   (other query text stays)
//   FileNameFromUrl("https://host/books/")              == ""               (refused by CheckName)
#include <cstddef>
#include <string>
#include <string_view>

namespace Fernlark::Coloring {

class ResourceNames {
public:
    // Longest book key or file name accepted, in bytes (well inside every file system's limit,
    // with room for the temporary suffix of an atomic write).
    static constexpr std::size_t kMaxNameBytes = 128;

    // The text after the last "/" of the address with every "?raw=1" removed.
    static std::string FileNameFromUrl(std::string_view url);

    // Whether `name` may be one path component: not empty, not "." or "..", no "/", "\",
    // NUL or other control characters, at most kMaxNameBytes. When not, `why` says what is wrong.
    static bool CheckName(std::string_view name, std::string* why = nullptr);

    // `name` fit for a log line: control characters and backslashes written as \xNN, cut to
    // kMaxNameBytes with "..." after it.
    static std::string Printable(std::string_view name);
};

}  // namespace Fernlark::Coloring
