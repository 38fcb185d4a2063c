/*
 * Turns move records into a chain of x, y segments. The constructors differ in how they supply the
 * id, the loop and the records: single-value forms wrap one MoveData in a vector, list forms move
 * the given vector in. Segments are not built at construction but in Play, from the values m_tween
 * reports at that moment, and go to m_tween together with the loop.
 */
#include "tween/CTweenMove.h"

#include "tween/TweenChain.h"

namespace Tamsel::Tween {

CTweenMove::CTweenMove(std::string id, Platform::SceneObject& go, Platform::Vec2 pos, float duration, Easing ease,
                       TargetType type)
    : CTweenBase(std::move(id), type, go), m_data{MoveData(pos, duration, TweenType::To, ease, 0.0f)} {}

// The record keeps the range itself, not a number drawn here, so the duration is still open until
// the segment starts.
CTweenMove::CTweenMove(Platform::SceneObject& go, Platform::Vec2 pos, RangeData range, Easing ease, TargetType type)
    : CTweenBase(go.Name(), type, go), m_data{MoveData(pos, range, TweenType::To, ease)} {}

CTweenMove::CTweenMove(Platform::SceneObject& go, Platform::Vec2 pos, float duration, Easing ease, TargetType type)
    : CTweenBase(go.Name(), type, go), m_data{MoveData(pos, duration, TweenType::To, ease, 0.0f)} {}

CTweenMove::CTweenMove(Platform::SceneObject& go, std::vector<MoveData> moves, TargetType type)
    : CTweenBase(go.Name(), type, go), m_data(std::move(moves)) {}

CTweenMove::CTweenMove(TargetType type, Platform::SceneObject& go, MoveData moveData)
    : CTweenBase(go.Name(), type, go), m_data{moveData} {}

CTweenMove::CTweenMove(std::string id, TargetType type, Platform::SceneObject& go, std::vector<MoveData> moveData)
    : CTweenBase(std::move(id), type, go), m_data(std::move(moveData)) {}

CTweenMove::CTweenMove(std::string id, TargetType type, Platform::SceneObject& go, std::vector<MoveData> moveData,
                       LoopData loop)
    : CTweenBase(std::move(id), type, go, loop), m_data(std::move(moveData)) {}

void CTweenMove::Play() {
    // The lambda must return kSize floats in the order x, y, the order TweenMoveData defines.
    m_tween.Play(TweenChain::Build(m_tween.Values(), TweenMoveData::kSize, m_data,
                                   [](const MoveData& d) { return std::vector<float>{d.m_pos.x, d.m_pos.y}; }),
                 m_loop);
}

}  // namespace Tamsel::Tween
