#pragma once
// The registry of an owner's tweens, played, stopped and queried by id through one TweenPlayer.
// Ids compare ignoring letter case (same length, ASCII letters folded). Registrations only
// grow; Clear, Stop and FastForward empty the queue of chunks but keep them. A registered tween
// that has been destroyed (its object deleted) is skipped from then on.
//
// The owner calls Update(dt) once per frame; the chainer has no clock of its own.
#include "platform/scene/SceneObject.h"
#include "tween/ITween.h"
#include "tween/TweenPlayer.h"
#include "tween/TweenRef.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Tamsel::Tween {

class CTweenChainer {
public:
    CTweenChainer() : CTweenChainer(TweenerType::Simultaneous) {}
    explicit CTweenChainer(TweenerType type) : m_tweener(type) {}
    CTweenChainer(const CTweenChainer&) = delete;
    CTweenChainer& operator=(const CTweenChainer&) = delete;

    // Setup() on the tween, then registers it (once).
    CTweenChainer& Add(ITween& node);
    CTweenChainer& Add(const std::vector<ITween*>& nodes);
    // The tween components on each of the objects themselves.
    CTweenChainer& Add(const std::vector<Platform::SceneObject*>& gameObjects);
    // The tween components on the object, or with includeChildren on it and all its
    // descendants, inactive ones included.
    CTweenChainer& Add(Platform::SceneObject& gameObject, bool includeChildren);

    // Plays the given tweens (registered or not) as one new chunk.
    void PlayOnly(const std::vector<ITween*>& tweens, OnCompleteCallback callback);
    // Plays, as one new chunk, every registered tween whose id is one of `tweenIds` and that is
    // not playing. False, and nothing created (the callback never runs), when there is none.
    bool PlayExistingTween(const std::vector<std::string>& tweenIds, OnCompleteCallback callback);
    // Plays every registered tween, playing or not, as one new chunk.
    void PlayExistingAll(OnCompleteCallback callback);

    bool Update(float dt) { return m_tweener.UpdateContainer(dt); }
    void FastForward() { m_tweener.FastForward(); }
    void Stop() { m_tweener.Stop(); }
    void Clear() { m_tweener.Clear(); }
    // The player has at least one chunk.
    bool IsPlaying() const { return m_tweener.Count() > 0; }

    bool IsTweenPlaying(std::string_view id) const;
    bool IsTweensPlaying(const std::vector<std::string>& ids) const;
    void StopTween(std::string_view id) { m_tweener.Remove(id); }
    // The first registered tween with this id, or nullptr.
    ITween* GetExistingTween(std::string_view id) const;
    std::vector<ITween*> GetExistingTweens(std::string_view id) const;

    std::size_t RegisteredCount() const { return m_tweens.size(); }
    TweenPlayer& Player() { return m_tweener; }

private:
    void Register(ITween& tween);

    TweenPlayer m_tweener;
    std::vector<TweenRef> m_tweens;
    // Ids already reported as matching nothing, so a repeated request logs once.
    std::set<std::string> m_reportedIds;
};

}  // namespace Tamsel::Tween
