/*
 * Finds registered tweens by id or by scene object and hands them to one TweenPlayer as chunks,
 * each with its completion callback. The registry holds references that can go null, so every
 * lookup tests the pointer before using it. Registration order is kept, and it decides which of
 * several tweens with the same id is found first.
 */
#include "tween/CTweenChainer.h"

#include "core/StringExt.h"
#include "platform/os/Log.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace Tamsel::Tween {

void CTweenChainer::Register(ITween& tween) {
    TweenRef ref(tween);
    if (std::find(m_tweens.begin(), m_tweens.end(), ref) == m_tweens.end()) m_tweens.push_back(ref);
}

CTweenChainer& CTweenChainer::Add(ITween& node) {
    // Setup runs on every Add, even for a tween that is already registered; only the entry in
    // m_tweens is kept single.
    node.Setup();
    Register(node);
    return *this;
}

CTweenChainer& CTweenChainer::Add(const std::vector<ITween*>& nodes) {
    for (ITween* node : nodes)
        if (node) Add(*node);
    return *this;
}

CTweenChainer& CTweenChainer::Add(const std::vector<Platform::SceneObject*>& gameObjects) {
    for (Platform::SceneObject* go : gameObjects)
        if (go) Add(*go, false);
    return *this;
}

CTweenChainer& CTweenChainer::Add(Platform::SceneObject& gameObject, bool includeChildren) {
    const std::vector<ITween*> found = includeChildren ? gameObject.GetComponentsInChildren<ITween>(true)
                                                       : gameObject.GetComponents<ITween>();
    return Add(found);
}

void CTweenChainer::PlayOnly(const std::vector<ITween*>& tweens, OnCompleteCallback callback) {
    // Tweens played this way are not registered, so unless they were also added, the id queries
    // below, which search m_tweens, do not find them.
    m_tweener.Add(std::make_unique<TweenChunk>(tweens, std::move(callback)));
}

bool CTweenChainer::PlayExistingTween(const std::vector<std::string>& tweenIds, OnCompleteCallback callback) {
    if (tweenIds.empty()) return false;
    std::vector<ITween*> toPlay;
    // Tells an unknown id, which is logged, from a known one whose tweens are all playing already,
    // which is normal and returns false silently.
    bool anyKnown = false;
    for (const TweenRef& ref : m_tweens) {
        ITween* t = ref.Get();
        if (!t) continue;
        const bool wanted = std::any_of(tweenIds.begin(), tweenIds.end(),
                                        [&](const std::string& id) { return StringExt::IsEqual(t->TweenId(), id); });
        if (!wanted) continue;
        anyKnown = true;
        // With two tweens under one id and one of them still playing, the new chunk holds only the
        // idle one, so its callback says nothing about the other.
        if (!t->IsPlaying()) toPlay.push_back(t);
    }
    if (!anyKnown) {
        // A configuration slip (a scene without the tween the code asks for): say so once.
        std::string key;
        // Builds a lower-case list such as a", "b, to which the message adds the outer quotes.
        // Folding makes "TW_Show" and "tw_show" share one report, in line with how ids are
        // matched.
        for (const std::string& id : tweenIds) {
            if (!key.empty()) key += "\", \"";
            // The cast to unsigned char is required: tolower is undefined for negative char values
            // other than EOF.
            for (char c : id) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (m_reportedIds.insert(key).second)
            Platform::Log::Warning("tween: no registered tween has the id \"" + key + "\"; nothing plays");
        return false;
    }
    if (toPlay.empty()) return false;
    m_tweener.Add(std::make_unique<TweenChunk>(toPlay, std::move(callback)));
    return true;
}

void CTweenChainer::PlayExistingAll(OnCompleteCallback callback) {
    std::vector<ITween*> all;
    for (const TweenRef& ref : m_tweens)
        if (ITween* t = ref.Get()) all.push_back(t);
    // A chunk is added even when the list is empty, so the callback is handed over in that case
    // too.
    m_tweener.Add(std::make_unique<TweenChunk>(all, std::move(callback)));
}

bool CTweenChainer::IsTweenPlaying(std::string_view id) const {
    return std::any_of(m_tweens.begin(), m_tweens.end(), [&](const TweenRef& ref) {
        const ITween* t = ref.Get();
        // Asks the tween itself, not the player's chunks, so a tween started from elsewhere counts
        // as playing too.
        return t && StringExt::IsEqual(t->TweenId(), id) && t->IsPlaying();
    });
}

bool CTweenChainer::IsTweensPlaying(const std::vector<std::string>& ids) const {
    return std::any_of(ids.begin(), ids.end(), [&](const std::string& id) { return IsTweenPlaying(id); });
}

ITween* CTweenChainer::GetExistingTween(std::string_view id) const {
    // The returned pointer does not keep the tween alive; callers should look it up again rather
    // than store it.
    for (const TweenRef& ref : m_tweens)
        if (ITween* t = ref.Get(); t && StringExt::IsEqual(t->TweenId(), id)) return t;
    return nullptr;
}

std::vector<ITween*> CTweenChainer::GetExistingTweens(std::string_view id) const {
    std::vector<ITween*> out;
    for (const TweenRef& ref : m_tweens)
        if (ITween* t = ref.Get(); t && StringExt::IsEqual(t->TweenId(), id)) out.push_back(t);
    return out;
}

}  // namespace Tamsel::Tween
