/*
 * Turns a texel of a displayed picture into a screen point, and drives the colour and style
 * pickers through bindable methods looked up by name. Pictures are found through SceneProbe, while
 * picker calls walk the roots of SceneManager themselves. Nothing is kept between calls. A failed
 * lookup comes back as an empty result or false, and the reason is written out when the caller
 * passed an error string.
 */
#include "ColoringSteps.h"

#include "SceneProbe.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"

namespace Fernlark::Runner {

using Platform::Vec2;

std::optional<Vec2> ColoringSteps::TexelToScreen(std::string_view path, int x, int y, std::string* error) {
    Platform::SceneObject* object = SceneProbe::FindActive(path);
    if (!object) {
        if (error) *error = "no active object \"" + std::string(path) + "\"";
        return std::nullopt;
    }
    // The picture's pixel grid, as a rectangle of texels stretched over the element.
    float width = 0, height = 0;
    // An Image without a sprite falls through to the RawImage test. If neither has a picture, the
    // sizes stay zero and the check below reports it.
    if (auto* image = object->GetComponent<Platform::Image>(); image && image->GetSprite()) {
        width = image->GetSprite()->Rect().width;
        height = image->GetSprite()->Rect().height;
    } else if (auto* raw = object->GetComponent<Platform::RawImage>(); raw && raw->GetTexture()) {
        // The UV width and height scale the texture size: a texture 512 texels wide with a UV
        // width of 0.5 counts as 256 texels.
        width = raw->GetTexture()->Width() * raw->UvRect().width;
        height = raw->GetTexture()->Height() * raw->UvRect().height;
    }
    if (width <= 0 || height <= 0) {
        if (error) *error = "\"" + std::string(path) + "\" shows no picture";
        return std::nullopt;
    }
    if (x < 0 || y < 0 || x >= static_cast<int>(width) || y >= static_cast<int>(height)) {
        if (error) *error = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside the " +
                            std::to_string(static_cast<int>(width)) + " x " + std::to_string(static_cast<int>(height)) +
                            " picture";
        return std::nullopt;
    }
    // Adding half a texel aims at its centre instead of its corner. With a width of 4 and a local
    // rectangle from -100 to 100, texel 0 lands at 0.5 / 4 * 200 - 100 = -75.
    const Platform::RectF local = object->Rect().LocalRect();
    const Vec2 point{local.x + (static_cast<float>(x) + 0.5f) / width * local.width,
                     local.y + (static_cast<float>(y) + 0.5f) / height * local.height};
    return object->Rect().LocalToScreen(point);
}

int ColoringSteps::StyleIndex(std::string_view name) {
    if (name == "solid") return 0;
    if (name == "glitter") return 1;
    if (name == "pencil") return 2;
    return -1;
}

bool ColoringSteps::CallOnScene(std::string_view type, std::string_view method, const Platform::BindingArg& arg,
                                std::string* error) {
    for (Platform::SceneObject* root : Platform::SceneManager::Instance().Roots()) {
        Platform::Component* found = nullptr;
        const Platform::MethodInfo* info = nullptr;
        root->Walk(false, [&](const Platform::SceneObject& o) {
            // Testing found here keeps the first match, so a second component of the same type on
            // this object cannot replace it.
            for (int i = 0; i < o.ComponentCount() && !found; ++i) {
                Platform::Component* c = o.ComponentAt(i);
                if (c->GetTypeInfo().name != type) continue;
                found = c;
                info = c->GetTypeInfo().FindMethod(method);
            }
            return !found;
        });
        if (!found) continue;
        // The first component of the type settles the outcome: if it lacks the method, later roots
        // are not tried.
        if (!info) {
            if (error) *error = std::string(type) + " has no bindable method " + std::string(method);
            return false;
        }
        info->invoke(*found, arg);
        return true;
    }
    if (error) *error = "the scene has no active " + std::string(type);
    return false;
}

bool ColoringSteps::PickColor(int page, int index, std::string* error) {
    if (page < 1 || index < 1) {
        if (error) *error = "palette page and colour count from 1";
        return false;
    }
    // The page is passed as a 0-based number but the colour as 1-based text, so page 2, colour 5
    // calls ShowPage(1) and then OnPickedColor("5"). If the first call fails, no colour is picked.
    return CallOnScene(kColorPicker, "ShowPage", Platform::BindingArg(page - 1), error) &&
           CallOnScene(kColorPicker, "OnPickedColor", Platform::BindingArg(std::to_string(index)), error);
}

// The index goes through unchecked, so a caller must rule out the -1 of StyleIndex first.
bool ColoringSteps::PickStyle(int styleIndex, std::string* error) {
    return CallOnScene(kStylePicker, "SelectTexture", Platform::BindingArg(styleIndex), error);
}

}  // namespace Fernlark::Runner
