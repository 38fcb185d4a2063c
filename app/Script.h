#pragma once
// An automation script for the runner: plain text, one step a line, '#' starts a comment.
//
//   wait-scene NAME [timeoutSeconds]   until scene NAME is loaded and has run a frame (default 10 s)
//   tap PATH                           press and release at the centre of object PATH's rectangle
//   tap-at X Y                         press and release at a point in layout units
//   drag X0 Y0 X1 Y1 [seconds]         press at (X0, Y0), move to (X1, Y1), release (default 0.3 s)
//   pinch CX CY FROM TO [seconds]      two fingers about (CX, CY) moving from FROM to TO apart
//   key NAME                           press and release a key (escape, back, s, space, ...)
//   wait SECONDS                       let frame time pass
//   wait-frames N                      let N frames pass
//   screenshot FILE                    save the last composed frame as a PNG
//   quit                               stop the app
//   tap-texel PATH X Y                 tap texture pixel (X, Y) of the picture object PATH shows
//   pick-color PAGE N                  colour N of palette page PAGE (both from 1)
//   pick-style solid|glitter|pencil    the colouring page's fill style
//
// Layout units are those of the scene's root canvas, origin at its bottom-left corner, y up.
#include "platform/ui/Input.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Fernlark::Runner {

enum class StepKind { WaitScene, Tap, TapAt, Drag, Pinch, Key, Wait, WaitFrames, Screenshot, Call, Quit, TapTexel, PickColor, PickStyle };

struct ScriptStep {
    StepKind kind = StepKind::Quit;
    int line = 0;                  // 1-based line in the script
    std::string text;              // scene name, object path or file
    std::vector<float> numbers;    // coordinates / distances, in the order written
    float seconds = 0.0f;          // wait time, timeout or gesture duration
    int frames = 0;
    Platform::Key key = Platform::Key::Unknown;
    std::string component;         // call: the component type
    std::string method;            // call: its bindable method
    std::optional<std::string> arg;  // call: the argument as written
};

class Script {
public:
    static constexpr float kDefaultSceneTimeout = 10.0f;
    static constexpr float kDefaultGestureSeconds = 0.3f;

    // Parses the whole text. On error returns nullopt and sets `error` to
    // "<source>:<line>: <message>".
    static std::optional<Script> Parse(std::string_view text, std::string_view source, std::string* error);
    static std::optional<Script> LoadFile(const std::string& path, std::string* error);

    const std::vector<ScriptStep>& Steps() const { return m_steps; }
    const std::string& Source() const { return m_source; }

    // "escape", "back" (Android back = Escape), "s", "space", "return"/"enter", arrows, "z".
    static Platform::Key KeyFromName(std::string_view name);
    static std::string_view KindName(StepKind kind);

private:
    std::string m_source;
    std::vector<ScriptStep> m_steps;
};

}  // namespace Fernlark::Runner
