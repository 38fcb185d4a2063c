#pragma once
// A screen camera: CaptureScreen() returns a resumable routine that the caller starts on one of
// its components (Component::StartRoutine); the routine waits for the end of the frame, reads the
// finished frame and hands it on. It reports nothing back.
#include "platform/routine/Routine.h"

namespace Tamsel::Native {

class ICamera {
public:
    virtual ~ICamera() = default;
    virtual Platform::Routine CaptureScreen() = 0;
};

}  // namespace Tamsel::Native
