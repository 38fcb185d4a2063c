#include "platform/routine/Routine.h"

namespace Platform {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_handle) m_handle.destroy();
        m_handle = o.m_handle;
        o.m_handle = {};
    }
    return *this;
}

Routine::~Routine() {
    // A routine never handed to the scheduler, or a finished child, is freed with its owner;
    // destroying the frame also frees any child it is suspended in.
    if (m_handle) m_handle.destroy();
}

bool RoutineHandle::IsRunning() const {
    return m_id != 0 && RoutineScheduler::Running(m_id) != nullptr;
}

void RoutineHandle::Stop() {
    if (RoutineScheduler* s = m_id != 0 ? RoutineScheduler::Running(m_id) : nullptr) s->Stop(*this);
}

}  // namespace Platform
