#pragma once
// A component that receives events.
#include "pretend/EventScope.h"

namespace Tamsel::Pretend {

struct BaseSenderEv;

class IActiveComponent {
public:
    virtual ~IActiveComponent() = default;
    virtual bool IsActive() const = 0;
    virtual void SetIsActive(bool active) = 0;
    // True when the component acted on the event.
    virtual bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) = 0;
    virtual void BroadcastEvent(const BaseSenderEv& ev) = 0;
};

}  // namespace Tamsel::Pretend
