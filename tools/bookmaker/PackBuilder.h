#pragma once
// Builds a book pack that any static web server can serve, from a folder with one subfolder per
// book holding line-art pictures (PNG, JPEG or SVG):
//
//   <out>/catalogue.json               {"datas":[{"key":"Animals","icon":..,"urls":[..]}]}
//   <out>/<book>/icon.png              the book's icon (its "icon.*" picture, else its first page)
//   <out>/<book>/<page>.png            each page, normalised to 1024 x 1024
//   <out>/<book>/<page>_thumb.png      its 280 x 280 thumbnail
//
// Book titles are the folder names (a leading "01 " or "2-" ordering number is dropped); pages
// keep the order of their file names. File and folder names are made safe (lower-case letters,
// digits and "-") and unique within their book. Addresses in the catalogue are the base address
// + "/" + book folder + "/" + file, or relative to the catalogue when the base is empty.
// Pages that will not colour well are reported, with a preview of their regions.
#include <string>

namespace Fernlark::BookMaker {

struct PackOptions {
    std::string input;
    std::string output;
    std::string baseUrl;      // empty: addresses relative to the catalogue
    std::string previewDir;   // empty: <output>/../<output name>-report
    int threshold = 160;      // brightness below which a pixel is a line
    bool allPreviews = false; // a preview for every page, not only the reported ones
};

struct PackResult {
    int books = 0;
    int pages = 0;
    int warnings = 0;
    int errors = 0;
};

class PackBuilder {
public:
    static PackResult Build(const PackOptions& options);
    // "Big Trucks!" -> "big-trucks"; never empty ("page" instead).
    static std::string SafeName(const std::string& name);
    // "01 Animals" -> "Animals", "2-Garden" -> "Garden".
    static std::string TitleOf(const std::string& folderName);
};

}  // namespace Fernlark::BookMaker
