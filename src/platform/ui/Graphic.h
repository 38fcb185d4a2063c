#pragma once
// Base of everything drawn on a canvas. `color` is a multiplicative tint including alpha;
// `raycastTarget` says whether the graphic catches pointers (a graphic that does not lets touches
// through to what lies behind it).
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/DrawList.h"

namespace Platform {

class Graphic : public Component {
    FERN_COMPONENT(Graphic)
public:
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    float Alpha() const { return m_color.a; }
    void SetAlpha(float alpha) { m_color.a = alpha; }

    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool value) { m_raycastTarget = value; }

    // Appends this graphic's quads; `tint` is the colour with the group alpha applied.
    virtual void Populate(DrawList& list, const Color& tint) = 0;
    // Whether a screen point hits this graphic (its rectangle, rotation included).
    virtual bool HitTest(Vec2 screen) const;

protected:
    Color m_color = Color::White();
    bool m_raycastTarget = true;
};

}  // namespace Platform
