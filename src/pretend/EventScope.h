#pragma once
// The relation between the object that receives an event and the object whose component sent it,
// and the kinds carried by the drag and press sender records. Stored in scene data as numbers.
namespace Tamsel::Pretend {

enum class EventScope { Internal = 0, Global = 1, Sibling = 2 };
enum class DragType { Began = 0, Dragging = 1, Ended = 2 };
enum class PressType { Hold = 0, Release = 1 };

}  // namespace Tamsel::Pretend
