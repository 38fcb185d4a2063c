#pragma once
// Arithmetic on element rectangles. "Position" is always the anchored position, in the parent's
// layout units; rectangles (Area) are centred on that position.
//
// The root of an element is the screen's scaler element above it: the topmost object carrying a
// Canvas (a system's canvas under the engine object counts as the root, not the engine object).
// Its position and scale are taken in screen terms (world position of its pivot, scale through
// the whole chain), which for a laid-out root canvas are (W / 2, H / 2) pixels and the scaler's
// factor, and stay right when the canvas sits under a parent. An element with no canvas above it
// has no root element: sums then run up to its topmost object, and GetScaledPos divides by 1.5.
#include "core/Area.h"
#include "platform/os/Types.h"
#include "platform/scene/ElementRect.h"

#include <span>

namespace Tamsel {

class ElementRectExt {
public:
    // Scale assumed for screen-to-layout conversion when there is no root element.
    static constexpr float kNoRootScale = 1.5f;

    // --- position ------------------------------------------------------------------------
    static float X(const Platform::ElementRect& rt) { return rt.AnchoredPosition().x; }
    static float Y(const Platform::ElementRect& rt) { return rt.AnchoredPosition().y; }
    static Platform::Vec2 Pos(const Platform::ElementRect& rt) { return rt.AnchoredPosition(); }
    static void SetPos(Platform::ElementRect& rt, Platform::Vec2 pos) { rt.SetAnchoredPosition(pos); }
    // From two floats; a shorter array is logged and its missing entries read as 0.
    static void SetPos(Platform::ElementRect& rt, std::span<const float> pos);
    static void SetX(Platform::ElementRect& rt, float x);
    static void SetY(Platform::ElementRect& rt, float y);
    static void AddPos(Platform::ElementRect& rt, Platform::Vec2 offset) { rt.SetAnchoredPosition(rt.AnchoredPosition() + offset); }
    static void AddPosX(Platform::ElementRect& rt, float delta) { AddPos(rt, {delta, 0.0f}); }
    static void AddPosY(Platform::ElementRect& rt, float delta) { AddPos(rt, {0.0f, delta}); }
    // Clamps the position to [min, max] per axis.
    static void Clamp(Platform::ElementRect& rt, Platform::Vec2 min, Platform::Vec2 max);

    // --- size, scale, rotation -----------------------------------------------------------
    static float Width(const Platform::ElementRect& rt) { return rt.Size().x; }
    static float Height(const Platform::ElementRect& rt) { return rt.Size().y; }
    // With shouldRound, each side to two decimals (MathExtensions::Round).
    static Platform::Vec2 Size(const Platform::ElementRect& rt, bool shouldRound = false);
    // Keeps the pivot in place: lower offset -= d x pivot, upper offset += d x (1 - pivot).
    static void SetSize(Platform::ElementRect& rt, Platform::Vec2 newSize) { rt.SetSize(newSize); }
    // Unless ignorePos, the position becomes the rectangle's centre; then SetSize to its size.
    static void SetSize(Platform::ElementRect& rt, const Area& rect, bool ignorePos);
    static void SetWidth(Platform::ElementRect& rt, float w) { SetSize(rt, {w, Height(rt)}); }
    static void SetHeight(Platform::ElementRect& rt, float h) { SetSize(rt, {Width(rt), h}); }
    static void DivideSize(Platform::ElementRect& rt, float divider) { SetSize(rt, rt.Size() / divider); }
    static void MultiplySize(Platform::ElementRect& rt, float multiplier) { SetSize(rt, rt.Size() * multiplier); }
    // When the larger side exceeds maxSize, both sides are multiplied by maxSize / larger side.
    static void SetMaxSize(Platform::ElementRect& rt, float maxSize);
    static void SetScale(Platform::ElementRect& rt, Platform::Vec2 scale) { rt.SetLocalScale(scale); }
    static void SetScale(Platform::ElementRect& rt, std::span<const float> scale);
    static void SetDefaultScale(Platform::ElementRect& rt) { rt.SetLocalScale(Platform::Vec2{1.0f, 1.0f}); }
    static Platform::Vec2 Scale(const Platform::ElementRect& rt) { return rt.LocalScale().XY(); }
    // Degrees about the view axis, in [0, 360), rounded to a whole degree, a tie to the even one.
    static float Rotation(const Platform::ElementRect& rt);
    static void SetRotation(Platform::ElementRect& rt, float angle) { rt.SetRotation(angle); }
    static void SetRotation(Platform::ElementRect& rt, float x, float y, float z) { rt.SetLocalEulerAngles({x, y, z}); }
    // The first entry is the angle; an empty array is logged and changes nothing.
    static void SetRotation(Platform::ElementRect& rt, std::span<const float> values);

    // --- rectangles and screen mapping -----------------------------------------------------
    static Area Rect(const Platform::ElementRect& rt) { return {rt.AnchoredPosition(), rt.Size()}; }
    // Rect() for offset itself; otherwise Rect() moved by offset's position.
    static Area RectWithOffset(const Platform::ElementRect& rt, const Platform::ElementRect& offset);
    // Own position plus the positions of the ancestors below the root, with the own size.
    static Area RectAgainstRoot(const Platform::ElementRect& rt);
    // The same, summing ancestors up to (not including) `other`; when `other` is not an ancestor,
    // every ancestor is summed.
    static Area RectAgainstOther(const Platform::ElementRect& rt, const Platform::ElementRect& other);
    // Sum of the ancestors' positions below the root, without the element's own.
    static Platform::Vec2 OffsetToRoot(const Platform::ElementRect& rt);
    // (world x, world y) of the pivot with the own size.
    static Area RectWorldPos(const Platform::ElementRect& rt);
    static bool Intersects(const Platform::ElementRect& rt1, const Platform::ElementRect& rt2);
    // rt1's rectangle placed at `offset` first.
    static bool Intersects(const Platform::ElementRect& rt1, const Platform::ElementRect& rt2, Platform::Vec2 offset);
    // The screen point as a fraction of the screen, times the canvas size, minus half of it.
    static Platform::Vec2 ScreenToAnchoredPos(const Platform::ElementRect& canvasRt, Platform::Vec2 screenPos);
    static void SetFromScreenPos(Platform::ElementRect& rt, const Platform::ElementRect& canvasRt, Platform::Vec2 screenPos);
    // Screen pixels to layout units: divided by the root's scale per axis (1.5 without a root).
    static Platform::Vec2 GetScaledPos(const Platform::ElementRect& rt, Platform::Vec2 screenPos);
    static void SetScaledPos(Platform::ElementRect& rt, Platform::Vec2 screenPos) { AddPos(rt, GetScaledPos(rt, screenPos)); }
    // Root position / root scale: the screen centre in layout units.
    static Platform::Vec2 CenterRootPoint(const Platform::ElementRect& rt);
    // Per axis: offset + multiplier x (CenterRootPoint - half the own size).
    static Platform::Vec2 AnchoredPosFromRoot(const Platform::ElementRect& rt, Platform::Vec2 anchorMultiplier, Platform::Vec2 offset);
    static Platform::Vec2 AnchorFromSize(const Platform::ElementRect& rt, Platform::Vec2 anchor) {
        return Platform::Vec2::Scale(anchor, rt.Size());
    }
    // Per axis +1 when this position is greater than the other's, else -1.
    static Platform::Vec2 PivotAgainstOther(const Platform::ElementRect& rt, const Platform::ElementRect& other);
    // root y / root scale y + height / 2 < height + |offsetPos.y + y|
    static bool IsOutOfHeight(const Platform::ElementRect& rt, Platform::Vec2 offsetPos);
    // root x / root scale x + width / 2 < width + |x + the ancestors' x below the root|
    static bool IsOutOfWidth(const Platform::ElementRect& rt);

    // --- the root -------------------------------------------------------------------------
    // The root element (see above), or nullptr when no canvas lies above the element.
    static const Platform::ElementRect* RootElement(const Platform::ElementRect& rt);
    // Root position and scale in screen terms; without a root element, those of the topmost
    // object.
    static Platform::Vec2 RootPosition(const Platform::ElementRect& rt);
    static Platform::Vec2 RootScale(const Platform::ElementRect& rt);
};

}  // namespace Tamsel
