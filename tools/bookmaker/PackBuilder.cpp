/*
 * Turns a folder of picture folders into a colouring pack: one output folder per book with pages,
 * thumbnails and an icon, plus a JSON catalogue of their addresses. Build first deletes what the
 * previous manifest lists, then takes each picture through loading, normalising, region analysis
 * and saving. Paths saved for the pack collect in one list, which becomes the manifest for the
 * next run, so a file left out of that list is not cleaned up later. A bad picture or title is
 * counted and skipped while the rest of the pack goes on.
 */
#include "PackBuilder.h"

#include "PageNormaliser.h"
#include "RegionReport.h"
#include "platform/media/ImageCodec.h"
#include "platform/os/Files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <cstdlib>
#include <unistd.h>

// POSIX leaves it to the program to declare this variable; it is handed on so that the converter
// inherits the environment.
extern char** environ;

namespace Fernlark::BookMaker {

namespace {

namespace fs = std::filesystem;
constexpr int kPageSize = 1024;
constexpr int kThumbSize = 280;
constexpr int kIconSize = 256;
constexpr int kSheetCell = 240;
constexpr int kMaxInputDimension = 12000;
// The files of the last run (so the next run can remove what it no longer makes).
constexpr const char* kManifest = "bookmaker-files.txt";

// The cast to unsigned char matters because std::tolower is undefined for negative values, which
// bytes of non-ASCII names can be.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool IsPicture(const fs::path& p) {
    const std::string ext = Lower(p.extension().string());
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".svg";
}

// SVG through rsvg-convert (run directly, no shell), fitted into kPageSize.
bool RenderSvg(const fs::path& svg, const fs::path& png, std::string& error) {
    const std::string size = std::to_string(kPageSize);
    const std::string out = png.string();
    const std::string in = svg.string();
    // argv holds bare pointers into the strings of `args`, so that array has to live until the
    // spawn call returns. The closing null pointer marks the end of the list.
    std::vector<char*> argv;
    std::string args[] = {"rsvg-convert", "-w", size, "-h", size, "-a", "-f", "png", "-o", out, in};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so any nonzero result means failure. It looks
    // the program up through PATH.
    if (posix_spawnp(&pid, "rsvg-convert", nullptr, nullptr, argv.data(), environ) != 0) {
        error = "rsvg-convert could not be started (install librsvg2-bin)";
        return false;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // An exit code exists only if the process ended normally, so a converter killed by a signal
    // counts as failed too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "rsvg-convert could not render it";
        return false;
    }
    return true;
}

// An SVG is first rendered to a PNG in `scratch`, under one name that each later SVG overwrites,
// so the result must be decoded before the next call. `out` is assigned last and keeps its old
// value on failure; Build relies on this for the icon.
bool LoadPicture(const fs::path& file, const fs::path& scratch, Picture& out, std::string& error) {
    fs::path source = file;
    if (Lower(file.extension().string()) == ".svg") {
        source = scratch / "render.png";
        if (!RenderSvg(file, source, error)) return false;
    }
    const auto bytes = Platform::Files::ReadAllBytes(source.string(), &error);
    if (!bytes) return false;
    Platform::DecodedImage image;
    if (!Platform::ImageCodec::Decode(*bytes, kMaxInputDimension, image, &error)) return false;
    out = Picture{image.width, image.height, std::move(image.pixels)};
    return true;
}

// The path joins `written` only after the file is on disk. Callers that want a file kept out of
// the manifest pass a throwaway list.
bool SavePicture(const Picture& p, const fs::path& path, std::vector<std::string>& written) {
    const auto png = Platform::ImageCodec::EncodePng(p.width, p.height, p.pixels);
    if (png.empty() || !Platform::Files::WriteAllBytes(path.string(), png)) return false;
    written.push_back(path.string());
    return true;
}

// A name not yet in `taken` (and adds it): "cat", "cat-2", "cat-3"...
std::string Unique(const std::string& base, std::set<std::string>& taken) {
    std::string name = base;
    for (int n = 2; taken.count(name); ++n) name = base + "-" + std::to_string(n);
    taken.insert(name);
    return name;
}

std::string Address(const std::string& base, const std::string& book, const std::string& file) {
    if (base.empty()) return book + "/" + file;
    return base + (base.back() == '/' ? "" : "/") + book + "/" + file;
}

}  // namespace

// Each run of other characters becomes one hyphen, with none at the start: "Cat & Dog!" gives
// "cat-dog-", and the trimming leaves "cat-dog". Bytes of non-ASCII letters count as other
// characters, so a name made only of them ends up as "page".
std::string PackBuilder::SafeName(const std::string& name) {
    std::string out;
    for (const char c : Lower(name)) {
        if (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 128) out += c;
        else if (!out.empty() && out.back() != '-') out += '-';
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    // The cut comes before the replacement below, which adds one character per match, so a result
    // can be slightly longer than 60.
    if (out.size() > 60) out.resize(60);
    // A page name must never read as a thumbnail: the app tells them apart by "thumb".
    for (std::size_t at = out.find("thumb"); at != std::string::npos; at = out.find("thumb", at)) out.replace(at, 5, "th-umb");
    return out.empty() ? "page" : out;
}

// Drops a leading number used for ordering, together with one separator: "01 Farm" gives "Farm".
// "2024" and "3D cars" stay whole, since no separator follows their digits. "01-" gives an empty
// title, which Build refuses.
std::string PackBuilder::TitleOf(const std::string& folderName) {
    std::size_t i = 0;
    while (i < folderName.size() && std::isdigit(static_cast<unsigned char>(folderName[i]))) ++i;
    if (i > 0 && i < folderName.size() && (folderName[i] == ' ' || folderName[i] == '-' || folderName[i] == '_'))
        return folderName.substr(i + 1);
    return folderName;
}

PackResult PackBuilder::Build(const PackOptions& options) {
    PackResult result;
    const fs::path input(options.input);
    const fs::path output(options.output);
    std::error_code ec;
    if (!fs::is_directory(input, ec)) {
        std::cerr << "bookmaker: no such folder: " << options.input << "\n";
        ++result.errors;
        return result;
    }
    fs::create_directories(output, ec);
    // The default report folder lies beside the output, not in it: "packs/farm" gives
    // "packs/farm-report".
    const fs::path previews = options.previewDir.empty() ? output.parent_path() / (output.filename().string() + "-report")
                                                         : fs::path(options.previewDir);
    // Files of the previous run go first, so a removed page does not linger; nothing else is touched.
    if (auto old = fs::exists(output / kManifest) ? Platform::Files::ReadAllText((output / kManifest).string()) : std::nullopt) {
        // Each manifest line is a path relative to the output folder, and a last line without a
        // newline still counts. Book folders are not listed, so an emptied one remains.
        std::size_t start = 0;
        while (start < old->size()) {
            std::size_t end = old->find('\n', start);
            if (end == std::string::npos) end = old->size();
            const fs::path stale = output / old->substr(start, end - start);
            if (stale.lexically_relative(output).string().rfind("..", 0) != 0) fs::remove(stale, ec);
            start = end + 1;
        }
    }
    // mkdtemp writes the chosen name over the X characters, so this string has to be modifiable
    // and is read again below.
    std::string scratchPattern = (fs::temp_directory_path() / "bookmaker-XXXXXX").string();
    if (!mkdtemp(scratchPattern.data())) {
        std::cerr << "bookmaker: no temporary folder\n";
        ++result.errors;
        return result;
    }
    const fs::path scratch = scratchPattern;

    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(input, ec))
        if (entry.is_directory()) folders.push_back(entry.path());
    // Directory iteration has no fixed order. Sorting keeps the order of books and the numbered
    // suffixes repeatable. It compares text, so "10 Sea" comes before "2 Farm".
    std::sort(folders.begin(), folders.end());

    nlohmann::ordered_json catalogue = {{"datas", nlohmann::ordered_json::array()}};
    std::vector<std::string> written;
    std::set<std::string> bookNames, titles;
    std::vector<Picture> sheet;   // every page's regions, small
    for (const fs::path& folder : folders) {
        const std::string title = TitleOf(folder.filename().string());
        std::vector<fs::path> pictures;
        fs::path iconFile;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            if (!entry.is_regular_file() || !IsPicture(entry.path())) continue;
            if (Lower(entry.path().stem().string()) == "icon") iconFile = entry.path();
            else pictures.push_back(entry.path());
        }
        std::sort(pictures.begin(), pictures.end());
        if (pictures.empty()) {
            std::cout << "skipped " << folder.filename().string() << ": no pictures\n";
            continue;
        }
        // The insert stands last so that only a title passing the other checks is claimed. "01
        // Farm" and "02 Farm" both become "Farm", and the second is refused.
        if (title.empty() || title.size() > 128 || !titles.insert(title).second) {
            std::cerr << "error " << folder.filename().string() << ": the title is empty, too long or used twice\n";
            ++result.errors;
            continue;
        }
        // Different titles can still reduce to one folder name: "Cat!" and "Cat?" become "cat" and
        // "cat-2".
        const std::string bookDir = Unique(SafeName(title), bookNames);
        fs::create_directories(output / bookDir, ec);
        // Reserving "icon" keeps a page from taking icon.png: a picture called "icon!" is saved as
        // "icon-2".
        std::set<std::string> fileNames = {"icon"};
        nlohmann::ordered_json urls = nlohmann::ordered_json::array();
        Picture firstPage;
        for (const fs::path& file : pictures) {
            const std::string label = folder.filename().string() + "/" + file.filename().string();
            Picture drawing;
            std::string error;
            if (!LoadPicture(file, scratch, drawing, error)) {
                std::cerr << "error " << label << ": " << error << "\n";
                ++result.errors;
                continue;
            }
            const Picture page = PageNormaliser::Normalise(drawing, kPageSize, options.threshold);
            const RegionReport report = RegionReport::Analyse(page);
            const std::string name = Unique(SafeName(file.stem().string()), fileNames);
            const std::string pageFile = name + ".png";
            const std::string thumbFile = name + "_thumb.png";
            if (!SavePicture(page, output / bookDir / pageFile, written) ||
                !SavePicture(PageNormaliser::Shrink(page, kThumbSize), output / bookDir / thumbFile, written)) {
                std::cerr << "error " << label << ": could not write into " << (output / bookDir).string() << "\n";
                ++result.errors;
                continue;
            }
            // A width of 0 means no page has been saved yet, so this keeps the first one that
            // succeeded.
            if (firstPage.width == 0) firstPage = page;
            // Addresses go in pairs, the thumbnail before its page, so a book of three pages has
            // six entries.
            urls.push_back(Address(options.baseUrl, bookDir, thumbFile));
            urls.push_back(Address(options.baseUrl, bookDir, pageFile));
            ++result.pages;
            const bool reported = !report.problems.empty();
            if (reported || options.allPreviews) {
                fs::create_directories(previews / bookDir, ec);
                const fs::path preview = previews / bookDir / (name + "-regions.png");
                // Previews stay out of the manifest, so the next run does not delete them.
                std::vector<std::string> ignored;
                SavePicture(report.preview, preview, ignored);
                for (const std::string& problem : report.problems) std::cout << "warning " << label << ": " << problem << "\n";
                if (reported) std::cout << "  preview of its regions: " << preview.string() << "\n";
            }
            sheet.push_back(PageNormaliser::Shrink(report.preview, kSheetCell));
            // This counts pages with problems, not the problems themselves.
            if (reported) ++result.warnings;
            else std::cout << "ok " << label << ": " << report.regions - report.specks << " regions\n";
        }
        // A book whose pages all failed gets no icon and no catalogue entry.
        if (urls.empty()) continue;
        Picture icon;
        std::string error;
        if (!iconFile.empty() && !LoadPicture(iconFile, scratch, icon, error)) {
            std::cerr << "warning " << iconFile.string() << ": " << error << "; the first page is the icon\n";
            ++result.warnings;
        }
        // The width is still 0 if there was no icon file or it failed to load, and the first page
        // then takes its place.
        if (icon.width == 0) icon = firstPage;
        SavePicture(PageNormaliser::Shrink(icon, kIconSize), output / bookDir / "icon.png", written);
        catalogue["datas"].push_back({{"key", title}, {"icon", Address(options.baseUrl, bookDir, "icon.png")}, {"urls", urls}});
        ++result.books;
    }
    fs::remove_all(scratch, ec);
    if (!sheet.empty()) {
        // All pages' regions on one picture, four to a row, to look over a whole pack at once.
        const int columns = std::min<int>(4, static_cast<int>(sheet.size()));
        // Rounds up so that a partly filled row gets its space: 9 pages in 4 columns give (9 + 3)
        // / 4 = 3 rows.
        const int rows = (static_cast<int>(sheet.size()) + columns - 1) / columns;
        Picture all{columns * kSheetCell, rows * kSheetCell,
                    std::vector<Platform::Color32>(static_cast<std::size_t>(columns * rows) * kSheetCell * kSheetCell,
                                                   Platform::Color32{255, 255, 255, 255})};
        for (std::size_t i = 0; i < sheet.size(); ++i) {
            const int cx = static_cast<int>(i) % columns * kSheetCell;
            // The first row gets the largest y. Of 9 pages, page 0 lands at y 480 and page 8 at x
            // 0, y 0.
            const int cy = (rows - 1 - static_cast<int>(i) / columns) * kSheetCell;
            // Reads a full square of kSheetCell from each entry, so Shrink must return at least
            // that size. Fully transparent pixels leave the white background showing.
            for (int y = 0; y < kSheetCell; ++y)
                for (int x = 0; x < kSheetCell; ++x)
                    if (sheet[i].At(x, y).a > 0) all.At(cx + x, cy + y) = sheet[i].At(x, y);
        }
        fs::create_directories(previews, ec);
        std::vector<std::string> ignored;
        if (SavePicture(all, previews / "contact-sheet.png", ignored))
            std::cout << "regions of every page: " << (previews / "contact-sheet.png").string() << "\n";
    }
    const fs::path catalogueFile = output / "catalogue.json";
    if (!Platform::Files::WriteAllText(catalogueFile.string(), catalogue.dump(2) + "\n")) ++result.errors;
    std::string manifest;
    // Paths are stored relative to the output folder, as the cleanup at the start of Build
    // expects. The catalogue is added by hand because it does not go through SavePicture.
    for (const std::string& file : written) manifest += fs::path(file).lexically_relative(output).string() + "\n";
    manifest += "catalogue.json\n";
    Platform::Files::WriteAllText((output / kManifest).string(), manifest);
    return result;
}

}  // namespace Fernlark::BookMaker
