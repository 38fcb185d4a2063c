/*
 * Keeps a row of units ordered by arrange index. Dragging calls OnArrangeStart, which swaps
 * indices and marks the passed neighbour; release marks the unit itself; UpdateArrangeable then
 * eases marked units towards GetToPos. The units are not owned, must be non-null and outlive the
 * row, and must come in index order, since the constructor does not sort them.
 */
#include "core/CArrangeable.h"

#include "platform/scene/ElementRect.h"

#include <algorithm>

namespace Tamsel::Generic {

namespace {
float WidthOf(const IArrangeable& unit) { return unit.ArrangeTransform().Size().x; }
Platform::Vec2 PosOf(const IArrangeable& unit) { return unit.ArrangeTransform().AnchoredPosition(); }
}  // namespace

CArrangeable::CArrangeable(std::vector<IArrangeable*> units) : m_arrangeUnits(std::move(units)) {
    if (!m_arrangeUnits.empty()) {
        const IArrangeable& first = *m_arrangeUnits.front();
        m_anchorPos = {PosOf(first).x - WidthOf(first) * 0.5f, PosOf(first).y};
    }
}

// Sums widths by list position, which the sort in OnArrangeStart keeps in line with the indices.
// With the anchor at 0 and widths 100, 60 and 40, index 1 gives 100 + 30 = 130, and an index past
// the end gives 200.
Platform::Vec2 CArrangeable::GetToPos(int idx) const {
    float x = m_anchorPos.x;
    const int n = static_cast<int>(m_arrangeUnits.size());
    for (int i = 0; i < idx && i < n; ++i) x += WidthOf(*m_arrangeUnits[static_cast<std::size_t>(i)]);
    if (idx >= 0 && idx < n) x += WidthOf(*m_arrangeUnits[static_cast<std::size_t>(idx)]) * 0.5f;
    return {x, m_anchorPos.y};
}

IArrangeable* CArrangeable::FindByIndex(int arrangeIndex) const {
    for (IArrangeable* u : m_arrangeUnits)
        if (u->ArrangeIndex() == arrangeIndex) return u;
    return nullptr;
}

void CArrangeable::OnArrangeStart(IArrangeable& unit) {
    const int index = unit.ArrangeIndex();
    IArrangeable* neighbours[2] = {FindByIndex(index - 1), FindByIndex(index + 1)};
    for (IArrangeable* neighbour : neighbours) {
        // A neighbour still easing is left out, so a pair that has just swapped cannot swap again
        // before that ends.
        if (!neighbour || neighbour == &unit || neighbour->IsArranging()) continue;
        const bool higher = neighbour->ArrangeIndex() > unit.ArrangeIndex();
        const float x = PosOf(unit).x, nx = PosOf(*neighbour).x;
        const bool passed = higher ? x > nx : x < nx;
        if (!passed) continue;
        // Read again on each pass, because a swap with the first neighbour may have changed it.
        const int own = unit.ArrangeIndex();
        unit.SetArrangeIndex(neighbour->ArrangeIndex());
        neighbour->SetArrangeIndex(own);
        neighbour->SetIsArranging(true);
    }
    std::stable_sort(m_arrangeUnits.begin(), m_arrangeUnits.end(),
                     [](const IArrangeable* a, const IArrangeable* b) { return a->ArrangeIndex() < b->ArrangeIndex(); });
}

void CArrangeable::OnArrangeEnd(IArrangeable& unit) { unit.SetIsArranging(true); }

void CArrangeable::UpdateArrangeable(float dt) {
    for (IArrangeable* unit : m_arrangeUnits) {
        if (!unit->IsArranging()) continue;
        // Grows by 2 per second and serves as the Lerp fraction from the current position, so the
        // steps compound: with dt 0.1 the first covers 0.2 of the way and the second 0.4 of the
        // rest, leaving 0.48.
        unit->SetDeltaArrange(unit->DeltaArrange() + 2.0f * dt);
        if (unit->DeltaArrange() < 1.0f) {
            Platform::ElementRect& rect = unit->ArrangeTransform();
            rect.SetAnchoredPosition(Platform::Vec2::Lerp(rect.AnchoredPosition(), GetToPos(unit->ArrangeIndex()), unit->DeltaArrange()));
        } else {
            unit->SetIsArranging(false);
            unit->SetDeltaArrange(0.0f);
        }
    }
}

}  // namespace Tamsel::Generic
