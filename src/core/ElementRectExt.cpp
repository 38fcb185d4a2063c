/*
 * Computes positions, sizes and overlaps of UI rectangles from the properties of ElementRect,
 * keeping no state of its own. Whatever concerns the root goes through RootObject, which climbs
 * the parent chain anew on each call. The sums add plain anchored positions on the way up and take
 * no account of the ancestors' scale or rotation, whereas RootPosition and RootScale read world
 * values; dividing the first by the second brings them back to layout units.
 */
#include "core/ElementRectExt.h"

#include "core/AreaExt.h"
#include "core/FloatExt.h"
#include "core/MathExtensions.h"
#include "platform/os/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"

#include <cmath>

namespace Tamsel {

using Platform::ElementRect;
using Platform::SceneObject;
using Platform::Vec2;

namespace {

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 (floor -3, odd) gives -2.
// std::round alone would move ties away from zero.
float RoundHalfEven(float value) {
    const float lower = std::floor(value);
    if (value - lower == 0.5f) return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
    return std::round(value);
}

bool HasEnabledCanvas(const SceneObject& o) {
    for (const Platform::Canvas* c : o.GetComponents<Platform::Canvas>())
        if (c->Enabled()) return true;
    return false;
}

// The object whose rectangle is the root: the topmost one with an enabled Canvas, else the
// topmost one.
const SceneObject* RootObject(const ElementRect& rt, bool* hasRootElement) {
    const SceneObject* top = &rt.Owner();
    const SceneObject* canvas = nullptr;
    // The walk starts at the element itself and does not stop at the first canvas, so an outer
    // canvas replaces a nested one and an element can be its own root.
    for (const SceneObject* o = &rt.Owner(); o; o = o->Parent()) {
        top = o;
        if (HasEnabledCanvas(*o)) canvas = o;
    }
    if (hasRootElement) *hasRootElement = canvas != nullptr;
    return canvas ? canvas : top;
}

// Sum of the anchored positions from `from` up to, not including, `stop` (or up to, not
// including, the topmost object when `stop` is not above it).
Vec2 SumPositionsBelow(const SceneObject* from, const SceneObject* stop) {
    Vec2 sum;
    // The test for a parent is what leaves out the topmost object. With positions C (10, 0) and B
    // (5, 2) below stop A, starting at C gives (15, 2); a null start gives (0, 0).
    for (const SceneObject* o = from; o && o != stop && o->Parent(); o = o->Parent()) sum += o->Rect().AnchoredPosition();
    return sum;
}

}  // namespace

void ElementRectExt::SetPos(ElementRect& rt, std::span<const float> pos) { rt.SetAnchoredPosition(FloatExt::ToVector2(pos)); }

void ElementRectExt::SetX(ElementRect& rt, float x) { rt.SetAnchoredPosition({x, rt.AnchoredPosition().y}); }

void ElementRectExt::SetY(ElementRect& rt, float y) { rt.SetAnchoredPosition({rt.AnchoredPosition().x, y}); }

void ElementRectExt::Clamp(ElementRect& rt, Vec2 min, Vec2 max) {
    const Vec2 p = rt.AnchoredPosition();
    rt.SetAnchoredPosition({MathExtensions::Clamp(p.x, min.x, max.x), MathExtensions::Clamp(p.y, min.y, max.y)});
}

Vec2 ElementRectExt::Size(const ElementRect& rt, bool shouldRound) {
    const Vec2 size = rt.Size();
    if (!shouldRound) return size;
    return {MathExtensions::Round(size.x), MathExtensions::Round(size.y)};
}

void ElementRectExt::SetSize(ElementRect& rt, const Area& rect, bool ignorePos) {
    if (!ignorePos) rt.SetAnchoredPosition(rect.Position());
    rt.SetSize(rect.Size());
}

void ElementRectExt::SetMaxSize(ElementRect& rt, float maxSize) {
    const Vec2 size = rt.Size();
    const float larger = std::fmax(size.x, size.y);
    // A size of 400 x 200 with maxSize 100 is multiplied by 0.25 and becomes 100 x 50, so the
    // proportions stay.
    if (larger > maxSize) rt.SetSize(size * (maxSize / larger));
}

void ElementRectExt::SetScale(ElementRect& rt, std::span<const float> scale) { rt.SetLocalScale(FloatExt::ToVector2(scale)); }

float ElementRectExt::Rotation(const ElementRect& rt) {
    const float r = RoundHalfEven(rt.RotationZ());
    // Rounding can lift 359.7 to 360, which has to wrap to 0 to stay inside the range.
    return r >= 360.0f ? r - 360.0f : r;
}

void ElementRectExt::SetRotation(ElementRect& rt, std::span<const float> values) {
    if (values.empty()) {
        Platform::Log::Error("ElementRectExt.SetRotation: no angle given for " + rt.Owner().Path());
        return;
    }
    rt.SetRotation(values[0]);
}

Area ElementRectExt::RectWithOffset(const ElementRect& rt, const ElementRect& offset) {
    // Without this case the element's own position would be counted twice.
    if (&rt == &offset) return Rect(rt);
    return {rt.AnchoredPosition() + offset.AnchoredPosition(), rt.Size()};
}

Area ElementRectExt::RectAgainstRoot(const ElementRect& rt) {
    const SceneObject* root = RootObject(rt, nullptr);
    // For an element that is its own root the sum would stop at once and lose its position.
    if (root == &rt.Owner()) return Rect(rt);
    return {SumPositionsBelow(&rt.Owner(), root), rt.Size()};
}

Area ElementRectExt::RectAgainstOther(const ElementRect& rt, const ElementRect& other) {
    if (&rt == &other) return Rect(rt);
    const SceneObject* stop = rt.Owner().IsChildOf(&other.Owner()) ? &other.Owner() : nullptr;
    if (!stop) {
        // Not an ancestor: every ancestor counts, the topmost one included.
        Vec2 sum;
        for (const SceneObject* o = &rt.Owner(); o; o = o->Parent()) sum += o->Rect().AnchoredPosition();
        return {sum, rt.Size()};
    }
    return {SumPositionsBelow(&rt.Owner(), stop), rt.Size()};
}

Vec2 ElementRectExt::OffsetToRoot(const ElementRect& rt) {
    const SceneObject* root = RootObject(rt, nullptr);
    // Starting from the root's parent, the sum would never meet the root and would add positions
    // above it.
    if (root == &rt.Owner()) return {};
    return SumPositionsBelow(rt.Owner().Parent(), root);
}

Area ElementRectExt::RectWorldPos(const ElementRect& rt) { return {rt.WorldPosition(), rt.Size()}; }

bool ElementRectExt::Intersects(const ElementRect& rt1, const ElementRect& rt2) { return AreaExt::Intersects(Rect(rt1), Rect(rt2)); }

bool ElementRectExt::Intersects(const ElementRect& rt1, const ElementRect& rt2, Vec2 offset) {
    return AreaExt::Intersects(Area(offset, rt1.Size()), Rect(rt2));
}

Vec2 ElementRectExt::ScreenToAnchoredPos(const ElementRect& canvasRt, Vec2 screenPos) {
    const Vec2 screen = ElementRect::ScreenSize();
    // A screen side of 0 gives the fraction 0 instead of a division by zero.
    const Vec2 viewport{screen.x != 0.0f ? screenPos.x / screen.x : 0.0f, screen.y != 0.0f ? screenPos.y / screen.y : 0.0f};
    const Vec2 canvasSize = canvasRt.Size();
    // On a 1600 x 1200 screen with an 800 x 600 canvas, the point (1600, 600) is the fraction (1,
    // 0.5) and gives (400, 0).
    return Vec2::Scale(viewport, canvasSize) - canvasSize * 0.5f;
}

void ElementRectExt::SetFromScreenPos(ElementRect& rt, const ElementRect& canvasRt, Vec2 screenPos) {
    rt.SetAnchoredPosition(ScreenToAnchoredPos(canvasRt, screenPos));
}

Vec2 ElementRectExt::GetScaledPos(const ElementRect& rt, Vec2 screenPos) {
    bool hasRoot = false;
    const SceneObject* root = RootObject(rt, &hasRoot);
    // RootObject returns the topmost object even without a canvas, so only the flag tells the two
    // cases apart.
    if (!hasRoot) return screenPos / kNoRootScale;
    const Vec2 scale = root->Rect().LossyScale();
    return {screenPos.x / scale.x, screenPos.y / scale.y};
}

Vec2 ElementRectExt::CenterRootPoint(const ElementRect& rt) {
    const Vec2 pos = RootPosition(rt), scale = RootScale(rt);
    return {pos.x / scale.x, pos.y / scale.y};
}

Vec2 ElementRectExt::AnchoredPosFromRoot(const ElementRect& rt, Vec2 anchorMultiplier, Vec2 offset) {
    // With centre (480, 270), size (100, 40), multiplier (1, -1) and no offset the result is (430,
    // -250).
    return offset + Vec2::Scale(anchorMultiplier, CenterRootPoint(rt) - rt.Size() * 0.5f);
}

Vec2 ElementRectExt::PivotAgainstOther(const ElementRect& rt, const ElementRect& other) {
    const Vec2 a = rt.AnchoredPosition(), b = other.AnchoredPosition();
    return {a.x > b.x ? 1.0f : -1.0f, a.y > b.y ? 1.0f : -1.0f};
}

bool ElementRectExt::IsOutOfHeight(const ElementRect& rt, Vec2 offsetPos) {
    const float h = Height(rt);
    // This amounts to |y + offset| > centre - height / 2: with centre 270 and height 40, 251 is
    // out and exactly 250 is not.
    return RootPosition(rt).y / RootScale(rt).y + h * 0.5f < h + std::fabs(offsetPos.y + Y(rt));
}

bool ElementRectExt::IsOutOfWidth(const ElementRect& rt) {
    const float w = Width(rt);
    // Here the ancestors' offset is added, while IsOutOfHeight leaves any such offset to its
    // caller.
    const float x = X(rt) + OffsetToRoot(rt).x;
    return RootPosition(rt).x / RootScale(rt).x + w * 0.5f < w + std::fabs(x);
}

const ElementRect* ElementRectExt::RootElement(const ElementRect& rt) {
    bool hasRoot = false;
    const SceneObject* root = RootObject(rt, &hasRoot);
    return hasRoot ? &root->Rect() : nullptr;
}

// RootObject starts from the element's owner and so never returns null.
Vec2 ElementRectExt::RootPosition(const ElementRect& rt) { return RootObject(rt, nullptr)->Rect().WorldPosition(); }

Vec2 ElementRectExt::RootScale(const ElementRect& rt) { return RootObject(rt, nullptr)->Rect().LossyScale(); }

}  // namespace Tamsel
