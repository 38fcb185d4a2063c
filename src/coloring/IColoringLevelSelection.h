#pragma once
// The page the child has chosen to colour, as the colouring scene and the pretend-play scenes
// read it. The level selection system (content library) implements it; the colouring library
// only knows this interface, so the selection can depend on the colouring system without a
// dependency cycle:
//
//   auto* selection = engine.GetSystem<Fernlark::Coloring::IColoringLevelSelection>();
//   "level/" + selection->GetBookName() + "/" + selection->GetFileName()   -> the blank page
#include <string>

namespace Fernlark::Coloring {

class IColoringLevelSelection {
public:
    virtual ~IColoringLevelSelection() = default;
    // The chosen book's key (its folder under "level/" and "progress/"); empty before a choice.
    virtual const std::string& GetBookName() const = 0;
    // The chosen page's file name in that folder.
    virtual const std::string& GetFileName() const = 0;
    // The file name of the page's thumbnail in that folder.
    virtual const std::string& GetThumbFileName() const = 0;
};

}  // namespace Fernlark::Coloring
