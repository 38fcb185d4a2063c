#pragma once
// Small pages drawn as text for the fill and undo tests, and the real line-art pages.
#include "platform/media/Texture2D.h"

#include <string>
#include <vector>

namespace FernTest {

// Rows of text, top row first: '#' is a line pixel (dark grey), ' ' lies outside the picture
// (transparent), every other character is white paper. Characters 'S' and 'o' mark the pixels a
// test expects to be painted ('S' also the start).
Platform::Texture2D PageFromArt(const std::vector<std::string>& rows);
// The start pixel 'S' of the art in texture coordinates (bottom-left origin).
void StartOf(const std::vector<std::string>& rows, int& x, int& y);
// The art with 'o' and 'S' shown as 'o', every other pixel as its character ('.' for paper).
std::vector<std::string> ExpectedPaint(const std::vector<std::string>& rows);
// The art with every pixel whose value differs between `before` and `after` shown as 'o'.
std::vector<std::string> PaintedPixels(const std::vector<std::string>& rows, const Platform::Texture2D& before,
                                       const Platform::Texture2D& after);
// A built line-art page ("page_house", "page_fish"), decoded; empty when it is missing.
Platform::Texture2D LoadLinePage(const std::string& name);

}  // namespace FernTest
