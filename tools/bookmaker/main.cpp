// fern_bookmaker: turns a folder of line-art drawings into a book pack (see PackBuilder.h).
//
//   fern_bookmaker <drawings folder> <pack folder> [--base https://example.org/books]
//                  [--threshold 160] [--previews <folder>] [--all-previews] [--strict]
#include "PackBuilder.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace {
// Returns the exit status as well as printing, so main can leave with "return Usage()" from any
// point of the parsing.
int Usage() {
    std::cerr << "usage: fern_bookmaker <drawings folder> <pack folder> [--base <address>] [--threshold <0-255>]\n"
                 "                      [--previews <folder>] [--all-previews] [--strict]\n"
                 "  One subfolder per book, holding its pages as PNG, JPEG or SVG (and optionally icon.png/svg).\n"
                 "  --base       address the pack will be served from (default: addresses relative to the catalogue)\n"
                 "  --threshold  brightness below which a pixel counts as a line (default 160)\n"
                 "  --strict     exit with status 2 when a page will not colour well\n";
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    Fernlark::BookMaker::PackOptions options;
    bool strict = false;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Captures i by reference and moves it on, so the loop does not see the value again as a
        // folder name. It gives null when the option is the last argument.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--base") {
            const char* v = value();
            if (!v) return Usage();
            options.baseUrl = v;
        } else if (arg == "--threshold") {
            const char* v = value();
            if (!v) return Usage();
            options.threshold = std::atoi(v);
            // atoi gives 0 for text that is not a number, so refusing 0 also catches "--threshold
            // dark".
            if (options.threshold < 1 || options.threshold > 255) return Usage();
        } else if (arg == "--previews") {
            const char* v = value();
            if (!v) return Usage();
            options.previewDir = v;
        } else if (arg == "--all-previews") {
            options.allPreviews = true;
        } else if (arg == "--strict") {
            strict = true;
        } else if (arg.rfind("--", 0) == 0) {
            // Comes after the known options, so a mistyped one stops the run instead of being
            // taken for a folder.
            return Usage();
        } else if (positional == 0) {
            options.input = arg;
            ++positional;
        } else if (positional == 1) {
            options.output = arg;
            ++positional;
        } else {
            return Usage();
        }
    }
    if (positional != 2) return Usage();
    const auto result = Fernlark::BookMaker::PackBuilder::Build(options);
    std::cout << result.books << " books, " << result.pages << " pages, " << result.warnings << " pages to look at, "
              << result.errors << " errors\n";
    // Errors, or a pack without books, outrank the strict status. With two books, no errors and
    // three warnings the result is 2 under --strict and 0 otherwise.
    if (result.errors > 0 || result.books == 0) return 1;
    return strict && result.warnings > 0 ? 2 : 0;
}
