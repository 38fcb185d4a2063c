/*
 * Plays a script as a state machine that keeps its place between ticks: m_index is the current
 * step, m_frame and m_elapsed how far into it the run has got. A handler is called again from its
 * top on each tick and works out from these what to do now. It answers Done, Wait or Fail, and
 * Tick turns that into moving on, returning until the next frame, or ending the run. Gesture
 * positions are worked out on a step's frame 0 and read on its later frames. Fail records the
 * message but does not stop the run itself, so handlers must return its result.
 */
#include "ScriptRunner.h"

#include "ColoringSteps.h"
#include "SceneProbe.h"
#include "TextEscape.h"
#include "TextNumbers.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"

#include "platform/scene/SceneManager.h"
#include "platform/ui/Input.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Fernlark::Runner {
namespace {

using Platform::Input;
using Platform::TouchPhase;
using Platform::Vec2;

// Goes through a stream because std::to_string would pad the number: 2.5 gives "2.5 s", not
// "2.500000 s".
std::string Seconds(float s) {
    std::ostringstream o;
    o << s << " s";
    return o.str();
}

}  // namespace

// The script is owned here, but the host is kept as a reference and must outlive the runner.
ScriptRunner::ScriptRunner(Script script, ScriptHost& host) : m_script(std::move(script)), m_host(host) {}

ScriptState ScriptRunner::Tick() {
    // Finished and Failed are final: later ticks feed no input and leave the first error in place.
    if (m_state != ScriptState::Running) return m_state;
    // A step that began on an earlier frame has lived through that frame's time; a step that
    // begins in this Tick starts at zero.
    if (m_frame > 0) m_elapsed += std::max(0.0f, m_host.FrameDt());
    // Several steps can complete in one pass. An empty script skips the loop and is Finished on
    // its first tick.
    while (m_index < m_script.Steps().size()) {
        const ScriptStep& step = m_script.Steps()[m_index];
        const Progress p = Run(step);
        if (p == Progress::Fail) {
            m_state = ScriptState::Failed;
            return m_state;
        }
        if (p == Progress::Wait) {
            // Counted after the handler ran, so a handler sees 0 on its first call, 1 on the next
            // tick, and so on.
            ++m_frame;
            return m_state;
        }
        // Gesture steps end with a release this frame: the next step starts next frame.
        const bool spansFrames = step.kind == StepKind::Tap || step.kind == StepKind::TapAt || step.kind == StepKind::TapTexel ||
                                 step.kind == StepKind::Drag || step.kind == StepKind::Pinch ||
                                 step.kind == StepKind::Key;
        // Moving on before the spansFrames test lets a gesture that is the last step finish the
        // script on its release frame, with no extra tick.
        NextStep();
        // A quit step ends the script as Finished even when steps follow it.
        if (m_quit || m_index >= m_script.Steps().size()) break;
        if (spansFrames) return m_state;
    }
    m_state = ScriptState::Finished;
    return m_state;
}

// The zeroed m_frame also stops Tick from charging the new step with time that passed before it
// began.
void ScriptRunner::NextStep() {
    ++m_index;
    m_frame = 0;
    m_elapsed = 0.0f;
    m_sceneSeen = false;
    m_reachedEnd = false;
}

ScriptRunner::Progress ScriptRunner::Fail(const ScriptStep& step, const std::string& message) {
    // The step's words come from the script file: printed escaped, never as raw control bytes.
    m_error = EscapeText(m_script.Source() + ":" + std::to_string(step.line) + ": " +
                         std::string(Script::KindName(step.kind)) + ": " + message);
    return Progress::Fail;
}

// The single place where a step kind is matched to its handler. Kinds that need no frames answer
// Done or Fail directly; the others may be called many times for one step.
ScriptRunner::Progress ScriptRunner::Run(const ScriptStep& step) {
    switch (step.kind) {
        case StepKind::WaitScene: return RunWaitScene(step);
        case StepKind::Tap:
        case StepKind::TapAt:
        case StepKind::TapTexel: return RunTap(step);
        case StepKind::PickColor:
        case StepKind::PickStyle: {
            std::string error;
            const bool ok = step.kind == StepKind::PickColor
                                ? ColoringSteps::PickColor(static_cast<int>(step.numbers[0]), static_cast<int>(step.numbers[1]), &error)
                                : ColoringSteps::PickStyle(ColoringSteps::StyleIndex(step.text), &error);
            return ok ? Progress::Done : Fail(step, error);
        }
        case StepKind::Drag: return RunDrag(step);
        case StepKind::Pinch: return RunPinch(step);
        case StepKind::Key: return RunKey(step);
        // The small tolerance absorbs float rounding: thirty additions of 1/60 can land a hair
        // under 0.5, which would otherwise cost one more frame.
        case StepKind::Wait: return m_elapsed + 1e-6f >= step.seconds ? Progress::Done : Progress::Wait;
        // With frames = 3 the step waits on m_frame 0, 1 and 2 and is done on the third tick after
        // the one it began in; 0 is done at once.
        case StepKind::WaitFrames: return m_frame >= step.frames ? Progress::Done : Progress::Wait;
        case StepKind::Screenshot:
            // After a gesture this runs one tick later than the release, so the last composed
            // frame already includes it.
            if (!m_host.SaveScreenshot(step.text)) return Fail(step, "could not save \"" + step.text + "\"");
            return Progress::Done;
        case StepKind::Call: return RunCall(step);
        case StepKind::Quit:
            // Tells Tick to leave its loop; the host's Quit alone would not keep the following
            // steps from running in this tick.
            m_quit = true;
            m_host.Quit();
            return Progress::Done;
    }
    return Progress::Done;
}

// Done once the scene is the active one, no load is pending, and it was so on an earlier frame
// too: by then its objects have started, updated and been drawn at least once.
ScriptRunner::Progress ScriptRunner::RunWaitScene(const ScriptStep& step) {
    const auto& scenes = Platform::SceneManager::Instance();
    const bool active = scenes.ActiveScene().name == step.text && !scenes.IsLoadPending();
    if (active && m_sceneSeen) return Progress::Done;
    // Assigned rather than accumulated: if a load becomes pending after the first sighting, the
    // count starts again.
    m_sceneSeen = active;
    // Tested after the success check, so a second sighting on the very tick that reaches the limit
    // still counts as success.
    if (m_elapsed >= step.seconds)
        return Fail(step, "timed out after " + Seconds(step.seconds) + " waiting for scene \"" + step.text +
                              "\" (active scene \"" + scenes.ActiveScene().name + "\")");
    return Progress::Wait;
}

// Frame 0: move the mouse there and press; frame 1: release.
ScriptRunner::Progress ScriptRunner::RunTap(const ScriptStep& step) {
    if (m_frame == 0) {
        std::optional<Vec2> at;
        if (step.kind == StepKind::Tap) {
            at = SceneProbe::ScreenCentre(step.text);
            if (!at) return Fail(step, "no active object \"" + step.text + "\"");
        } else if (step.kind == StepKind::TapTexel) {
            std::string error;
            at = ColoringSteps::TexelToScreen(step.text, static_cast<int>(step.numbers[0]), static_cast<int>(step.numbers[1]), &error);
            if (!at) return Fail(step, error);
        } else {
            at = SceneProbe::LayoutToScreen({step.numbers[0], step.numbers[1]});
            if (!at) return Fail(step, "the scene has no root canvas to place the point on");
        }
        // The point is found once and kept, so the release lands where the press did even if the
        // object has moved by then.
        m_from = *at;
        Input::FeedMouseMotion(m_from);
        Input::FeedMouseButton(true, m_from);
        return Progress::Wait;
    }
    Input::FeedMouseButton(false, m_from);
    return Progress::Done;
}

// Frame 0 presses at the start, following frames move along the line by elapsed time, and
// the frame after reaching the end releases there.
ScriptRunner::Progress ScriptRunner::RunDrag(const ScriptStep& step) {
    if (m_frame == 0) {
        const auto a = SceneProbe::LayoutToScreen({step.numbers[0], step.numbers[1]});
        const auto b = SceneProbe::LayoutToScreen({step.numbers[2], step.numbers[3]});
        // Both ends are checked before any input is fed, so a failed drag leaves no button held
        // down.
        if (!a || !b) return Fail(step, "the scene has no root canvas to place the points on");
        m_from = *a;
        m_to = *b;
        Input::FeedMouseMotion(m_from);
        Input::FeedMouseButton(true, m_from);
        return Progress::Wait;
    }
    // With seconds = 1 and frames of 0.25 s, t is 0.25, 0.5, 0.75 and 1 on frames 1 to 4, and the
    // release comes on frame 5. The min keeps a long frame from overshooting the end.
    const float t = std::min(1.0f, m_elapsed / step.seconds);
    if (!m_reachedEnd) {
        Input::FeedMouseMotion(Vec2::Lerp(m_from, m_to, t));
        m_reachedEnd = t >= 1.0f;   // at the end: release on the next frame
        return Progress::Wait;
    }
    Input::FeedMouseButton(false, m_to);
    return Progress::Done;
}

// Two fingers on a horizontal line through the centre, half the distance either side.
ScriptRunner::Progress ScriptRunner::RunPinch(const ScriptStep& step) {
    // Reads m_frame at the time of the call, so the same helper begins both touches on frame 0 and
    // moves them afterwards. m_centre must be set first.
    auto place = [&](float half) {
        Input::FeedTouch(kPinchFingerA, m_frame == 0 ? TouchPhase::Began : TouchPhase::Moved, m_centre - Vec2{half, 0});
        Input::FeedTouch(kPinchFingerB, m_frame == 0 ? TouchPhase::Began : TouchPhase::Moved, m_centre + Vec2{half, 0});
    };
    if (m_frame == 0) {
        const auto c = SceneProbe::LayoutToScreen({step.numbers[0], step.numbers[1]});
        if (!c) return Fail(step, "the scene has no root canvas to place the fingers on");
        m_centre = *c;
        const float ppu = SceneProbe::PixelsPerUnit();
        // The script gives the full gap between the fingers in layout units: a gap of 200 at 1.5
        // pixels per unit puts each finger 150 pixels from the centre.
        m_fromHalf = step.numbers[2] * ppu * 0.5f;
        m_toHalf = step.numbers[3] * ppu * 0.5f;
        place(m_fromHalf);
        return Progress::Wait;
    }
    const float t = std::min(1.0f, m_elapsed / step.seconds);
    const float half = m_fromHalf + (m_toHalf - m_fromHalf) * t;
    if (!m_reachedEnd) {
        place(half);
        m_reachedEnd = t >= 1.0f;
        return Progress::Wait;
    }
    // Both touches end at the final gap, where the last move left them.
    Input::FeedTouch(kPinchFingerA, TouchPhase::Ended, m_centre - Vec2{m_toHalf, 0});
    Input::FeedTouch(kPinchFingerB, TouchPhase::Ended, m_centre + Vec2{m_toHalf, 0});
    return Progress::Done;
}

ScriptRunner::Progress ScriptRunner::RunKey(const ScriptStep& step) {
    // Down on frame 0 and up on frame 1, so the two changes fall on separate frames.
    Input::FeedKey(step.key, m_frame == 0);
    return m_frame == 0 ? Progress::Wait : Progress::Done;
}

}  // namespace Fernlark::Runner

namespace Fernlark::Runner {

// Calls a method that a component type declares bindable (the same table button clicks use),
// with the written argument converted to the method's parameter type.
ScriptRunner::Progress ScriptRunner::RunCall(const ScriptStep& step) {
    Platform::SceneObject* object = SceneProbe::FindActive(step.text);
    if (!object) return Fail(step, "no active object \"" + step.text + "\"");
    Platform::Component* target = nullptr;
    const Platform::MethodInfo* method = nullptr;
    // Stops at the first component of the named type, even if the method is not found on it; a
    // second component of that type is not tried.
    for (int i = 0; i < object->ComponentCount() && !target; ++i) {
        Platform::Component* c = object->ComponentAt(i);
        if (c->GetTypeInfo().name != step.component) continue;
        target = c;
        method = c->GetTypeInfo().FindMethod(step.method);
    }
    if (!target) return Fail(step, "\"" + step.text + "\" has no " + step.component);
    if (!method) return Fail(step, step.component + " has no bindable method " + step.method);

    Platform::BindingArg arg;
    // Absent and empty arguments look alike in text, so the checks below test step.arg itself: a
    // written empty string is valid for a String parameter.
    const std::string text = step.arg.value_or("");
    using Platform::ArgKind;
    if (method->arg == ArgKind::None) {
        if (step.arg) return Fail(step, step.method + " takes no argument");
    } else if (!step.arg) {
        return Fail(step, step.method + " needs an argument");
    } else if (method->arg == ArgKind::String) {
        arg = text;
    } else if (method->arg == ArgKind::Bool) {
        if (text != "true" && text != "false") return Fail(step, "\"" + text + "\" is not true or false");
        arg = text == "true";
    } else if (method->arg == ArgKind::Int) {
        // The whole text must parse and fit an int: "-3" passes, while "3.0", "+3" and " 3" do
        // not.
        const auto v = ParseIntText(text);
        if (!v) return Fail(step, "\"" + text + "\" is not a whole number");
        arg = *v;
    } else if (method->arg == ArgKind::Float) {
        const auto v = ParseFloatText(text);
        if (!v) return Fail(step, "\"" + text + "\" is not a number");
        arg = *v;
    } else {
        // The remaining case takes an object, named by the argument and looked up in the same way
        // as the call's own target.
        Platform::SceneObject* argObject = SceneProbe::FindActive(text);
        if (!argObject) return Fail(step, "no active object \"" + text + "\"");
        arg = argObject;
    }
    // A standard exception from the called method becomes this step's failure, with its line
    // number in the error, instead of leaving Tick.
    try {
        method->invoke(*target, arg);
    } catch (const std::exception& e) {
        return Fail(step, step.component + "." + step.method + " failed: " + e.what());
    }
    return Progress::Done;
}

}  // namespace Fernlark::Runner
