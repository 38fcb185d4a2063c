#pragma once
// Looks at a normalised page the way the fill will: the closed paper regions a tap can fill.
// Reports what will not colour well and draws a preview with one colour per region.
#include "PageNormaliser.h"

#include <string>
#include <vector>

namespace Fernlark::BookMaker {

struct RegionReport {
    int regions = 0;
    int specks = 0;               // regions smaller than kSpeckPixels
    double largestShare = 0.0;    // of the whole page
    double outsideShare = 0.0;    // transparent share of the page
    double solidLineShare = 0.0;  // line pixels whose 3 x 3 neighbourhood is all line
    std::vector<std::string> problems;
    Picture preview;

    // A region smaller than this (about 10 x 10 pixels at 1024) is too small for a finger.
    static constexpr int kSpeckPixels = 100;
    static constexpr int kMaxSpecks = 100;
    static constexpr double kMaxLargestShare = 0.6;

    static RegionReport Analyse(const Picture& page);
};

}  // namespace Fernlark::BookMaker
