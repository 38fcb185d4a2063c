/*
 * Parses a scene's JSON, finds one root canvas in it and turns rectangles given in layout units
 * into screen pixels. The constructor settles the canvas and the scale factor once; the lookups
 * afterwards only read the parsed document. Rectangle fields left out of the file take the
 * defaults written here, while a missing canvas or child throws.
 */
#include "SceneLayout.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

namespace Fernlark::E2E {
namespace {

using Platform::Vec2;

Vec2 ReadVec2(const nlohmann::json& rect, const char* key, Vec2 fallback) {
    if (!rect.contains(key)) return fallback;
    const auto& v = rect[key];
    return {v.at(0).get<float>(), v.at(1).get<float>()};
}

}  // namespace

SceneLayout::SceneLayout(const std::string& sceneFile, const std::string& canvasName, Vec2 screen) : m_screen(screen) {
    std::ifstream in(sceneFile);
    if (!in) throw std::runtime_error("cannot read " + sceneFile);
    m_scene = nlohmann::json::parse(in);
    // m_canvas points into m_scene, so the parsed document must not be changed or replaced
    // afterwards. If several roots share the name, the last one wins.
    for (const auto& o : m_scene.at("objects"))
        if (o.value("name", "") == canvasName) m_canvas = &o;
    if (!m_canvas) throw std::runtime_error(sceneFile + ": no root " + canvasName);
    Vec2 reference{800, 600};
    float match = 0.0f;
    for (const auto& c : m_canvas->at("components"))
        if (c.at("type") == "CanvasScaler") {
            reference = ReadVec2(c, "referenceResolution", reference);
            match = c.value("matchWidthOrHeight", 0.0f);
        }
    // The blend runs on logarithms, so match 0 follows the width and 1 the height. A 1600x600
    // screen against 800x600 has lw = 1 and lh = 0: match 0 gives factor 2, match 0.5 about 1.41,
    // match 1 gives 1.
    const float lw = std::log2(screen.x / reference.x), lh = std::log2(screen.y / reference.y);
    m_factor = std::exp2(lw + (lh - lw) * match);
}

const nlohmann::json& SceneLayout::Child(const std::string& childName) const {
    for (const auto& c : m_canvas->at("children"))
        if (c.value("name", "") == childName) return c;
    throw std::runtime_error("no child " + childName);
}

Vec2 SceneLayout::ChildSize(const std::string& childName) const {
    const auto& child = Child(childName);
    const nlohmann::json rect = child.value("rect", nlohmann::json::object());
    return ReadVec2(rect, "size", {100, 100});
}

Vec2 SceneLayout::ChildPoint(const std::string& childName, Vec2 fraction) const {
    const auto& child = Child(childName);
    const nlohmann::json rect = child.value("rect", nlohmann::json::object());
    const Vec2 anchorMin = ReadVec2(rect, "anchorMin", {0.5f, 0.5f});
    const Vec2 anchorMax = ReadVec2(rect, "anchorMax", {0.5f, 0.5f});
    if (!(anchorMin == anchorMax)) throw std::runtime_error(childName + ": split anchors are not supported here");
    const Vec2 pivot = ReadVec2(rect, "pivot", {0.5f, 0.5f});
    const Vec2 pos = ReadVec2(rect, "pos", {0, 0});
    const Vec2 size = ReadVec2(rect, "size", {100, 100});
    // The canvas covers the screen: its size in layout units is screen / factor, origin at its
    // bottom-left corner here.
    const Vec2 canvasSize = m_screen / m_factor;
    // On a 400x800 screen with factor 0.5 the canvas is 800x1600 units. A centred anchor with pos
    // (100, -200) puts the pivot at (500, 600), which is pixel (250, 300).
    const Vec2 pivotPoint = Vec2::Scale(anchorMin, canvasSize) + pos;
    const Vec2 local = pivotPoint + Vec2::Scale(fraction - pivot, size);
    return local * m_factor;
}

}  // namespace Fernlark::E2E
