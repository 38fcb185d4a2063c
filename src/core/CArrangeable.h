#pragma once
// A row of units laid out left to right by width. While a unit is dragged past a neighbour the
// two exchange their places; units that changed place ease to their slot in about half a second.
#include "core/IArrangeable.h"
#include "platform/os/Types.h"

#include <vector>

namespace Tamsel::Generic {

class CArrangeable {
public:
    // The anchor is the left edge of unit 0 at its current height (the origin for an empty row).
    explicit CArrangeable(std::vector<IArrangeable*> units);

    // Slot of arrange index `idx`: anchor x + widths of the units before it + half its own width.
    Platform::Vec2 GetToPos(int idx) const;
    // Called while `unit` is dragged.
    void OnArrangeStart(IArrangeable& unit);
    // Called when `unit` is released: it eases back to its slot.
    void OnArrangeEnd(IArrangeable& unit);
    void UpdateArrangeable(float dt);

    const std::vector<IArrangeable*>& Units() const { return m_arrangeUnits; }
    Platform::Vec2 AnchorPos() const { return m_anchorPos; }

private:
    IArrangeable* FindByIndex(int arrangeIndex) const;
    std::vector<IArrangeable*> m_arrangeUnits;
    Platform::Vec2 m_anchorPos;
};

}  // namespace Tamsel::Generic
