#pragma once
// Plays a Script frame by frame. Tick() is called once per frame after the frame loop has
// polled events and before pointer dispatch, so the input it feeds goes through the same
// dispatch as a person's: taps and drags are the mouse (pointer 0), pinches two touches.
//
// A gesture step spans frames (press, moves, release) and the next step starts on the frame
// after its release. Steps that need no frame (screenshot, quit, a satisfied wait) run back to
// back in the same Tick.
#include "Script.h"

#include "platform/os/Types.h"

#include <string>

namespace Fernlark::Runner {

// What the runner needs from the frame loop; the desktop runner wraps Platform::Application.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual float FrameDt() const = 0;                       // seconds of this frame
    virtual bool SaveScreenshot(const std::string& path) = 0;  // the last composed frame, PNG
    virtual void Quit() = 0;
};

enum class ScriptState { Running, Finished, Failed };

class ScriptRunner {
public:
    ScriptRunner(Script script, ScriptHost& host);

    ScriptState Tick();
    ScriptState State() const { return m_state; }
    // "<source>:<line>: <step>: <what went wrong>" once Failed.
    const std::string& Error() const { return m_error; }
    // True once a quit step ran.
    bool QuitRequested() const { return m_quit; }
    std::size_t CurrentStep() const { return m_index; }

    // Finger ids the pinch uses, kept away from real touch ids.
    static constexpr std::int64_t kPinchFingerA = 9001;
    static constexpr std::int64_t kPinchFingerB = 9002;

private:
    enum class Progress { Done, Wait, Fail };
    Progress Run(const ScriptStep& step);
    Progress RunWaitScene(const ScriptStep& step);
    Progress RunTap(const ScriptStep& step);
    Progress RunDrag(const ScriptStep& step);
    Progress RunPinch(const ScriptStep& step);
    Progress RunKey(const ScriptStep& step);
    Progress RunCall(const ScriptStep& step);
    Progress Fail(const ScriptStep& step, const std::string& message);
    void NextStep();

    Script m_script;
    ScriptHost& m_host;
    ScriptState m_state = ScriptState::Running;
    std::string m_error;
    bool m_quit = false;
    std::size_t m_index = 0;

    // Per-step progress, reset by NextStep().
    int m_frame = 0;            // ticks spent in the current step
    float m_elapsed = 0.0f;     // frame time spent in the current step
    bool m_sceneSeen = false;
    bool m_reachedEnd = false;            // a drag or pinch is at its end point
    Platform::Vec2 m_from, m_to;          // gesture end points in screen pixels
    Platform::Vec2 m_centre;
    float m_fromHalf = 0.0f, m_toHalf = 0.0f;   // pinch half distances in pixels
};

}  // namespace Fernlark::Runner
