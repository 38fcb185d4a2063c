#pragma once
// Scenes: the build list (name <-> build index), the loaded scene's root objects, the roots that
// survive scene loads, and the lifecycle passes of a frame.
//
// A frame, as the frame loop drives it:
//   1. input polled
//   2. StartNew(): Start for active, enabled components that have not started (the first-frame
//      pass of what a scene load or the previous frame created), so no pointer handler ever runs
//      on a component that has not started
//   3. pointer dispatch                             (platform/ui)
//   4. Update(dt): Start for components created since step 2, then Update on every active,
//      enabled component (roots in order: surviving roots first, then the scene's, depth-first)
//   5. routines                                     (RoutineScheduler::Step)
//   6. EndOfFrame(): deferred destroys, then a requested scene load
//   7. drawing, then end-of-frame waits             (platform/sdl)
//
// Loading a scene: the old scene's roots are destroyed (OnDisable/OnDestroy), the new file's
// objects are created and awoken, the before-scene-loaded pass runs (root canvas layout), the
// scene-loaded notification goes to every subscriber (the list may change during the dispatch),
// and the new objects Start in the next frame's first-frame pass.
// LoadScene requests run at the end of the current frame; of two requests in one frame the
// last one wins. The new file is read and built completely before anything of the old scene is
// touched, so a scene that fails to load leaves the current one as it was.
#include "platform/scene/SceneObject.h"
#include "platform/scene/Signal.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

class SceneManager {
public:
    static SceneManager& Instance();

    // Scene names in build order; index 0 is the first scene.
    void SetBuildList(std::vector<std::string> names);
    const std::vector<std::string>& BuildList() const { return m_buildList; }
    int BuildIndexOf(std::string_view name) const;      // -1 when not listed
    std::string NameOf(int buildIndex) const;            // empty when out of range

    const SceneInfo& ActiveScene() const { return m_active; }

    // Deferred to the end of the frame.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    bool IsLoadPending() const { return m_pendingLoad.has_value(); }
    // Immediate load (first scene, tests). Returns false and fills `error` when the scene file
    // is missing or invalid; the previous scene then stays. Called from a hook of a load in
    // progress, it becomes a request for the end of the frame.
    bool LoadSceneNow(std::string_view name, std::string* error = nullptr);

    using SceneLoadedCallback = std::function<void(const SceneInfo&)>;
    [[nodiscard]] Subscription SubscribeSceneLoaded(SceneLoadedCallback callback);
    // Runs after a scene's objects are created and awoken and before the scene-loaded
    // notification (the frame loop lays out the root canvases there, so subscribers read real
    // sizes). Kept across Reset(); an empty function removes it.
    void SetBeforeSceneLoadedPass(std::function<void()> pass) { m_beforeSceneLoaded = std::move(pass); }

    // Lifecycle passes of a frame.
    void StartNew();
    void Update(float dt);
    void EndOfFrame();
    void ApplicationPause(bool paused);

    // Roots in update/draw order: surviving roots first, then the scene's.
    std::vector<SceneObject*> Roots() const;

    // Root ownership (SceneObject::Create and SetParent(nullptr) use these).
    void AdoptRoot(std::unique_ptr<SceneObject> root);
    std::unique_ptr<SceneObject> ReleaseRoot(SceneObject* root);
    void MarkSurvive(SceneObject* root);
    void ScheduleDestroy(SceneObject* object);
    void ScheduleDestroy(Component* component);

    // Destroys everything and forgets subscriptions and the build list (tests, shutdown).
    void Reset();

private:
    friend class SceneObject;
    SceneManager() = default;
    std::vector<std::unique_ptr<SceneObject>>* RootListOf(const SceneObject* root);
    void RunDestroys();
    void DeliverDestroyHooks(Component& component);
    void TearDown(SceneObject& object);
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void DestroyRoots(std::vector<std::unique_ptr<SceneObject>>& roots);
    void NotifySceneLoaded();
    std::vector<Handle<Component>> EnabledComponents() const;
    static void StartAll(const std::vector<Handle<Component>>& components);

    std::vector<std::string> m_buildList;
    SceneInfo m_active;
    std::optional<std::string> m_pendingLoad;
    std::function<void()> m_beforeSceneLoaded;
    std::vector<std::unique_ptr<SceneObject>> m_survivingRoots;
    std::vector<std::unique_ptr<SceneObject>> m_sceneRoots;
    std::vector<Handle<SceneObject>> m_destroyQueue;
    std::vector<Handle<Component>> m_componentDestroyQueue;
    Signal<const SceneInfo&> m_sceneLoaded;
    bool m_loading = false;
};

}  // namespace Platform
