#pragma once
// The fill style of a tap (the texture picker's choice). Stored values: keep the numbers.
namespace Fernlark::Coloring {

enum class TextureType : int {
    Solid = 0,     // every pixel gets the chosen colour with its own alpha
    Pencil = 1,    // the colour's r, g, b with a low alpha that changes in random steps
    Glitter = 2,   // the chosen colour, but about one pixel in ten gets a low random alpha
};

}  // namespace Fernlark::Coloring
