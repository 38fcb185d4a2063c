/*
 * Hands the gallery's component types to the registry passed in, one Add for each, and keeps
 * nothing itself. A component type added to the gallery later needs its own line here to be
 * registered with the others.
 */
#include "gallery/GalleryComponents.h"

#include "gallery/InGameGalleryConfirmPopUp.h"
#include "gallery/InGameGalleryManager.h"
#include "gallery/InGameGalleryPersister.h"
#include "gallery/InGameGalleryPic.h"
#include "gallery/InGameGalleryView.h"
#include "gallery/InGameGalleryZoomView.h"
#include "platform/scene/ComponentRegistry.h"

namespace Tamsel::InGameGallery {

void RegisterGalleryComponents(Platform::ComponentRegistry& registry) {
    registry.Add<InGameGalleryManager>();
    registry.Add<InGameGalleryPersister>();
    registry.Add<InGameGalleryView>();
    registry.Add<InGameGalleryPic>();
    registry.Add<InGameGalleryZoomView>();
    registry.Add<InGameGalleryConfirmPopUp>();
}

}  // namespace Tamsel::InGameGallery
