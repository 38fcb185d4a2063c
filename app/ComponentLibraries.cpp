/*
 * Fills the single component registry with the types of the platform libraries and of those app
 * libraries that the build has switched on. Each optional library appears twice, once for its
 * header and once for its registration call, both under the same macro. A macro that is not
 * defined counts as 0 in #if, so a library that is not announced drops out of both places without
 * an error.
 */
#include "ComponentLibraries.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneComponents.h"
#include "platform/sound/SoundComponents.h"
#include "platform/ui/UiComponents.h"

// The app's libraries are optional here: CMake links and announces (FERN_HAVE_<LIB>) those that
// exist, so the runner builds at every stage of the app.
#if FERN_HAVE_CORE
#include "core/CoreComponents.h"
#endif
#if FERN_HAVE_TWEEN
#include "tween/TweenComponents.h"
#endif
#if FERN_HAVE_UI
#include "ui/UiFrameworkComponents.h"
#endif
#if FERN_HAVE_AUDIO
#include "audio/AudioComponents.h"
#endif
#if FERN_HAVE_PROMPTS
#include "prompts/PromptsComponents.h"
#endif
#if FERN_HAVE_COLORING
#include "coloring/ColoringComponents.h"
#endif
#if FERN_HAVE_GALLERY
#include "gallery/GalleryComponents.h"
#endif
#if FERN_HAVE_CONTENT
#include "content/ContentComponents.h"
#endif
#if FERN_HAVE_PRETEND
#include "pretend/PretendComponents.h"
#endif
#if FERN_HAVE_CROSSPROMO
#include "crosspromo/CrossPromoComponents.h"
#endif

namespace Fernlark::Runner {

void RegisterComponentLibraries() {
    // Every call below receives this same registry by reference, so the types of separate
    // libraries end up in one place.
    Platform::ComponentRegistry& registry = Platform::ComponentRegistry::Instance();
    // The three platform calls carry no guard, as their headers are included unconditionally.
    Platform::RegisterSceneComponents(registry);
    Platform::RegisterUiComponents(registry);
    Platform::RegisterSoundComponents(registry);
#if FERN_HAVE_CORE
    Tamsel::Core::RegisterCoreComponents(registry);
#endif
#if FERN_HAVE_TWEEN
    Tamsel::Tween::RegisterTweenComponents(registry);
#endif
#if FERN_HAVE_UI
    Tamsel::UI::RegisterUiFrameworkComponents(registry);
#endif
#if FERN_HAVE_AUDIO
    Tamsel::Audio::RegisterAudioComponents(registry);
#endif
#if FERN_HAVE_PROMPTS
    Fernlark::Prompts::RegisterPromptsComponents(registry);
#endif
#if FERN_HAVE_COLORING
    Fernlark::Coloring::RegisterColoringComponents(registry);
#endif
#if FERN_HAVE_GALLERY
    Tamsel::InGameGallery::RegisterGalleryComponents(registry);
#endif
#if FERN_HAVE_CONTENT
    // This function shares the Fernlark::Coloring namespace with the colouring library but has its
    // own header and macro, so either can be built without the other's registration.
    Fernlark::Coloring::RegisterContentComponents(registry);
#endif
#if FERN_HAVE_PRETEND
    Tamsel::Pretend::RegisterPretendComponents(registry);
#endif
#if FERN_HAVE_CROSSPROMO
    CrossPromo::RegisterCrossPromoComponents(registry);
#endif
}

}  // namespace Fernlark::Runner
