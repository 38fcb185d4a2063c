/*
 * Analyse scans the page once, counting transparent and line pixels and flood-filling each
 * remaining area as it meets it, so that every paper pixel ends up with a region number. The
 * totals then become shares of the page, the shares and counts are tested against limits to
 * produce messages, and the region numbers are used again to paint the preview. It relies on the
 * exact colours Normalise writes: alpha 0 is outside, solid black is line, and anything else
 * counts as paper.
 */
#include "RegionReport.h"

#include <algorithm>
#include <cstdio>

namespace Fernlark::BookMaker {

namespace {
std::string Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", share * 100.0);
    return text;
}
}  // namespace

RegionReport RegionReport::Analyse(const Picture& page) {
    RegionReport report;
    const int w = page.width;
    const int h = page.height;
    const std::size_t total = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // The value is an index into sizes; -1 means not reached yet and, once the scan is over, marks
    // a line or transparent pixel.
    std::vector<int> label(total, -1);
    std::vector<int> sizes;
    std::vector<int> stack;
    std::size_t outside = 0, lines = 0, solidLines = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Platform::Color32& c = page.At(x, y);
            if (c.a == 0) {
                ++outside;
                continue;
            }
            if (PageNormaliser::IsLine(c)) {
                ++lines;
                // A line pixel on the page border never counts as solid, because its 3 x 3
                // neighbourhood would reach off the page.
                bool solid = x > 0 && y > 0 && x < w - 1 && y < h - 1;
                for (int dy = -1; solid && dy <= 1; ++dy)
                    for (int dx = -1; solid && dx <= 1; ++dx) solid = PageNormaliser::IsLine(page.At(x + dx, y + dy));
                if (solid) ++solidLines;
                continue;
            }
            const std::size_t start = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
            if (label[start] >= 0) continue;
            // The size is appended only after the fill ends, so the current length of sizes is the
            // index this region will get.
            const int id = static_cast<int>(sizes.size());
            int count = 0;
            label[start] = id;
            stack.push_back(static_cast<int>(start));
            while (!stack.empty()) {
                const int i = stack.back();
                stack.pop_back();
                ++count;
                const int px = i % w;
                const int py = i / w;
                const int next[4][2] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
                for (const auto& n : next) {
                    // This must come before the index is computed: column -1 would otherwise land
                    // on the last pixel of the previous row and join regions across the page edge.
                    if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
                    const std::size_t j = static_cast<std::size_t>(n[1]) * static_cast<std::size_t>(w) + static_cast<std::size_t>(n[0]);
                    const Platform::Color32& cj = page.pixels[j];
                    if (label[j] >= 0 || cj.a == 0 || PageNormaliser::IsLine(cj)) continue;
                    // Labelling on push keeps a pixel with several neighbours in the region from
                    // being counted twice.
                    label[j] = id;
                    stack.push_back(static_cast<int>(j));
                }
            }
            sizes.push_back(count);
        }
    report.regions = static_cast<int>(sizes.size());
    // The limit is strict: 99 pixels make a speck, a full 10 x 10 square does not.
    report.specks = static_cast<int>(std::count_if(sizes.begin(), sizes.end(), [](int s) { return s < kSpeckPixels; }));
    const int largest = sizes.empty() ? 0 : *std::max_element(sizes.begin(), sizes.end());
    report.largestShare = static_cast<double>(largest) / static_cast<double>(total);
    report.outsideShare = static_cast<double>(outside) / static_cast<double>(total);
    report.solidLineShare = lines ? static_cast<double>(solidLines) / static_cast<double>(lines) : 0.0;

    // The checks are independent and can add up: a page without lines is all outside once
    // normalised, so it gets this message and the next one.
    if (report.regions - report.specks == 0)
        report.problems.push_back("no region big enough to colour (is the outline open, or the page blank?)");
    if (report.outsideShare > 0.97)
        report.problems.push_back("almost the whole page is outside the drawing (" + Percent(report.outsideShare) +
                                  "): an outer outline is probably open");
    if (report.largestShare > kMaxLargestShare)
        report.problems.push_back("one region covers " + Percent(report.largestShare) +
                                  " of the page: an outline is probably open, so one tap fills nearly everything");
    if (report.specks > kMaxSpecks)
        report.problems.push_back(std::to_string(report.specks) + " specks too small to tap (shading, noise or dust in a scan)");
    if (lines > 0 && report.solidLineShare < 0.3)
        report.problems.push_back("lines are thinner than 3 pixels: gaps will let colour leak");

    // Preview: one colour per region, specks red, lines black, outside light grey.
    report.preview = Picture{w, h, std::vector<Platform::Color32>(total)};
    for (std::size_t i = 0; i < total; ++i) {
        const Platform::Color32& c = page.pixels[i];
        Platform::Color32& out = report.preview.pixels[i];
        if (c.a == 0) out = {225, 225, 225, 255};
        else if (label[i] < 0) out = {0, 0, 0, 255};
        else if (sizes[static_cast<std::size_t>(label[i])] < kSpeckPixels) out = {255, 0, 0, 255};
        else {
            // The unsigned product wraps, which is well defined, and scatters neighbouring
            // numbers: region 0 becomes (90, 90, 90) and region 1 (229, 93, 98). Channels stay
            // within 90-239, so no region looks like a black line or a red speck, though two
            // regions may share a colour.
            const unsigned hash = static_cast<unsigned>(label[i]) * 2654435761u;
            out = {static_cast<std::uint8_t>(90 + (hash >> 8) % 150), static_cast<std::uint8_t>(90 + (hash >> 16) % 150),
                   static_cast<std::uint8_t>(90 + (hash >> 24) % 150), 255};
        }
    }
    return report;
}

}  // namespace Fernlark::BookMaker
