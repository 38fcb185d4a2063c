#pragma once
// The script steps of the colouring page, worked out without knowing the colouring library: the
// page is found by its object path and the pickers by their component type names, whose
// bindable methods the steps call (the same table button clicks use).
//
//   tap-texel PATH X Y     press and release at texture pixel (X, Y) of the picture that object
//                          PATH shows (an Image's picture or a RawImage's texture; (0, 0) is the
//                          bottom-left pixel), wherever zoom and pan have put it
//   pick-color PAGE N      colour N (1-based) of palette page PAGE (1-based) of the colour picker
//   pick-style NAME        the fill style: solid, glitter or pencil
#include "platform/os/Types.h"
#include "platform/scene/TypeInfo.h"

#include <optional>
#include <string>
#include <string_view>

namespace Fernlark::Runner {

class ColoringSteps {
public:
    static constexpr const char* kColorPicker = "ColoringPickerController";
    static constexpr const char* kStylePicker = "TexturePickerController";

    // Screen point of the centre of texel (x, y) of PATH's picture; nullopt with `error` set when
    // there is no such object, it shows no picture, or the texel lies outside the picture.
    static std::optional<Platform::Vec2> TexelToScreen(std::string_view path, int x, int y, std::string* error);
    // The style's button index (solid 0, glitter 1, pencil 2), or -1.
    static int StyleIndex(std::string_view name);
    // Calls `method` of the first active component of type `type` in the loaded scenes.
    static bool CallOnScene(std::string_view type, std::string_view method, const Platform::BindingArg& arg,
                            std::string* error);
    static bool PickColor(int page, int index, std::string* error);
    static bool PickStyle(int styleIndex, std::string* error);
};

}  // namespace Fernlark::Runner
